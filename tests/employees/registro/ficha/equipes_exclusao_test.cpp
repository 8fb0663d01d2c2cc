// The text of a person's teams in the shapes the screens and reports write it, and the
// deletion of a person with every row of his own (or none of them).
#include "support/Colaboradores.h"

#include "employees/registro/ficha/uExcluiColaborador.h"
#include "employees/registro/ficha/uTextoEquipes.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

using Lista = QList<EquipeDaPessoa>;

// The first field stays 0 in this helper and in membro(), because the texts tested here come out
// of the name and the leader flag alone.
EquipeDaPessoa lider(const char* nome)
{
    return {0, QString::fromUtf8(nome), true};
}
EquipeDaPessoa membro(const char* nome)
{
    return {0, QString::fromUtf8(nome), false};
}

// Each case pairs a list of teams with one set of options and compares the whole text. The teams
// are written in the order given, without sorting: in the "extrato" case the leader stands second
// and stays second.
TEST(TextoEquipes, FormasDasTelasEDosRelatorios)
{
    // The defaults are what the first cases pin down: double quotes, the prefix "Líder da ", ", "
    // between teams, " e " before the last one and "Sem Equipe" for an empty list. Three teams A
    // (led), B and C give: Líder da "A", "B" e "C".
    OpcoesTextoEquipes registro;                  // the employee record's label
    OpcoesTextoEquipes extrato;                   // the statement: "Nenhuma" without teams
    extrato.SemEquipe = QStringLiteral("Nenhuma");
    // A copy, so "Nenhuma" comes along and only the last separator differs.
    OpcoesTextoEquipes experiencia = extrato;     // the trial-period reports: commas only
    experiencia.SeparadorUltimo = QStringLiteral(", ");
    OpcoesTextoEquipes reajuste;                  // the adjustment grid: names in single quotes
    reajuste.Aspas = QStringLiteral("'");
    // Without a prefix a led team reads exactly like one the person is only a member of.
    reajuste.PrefixoLider.clear();
    reajuste.SeparadorUltimo = QStringLiteral(", ");
    // An empty list then gives an empty text instead of a placeholder.
    reajuste.SemEquipe.clear();

    // The options are held by reference, so the four objects above have to outlive this table.
    const struct {
        const char* caso;
        Lista equipes;
        const OpcoesTextoEquipes& opcoes;
        const char* esperado;
    } casos[] = {
        {"sem equipe", {}, registro, "Sem Equipe"},
        {"um membro", {membro("Vendas")}, registro, "\"Vendas\""},
        {"um líder", {lider("Vendas")}, registro, "Líder da \"Vendas\""},
        {"líder de A, membro de B e C", {lider("A"), membro("B"), membro("C")}, registro, "Líder da \"A\", \"B\" e \"C\""},
        {"dois", {membro("B"), membro("C")}, registro, "\"B\" e \"C\""},
        {"extrato sem equipe", {}, extrato, "Nenhuma"},
        {"extrato", {membro("A"), lider("B"), membro("C")}, extrato, "\"A\", Líder da \"B\" e \"C\""},
        {"experiência", {lider("A"), membro("B"), membro("C")}, experiencia, "Líder da \"A\", \"B\", \"C\""},
        {"reajuste", {membro("A"), membro("B")}, reajuste, "'A', 'B'"},
        {"reajuste sem equipe", {}, reajuste, ""},
    };
    for (const auto& c : casos) {
        // The trace puts the name of the case beside a failed comparison; the loop goes on with
        // the others.
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TextoEquipes(c.equipes, c.opcoes), QString::fromUtf8(c.esperado));
    }
}

// The summary groups by role instead of listing in one line: led teams first, then memberships,
// one "- " line per team with a carriage return as the break. A group without teams loses its
// heading too, and with no team at all the text is the same "Sem Equipe" as the label.
TEST(TextoEquipes, ResumoDoRotulo)
{
    EXPECT_EQ(ResumoEquipes({}), QStringLiteral("Sem Equipe"));
    EXPECT_EQ(ResumoEquipes({lider("A"), membro("B"), membro("C")}),
              QStringLiteral("Líder da(s) Equipe(s):\r- A\rIntegrante da(s) Equipe(s):\r- B\r- C"));
    EXPECT_EQ(ResumoEquipes({membro("B")}), QStringLiteral("Integrante da(s) Equipe(s):\r- B"));
    EXPECT_EQ(ResumoEquipes({lider("A")}), QStringLiteral("Líder da(s) Equipe(s):\r- A"));
}

// Adds to the people of the base fixture what a deletion has to deal with: linhasDe() fills the
// tables, restantes() counts what is left. The tests take a count before and after and compare the
// two.
class ExclusaoTest : public kvtest::ColaboradoresTest {
protected:
    // Without liderID the team has nobody in its ColaboradorID, which is the same state a deletion
    // leaves behind in a team the person led.
    int equipe(int e, const QString& nome, QVariant liderID = {})
    {
        return int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                          {{"EmpresaID", e}, {"Nome", nome}, {"ColaboradorID", liderID}}));
    }
    void membroDe(int eq, int pessoa)
    {
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :p)"), {{"e", eq}, {"p", pessoa}});
    }
    // One row of every table that belongs to the person.
    void linhasDe(int e, int pessoa)
    {
        // The type and the benefit belong to the company, so they are created first and serve only
        // as parents for the person's own benefit rows below.
        const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                                   {{"EmpresaID", e}, {"Titulo", QStringLiteral("Saúde")}});
        const qint64 beneficio = db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                                        {{"BeneficioTipoID", tipo}, {"Nome", QStringLiteral("Plano")}});
        // Comes before the benefits because the second of them needs this key.
        const qint64 dependente = db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                                                         {{"ColaboradorID", pessoa}, {"Nome", QStringLiteral("Filho")}});
        db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                               {{"ColaboradorID", pessoa}, {"BeneficioID", beneficio}});
        // This row names both the person and the dependant, so it depends on two rows that the
        // deletion also removes. restantes() counts such rows once more under a key of their own.
        db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                               {{"ColaboradorID", pessoa}, {"BeneficioID", beneficio}, {"ColaboradorDependenteID", dependente}});
        db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                               {{"ColaboradorID", pessoa}, {"CPF", QStringLiteral("12345678909")}});
        db().insertReturningId(QStringLiteral("ColaboradorEmprego"), QStringLiteral("ColaboradorEmpregoID"),
                               {{"ColaboradorID", pessoa}, {"RazaoSocial", QStringLiteral("Antiga Ltda")}});
        db().insertReturningId(QStringLiteral("ColaboradorHorario"), QStringLiteral("ColaboradorHorarioID"),
                               {{"ColaboradorID", pessoa}, {"EmpresaID", e}});
        db().insertReturningId(QStringLiteral("ColaboradorCarteiraAtualizacao"), QStringLiteral("ColaboradorCarteiraAtualizacaoID"),
                               {{"ColaboradorID", pessoa}, {"EmpresaID", e}});
        // The activity area needs a family of the same company, and the one already there is
        // reused. The person's area and activity then both point to this one area.
        const qint64 familia = db().scalar(QStringLiteral("select FamiliaID from Familia where EmpresaID = :e"), {{"e", e}}).toLongLong();
        const qint64 area = db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                   {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", QStringLiteral("Vendas")}});
        const qint64 atividade = db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                                        {{"AreaAtividadeID", area}, {"Atividade", QStringLiteral("Vender")}});
        db().insertReturningId(QStringLiteral("ColaboradorArea"), QStringLiteral("ColaboradorAreaID"),
                               {{"ColaboradorID", pessoa}, {"EmpresaID", e}, {"AreaAtividadeID", area}});
        db().insertReturningId(QStringLiteral("ColaboradorAtividade"), QStringLiteral("ColaboradorAtividadeID"),
                               {{"ColaboradorID", pessoa}, {"AreaAtividadeID", area}, {"AtividadeID", atividade}});
        // Two different teams, so membership and leadership are tested apart: a membership row has
        // to go, while a led team only loses its leader.
        membroDe(equipe(e, QStringLiteral("Membros"), {}), pessoa);
        equipe(e, QStringLiteral("Liderada"), pessoa);
        // The person's id in the e-mail keeps two calls for two people distinct, and lets a test
        // find the user again once the link to the person has been cleared.
        db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                               {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"Nome", QStringLiteral("U")},
                                {"Email", QStringLiteral("u%1@kavelta.com.br").arg(pessoa)}});
    }
    // Rows of the person left in each table.
    QMap<QString, int> restantes(int pessoa)
    {
        // The person's own row is counted separately, and the other tables come from the same list
        // the deletion is described by. A table added to that list is therefore counted here
        // without a change to the test.
        QMap<QString, int> n;
        n.insert(QStringLiteral("Colaborador"),
                 db().scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :p"), {{"p", pessoa}}).toInt());
        // Names of tables and columns cannot be bound as parameters, so they are put into the text
        // of the query; the person's id is bound.
        for (const TabelaDaPessoa& t : TabelasDaPessoa())
            n.insert(QString::fromLatin1(t.Tabela),
                     db().scalar(QStringLiteral("select count(*) from %1 where %2 = :p").arg(QString::fromLatin1(t.Tabela), QString::fromLatin1(t.Coluna)),
                                 {{"p", pessoa}}).toInt());
        // This key is not a table: it is the part of ColaboradorBeneficio that hangs from a
        // dependant.
        n.insert(QStringLiteral("BeneficioDoDependente"),
                 db().scalar(QStringLiteral("select count(*) from ColaboradorBeneficio where ColaboradorDependenteID is not null "
                                            "and ColaboradorID = :p"), {{"p", pessoa}}).toInt());
        return n;
    }
};

TEST_F(ExclusaoTest, TodaTabelaQueNomeiaAPessoaTemDestinoNaExclusao)
{
    // A table added later with a person's column must say what a deletion does to it.
    QSet<QString> listadas;
    // Both sides are lowered before they are compared, so the letter case a database reports its
    // tables in does not matter.
    for (const TabelaDaPessoa& t : TabelasDaPessoa())
        listadas.insert(QString::fromLatin1(t.Tabela).toLower());
    QSqlDatabase conexao = db().connection();
    for (const QString& nome : conexao.tables(QSql::Tables)) {
        // Keeps what follows the last dot, so a name with a schema in front is compared without
        // it; a name without a dot stays whole. The person's own table and SQLite's internal ones
        // are passed over.
        const QString tabela = nome.section(QLatin1Char('.'), -1).toLower();
        if (tabela == QLatin1String("colaborador") || tabela.startsWith(QLatin1String("sqlite_")))
            continue;
        const QSqlRecord colunas = conexao.record(nome);
        for (int i = 0; i < colunas.count(); ++i)
            if (colunas.fieldName(i).compare(QLatin1String("ColaboradorID"), Qt::CaseInsensitive) == 0) {
                // A failed expectation does not end the loop, so one run names every table that is
                // not listed.
                EXPECT_TRUE(listadas.contains(tabela)) << tabela.toStdString() << " names a person and is not in TabelasDaPessoa()";
            }
    }
}

TEST_F(ExclusaoTest, ApagaAsLinhasDaPessoaENadaDosOutros)
{
    // Both people get the same kinds of rows, so a deletion that forgot to filter by person would
    // show in the counts of the second.
    linhasDe(empresa, pessoas.eva);
    linhasDe(empresa, pessoas.iara);   // another person of the company
    const QMap<QString, int> antesIara = restantes(pessoas.iara);

    ExcluiColaborador(db(), empresa, pessoas.eva);

    // The range takes over the temporary map, so it is still alive while the loop runs.
    for (const auto& [tabela, n] : restantes(pessoas.eva).asKeyValueRange())
        EXPECT_EQ(n, 0) << tabela.toStdString();
    // Compared with the earlier counts and not with zero: her rows have to be there still, in the
    // same number.
    EXPECT_EQ(restantes(pessoas.iara), antesIara);
    // The team she led and the user she had stay, without her.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Equipe where Nome = 'Liderada' and ColaboradorID is null")).toInt(), 1);
    // Each of the two people has a user like this one, and the e-mail picks out the deleted
    // person's. As with the team above, exactly one row without a person is right.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario where Email = :e and ColaboradorID is null"),
                          {{"e", QStringLiteral("u%1@kavelta.com.br").arg(pessoas.eva)}}).toInt(), 1);
}

TEST_F(ExclusaoTest, RecusasNaOrdemEPessoaDeOutraEmpresa)
{
    // This person has a résumé and an APR row at once, while comAnalise below has only the latter.
    // Expecting Curriculo for the first shows which check comes before the other.
    const int comTudo = criaPessoa(empresa, QStringLiteral("Com Tudo"), empresa);
    db().execute(QStringLiteral("update Colaborador set Curriculo = 'cv.pdf' where ColaboradorID = :p"), {{"p", comTudo}});
    db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                           {{"EmpresaID", empresa}, {"ColaboradorID", comTudo}});
    const int comAnalise = criaPessoa(empresa, QStringLiteral("Com Análise"), empresa);
    db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                           {{"EmpresaID", empresa}, {"ColaboradorID", comAnalise}});
    // The twin company's Eva exists, but asked for under this company she counts as not found. The
    // last row is a person nothing holds back.
    const struct {
        int pessoa;
        RecusaExclusaoColaborador recusa;
    } casos[] = {
        {comTudo, RecusaExclusaoColaborador::Curriculo},
        {comAnalise, RecusaExclusaoColaborador::AnalisePerfil},
        {pessoas.carla, RecusaExclusaoColaborador::Periodos},
        {pessoasGemea.eva, RecusaExclusaoColaborador::NaoEncontrado},
        {pessoas.eva, RecusaExclusaoColaborador::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pessoa);
        EXPECT_EQ(VerificaExclusaoColaborador(db(), empresa, c.pessoa), c.recusa);
        // The person who may be deleted is only checked, not deleted; the rest of the loop is
        // about refusals.
        if (c.recusa == RecusaExclusaoColaborador::Nenhuma)
            continue;
        // Caught by hand because the message has to match the refusal that the check above
        // returned: deletion and check must agree on the reason.
        try {
            ExcluiColaborador(db(), empresa, c.pessoa);
            ADD_FAILURE() << "deleted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), MensagemRecusaExclusao(c.recusa));
        }
        // Counts by id without the company, so the twin's person is covered as well.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :p"), {{"p", c.pessoa}}).toInt(), 1);
    }
}

TEST_F(ExclusaoTest, UmaFalhaNoMeioNaoApagaNada)
{
    linhasDe(empresa, pessoas.eva);
    const QMap<QString, int> antes = restantes(pessoas.eva);
    // A table the deletion does not know refuses the last step.
    db().execute(QStringLiteral("create table TesteVinculo (ColaboradorID integer references Colaborador (ColaboradorID))"));
    // The foreign key only stops the deletion once a row points to the person; an empty table
    // would let it pass.
    db().execute(QStringLiteral("insert into TesteVinculo (ColaboradorID) values (:p)"), {{"p", pessoas.eva}});

    EXPECT_THROW(ExcluiColaborador(db(), empresa, pessoas.eva), platform::Error);
    // Equal counts in every table mean that the steps done before the failure were undone, not
    // just the last one.
    EXPECT_EQ(restantes(pessoas.eva), antes);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Equipe where ColaboradorID = :p"), {{"p", pessoas.eva}}).toInt(), 1);
}

TEST_F(ExclusaoTest, EquipesDaPessoaSoDaEmpresaNasDuasOrdens)
{
    // Created in an order that matches neither of the expected ones, so the order of insertion
    // cannot pass for sorting.
    const int vendas = equipe(empresa, QStringLiteral("Vendas"));
    const int obras = equipe(empresa, QStringLiteral("Obras"));
    equipe(empresa, QStringLiteral("Suporte"), pessoas.ana);
    const int alheia = equipe(gemea, QStringLiteral("Alheia"));
    membroDe(vendas, pessoas.ana);
    membroDe(obras, pessoas.ana);
    membroDe(alheia, pessoas.ana);   // a team of the twin company never shows

    // A star marks a led team, so one comparison of lists checks the names, the order and the
    // leader flag together.
    const auto nomes = [&](OrdemEquipes ordem) {
        QStringList out;
        for (const EquipeDaPessoa& e : EquipesDaPessoa(db(), empresa, pessoas.ana, ordem))
            out << (e.Lider ? QStringLiteral("*") : QString()) + e.Nome;
        return out;
    };
    // The leader comes first here and the rest follow by name; with PorNome the flag has no
    // influence and Suporte falls between Obras and Vendas.
    EXPECT_EQ(nomes(OrdemEquipes::LiderPrimeiro), (QStringList{"*Suporte", "Obras", "Vendas"}));
    EXPECT_EQ(nomes(OrdemEquipes::PorNome), (QStringList{"Obras", "*Suporte", "Vendas"}));
    EXPECT_TRUE(EquipesDaPessoa(db(), empresa, pessoas.bruno, OrdemEquipes::PorNome).isEmpty());
}

} // namespace
