#include "personnel/folha/FolhaMensal.h"

#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

using platform::db::Database;

namespace folha {

namespace {

QDate primeiroDia(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate ultimoDia(const QDate& d)
{
    return primeiroDia(d).addMonths(1).addDays(-1);
}

QString marcadores(const QString& prefixo, int n, platform::db::Params& params, const std::function<QVariant(int)>& valor)
{
    QStringList m;
    for (int i = 0; i < n; ++i) {
        const QString nome = QStringLiteral("%1%2").arg(prefixo).arg(i);
        m << QLatin1Char(':') + nome;
        params.insert(nome, valor(i));
    }
    return m.join(QLatin1String(", "));
}

} // namespace

QList<int> mesesDoAno(int ano, const QDate& hoje)
{
    int ultimo = 0;
    if (ano < hoje.year())
        ultimo = 12;
    else if (ano == hoje.year())
        ultimo = std::min(12, hoje.month() + 1);
    QList<int> meses;
    for (int m = 1; m <= ultimo; ++m)
        meses << m;
    return meses;
}

QString SqlPassosDoQuadro()
{
    return QStringLiteral("SELECT NULL, COALESCE(SUM(q.Delta), 0) FROM FolhaQuadroMes q WHERE q.EmpresaID = :EmpresaID AND q.Mes < :Inicio "
                          "UNION ALL "
                          "SELECT q.Mes, q.Delta FROM FolhaQuadroMes q WHERE q.EmpresaID = :EmpresaID AND q.Mes >= :Inicio "
                          "AND q.Mes <= :Fim");
}

QString SqlPagosDoAno()
{
    return QStringLiteral("SELECT f.Referencia, COUNT(DISTINCT f.ColaboradorID) FROM FolhaPagamento f "
                          "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                          "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio "
                          "AND f.Referencia <= :Fim GROUP BY f.Referencia");
}

QList<MesFolha> listaMeses(Database& db, int EmpresaID, int ano, const QDate& hoje)
{
    QList<MesFolha> linhas;
    const QList<int> meses = mesesDoAno(ano, hoje);
    if (meses.isEmpty())
        return linhas;
    const QDate inicio(ano, 1, 1);
    const QDate fim = ultimoDia(QDate(ano, meses.last(), 1));

    // The staff of a month is the sum of the company's headcount steps up to it, kept by the
    // database as periods come and go (FolhaQuadroMes): the steps before the year in one sum,
    // the year's own steps one by one; never the company's periods themselves.
    const auto passos = db.records(SqlPassosDoQuadro(), {{"EmpresaID", EmpresaID}, {"Inicio", inicio}, {"Fim", fim}});
    // Employees paid per reference date, summed per month.
    const auto pagos = db.records(SqlPagosDoAno(), {{"EmpresaID", EmpresaID}, {"Inicio", inicio}, {"Fim", fim}});

    for (int m : meses) {
        MesFolha linha;
        linha.Mes = m;
        linha.Referencia = QDate(ano, m, 1);
        for (const QSqlRecord& r : passos) {
            const QDate mesDoPasso = Database::toDate(r.value(0));
            if (!mesDoPasso.isValid() || mesDoPasso <= linha.Referencia)
                linha.QtdFunc += r.value(1).toInt();
        }
        for (const QSqlRecord& r : pagos) {
            const QDate referencia = Database::toDate(r.value(0));
            if (referencia.year() == ano && referencia.month() == m)
                linha.QtdFolha += r.value(1).toInt();
        }
        linhas << linha;
    }
    return linhas;
}

QList<FuncionarioMes> funcionariosDoMes(Database& db, int EmpresaID, const QDate& mes)
{
    const QDate inicio = primeiroDia(mes);
    const QDate fim = ultimoDia(mes);
    const auto rows = db.records(
        QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo, COALESCE(q.Qtd, 0) FROM Colaborador c "
                       "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                       "LEFT JOIN (SELECT f.ColaboradorID, COUNT(*) AS Qtd FROM FolhaPagamento f "
                       "  JOIN Colaborador c2 ON c2.ColaboradorID = f.ColaboradorID "
                       "  WHERE c2.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio "
                       "  AND f.Referencia <= :Fim GROUP BY f.ColaboradorID) q ON q.ColaboradorID = c.ColaboradorID "
                       "WHERE c.EmpresaID = :EmpresaID AND c.ColaboradorID IN (SELECT p.ColaboradorID "
                       "  FROM ColaboradorAdmissaoRescisao p WHERE p.EmpresaID = :EmpresaID AND p.DataAdmissao <= :Fim "
                       "  AND (p.DataRescisao IS NULL OR p.DataRescisao >= :Inicio))"),
        {{"EmpresaID", EmpresaID}, {"Inicio", inicio}, {"Fim", fim}});
    QList<FuncionarioMes> lista;
    for (const QSqlRecord& r : rows)
        lista << FuncionarioMes{r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toInt()};
    return lista;
}

QList<qint64> pagamentosDoMes(Database& db, int EmpresaID, const QList<int>& colaboradores, const QDate& mes)
{
    QList<qint64> ids;
    if (colaboradores.isEmpty())
        return ids;
    platform::db::Params params{{"EmpresaID", EmpresaID}, {"Inicio", primeiroDia(mes)}, {"Fim", ultimoDia(mes)}};
    const QString lista = marcadores(QStringLiteral("c"), int(colaboradores.size()), params,
                                     [&](int i) { return QVariant(colaboradores.at(i)); });
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT f.FolhaPagamentoID FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                            "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio "
                            "AND f.Referencia <= :Fim AND f.ColaboradorID IN (%1) ORDER BY f.ColaboradorID, f.FolhaPagamentoID")
                 .arg(lista),
             params))
        ids << r.value(0).toLongLong();
    return ids;
}

} // namespace folha
