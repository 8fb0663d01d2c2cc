#include "hosted/prcAtualizaFeriasEmpresa.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

using platform::db::Database;
using platform::db::Params;

namespace hosted {

namespace {

struct NovoPeriodo {
    int colaboradorId;
    QDate inicio;
};

// Rows per INSERT: few statements for a fresh company, well under the drivers' limits
// on bound values.
constexpr int kLinhasPorComando = 50;

quint64 chave(int colaboradorId, const QDate& inicio)
{
    return (quint64(quint32(colaboradorId)) << 32) | quint32(inicio.toJulianDay());
}

int grava(Database& db, const std::vector<NovoPeriodo>& novos)
{
    int gravados = 0;
    for (size_t i = 0; i < novos.size(); i += kLinhasPorComando) {
        const size_t fim = std::min(novos.size(), i + kLinhasPorComando);
        QStringList linhas;
        Params p;
        for (size_t j = i; j < fim; ++j) {
            const QString n = QString::number(j - i);
            const QDate termino = novos[j].inicio.addMonths(12).addDays(-1);
            const QDate gozo = termino.addDays(1);
            linhas << QStringLiteral("(:c%1, :i%1, :f%1, :s%1, :s%1)").arg(n);
            p.insert(QStringLiteral("c") + n, novos[j].colaboradorId);
            p.insert(QStringLiteral("i") + n, novos[j].inicio);
            p.insert(QStringLiteral("f") + n, termino);
            p.insert(QStringLiteral("s") + n, gozo);
        }
        // A period another desktop wrote meanwhile is left as it is.
        gravados += db.execute(QStringLiteral("insert into ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, "
                                  "PeriodoAquisitivoFim, DataSistema, DataPrevista) values ")
                       + linhas.join(QStringLiteral(", "))
                       + QStringLiteral(" on conflict (ColaboradorID, PeriodoAquisitivoInicio) do nothing"),
                   p);
    }
    return gravados;
}

} // namespace

int prcAtualizaFeriasEmpresa(Database& db, int EmpresaID)
{
    platform::db::Transaction t(db);
    const QDate hoje = db.serverNow().date();
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};

    QSet<quint64> existentes;
    {
        QSqlQuery q = db.query(QStringLiteral("select CF.ColaboradorID, CF.PeriodoAquisitivoInicio from ColaboradorFerias CF "
                                              "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
                                              "where C.EmpresaID = :EmpresaID"),
                               empresa);
        while (q.next())
            existentes.insert(chave(q.value(0).toInt(), Database::toDate(q.value(1))));
    }

    std::vector<NovoPeriodo> novos;
    {
        QSqlQuery q = db.query(QStringLiteral("select CAR.ColaboradorID, CAR.DataInicioFerias from ColaboradorAdmissaoRescisao CAR "
                                              "join Colaborador C on C.ColaboradorID = CAR.ColaboradorID "
                                              "where CAR.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                                              "and CAR.DataRescisao is null and CAR.DataInicioFerias is not null "
                                              "order by CAR.ColaboradorID, CAR.ColaboradorAdmissaoRescisaoID"),
                               empresa);
        while (q.next()) {
            const int colaborador = q.value(0).toInt();
            const QDate origem = Database::toDate(q.value(1));
            if (!origem.isValid())
                continue;
            // Each period begins where the one before ends.
            for (QDate inicio = origem; inicio <= hoje; inicio = inicio.addMonths(12)) {
                const quint64 k = chave(colaborador, inicio);
                if (!existentes.contains(k)) {
                    existentes.insert(k);
                    novos.push_back({colaborador, inicio});
                }
            }
        }
    }

    const int gravados = grava(db, novos);
    t.commit();
    return gravados;
}

} // namespace hosted
