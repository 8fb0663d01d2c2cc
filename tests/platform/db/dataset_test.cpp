// The in-memory dataset: states and hooks, the change log and its apply, filters,
// locate, sort, internal, calculated and lookup fields, master/detail.
#include "support/NomeDoCaso.h"
#include "support/TestDatabase.h"

#include "platform/db/DataSet.h"

#include <algorithm>

using platform::Abort;
using platform::Error;
using platform::db::ApplyResult;
using platform::db::DataSet;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::LocateOptions;
using platform::db::ReconcileAction;
using platform::db::RefusedChange;
using platform::db::RowStatus;

namespace {

class DataSetTest : public kvtest::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().execute(db().dialect().expand(QStringLiteral(
            "CREATE TABLE Pessoa (PessoaID {{KEY}}, EmpresaID INTEGER NOT NULL, Nome VARCHAR(80) NOT NULL, "
            "Cidade VARCHAR(80), Nascimento {{DATETIME}}, Salario {{FLOAT}} CHECK (Salario >= 0), "
            "Ativo SMALLINT DEFAULT 1)")));
        const struct {
            int empresa;
            const char* nome;
            const char* cidade;
            const char* nascimento;
            double salario;
        } rows[] = {
            {1, "Bruno Souza", "São Paulo", "1990-05-17", 3500.5},
            {1, "Álvaro Lima", "Curitiba", "1985-01-02", 5000},
            {1, "joão pereira", "Maringá", "2000-12-31", 2100},
            {1, "Ana Luísa", "Paraná", "1979-07-08", 7000},
            {2, "Outra Empresa", "Recife", "1970-01-01", 1000},
        };
        for (const auto& r : rows)
            db().execute(QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade, Nascimento, Salario) "
                                        "VALUES (:e, :n, :c, :d, :s)"),
                         {{"e", r.empresa}, {"n", QString::fromUtf8(r.nome)}, {"c", QString::fromUtf8(r.cidade)},
                          {"d", QString::fromLatin1(r.nascimento)}, {"s", r.salario}});
    }

    // People of company 1 in key order, with the birth date declared as a date.
    std::unique_ptr<DataSet> pessoas()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setCommandText(QStringLiteral("SELECT PessoaID, EmpresaID, Nome, Cidade, Nascimento, Salario, Ativo "
                                          "FROM Pessoa WHERE EmpresaID = :EmpresaID ORDER BY PessoaID"));
        ds->setParam(QStringLiteral("EmpresaID"), 1);
        ds->setUpdateTable(QStringLiteral("Pessoa"), QStringLiteral("PessoaID"));
        ds->addField(QStringLiteral("Nascimento"), FieldType::Date);
        return ds;
    }

    QVariant dbValue(const QString& column, qint64 id)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Pessoa WHERE PessoaID = :id").arg(column), {{"id", id}});
    }

    int dbCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(); }
};

QStringList names(DataSet& ds)
{
    QStringList out;
    const int f = ds.fieldIndex(QStringLiteral("Nome"));
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, f).toString();
    return out;
}

TEST_F(DataSetTest, OpensTheCompanyRowsWithNamesMatchedWithoutCaseAndDatesConverted)
{
    auto ds = pessoas();
    ds->open();
    ASSERT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 1);
    // The declared name is what the dataset shows; the query's letter case does not matter.
    EXPECT_EQ(ds->field(ds->fieldIndex(QStringLiteral("nascimento"))).name, QStringLiteral("Nascimento"));
    EXPECT_EQ(ds->value(QStringLiteral("NOME")).toString(), QStringLiteral("Bruno Souza"));
    EXPECT_EQ(ds->value(QStringLiteral("Nascimento")).toDate(), QDate(1990, 5, 17));
    EXPECT_EQ(ds->displayText(QStringLiteral("Nascimento")), QStringLiteral("17/05/1990"));
    EXPECT_TRUE(ds->hasField(QStringLiteral("salario")));
    EXPECT_EQ(ds->field(QStringLiteral("SALARIO")).type, FieldType::Float);
}

TEST_F(DataSetTest, AnEmptyTextAsTheFirstTextReadIsKept)
{
    // The first text a dataset holds may be empty: nothing is stored for it, yet it reads back.
    db().execute(QStringLiteral("DELETE FROM Pessoa"));
    db().execute(QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade) VALUES (1, '', 'Maringá')"));
    auto ds = pessoas();
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QString());
    EXPECT_EQ(ds->value(QStringLiteral("Cidade")).toString(), QStringLiteral("Maringá"));
}

TEST_F(DataSetTest, MissingDeclaredColumnIsAnError)
{
    auto ds = pessoas();
    ds->addField(QStringLiteral("NaoExiste"), FieldType::String);
    EXPECT_THROW(ds->open(), Error);
    EXPECT_FALSE(ds->isOpen());
}

TEST_F(DataSetTest, RefusedPostStaysInEditWithTheTypedValues)
{
    auto ds = pessoas();
    ds->beforePost = [](DataSet& d) {
        if (d.value(QStringLiteral("Cidade")).toString().isEmpty())
            throw Abort{};
    };
    ds->open();
    ds->edit();
    ds->setValue(QStringLiteral("Cidade"), QString());
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_EQ(ds->state(), DataSet::State::Edit);
    EXPECT_TRUE(ds->value(QStringLiteral("Cidade")).isNull());
    ds->setValue(QStringLiteral("Cidade"), QStringLiteral("Londrina"));
    ds->post();
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->rowStatus(0), RowStatus::Modified);
}

TEST_F(DataSetTest, RequiredFieldRefusesThePostAndScrollingPostsFirst)
{
    auto ds = pessoas();
    ds->addField(QStringLiteral("Nome"), FieldType::String, 80).required = true;
    ds->open();
    ds->append();
    EXPECT_EQ(ds->recNo(), 5);
    ds->setValue(QStringLiteral("Cidade"), QStringLiteral("Natal"));
    try {
        ds->first(); // leaving the row posts it, and the post is refused
        FAIL() << "post should be refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"Nome\" precisa ser preenchido."));
    }
    EXPECT_EQ(ds->state(), DataSet::State::Insert);
    EXPECT_EQ(ds->recNo(), 5);
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_FALSE(ds->hasPendingChanges());
}

TEST_F(DataSetTest, RefusedDeleteLeavesTheRowAndDeletesWaitForTheApply)
{
    auto ds = pessoas();
    bool allow = false;
    ds->beforeDelete = [&](DataSet&) {
        if (!allow)
            throw Abort{};
    };
    ds->open();
    ds->moveTo(2);
    EXPECT_THROW(ds->remove(), Abort);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Álvaro Lima"));

    allow = true;
    const qint64 id = ds->value(QStringLiteral("PessoaID")).toLongLong();
    ds->remove();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("joão pereira"));
    EXPECT_EQ(dbCount(), 5); // still in the database
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_TRUE(ds->applyUpdates().ok());
    EXPECT_TRUE(dbValue(QStringLiteral("Nome"), id).isNull());
    EXPECT_EQ(dbCount(), 4);
    EXPECT_FALSE(ds->hasPendingChanges());
}

TEST_F(DataSetTest, HookOrderOfInsertAndPost)
{
    auto ds = pessoas();
    QStringList seen;
    ds->beforeInsert = [&](DataSet&) { seen << "beforeInsert"; };
    ds->onNewRecord = [&](DataSet& d) {
        seen << "onNewRecord";
        d.setValue(QStringLiteral("EmpresaID"), 1);
    };
    ds->afterInsert = [&](DataSet&) { seen << "afterInsert"; };
    ds->beforePost = [&](DataSet&) { seen << "beforePost"; };
    ds->afterPost = [&](DataSet&) { seen << "afterPost"; };
    ds->open();
    ds->insert();
    // Defaults set by onNewRecord alone do not make the row worth keeping.
    ds->first();
    EXPECT_EQ(ds->recordCount(), 4);
    ds->insert();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Nova"));
    ds->post();
    EXPECT_EQ(seen, (QStringList{"beforeInsert", "onNewRecord", "afterInsert", "beforeInsert", "onNewRecord",
                                 "afterInsert", "beforePost", "afterPost"}));
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(ds->value(QStringLiteral("EmpresaID")).toInt(), 1);
}

TEST_F(DataSetTest, ApplyLearnsNewKeysAndWritesOnlyChangedColumns)
{
    auto ds = pessoas();
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("EmpresaID"), 1);
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Carla Dias"));
    ds->setValue(QStringLiteral("Nascimento"), QStringLiteral("03/04/1995"));
    ds->setValue(QStringLiteral("Salario"), QStringLiteral("1.234,56"));
    ds->post();
    EXPECT_TRUE(ds->value(QStringLiteral("PessoaID")).isNull());

    ds->first();
    const qint64 bruno = ds->value(QStringLiteral("PessoaID")).toLongLong();
    ds->edit();
    ds->setValue(QStringLiteral("Cidade"), QStringLiteral("Campinas"));
    ds->post();
    // Someone else changes another column of the same row meanwhile.
    db().execute(QStringLiteral("UPDATE Pessoa SET Salario = 9999 WHERE PessoaID = :id"), {{"id", bruno}});

    const ApplyResult r = ds->applyUpdates();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.applied, 2);
    EXPECT_EQ(dbValue(QStringLiteral("Cidade"), bruno).toString(), QStringLiteral("Campinas"));
    EXPECT_DOUBLE_EQ(dbValue(QStringLiteral("Salario"), bruno).toDouble(), 9999.0);

    ds->last();
    const qint64 carla = ds->value(QStringLiteral("PessoaID")).toLongLong();
    EXPECT_GT(carla, 0);
    EXPECT_EQ(dbValue(QStringLiteral("Nome"), carla).toString(), QStringLiteral("Carla Dias"));
    EXPECT_DOUBLE_EQ(dbValue(QStringLiteral("Salario"), carla).toDouble(), 1234.56);
    EXPECT_EQ(platform::db::Database::toDate(dbValue(QStringLiteral("Nascimento"), carla)), QDate(1995, 4, 3));
    // Unset columns keep the table's default.
    EXPECT_EQ(dbValue(QStringLiteral("Ativo"), carla).toInt(), 1);
    EXPECT_FALSE(ds->hasPendingChanges());
}

// A text longer than its declared field is refused with the field's name; nothing is cut
// and the row keeps what it had.
TEST_F(DataSetTest, ATextLongerThanItsFieldIsRefusedWholeNeverCut)
{
    auto ds = pessoas();
    ds->addField(QStringLiteral("Nome"), FieldType::String, 80).label = QStringLiteral("Nome completo");
    ds->open();
    ds->edit();
    try {
        ds->setValue(QStringLiteral("Nome"), QString(10000, QLatin1Char('x')));
        ADD_FAILURE() << "o texto longo foi aceito";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"Nome completo\" aceita no máximo 80 caracteres (o texto tem 10000)."));
    }
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno Souza"));
    ds->setValue(QStringLiteral("Nome"), QString(80, QLatin1Char('y')));   // exactly the size
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString().size(), 80);
    ds->cancel();
}

// A value another statement already wrote: shown at once, nothing to send; an edit in
// progress of another field is kept and still sent.
TEST_F(DataSetTest, AStoredValueIsShownWithNothingToSend)
{
    auto ds = pessoas();
    ds->open();
    const qint64 bruno = ds->value(QStringLiteral("PessoaID")).toLongLong();
    db().execute(QStringLiteral("UPDATE Pessoa SET Cidade = 'Campinas' WHERE PessoaID = :id"), {{"id", bruno}});
    ds->setStoredValue(QStringLiteral("Cidade"), QStringLiteral("Campinas"));
    EXPECT_EQ(ds->value(QStringLiteral("Cidade")).toString(), QStringLiteral("Campinas"));
    EXPECT_FALSE(ds->hasPendingChanges());

    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Bruno S."));
    db().execute(QStringLiteral("UPDATE Pessoa SET Cidade = 'Santos' WHERE PessoaID = :id"), {{"id", bruno}});
    ds->setStoredValue(QStringLiteral("Cidade"), QStringLiteral("Santos"));
    ds->post();
    // Someone changes the city again: the pending edit sends only the name.
    db().execute(QStringLiteral("UPDATE Pessoa SET Cidade = 'Jundiaí' WHERE PessoaID = :id"), {{"id", bruno}});
    EXPECT_TRUE(ds->applyUpdates().ok());
    EXPECT_EQ(dbValue(QStringLiteral("Nome"), bruno).toString(), QStringLiteral("Bruno S."));
    EXPECT_EQ(dbValue(QStringLiteral("Cidade"), bruno).toString(), QStringLiteral("Jundiaí"));
    EXPECT_EQ(ds->value(QStringLiteral("Cidade")).toString(), QStringLiteral("Santos"));
}

TEST_F(DataSetTest, DateTimeTextsReadLateAreNoChangeWhenUntouched)
{
    DataSet ds(db());
    ds.setCommandText(QStringLiteral("SELECT PessoaID, Nome, Nascimento FROM Pessoa WHERE EmpresaID = 1 ORDER BY PessoaID"));
    ds.setUpdateTable(QStringLiteral("Pessoa"), QStringLiteral("PessoaID"));
    ds.addField(QStringLiteral("Nascimento"), FieldType::DateTime);
    ds.open();
    const qint64 id = ds.value(QStringLiteral("PessoaID")).toLongLong();
    ds.sortBy(QStringLiteral("Nascimento"));
    EXPECT_EQ(ds.value(0, ds.fieldIndex(QStringLiteral("Nome"))).toString(), QStringLiteral("Ana Luísa"));
    ds.locate(QStringLiteral("PessoaID"), id);
    EXPECT_EQ(ds.value(QStringLiteral("Nascimento")).toDateTime(), QDateTime(QDate(1990, 5, 17), QTime(0, 0)));
    ds.edit();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("Bruno S."));
    ds.post();
    db().execute(QStringLiteral("UPDATE Pessoa SET Nascimento = '1991-01-01' WHERE PessoaID = :id"), {{"id", id}});
    EXPECT_TRUE(ds.applyUpdates().ok());
    EXPECT_EQ(platform::db::Database::toDate(dbValue(QStringLiteral("Nascimento"), id)), QDate(1991, 1, 1));
}

TEST_F(DataSetTest, RefusedRowKeepsEveryChangePendingAndCommitsNothing)
{
    auto ds = pessoas();
    ds->open();
    ds->edit();
    ds->setValue(QStringLiteral("Cidade"), QStringLiteral("Santos"));
    ds->post();
    ds->append();
    ds->setValue(QStringLiteral("EmpresaID"), 1);
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Salário negativo"));
    ds->setValue(QStringLiteral("Salario"), -10);
    ds->post();

    // Without a reconcile handler the refusal is thrown as the database gave it: its kind
    // and the driver's text stay for the caller.
    try {
        ds->applyUpdates();
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.detail().isEmpty());
    }
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(dbCount(), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Cidade = 'Santos'")).toInt(), 0);

    QList<RefusedChange> seen;
    ds->onApplyError = [&](DataSet&, const RefusedChange& c) {
        seen << c;
        return ReconcileAction::Keep;
    };
    ApplyResult r = ds->applyUpdates();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.applied, 0);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].kind, RowStatus::Inserted);
    EXPECT_FALSE(seen[0].message.isEmpty());
    EXPECT_EQ(seen[0].value(QStringLiteral("Nome")).toString(), QStringLiteral("Salário negativo"));
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(dbCount(), 5);

    // Discarding the refused change lets the next apply write the other one.
    ds->onApplyError = [](DataSet&, const RefusedChange&) { return ReconcileAction::Discard; };
    r = ds->applyUpdates();
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_TRUE(ds->applyUpdates().ok());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Cidade = 'Santos'")).toInt(), 1);
    EXPECT_EQ(dbCount(), 5);
}

TEST_F(DataSetTest, MaxErrorsZeroStopsAtTheFirstRefusal)
{
    auto ds = pessoas();
    ds->open();
    for (int i = 0; i < 2; ++i) {
        ds->moveTo(i + 1);
        ds->edit();
        ds->setValue(QStringLiteral("Salario"), -1);
        ds->post();
    }
    int calls = 0;
    ds->onApplyError = [&](DataSet&, const RefusedChange&) {
        ++calls;
        return ReconcileAction::Keep;
    };
    EXPECT_EQ(ds->applyUpdates(0).refused.size(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ds->applyUpdates(-1).refused.size(), 2);
}

TEST_F(DataSetTest, ReconcileReloadTakesTheDatabaseRow)
{
    auto ds = pessoas();
    ds->open();
    const qint64 id = ds->value(QStringLiteral("PessoaID")).toLongLong();
    db().execute(QStringLiteral("UPDATE Pessoa SET Nome = 'Mudado' WHERE PessoaID = :id"), {{"id", id}});
    ds->edit();
    ds->setValue(QStringLiteral("Salario"), -5);
    ds->post();
    ds->onApplyError = [](DataSet&, const RefusedChange&) { return ReconcileAction::Reload; };
    ds->applyUpdates();
    EXPECT_FALSE(ds->hasPendingChanges());
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Mudado"));
    EXPECT_DOUBLE_EQ(ds->value(QStringLiteral("Salario")).toDouble(), 3500.5);
}

TEST_F(DataSetTest, DeleteOfARowGoneFromTheDatabaseIsRefused)
{
    auto ds = pessoas();
    ds->open();
    const qint64 id = ds->value(QStringLiteral("PessoaID")).toLongLong();
    db().execute(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = :id"), {{"id", id}});
    ds->remove();
    EXPECT_THROW(ds->applyUpdates(), DbError);
    EXPECT_EQ(ds->changeCount(), 1);
    ds->cancelUpdates();
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_FALSE(ds->hasPendingChanges());
}

TEST_F(DataSetTest, CancelUpdatesRestoresEveryKindOfChange)
{
    auto ds = pessoas();
    ds->open();
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Trocado"));
    ds->post();
    ds->last();
    ds->remove();
    ds->append();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Novo"));
    ds->post();
    ds->cancelUpdates();
    EXPECT_EQ(names(*ds), (QStringList{"Bruno Souza", "Álvaro Lima", "joão pereira", "Ana Luísa"}));
    EXPECT_FALSE(ds->hasPendingChanges());
}

struct TextFilterCase {
    const char* text;
    QStringList expected;
};

class DataSetTextFilter : public DataSetTest, public ::testing::WithParamInterface<TextFilterCase> {};

TEST_P(DataSetTextFilter, IgnoresCaseAndAccents)
{
    auto ds = pessoas();
    ds->open();
    ds->setTextFilter({QStringLiteral("Nome"), QStringLiteral("Cidade")}, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(names(*ds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DataSetTextFilter,
    ::testing::Values(TextFilterCase{"JOAO", {"joão pereira"}}, TextFilterCase{"alv", {"Álvaro Lima"}},
                      TextFilterCase{"paraná", {"Ana Luísa"}}, TextFilterCase{"sao", {"Bruno Souza"}},
                      TextFilterCase{"  ", {"Bruno Souza", "Álvaro Lima", "joão pereira", "Ana Luísa"}},
                      TextFilterCase{"Recife", {}}),
    [](const ::testing::TestParamInfo<TextFilterCase>& i) { return kvtest::NomeDoCaso(i.param.text); });

TEST_F(DataSetTest, PredicateFilterCombinesWithTheTextFilterAndClears)
{
    auto ds = pessoas();
    ds->open();
    ds->setFilter([](const platform::db::Record& r) { return r.value(QStringLiteral("Salario")).toDouble() >= 3000; });
    EXPECT_EQ(names(*ds), (QStringList{"Bruno Souza", "Álvaro Lima", "Ana Luísa"}));
    ds->setTextFilter({QStringLiteral("Nome")}, QStringLiteral("LUI"));
    EXPECT_EQ(names(*ds), (QStringList{"Ana Luísa"}));
    ds->clearFilter();
    EXPECT_EQ(ds->recordCount(), 4);
}

TEST_F(DataSetTest, LocateByOneOrSeveralFields)
{
    auto ds = pessoas();
    ds->open();
    EXPECT_FALSE(ds->locate(QStringLiteral("Nome"), QStringLiteral("joão")));
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_TRUE(ds->locate(QStringLiteral("Nome"), QStringLiteral("JOÃO"), LocateOptions{true, true, false}));
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_TRUE(ds->locate(QStringLiteral("Nome"), QStringLiteral("alvaro"), LocateOptions{true, true, true}));
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_TRUE(ds->locate({QStringLiteral("EmpresaID"), QStringLiteral("Nascimento")},
                           {1, QDate(1979, 7, 8)}));
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Luísa"));
    EXPECT_FALSE(ds->locate({QStringLiteral("EmpresaID"), QStringLiteral("Nome")}, {2, QStringLiteral("Ana Luísa")}));
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Luísa"));
}

TEST_F(DataSetTest, SortsTextsIgnoringAccentsAndCaseAndKeepsTheCurrentRow)
{
    auto ds = pessoas();
    ds->open();
    ds->moveTo(3); // joão
    ds->sortBy(QStringLiteral("Nome"));
    EXPECT_EQ(names(*ds), (QStringList{"Álvaro Lima", "Ana Luísa", "Bruno Souza", "joão pereira"}));
    EXPECT_EQ(ds->recNo(), 4);
    ds->sortBy(QStringLiteral("nome"), false);
    EXPECT_EQ(names(*ds), (QStringList{"joão pereira", "Bruno Souza", "Ana Luísa", "Álvaro Lima"}));
    ds->sortBy(QStringLiteral("Nascimento"));
    EXPECT_EQ(names(*ds).first(), QStringLiteral("Ana Luísa"));
    ds->sortBy(QStringLiteral("Salario"), false);
    EXPECT_EQ(names(*ds).first(), QStringLiteral("Ana Luísa"));
    EXPECT_EQ(names(*ds).last(), QStringLiteral("joão pereira"));
}

TEST_F(DataSetTest, InternalFieldsAreKeptPerRowNeverStoredAndLostOnReopen)
{
    auto ds = pessoas();
    ds->addInternalField(QStringLiteral("icalcSelecionado"));
    ds->open();
    const int tick = ds->fieldIndex(QStringLiteral("icalcselecionado"));
    ds->setInternalValue(1, tick, true);
    ds->setInternalValue(3, tick, true);
    EXPECT_TRUE(ds->value(1, tick).toBool());
    EXPECT_FALSE(ds->value(0, tick).toBool());
    EXPECT_FALSE(ds->hasPendingChanges());
    // Editing with a tick change only is no change to store.
    ds->edit();
    ds->setValue(tick, false);
    ds->post();
    EXPECT_FALSE(ds->hasPendingChanges());
    ds->sortBy(QStringLiteral("Nome"));
    EXPECT_TRUE(ds->value(0, tick).toBool()); // Álvaro keeps his tick through the sort
    ds->setInternalValueAll(tick, true);
    EXPECT_TRUE(ds->value(2, tick).toBool());
    ds->reopen();
    for (int r = 0; r < ds->recordCount(); ++r)
        EXPECT_TRUE(ds->value(r, tick).isNull());
}

TEST_F(DataSetTest, CalculatedAndLookupFieldsFollowTheRow)
{
    DataSet estados(db());
    estados.setCommandText(QStringLiteral("SELECT EstadoID, Sigla FROM Estado"));
    estados.open();
    auto ds = pessoas();
    ds->addCalculatedField(QStringLiteral("calcAnual"), FieldType::Float, [](const platform::db::Record& r) {
        return r.value(QStringLiteral("Salario")).toDouble() * 13;
    });
    ds->addInternalField(QStringLiteral("icalcEstadoID"), FieldType::Integer);
    ds->addLookupField(QStringLiteral("lkpSigla"), QStringLiteral("icalcEstadoID"), estados, QStringLiteral("EstadoID"),
                       QStringLiteral("Sigla"));
    ds->field(QStringLiteral("calcAnual")).displayFormat = QStringLiteral("#,##0.00");
    ds->open();
    EXPECT_EQ(ds->displayText(QStringLiteral("calcAnual")), QStringLiteral("45.506,50"));
    EXPECT_TRUE(ds->value(QStringLiteral("lkpSigla")).isNull());
    const qint64 sp = db().scalar(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = 'SP'")).toLongLong();
    ds->setValue(QStringLiteral("icalcEstadoID"), sp);
    EXPECT_EQ(ds->value(QStringLiteral("lkpSigla")).toString(), QStringLiteral("SP"));
    ds->edit();
    ds->setValue(QStringLiteral("Salario"), 100);
    EXPECT_DOUBLE_EQ(ds->value(QStringLiteral("calcAnual")).toDouble(), 1300.0);
    EXPECT_THROW(ds->setValue(QStringLiteral("calcAnual"), 1), Error);
}

TEST_F(DataSetTest, MasterDetailShowsTheMastersRowsAndFillsNewDetails)
{
    DataSet estados(db());
    estados.setCommandText(QStringLiteral("SELECT EstadoID, Sigla FROM Estado ORDER BY EstadoID"));
    DataSet cidades(db());
    cidades.setCommandText(QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade"));
    cidades.setMaster(&estados, QStringLiteral("EstadoID"), QStringLiteral("EstadoID"));
    estados.open();
    cidades.open();
    auto countOf = [&](const QVariant& id) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade WHERE EstadoID = :id"), {{"id", id}}).toInt();
    };
    EXPECT_EQ(cidades.recordCount(), countOf(estados.value(QStringLiteral("EstadoID"))));
    ASSERT_TRUE(estados.locate(QStringLiteral("Sigla"), QStringLiteral("PR")));
    const QVariant pr = estados.value(QStringLiteral("EstadoID"));
    EXPECT_EQ(cidades.recordCount(), countOf(pr));
    EXPECT_TRUE(cidades.locate(QStringLiteral("Cidade"), QStringLiteral("Maringá")));
    cidades.append();
    EXPECT_EQ(cidades.value(QStringLiteral("EstadoID")).toLongLong(), pr.toLongLong());
    cidades.cancel();
    // A master without a key shows no details.
    estados.append();
    EXPECT_EQ(cidades.recordCount(), 0);
    estados.cancel();
    EXPECT_EQ(estados.value(QStringLiteral("Sigla")).toString(), QStringLiteral("PR"));
    EXPECT_EQ(cidades.recordCount(), countOf(pr));
}

TEST_F(DataSetTest, ReadOnlyRefusesChangesAndRefreshKeepsThePosition)
{
    auto ds = pessoas();
    ds->open();
    ds->setReadOnly(true);
    EXPECT_THROW(ds->edit(), Error);
    EXPECT_THROW(ds->append(), Error);
    EXPECT_THROW(ds->remove(), Error);
    ds->setReadOnly(false);
    ds->moveTo(3);
    db().execute(QStringLiteral("UPDATE Pessoa SET Cidade = 'Outra' WHERE Nome = 'joão pereira'"));
    ds->refresh();
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(ds->value(QStringLiteral("Cidade")).toString(), QStringLiteral("Outra"));
    ds->edit();
    ds->setValue(QStringLiteral("Cidade"), QStringLiteral("X"));
    ds->post();
    EXPECT_THROW(ds->refresh(), Error);
}

struct CollationCase {
    QStringList given;
    QStringList sorted;
};

void PrintTo(const CollationCase& c, std::ostream* os)
{
    *os << c.given.join(QStringLiteral(", ")).toStdString();
}

class DataSetCollation : public ::testing::TestWithParam<CollationCase> {};

// Texts sort as a Portuguese reader expects: accents and letter case decide only between
// otherwise equal texts, blanks and punctuation come before letters, digits are not numbers.
TEST_P(DataSetCollation, SortsInPortugueseOrder)
{
    DataSet ds;
    ds.addField(QStringLiteral("Nome"), FieldType::String);
    ds.createDataSet();
    for (const QString& t : GetParam().given) {
        ds.append();
        ds.setValue(QStringLiteral("Nome"), t);
        ds.post();
    }
    ds.mergeChangeLog();
    ds.sortBy(QStringLiteral("Nome"));
    EXPECT_EQ(names(ds), GetParam().sorted);
    ds.sortBy(QStringLiteral("Nome"), false);
    QStringList reversed = GetParam().sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(names(ds), reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DataSetCollation,
    ::testing::Values(
        CollationCase{{"Paraná", "Paraíba", "Pará"}, {"Pará", "Paraíba", "Paraná"}},
        CollationCase{{"Alvorada de Minas", "Além Paraíba"}, {"Além Paraíba", "Alvorada de Minas"}},
        CollationCase{{"Pará", "Para", "pará", "para"}, {"para", "Para", "pará", "Pará"}},
        CollationCase{{"Évora", "évora", "Eva"}, {"Eva", "évora", "Évora"}},
        CollationCase{{"Santana", "Santa Rita", "Santa Cruz"}, {"Santa Cruz", "Santa Rita", "Santana"}},
        CollationCase{{"Paulo Afonso", "Pau-d'Arco", "Pau Brasil"}, {"Pau Brasil", "Pau-d'Arco", "Paulo Afonso"}},
        CollationCase{{"Vila A", "Vila 2", "Vila 10"}, {"Vila 10", "Vila 2", "Vila A"}},
        // A character outside Latin-1 among them: the whole list goes through the collator alone.
        CollationCase{{"Paraná", "Łódź", "Paraíba", "Pará", "para"}, {"Łódź", "para", "Pará", "Paraíba", "Paraná"}}),
    [](const ::testing::TestParamInfo<CollationCase>& i) { return kvtest::NomeDoCaso(i.param.given.join(QString())); });

TEST_F(DataSetTest, SortKeepsItsOrderThroughRefreshAndReopen)
{
    for (const char* cidade : {"Paraíba", "Pará", "Além Paraíba"})
        db().execute(QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade) VALUES (1, 'X', :c)"),
                     {{"c", QString::fromUtf8(cidade)}});
    auto ds = pessoas();
    // The query orders by bytes ("Paraná" before "Pará"); the dataset orders as people read.
    ds->setCommandText(QStringLiteral("SELECT PessoaID, EmpresaID, Nome, Cidade, Nascimento, Salario, Ativo "
                                      "FROM Pessoa WHERE EmpresaID = :EmpresaID ORDER BY Cidade"));
    ds->sortBy(QStringLiteral("cidade"));
    ds->open();
    auto cities = [&] {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->displayText(r, ds->fieldIndex(QStringLiteral("Cidade")));
        return out;
    };
    const QStringList expected = {"Além Paraíba", "Curitiba", "Maringá", "Pará", "Paraíba", "Paraná", "São Paulo"};
    EXPECT_EQ(cities(), expected);
    db().execute(QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade) VALUES (1, 'Y', 'Parati')"));
    ds->refresh();
    EXPECT_EQ(cities(), (QStringList{"Além Paraíba", "Curitiba", "Maringá", "Pará", "Paraíba", "Paraná", "Parati", "São Paulo"}));
    ds->reopen();
    EXPECT_EQ(cities().first(), QStringLiteral("Além Paraíba"));
    EXPECT_EQ(cities().last(), QStringLiteral("São Paulo"));
    EXPECT_EQ(ds->field(ds->sortField()).name.toLower(), QStringLiteral("cidade"));
    ds->clearSort();
    EXPECT_EQ(ds->sortField(), -1);
    EXPECT_NE(cities(), (QStringList{"Além Paraíba", "Curitiba", "Maringá", "Pará", "Paraíba", "Paraná", "Parati", "São Paulo"}));
}

// Whatever a row holds comes back as it went in, through edits, cancels, sorts and filters.
TEST(DataSetValues, EveryKindOfValueComesBackAsItWentIn)
{
    DataSet ds;
    ds.addField(QStringLiteral("Texto"), FieldType::String);
    ds.addField(QStringLiteral("Memo"), FieldType::Memo);
    ds.addField(QStringLiteral("Inteiro"), FieldType::Integer);
    ds.addField(QStringLiteral("Valor"), FieldType::Float);
    ds.addField(QStringLiteral("Ativo"), FieldType::Boolean);
    ds.addField(QStringLiteral("Dia"), FieldType::Date);
    ds.addField(QStringLiteral("Quando"), FieldType::DateTime);
    ds.addField(QStringLiteral("Hora"), FieldType::Time);
    ds.addField(QStringLiteral("Foto"), FieldType::Blob);
    ds.addInternalField(QStringLiteral("icalcNota"), FieldType::String);
    ds.createDataSet();
    const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("ção");
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 250));
    const QDateTime utc(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    const QByteArray photo("\x00\xff\xd8jpeg", 7);
    const QList<QVariantList> rows = {
        {QStringLiteral("Łódź 東京"), longText, qlonglong(-42), 1234.5678, true, QDate(1900, 1, 1), when, QTime(8, 30, 1), photo,
         QStringLiteral("São")},
        {QStringLiteral("Maringá"), QString(), qlonglong(1) << 40, -0.0001, false, QDate(2999, 12, 31), utc, QTime(0, 0), QByteArray(),
         QVariant()},
    };
    for (const QVariantList& values : rows) {
        ds.append();
        for (int f = 0; f < values.size(); ++f)
            ds.setValue(f, values[f]);
        ds.post();
    }
    ds.mergeChangeLog();
    auto check = [&](const char* when) {
        for (int r = 0; r < rows.size(); ++r)
            for (int f = 0; f < rows[r].size(); ++f) {
                const QVariant expected = ds.field(f).type == FieldType::Memo && rows[r][f].toString().isEmpty()
                    ? QVariant(QString()) : rows[r][f];
                const QVariant got = ds.value(r, f);
                EXPECT_EQ(got.isNull(), expected.isNull() && ds.field(f).type != FieldType::Memo)
                    << when << " row " << r << " field " << ds.field(f).name.toStdString();
                if (!expected.isNull()) {
                    EXPECT_EQ(got, expected) << when << " row " << r << " field " << ds.field(f).name.toStdString();
                }
                if (!got.isNull() && !expected.isNull()) {
                    EXPECT_EQ(got.typeId(), expected.typeId()) << when << " field " << ds.field(f).name.toStdString();
                }
            }
    };
    check("after posting");
    ds.first();
    ds.edit();
    ds.setValue(QStringLiteral("Texto"), QStringLiteral("trocado"));
    ds.setValue(QStringLiteral("Foto"), QByteArray("outra"));
    ds.cancel();
    check("after a cancelled edit");
    ds.sortBy(QStringLiteral("Inteiro"), false);
    ds.sortBy(QStringLiteral("Inteiro"));
    ds.setTextFilter({QStringLiteral("Texto"), QStringLiteral("Quando")}, QStringLiteral("29/02/2024 23:59"));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("Inteiro")).toLongLong(), -42);
    ds.clearFilter();
    check("after sorting and filtering");
}

// Short texts repeated in a column are stored once; every row still reads its own text.
TEST(DataSetValues, ManyShortTextsComeBackEachAsItWas)
{
    DataSet ds;
    ds.addField(QStringLiteral("Codigo"), FieldType::String);
    ds.addField(QStringLiteral("Cidade"), FieldType::String);
    ds.createDataSet();
    const QStringList cidades = {"Maringá", "Belém", "Curitiba", "Goiânia", "São Paulo"};
    for (int i = 0; i < 3000; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("Codigo"), QStringLiteral("C%1").arg(i * 7919 % 10007));
        ds.setValue(QStringLiteral("Cidade"), cidades[i % cidades.size()]);
        ds.post();
    }
    ds.mergeChangeLog();
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(ds.value(i, 0).toString(), QStringLiteral("C%1").arg(i * 7919 % 10007)) << i;
        ASSERT_EQ(ds.value(i, 1).toString(), cidades[i % cidades.size()]) << i;
    }
}

TEST(DataSetValues, DateTimesShowAndFilterAsTheyAreWritten)
{
    DataSet ds;
    ds.addField(QStringLiteral("Quando"), FieldType::DateTime);
    ds.addField(QStringLiteral("Dia"), FieldType::Date);
    ds.createDataSet();
    for (const auto& [when, day] : {std::pair{QDateTime(QDate(2012, 3, 5), QTime(8, 0)), QDate(1999, 12, 31)},
                                    std::pair{QDateTime(QDate(2014, 11, 20), QTime(0, 0)), QDate(2000, 1, 2)}}) {
        ds.append();
        ds.setValue(QStringLiteral("Quando"), when);
        ds.setValue(QStringLiteral("Dia"), day);
        ds.post();
    }
    EXPECT_EQ(ds.displayText(0, 0), QStringLiteral("05/03/2012 08:00:00"));
    EXPECT_EQ(ds.displayText(1, 0), QStringLiteral("20/11/2014")); // midnight shows the date alone
    EXPECT_EQ(ds.displayText(0, 1), QStringLiteral("31/12/1999"));
    ds.field(QStringLiteral("Quando")).displayFormat = QStringLiteral("yyyy-MM-dd HH'h'");
    EXPECT_EQ(ds.displayText(0, 0), QStringLiteral("2012-03-05 08h"));
    ds.field(QStringLiteral("Quando")).displayFormat.clear();
    ds.setTextFilter({QStringLiteral("Quando")}, QStringLiteral("/03/2012 08"));
    EXPECT_EQ(ds.recordCount(), 1);
    ds.setTextFilter({QStringLiteral("Quando"), QStringLiteral("Dia")}, QStringLiteral("2000"));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("Dia")).toDate(), QDate(2000, 1, 2));
}

TEST(FoldText, LowersAndDropsAccents)
{
    EXPECT_EQ(platform::db::foldText(QStringLiteral("ÁÉÍÓÚ àâêôûãõç Ü ñ ABC")), QStringLiteral("aeiou aaeouaoc u n abc"));
}

} // namespace
