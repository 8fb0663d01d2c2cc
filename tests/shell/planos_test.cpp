// The plans of the dashboard's hot statements with planner statistics present: a company of
// many thousands of employment periods (most open, the closed ones on as many dates) whose
// statistics were renewed as after a migration, and each statement reads the index it
// should, on SQLite (EXPLAIN QUERY PLAN) and on PostgreSQL (EXPLAIN). Without them, or with
// statistics of a small company, the plans are right by luck.
#include "support/EmpresaGemea.h"

#include "hosted/Schema.h"
#include "shell/uDashboard.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

using kvtest::EmpresaGemeaTest;
using platform::db::Backend;
using platform::db::Params;

namespace {

constexpr int kPessoas = 4000;

class Planos : public EmpresaGemeaTest {
protected:
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        platform::db::Transaction tx(db());
        for (const int e : {empresa, gemea})
            preenche(e, e == empresa ? kPessoas : kPessoas / 5);
        tx.commit();
        hosted::atualizaEstatisticas(db());
    }

    // People with a period each: six in ten open, admitted over twenty years; the others
    // closed, each on a date of ten years. Rows many to a statement.
    void preenche(int e, int pessoas)
    {
        constexpr int kLote = 400;
        for (int inicio = 0; inicio < pessoas; inicio += kLote) {
            QStringList linhas;
            Params p{{QStringLiteral("e"), e}};
            for (int i = inicio; i < std::min(pessoas, inicio + kLote); ++i) {
                linhas << QStringLiteral("(:e, :n%1, :d%1, 0)").arg(i);
                p.insert(QStringLiteral("n%1").arg(i), QStringLiteral("Pessoa %1").arg(i));
                p.insert(QStringLiteral("d%1").arg(i), QDate(1960, 1, 1).addDays(i * 37 % 12000));
            }
            db().execute(QStringLiteral("insert into Colaborador (EmpresaID, Nome, DataNascimento, Rejeitado) values ")
                             + linhas.join(QStringLiteral(", ")),
                         p);
        }
        QList<int> chaves;
        QSqlQuery q = db().query(QStringLiteral("select ColaboradorID from Colaborador where EmpresaID = :e order by ColaboradorID"),
                                 {{QStringLiteral("e"), e}});
        while (q.next())
            chaves << q.value(0).toInt();
        q.finish();
        for (qsizetype inicio = 0; inicio < chaves.size(); inicio += kLote) {
            QStringList linhas;
            Params p{{QStringLiteral("e"), e}};
            for (qsizetype i = inicio; i < std::min(chaves.size(), inicio + kLote); ++i) {
                const QDate admissao = QDate(2005, 1, 1).addDays(int(i * 7 % 7300));
                const bool aberto = i % 10 < 6;
                linhas << QStringLiteral("(:e, :c%1, 'M', :a%1, :r%1, :a%1)").arg(i);
                p.insert(QStringLiteral("c%1").arg(i), chaves[i]);
                p.insert(QStringLiteral("a%1").arg(i), admissao);
                p.insert(QStringLiteral("r%1").arg(i), aberto ? QVariant(QMetaType(QMetaType::QDate))
                                                              : QVariant(QDate(2015, 1, 1).addDays(int(i * 13 % 3650))));
            }
            db().execute(QStringLiteral("insert into ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Tipo, DataAdmissao, "
                                        "DataRescisao, DataInicioFerias) values ")
                             + linhas.join(QStringLiteral(", ")),
                         p);
        }
    }

    // The plan's text of a statement with these values: every line of SQLite's EXPLAIN QUERY
    // PLAN (its detail column), or of PostgreSQL's EXPLAIN, in lower case. PostgreSQL's
    // driver prepares statements with PREPARE, which takes no EXPLAIN: the test's own
    // numbers are written in.
    QString plano(QString sql, const Params& valores)
    {
        QStringList linhas;
        if (testDb().backend() == Backend::SQLite) {
            QSqlQuery q = db().query(QStringLiteral("explain query plan ") + sql, valores);
            while (q.next())
                linhas << q.value(3).toString();
        } else {
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                sql.replace(QLatin1Char(':') + it.key(), QString::number(it.value().toLongLong()));
            QSqlQuery q = db().query(QStringLiteral("explain ") + sql);
            while (q.next())
                linhas << q.value(0).toString();
        }
        return linhas.join(QLatin1Char('\n')).toLower();
    }
};

TEST_F(Planos, AniversariosDaEmpresaLeemOIndiceDoMesEDia)
{
    // A week of keys, as the dashboard reads it.
    const QString sql = dashboard::SqlAniversariosEmpresa(db().dialect());
    const QString p = plano(sql, {{QStringLiteral("EmpresaID"), empresa}, {QStringLiteral("ChaveDe"), 303}, {QStringLiteral("ChaveAte"), 309}});
    EXPECT_TRUE(p.contains(QStringLiteral("ix_colaboradoradmissaorescisao_mesdiaadmissao"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("ix_colaboradoradmissaorescisao_empresaid"))) << p.toStdString();

    // And it counts what it did without statistics: the open periods of the week's days.
    const int esperado = db().scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao P "
                                                    "where P.EmpresaID = :e and P.DataRescisao is null and ")
                                         + db().dialect().monthDayKey(QStringLiteral("P.DataAdmissao"))
                                         + QStringLiteral(" between 303 and 309"),
                                     {{QStringLiteral("e"), empresa}})
                             .toInt();
    ASSERT_GT(esperado, 0);
    EXPECT_EQ(db().scalar(sql, {{QStringLiteral("EmpresaID"), empresa}, {QStringLiteral("ChaveDe"), 303}, {QStringLiteral("ChaveAte"), 309}})
                  .toInt(),
              esperado);
}

} // namespace
