// What the personnel report choosers read, without their windows: the turnover's branch
// choices, the statement's people and team members, and the birthday reports' logo.
#include "support/TestDatabase.h"

#include "core/colaborador/CasosContratados.h"

#include "employees/relatorios/pessoal/Aniversarios.h"
#include "employees/relatorios/pessoal/ExtratoColaborador.h"
#include "employees/relatorios/rotatividade/Rotatividade.h"

#include <QBuffer>
#include <QSqlRecord>

using kvtest::DatabaseTest;

// Runs the lists and queries behind the report choosers on four small companies. Company 1 has 2
// and 3 as branches and 4 stands apart, so a test can see whether rows cross from one to another.
// People are added with or without a period and then placed in teams, since both decide who is
// listed. Lists of people are sorted before comparing; the branches are compared in the order they
// are returned.
class ListasRelatoriosPessoal : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below already use its db().
        DatabaseTest::SetUp();
        db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (1, 'Vidros Sul')");
        db().execute("insert into Empresa (EmpresaID, NomeFantasia, EmpresaMatrizID) values (2, 'Zeta', 1)");
        // The accented capital has a higher code than Z, so a plain comparison of codes would put
        // this branch after Zeta; the branch test expects it before.
        db().execute("insert into Empresa (EmpresaID, NomeFantasia, EmpresaMatrizID) values (3, 'Ágata', 1)");
        db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (4, 'Outra')");
    }
    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }
    // An empty rescisao leaves the period open. With comPeriodo false no period is written and
    // both dates are ignored, which makes the person a candidate.
    qint64 pessoa(int empresa, const char* nome, const QVariant& admissao, const QVariant& rescisao, bool comPeriodo = true)
    {
        const qint64 id = ins("Colaborador", "ColaboradorID", {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)}});
        if (comPeriodo)
            ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                {{"EmpresaID", empresa}, {"ColaboradorID", id}, {"DataAdmissao", admissao}, {"DataRescisao", rescisao},
                 {"Tipo", "M"}, {"DataInicioFerias", "2020-01-01"}});
        return id;
    }
};

TEST_F(ListasRelatoriosPessoal, FiliaisDaRotatividadeAEmpresaPrimeiroDepoisPorNome)
{
    QStringList filiais;
    for (const auto& [id, nome] : rotatividade::Filiais(db(), 1))
        filiais << QString::number(id) + QLatin1Char(' ') + nome;
    // By name alone Vidros Sul would stand between Ágata and Zeta; the company asked for goes
    // ahead of its branches whatever its name.
    EXPECT_EQ(filiais, (QStringList{"1 Vidros Sul", "3 Ágata", "2 Zeta"}));
    // A branch sees itself only; another company sees nothing of these.
    EXPECT_EQ(rotatividade::Filiais(db(), 2).size(), 1);
    EXPECT_EQ(rotatividade::Filiais(db(), 4).size(), 1);
}

TEST_F(ListasRelatoriosPessoal, ExtratoPessoasPorSituacaoEMembrosDaEquipe)
{
    const qint64 ana = pessoa(1, "Ana", "2020-01-01", {});
    const qint64 beto = pessoa(1, "Beto", "2020-01-01", "2021-01-01");
    const qint64 caio = pessoa(1, "Caio", {}, {}, false);
    const qint64 lider = pessoa(1, "Lia", "2020-01-01", {});
    const qint64 ze = pessoa(4, "Zé", "2020-01-01", {});
    // The leader is named only here and gets no EquipeMembro row, so the query has to add her from
    // the team itself.
    const qint64 equipe = ins("Equipe", "EquipeID", {{"EmpresaID", 1}, {"Nome", "Vendas"}, {"ColaboradorID", lider}});
    const qint64 alheia = ins("Equipe", "EquipeID", {{"EmpresaID", 4}, {"Nome", "Alheia"}});
    // Zé is of company 4 but is put into a team of company 1, so the team's company alone is not
    // enough to keep him out.
    for (const qint64 c : {ana, beto, caio, ze})
        db().execute("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)", {{"e", equipe}, {"c", c}});
    db().execute("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)", {{"e", alheia}, {"c", ze}});

    // Sorts the keys because these checks are about who is listed, not in what order.
    const auto ids = [&](const QString& sql, const platform::db::Params& p) {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(sql, p))
            out << r.value(QStringLiteral("ColaboradorID")).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(extrato::SqlColaboradores(SituacaoColaborador::Contratados), {{"EmpresaID", 1}}), (QList<qint64>{ana, lider}));
    EXPECT_EQ(ids(extrato::SqlColaboradores(SituacaoColaborador::Demitidos), {{"EmpresaID", 1}}), (QList<qint64>{beto}));
    EXPECT_EQ(ids(extrato::SqlColaboradores(SituacaoColaborador::ProcessoSelecao), {{"EmpresaID", 1}}), (QList<qint64>{caio}));

    // Members hired or candidates, then the leader marked; not the dismissed one, not
    // another company's person.
    QStringList membros;
    for (const QSqlRecord& r : db().records(extrato::SqlMembrosEquipe(), {{"EmpresaID", 1}, {"EquipeID", equipe}}))
        membros << r.value(QStringLiteral("Nome")).toString() + QLatin1Char('/') + r.value(QStringLiteral("Lider")).toString();
    membros.sort();
    EXPECT_EQ(membros, (QStringList{"Ana/", "Caio/", "Lia/Sim"}));
    // This team does have a member, so the empty result comes from asking with company 1 for a
    // team of company 4.
    EXPECT_TRUE(db().records(extrato::SqlMembrosEquipe(), {{"EmpresaID", 1}, {"EquipeID", alheia}}).isEmpty());

    const auto equipes = extrato::Equipes(db(), 1);
    // first() needs an element, so a wrong size must end the test here.
    ASSERT_EQ(equipes.size(), 1);
    EXPECT_EQ(equipes.first().first, equipe);
    EXPECT_EQ(equipes.first().second, QStringLiteral("Vendas"));
}

TEST_F(ListasRelatoriosPessoal, MembrosEAdmitidosAtualmentePelaRegraDaSituacao)
{
    // Before the status rule a rejected member with an open period and one whose open period
    // has no admission date were listed as members, and the turnover's "hired today" counted
    // open periods (two for one person, one for a rejected person).
    const auto casos = kvtest::CriaCasosContratados(db(), 1, 4);
    const qint64 equipe = ins("Equipe", "EquipeID", {{"EmpresaID", 1}, {"Nome", "Casos"}});
    // People inside and outside the rule all become members, so membership alone cannot explain
    // who is listed.
    for (const qint64 c : casos.contratados() + casos.foraDaRegra())
        db().execute("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)", {{"e", equipe}, {"c", c}});
    QList<qint64> membros;
    for (const QSqlRecord& r : db().records(extrato::SqlMembrosEquipe(), {{"EmpresaID", 1}, {"EquipeID", equipe}}))
        membros << r.value(QStringLiteral("ColaboradorID")).toLongLong();
    std::sort(membros.begin(), membros.end());
    // The one whose only period is of another company is a candidate here.
    QList<qint64> esperados = casos.contratados() + QList<qint64>{casos.outraEmpresa};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(membros, esperados);

    EXPECT_EQ(rotatividade::Carrega(db(), 1, 0, QDate(2026, 1, 1), QDate(2026, 3, 1)).Ativos, 2);
    // CriaCasosContratados was given company 4 as well, yet nobody may count as hired there.
    EXPECT_EQ(rotatividade::Carrega(db(), 4, 0, QDate(2026, 1, 1), QDate(2026, 3, 1)).Ativos, 0);
}

TEST_F(ListasRelatoriosPessoal, LogotipoDosAniversariosSemAviso)
{
    // A company without a stored logo gives a null image, which the caller can test for.
    EXPECT_TRUE(aniversarios::Logotipo(db(), 1).isNull());
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save; the PNG then lands in bytes, which is what
    // the update stores.
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    db().execute("update Empresa set Logotipo = :l where EmpresaID = 2", {{"l", bytes}});
    const QImage logo = aniversarios::Logotipo(db(), 2);
    // Width and height differ, so swapped sides would show.
    EXPECT_EQ(logo.size(), QSize(4, 3));
    // Company 1 still has no logo although its branch 2 now has one: the branch's is not borrowed.
    EXPECT_TRUE(aniversarios::Logotipo(db(), 1).isNull());
}
