// The payroll's hot statements keep to their indexes once the database has statistics: the
// month grid's headcount steps and paid employees, and a new payslip's read of the person's
// periods. A twin company of a few thousand people with a year of payslips and many other
// companies' steps make a full read the planner's worst choice; the plan is then asked of
// the database itself (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL).
#include "FolhaTest.h"

#include "personnel/folha/FolhaMensal.h"

#include <algorithm>

using kvtest::FolhaTest;

namespace {

class FolhaPlanosTest : public FolhaTest {
protected:
    void SetUp() override
    {
        FolhaTest::SetUp();
        const platform::db::Params g{{"g", gemea}, {"t", tituloGemea}};
        db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                    "INSERT INTO Colaborador (EmpresaID, Nome, TituloID) SELECT :g, 'Pessoa Gêmea', :t FROM n"),
                     g);
        db().execute(QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, DataAdmissao, Tipo, DataInicioFerias) "
                                    "SELECT c.EmpresaID, c.ColaboradorID, :a, 'M', :a FROM Colaborador c WHERE c.EmpresaID = :g"),
                     {{"g", gemea}, {"a", QDate(2019, 5, 6)}});
        for (int m = 1; m <= 12; ++m)
            db().execute(QStringLiteral("INSERT INTO FolhaPagamento (ColaboradorID, Referencia, Validado) "
                                        "SELECT c.ColaboradorID, :r, 1 FROM Colaborador c WHERE c.EmpresaID = :g"),
                         {{"g", gemea}, {"r", QDate(2025, m, 1)}});
        db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                    "INSERT INTO FolhaQuadroMes (EmpresaID, Mes, Delta) SELECT 100000 + i, :m, 1 FROM n"),
                     {{"m", QDate(2020, 1, 1)}});
        for (const char* tabela : {"Colaborador", "ColaboradorAdmissaoRescisao", "FolhaPagamento", "FolhaQuadroMes"})
            db().execute(QStringLiteral("ANALYZE %1").arg(QLatin1String(tabela)));
    }

    // The plan's lines, one text. PostgreSQL cannot prepare an EXPLAIN, so there the values
    // (of this test's own making) are written into the statement, as a first execution of a
    // prepared statement is planned with them.
    QString plano(QString sql, const platform::db::Params& params)
    {
        const bool sqlite = db().backend() == platform::db::Backend::SQLite;
        if (!sqlite) {
            QStringList nomes = params.keys();
            std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
            for (const QString& nome : nomes) {
                const QVariant v = params.value(nome);
                sql.replace(QLatin1Char(':') + nome, v.typeId() == QMetaType::QDate
                                                         ? QStringLiteral("DATE '%1'").arg(v.toDate().toString(Qt::ISODate))
                                                         : QString::number(v.toLongLong()));
            }
        }
        QStringList linhas;
        for (const QSqlRecord& r : db().records((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql,
                                                sqlite ? params : platform::db::Params{}))
            linhas << r.value(sqlite ? 3 : 0).toString();
        return linhas.join(QLatin1Char('\n'));
    }
};

TEST_F(FolhaPlanosTest, HotStatementsUseTheirIndexes)
{
    const bool sqlite = db().backend() == platform::db::Backend::SQLite;
    struct Caso {
        const char* nome;
        QString sql;
        platform::db::Params params;
        // Each must be in the plan; none of `nunca`.
        QStringList sempre, nunca;
    };
    const platform::db::Params ano{{"EmpresaID", empresa}, {"Inicio", QDate(2025, 1, 1)}, {"Fim", QDate(2025, 12, 31)}};
    const QList<Caso> casos{
        {"headcount steps", folha::SqlPassosDoQuadro(), ano,
         sqlite ? QStringList{QStringLiteral("SEARCH q USING"), QStringLiteral("sqlite_autoindex_FolhaQuadroMes_1")}
                : QStringList{QStringLiteral("folhaquadromes_pkey")},
         sqlite ? QStringList{QStringLiteral("SCAN q")} : QStringList{QStringLiteral("Seq Scan on folhaquadromes")}},
        {"paid employees", folha::SqlPagosDoAno(), ano,
         sqlite ? QStringList{QStringLiteral("SEARCH f USING")} : QStringList{QStringLiteral("Index")},
         sqlite ? QStringList{QStringLiteral("SCAN f")} : QStringList{QStringLiteral("Seq Scan on folhapagamento")}},
        {"a new payslip's periods", TdmFolhaPagamento::sqlPeriodosDaFolha(),
         {{"ColaboradorID", pessoas.ana}, {"EmpresaID", empresa}, {"Ultimo", QDate(2026, 3, 31)}},
         sqlite ? QStringList{QStringLiteral("SEARCH p USING INDEX IX_ColaboradorAdmissaoRescisao_Colaborador")}
                : QStringList{QStringLiteral("ix_colaboradoradmissaorescisao_colaborador")},
         sqlite ? QStringList{QStringLiteral("SCAN p")} : QStringList{QStringLiteral("Seq Scan on colaboradoradmissaorescisao")}},
    };
    for (const Caso& c : casos) {
        const QString p = plano(c.sql, c.params);
        SCOPED_TRACE(std::string(c.nome) + ":\n" + p.toStdString());
        for (const QString& s : c.sempre)
            EXPECT_TRUE(p.contains(s, Qt::CaseInsensitive)) << s.toStdString();
        for (const QString& s : c.nunca)
            EXPECT_FALSE(p.contains(s, Qt::CaseInsensitive)) << s.toStdString();
    }
}

} // namespace
