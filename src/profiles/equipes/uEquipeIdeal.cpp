#include "profiles/equipes/uEquipeIdeal.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/uOrdemNomes.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

using platform::db::Database;

namespace {

const QString kSqlFuncoes = QStringLiteral(
    "select P.EquipeIdealPerfilID, P.EquipeIdealID, P.Qtd, P.PerfilIdealCargoID, AA.AreaAtividadeID, AA.Area, O.Opcao "
    "from EquipeIdealPerfil P "
    "inner join EquipeIdeal EI on EI.EquipeIdealID = P.EquipeIdealID "
    "inner join AreaAtividadePerfilIdeal AP on AP.AreaAtividadePerfilIdealID = P.AAPIID "
    "inner join AreaAtividade AA on AA.AreaAtividadeID = AP.AreaAtividadeID "
    // the required option, among the company's ideal options
    "left join (select PIC.PerfilIdealCargoID, PIC.Opcao from PerfilIdealCargo PIC "
    "inner join AreaAtividadePerfilIdeal API on API.AreaAtividadePerfilIdealID = PIC.AreaAtividadePerfilIdealID "
    "where API.EmpresaID = :EmpresaID) O on O.PerfilIdealCargoID = P.PerfilIdealCargoID "
    "where EI.EmpresaID = :EmpresaID");

bool equipeDaEmpresa(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    return db.scalar(QStringLiteral("select count(*) from Equipe where EquipeID = :EquipeID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
           > 0;
}

} // namespace

std::optional<double> PontuacaoFuncaoIdeal(const QList<double>& Notas, const FuncaoEquipeIdeal& Funcao)
{
    if (Funcao.PerfilIdealCargoID < 1) {
        if (Notas.isEmpty())
            return 0.0;
        double soma = 0;
        for (double n : Notas)
            soma += n;
        return soma / double(Notas.size());
    }
    if (Funcao.Opcao < 1 || Funcao.Opcao > Notas.size())
        return std::nullopt;
    return Notas[Funcao.Opcao - 1];
}

bool AtendeFuncaoIdeal(const std::optional<double>& Pontuacao)
{
    return Pontuacao && *Pontuacao > 50;
}

QString TextoCompatibilidadeIdeal(double Pontuacao)
{
    return QString::number(Pontuacao, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

QList<VinculoEquipeIdeal> EquipesIdeais(Database& db, qint64 EmpresaID)
{
    QList<VinculoEquipeIdeal> out;
    QSqlQuery q = db.query(QStringLiteral("select EquipeIdealID, Titulo from EquipeIdeal where EmpresaID = :EmpresaID"),
                           {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    q.finish();
    OrdenaPorNome(out, &VinculoEquipeIdeal::Titulo);
    return out;
}

QList<FuncaoEquipeIdeal> FuncoesEquipeIdeal(Database& db, qint64 EmpresaID, qint64 EquipeIdealID)
{
    QString sql = kSqlFuncoes;
    platform::db::Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    if (EquipeIdealID > 0) {
        sql += QStringLiteral(" and P.EquipeIdealID = :EquipeIdealID");
        p.insert(QStringLiteral("EquipeIdealID"), EquipeIdealID);
    }
    sql += QStringLiteral(" order by P.EquipeIdealPerfilID");
    QList<FuncaoEquipeIdeal> out;
    QSqlQuery q = db.query(sql, p);
    while (q.next()) {
        FuncaoEquipeIdeal f;
        f.EquipeIdealPerfilID = q.value(0).toInt();
        f.EquipeIdealID = q.value(1).toInt();
        f.Qtd = q.value(2).toInt();
        f.PerfilIdealCargoID = q.value(3).toInt();
        f.AreaAtividadeID = q.value(4).toInt();
        f.Area = q.value(5).toString();
        f.Opcao = q.value(6).toInt();
        out.append(f);
    }
    q.finish();
    return out;
}

std::optional<VinculoEquipeIdeal> VinculoDaEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    const QList<QSqlRecord> r = db.records(
        QStringLiteral("select L.EquipeIdealID, EI.Titulo from EquipeEquipeIdeal L "
                       "inner join EquipeIdeal EI on EI.EquipeIdealID = L.EquipeIdealID "
                       "inner join Equipe E on E.EquipeID = L.EquipeID "
                       "where L.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and EI.EmpresaID = :EmpresaID "
                       "order by L.EquipeEquipeIdealID desc"),
        {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (r.isEmpty())
        return std::nullopt;
    return VinculoEquipeIdeal{r.first().value(0).toInt(), r.first().value(1).toString()};
}

void VinculaEquipeIdeal(Database& db, qint64 EmpresaID, qint64 EquipeID, qint64 EquipeIdealID)
{
    platform::db::Transaction t(db);
    if (!equipeDaEmpresa(db, EmpresaID, EquipeID))
        throw platform::Error(QStringLiteral("A equipe selecionada não foi encontrada."));
    if (db.scalar(QStringLiteral("select count(*) from EquipeIdeal where EquipeIdealID = :EquipeIdealID and EmpresaID = :EmpresaID"),
                  {{QStringLiteral("EquipeIdealID"), EquipeIdealID}, {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("A equipe ideal selecionada não foi encontrada."));
    db.execute(QStringLiteral("delete from EquipeEquipeIdeal where EquipeID = :EquipeID"), {{QStringLiteral("EquipeID"), EquipeID}});
    db.insertReturningId(QStringLiteral("EquipeEquipeIdeal"), QStringLiteral("EquipeEquipeIdealID"),
                         {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EquipeIdealID"), EquipeIdealID}});
    t.commit();
}

int RemoveVinculoEquipeIdeal(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    return db.execute(QStringLiteral("delete from EquipeEquipeIdeal where EquipeID = :EquipeID "
                                     "and EquipeID in (select EquipeID from Equipe where EmpresaID = :EmpresaID)"),
                      {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
}

QList<MembroApto> MembrosDaEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID)
{
    QList<MembroApto> out;
    QSqlQuery q = db.query(QStringLiteral("select M.ColaboradorID, C.Nome from EquipeMembro M "
                                          "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                                          "inner join Equipe E on E.EquipeID = M.EquipeID "
                                          "where M.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID"),
                           {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), 0});
    q.finish();
    OrdenaPorNome(out);
    return out;
}

QList<ResultadoFuncaoIdeal> ProcessaEquipeIdeal(Database& db, qint64 EmpresaID, qint64 EquipeID,
                                                const QList<FuncaoEquipeIdeal>& Funcoes)
{
    QList<ResultadoFuncaoIdeal> out;
    const QList<MembroApto> membros = MembrosDaEquipe(db, EmpresaID, EquipeID);
    // The functions each member holds in the company.
    QSet<QPair<int, int>> exerce;
    QSqlQuery q = db.query(QStringLiteral("select ColaboradorID, AreaAtividadeID from ColaboradorArea where EmpresaID = :EmpresaID "
                                          "and ColaboradorID in (select ColaboradorID from EquipeMembro where EquipeID = :EquipeID)"),
                           {{QStringLiteral("EquipeID"), EquipeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        exerce.insert({q.value(0).toInt(), q.value(1).toInt()});
    q.finish();

    QList<int> pessoas;
    for (const MembroApto& m : membros)
        pessoas.append(m.ColaboradorID);
    PontuacoesEquipe notas(db, EmpresaID);
    notas.LeAnalises(pessoas);
    for (const FuncaoEquipeIdeal& f : Funcoes) {
        ResultadoFuncaoIdeal r;
        r.Funcao = f;
        bool lida = false;
        for (const MembroApto& m : membros) {
            if (!exerce.contains({m.ColaboradorID, f.AreaAtividadeID}))
                continue;
            r.Exercida = true;
            if (!lida) {
                notas.LeFuncao(f.AreaAtividadeID);
                lida = true;
            }
            QList<double> lista;
            try {
                lista = notas.Pontua(f.AreaAtividadeID, m.ColaboradorID);
            } catch (const platform::Error& e) {
                // An analysis that cannot be read scores nothing, as the profile module answers.
                qWarning("Equipe ideal: %s", e.what());
            }
            const std::optional<double> s = PontuacaoFuncaoIdeal(lista, f);
            if (AtendeFuncaoIdeal(s))
                r.Aptos.append({m.ColaboradorID, m.Nome, *s});
        }
        out.append(r);
    }
    return out;
}
