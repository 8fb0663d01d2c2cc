// Dataset routines of Utils over a real database: open by company, save, apply, filters.
#include "core/Utils.h"

#include "core/udm.h"

#include "support/TestDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using platform::db::DataSet;
using platform::db::FieldType;

namespace {

// Every test here works on two companies. Company 1 owns groups 1 and 2 and four members, company
// 2 owns group 3 and one member. Counts and name lists in the tests rest on these rows, so a
// change to the seed data changes what they expect.
class UtilsDataSetTest : public kvtest::DatabaseTest {
protected:
    // The base runs first, because the statements below already use the connection that db()
    // gives.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // {{KEY}} and {{FLOAT}} are placeholders, not SQL, so the text has to pass through
        // expand() before it is executed.
        db().execute(db().dialect().expand(QStringLiteral(
            "CREATE TABLE Grupo (GrupoID {{KEY}}, EmpresaID INTEGER NOT NULL, Nome VARCHAR(60) NOT NULL)")));
        // The CHECK on Salario gives the tests a row that only the database refuses. GrupoID is
        // nullable and has no foreign key, so members with no group, or with group 0, can be
        // inserted.
        db().execute(db().dialect().expand(QStringLiteral(
            "CREATE TABLE Membro (MembroID {{KEY}}, EmpresaID INTEGER NOT NULL, GrupoID INTEGER, "
            "Nome VARCHAR(60) NOT NULL, Salario {{FLOAT}} CHECK (Salario >= 0))")));
        const struct { int empresa; const char* nome; } grupos[] = {{1, "Vendas"}, {1, "Fábrica"}, {2, "Outra"}};
        for (const auto& g : grupos)
            db().execute(QStringLiteral("INSERT INTO Grupo (EmpresaID, Nome) VALUES (:e, :n)"),
                         {{"e", g.empresa}, {"n", QString::fromUtf8(g.nome)}});
        // The group numbers assume that the three inserts above received the keys 1, 2 and 3 in
        // that order. The names serve the filter tests: "Souza" and "souza" differ only in case,
        // and one name holds a percent sign.
        const struct { int empresa; int grupo; const char* nome; } membros[] = {
            {1, 1, "Ana Souza"}, {1, 1, "Bruno 100% Lima"}, {1, 2, "Carla souza"}, {1, 2, "Davi"}, {2, 3, "Ana Outra"},
        };
        for (const auto& m : membros)
            db().execute(QStringLiteral("INSERT INTO Membro (EmpresaID, GrupoID, Nome, Salario) VALUES (:e, :g, :n, 1000)"),
                         {{"e", m.empresa}, {"g", m.grupo}, {"n", QString::fromUtf8(m.nome)}});
    }

    // Hands back a closed data set whose :EmpresaID is still unfilled; the routine under test
    // fills it and opens. ORDER BY fixes the row order, so name lists can be compared as a whole,
    // and setUpdateTable names the table and key that applying changes writes to.
    std::unique_ptr<DataSet> membros()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setCommandText(QStringLiteral(
            "SELECT MembroID, EmpresaID, GrupoID, Nome, Salario FROM Membro WHERE EmpresaID = :EmpresaID ORDER BY MembroID"));
        ds->setUpdateTable(QStringLiteral("Membro"), QStringLiteral("MembroID"));
        return ds;
    }

    // Unlike membros(), this one names no update table. The tests use it only as a master to read
    // from, and the one edit made to it is cancelled.
    std::unique_ptr<DataSet> grupos()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setCommandText(QStringLiteral(
            "SELECT GrupoID, EmpresaID, Nome FROM Grupo WHERE EmpresaID = :EmpresaID ORDER BY GrupoID"));
        return ds;
    }

    // Reads by row index instead of moving the cursor, so a test can call it between edits or
    // while a master row matters. Only the rows that the current filter lets through are counted
    // and listed.
    static QStringList nomes(DataSet& ds)
    {
        QStringList r;
        const int f = ds.fieldIndex(QStringLiteral("Nome"));
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.value(i, f).toString();
        return r;
    }
};

TEST_F(UtilsDataSetTest, AbreDataSetEmpresaMostraSoAEmpresaPedidaEReabre)
{
    auto ds = membros();
    AbreDataSetEmpresa(*ds, 1);
    EXPECT_EQ(nomes(*ds), QStringList({"Ana Souza", "Bruno 100% Lima", "Carla souza", "Davi"}));
    // Opening again while the data set is already open must replace the company, not keep the rows
    // of company 1.
    AbreDataSetEmpresa(*ds, 2);
    EXPECT_EQ(nomes(*ds), QStringList({"Ana Outra"}));

    // The row goes straight into the table, so the open data set can't know it. Only a real new
    // query finds "Nova", and it must still run with company 2 as its parameter.
    db().execute(QStringLiteral("INSERT INTO Membro (EmpresaID, Nome) VALUES (2, 'Nova')"));
    ReabreDataSetReconectando(*ds);
    EXPECT_EQ(nomes(*ds), QStringList({"Ana Outra", "Nova"}));

    AbreComParametroInteiro(QStringLiteral("EmpresaID"), 1, *ds);
    EXPECT_EQ(ds->recordCount(), 4);
}

class UtilsDataSetSessao : public UtilsDataSetTest {
protected:
    // A file, so that the data module's connection sees the test's rows.
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }
};

TEST_F(UtilsDataSetSessao, AbreDataSetEmpresaUsaAEmpresaDaSessao)
{
    auto ds = membros();
    // The overload without a company reads it from the data module, so calling it before a Tdm
    // exists is an error and not an empty result.
    EXPECT_THROW(AbreDataSetEmpresa(*ds), platform::Error);   // no data module yet

    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    // The module takes ownership of both connections. The first is built from the test database's
    // own parameters and so reaches the same file; the second is a separate database in memory.
    Tdm modulo(std::make_unique<platform::db::Database>(testDb().params()),
               std::make_unique<platform::db::Database>(site));
    modulo.EmpresaID = 2;
    AbreDataSetEmpresa(*ds);
    EXPECT_EQ(nomes(*ds), QStringList({"Ana Outra"}));
    // The company is read from the module at each call, so changing the field is enough for the
    // next opening to show other rows.
    modulo.EmpresaID = 1;
    AbreDataSetEmpresa(*ds);
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST_F(UtilsDataSetTest, GravaSeEditandoSoGravaEmEdicaoERepassaARecusa)
{
    auto ds = membros();
    GravaSeEditando(*ds);   // closed: nothing
    AbreDataSetEmpresa(*ds, 1);
    GravaSeEditando(*ds);   // browsing: nothing
    EXPECT_FALSE(ds->hasPendingChanges());

    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Ana Lima"));
    GravaSeEditando(*ds);
    EXPECT_FALSE(ds->isEditing());
    // Posting ends the edit but only records the change inside the data set: one change is now
    // pending and nothing has been applied.
    EXPECT_EQ(ds->changeCount(), 1);

    // A handler refuses the post by throwing Abort. GravaSeEditando lets it through to its caller,
    // and the row stays in edit mode with the typed value, so the user could go on correcting it.
    ds->beforePost = [](DataSet&) { throw platform::Abort(); };
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Recusado"));
    EXPECT_THROW(GravaSeEditando(*ds), platform::Abort);
    EXPECT_TRUE(ds->isEditing());
}

TEST_F(UtilsDataSetTest, GravaEAplicaEscreveNoBanco)
{
    // The script takes the place of the message windows and records what would have been shown. It
    // is created before the call under test so that no message escapes it.
    platform::ui::MensagemScript mensagens;
    auto ds = membros();
    AbreDataSetEmpresa(*ds, 1);
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Ana Lima"));
    EXPECT_TRUE(GravaEAplica(*ds));
    EXPECT_FALSE(ds->hasPendingChanges());
    // Asking the table itself, and not the data set, shows that the change was applied and not
    // merely posted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Membro WHERE Nome = 'Ana Lima'")).toInt(), 1);
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(UtilsDataSetTest, GravaEAplicaMostraOErroEMantemAsAlteracoesPendentes)
{
    platform::ui::MensagemScript mensagens;
    auto ds = membros();
    AbreDataSetEmpresa(*ds, 1);
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Ana Lima"));
    // The first change is valid and already posted when the cursor moves to the second row, so two
    // changes of different fate are waiting when they are applied.
    ds->post();
    ds->next();
    ds->edit();
    // The data set accepts -5, since the rule Salario >= 0 lives in the table. The refusal
    // therefore comes while applying, not while posting.
    ds->setValue(QStringLiteral("Salario"), -5);   // the database refuses this row

    EXPECT_FALSE(GravaEAplica(*ds));
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_FALSE(mensagens.ultima().texto.isEmpty());
    // Applying is all or nothing: the valid change of "Ana Lima" is not left in the table, and
    // both changes stay pending for another try.
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Membro WHERE Nome = 'Ana Lima'")).toInt(), 0);

    // Once the value is mended the same changes go through.
    ds->edit();
    // The cursor is still on the refused row, so the mended value lands where -5 was. The next
    // call then sends both changes.
    ds->setValue(QStringLiteral("Salario"), 5);
    EXPECT_TRUE(GravaEAplica(*ds));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Membro WHERE Nome = 'Ana Lima'")).toInt(), 1);
    EXPECT_EQ(mensagens.mostradas().size(), 1);
}

TEST_F(UtilsDataSetTest, GravaEAplicaCalaARecusaSilenciosaDoBeforePost)
{
    platform::ui::MensagemScript mensagens;
    auto ds = membros();
    AbreDataSetEmpresa(*ds, 1);
    // Abort is a refusal without a text. GravaEAplica answers false as it does for a database
    // error, but shows no message and leaves the row in edit mode.
    ds->beforePost = [](DataSet&) { throw platform::Abort(); };
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("X"));
    EXPECT_FALSE(GravaEAplica(*ds));
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_TRUE(ds->isEditing());
}

TEST_F(UtilsDataSetTest, FiltraDataSetPorTextoContemOTextoLiteral)
{
    auto ds = membros();
    AbreDataSetEmpresa(*ds, 1);
    // The cases run on the same open data set, so each filter must replace the one before it.
    // After "souza" leaves two rows, the blank text has to bring back all four. The quoted text
    // finds nothing because it is compared as plain characters.
    const struct { const char* texto; QStringList esperados; } casos[] = {
        {"souza", {"Ana Souza", "Carla souza"}},
        {"   ", {"Ana Souza", "Bruno 100% Lima", "Carla souza", "Davi"}},
        {"", {"Ana Souza", "Bruno 100% Lima", "Carla souza", "Davi"}},
        {"0%", {"Bruno 100% Lima"}},       // "%" is a character, not a wildcard
        {"%", {"Bruno 100% Lima"}},
        {"' or 1=1 --", {}},
        {"Davi ", {}},                     // blanks of the text are kept
    };
    for (const auto& c : casos) {
        FiltraDataSetPorTexto(*ds, QString::fromUtf8(c.texto), QStringLiteral("Nome"));
        EXPECT_EQ(nomes(*ds), c.esperados) << c.texto;
    }

    QLineEdit edit;
    edit.setText(QStringLiteral("Souza"));
    // Without the last argument the match ignores case, as "souza" found both rows above.
    // Case-sensitive, "Souza" leaves out "Carla souza".
    FiltraDataSetPorTexto(*ds, &edit, QStringLiteral("Nome"), Qt::CaseSensitive);
    EXPECT_EQ(nomes(*ds), QStringList({"Ana Souza"}));
    edit.setText(QStringLiteral(" "));
    FiltraDataSetPorTexto(*ds, &edit, QStringLiteral("Nome"));
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST_F(UtilsDataSetTest, FiltraDetalhePorMestreSegueOMestreAtual)
{
    // Detail rows whose key is 0 exist, so that a master value of 0 would find them.
    db().execute(QStringLiteral("INSERT INTO Membro (EmpresaID, GrupoID, Nome) VALUES (1, 0, 'Sem grupo')"));
    auto mestre = grupos();
    auto detalhe = membros();
    // With either data set closed there is no master value to read, and the call has to return
    // without an error.
    FiltraDetalhePorMestre(QStringLiteral("GrupoID"), *mestre, *detalhe);   // both closed: nothing
    AbreDataSetEmpresa(*mestre, 1);
    AbreDataSetEmpresa(*detalhe, 1);

    FiltraDetalhePorMestre(QStringLiteral("GrupoID"), *mestre, *detalhe);
    EXPECT_EQ(nomes(*detalhe), QStringList({"Ana Souza", "Bruno 100% Lima"}));
    // The detail does not follow the master by itself. After each move the filter must be called
    // again, here going from group 1 to group 2.
    mestre->next();
    FiltraDetalhePorMestre(QStringLiteral("GrupoID"), *mestre, *detalhe);
    EXPECT_EQ(nomes(*detalhe), QStringList({"Carla souza", "Davi"}));

    // A master value of 0 or null shows no detail rows.
    auto vazio = grupos();
    // Company 99 has no groups, so the master is open but empty and gives no key. The detail must
    // then show nothing, not everything.
    AbreDataSetEmpresa(*vazio, 99);
    FiltraDetalhePorMestre(QStringLiteral("GrupoID"), *vazio, *detalhe);
    EXPECT_EQ(detalhe->recordCount(), 0);

    mestre->edit();
    // The value is read from the row being edited, before any post. The member "Sem grupo" has
    // GrupoID 0 and would appear if 0 were treated as an ordinary key.
    mestre->setValue(QStringLiteral("GrupoID"), 0);
    FiltraDetalhePorMestre(QStringLiteral("GrupoID"), *mestre, *detalhe);
    EXPECT_EQ(detalhe->recordCount(), 0);
    mestre->cancel();
}

} // namespace
