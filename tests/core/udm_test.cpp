// The main data module.
#include "support/TestDatabase.h"

#include "core/udm.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using kvtest::DatabaseTest;
using platform::db::Database;

namespace {
std::unique_ptr<Tdm> criaDm(const kvtest::TestDatabase& test)
{
    auto principal = std::make_unique<Database>(test.params());
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    return std::make_unique<Tdm>(std::move(principal), std::make_unique<Database>(site));
}

} // namespace

class MainDataModule : public DatabaseTest {
protected:
    // A file, so that the module's own connection and the test's see the same rows.
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }
};

TEST_F(MainDataModule, LoadsStatesAndCitiesAndAnEmptyJobTitleList)
{
    auto modulo = criaDm(testDb());
    EXPECT_EQ(dm, modulo.get());
    EXPECT_EQ(dm->cdsEstado.recordCount(), 27);
    EXPECT_EQ(dm->cdsEstado.value(QStringLiteral("Sigla")).toString(), QStringLiteral("AC"));
    EXPECT_EQ(dm->EmpresaID, 0);
    EXPECT_TRUE(dm->cdsTitulo.isOpen());
    EXPECT_EQ(dm->cdsTitulo.recordCount(), 0);
    EXPECT_FALSE(dm->BancoDadosConectado);

    // The city list follows the state under the cursor.
    const int acre = dm->cdsCidade.recordCount();
    EXPECT_GT(acre, 10);
    ASSERT_TRUE(dm->cdsEstado.locate(QStringLiteral("Sigla"), QStringLiteral("SP")));
    EXPECT_GT(dm->cdsCidade.recordCount(), 600);
    EXPECT_TRUE(dm->cdsCidade.locate(QStringLiteral("Cidade"), QStringLiteral("Campinas")));
    EXPECT_FALSE(dm->cdsCidade.locate(QStringLiteral("Cidade"), QStringLiteral("Rio Branco")));
    ASSERT_TRUE(dm->cdsEstado.locate(QStringLiteral("Sigla"), QStringLiteral("AC")));
    EXPECT_EQ(dm->cdsCidade.recordCount(), acre);
    EXPECT_TRUE(dm->cdsCidade.locate(QStringLiteral("Cidade"), QStringLiteral("Rio Branco")));

    modulo.reset();
    EXPECT_EQ(dm, nullptr);
}

TEST_F(MainDataModule, JobTitlesFollowTheCompanyAndHideHiddenOnes)
{
    auto modulo = criaDm(testDb());
    auto& db = dm->sqlConnMSSQL();
    const auto empresa = [&](const QString& nome) {
        return db.insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), {{QStringLiteral("NomeFantasia"), nome}});
    };
    const qint64 e1 = empresa(QStringLiteral("Um")), e2 = empresa(QStringLiteral("Dois"));
    const auto familia = [&](qint64 emp, QVariant exibir) {
        return db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                    {{QStringLiteral("EmpresaID"), emp}, {QStringLiteral("flag_Exibir"), exibir}});
    };
    const qint64 f1 = familia(e1, 1), fOculta = familia(e1, QVariant()), f2 = familia(e2, 1);
    const auto titulo = [&](qint64 emp, qint64 fam, const QString& nome, QVariant ocultar) {
        db.insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                             {{QStringLiteral("EmpresaID"), emp}, {QStringLiteral("FamiliaID"), fam},
                              {QStringLiteral("Titulo"), nome}, {QStringLiteral("Ocultar"), ocultar}});
    };
    titulo(e1, f1, QStringLiteral("Vendedor"), 0);
    titulo(e1, f1, QStringLiteral("Analista"), QVariant());
    titulo(e1, f1, QStringLiteral("Oculto"), 1);
    titulo(e1, fOculta, QStringLiteral("Familia escondida"), 0);
    titulo(e2, f2, QStringLiteral("De outra empresa"), 0);

    dm->cdsTitulo.setParam(QStringLiteral("EmpresaID"), e1);
    dm->cdsTitulo.reopen();
    ASSERT_EQ(dm->cdsTitulo.recordCount(), 2);
    dm->cdsTitulo.first();
    EXPECT_EQ(dm->cdsTitulo.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Analista"));
    dm->cdsTitulo.next();
    EXPECT_EQ(dm->cdsTitulo.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Vendedor"));
}

TEST_F(MainDataModule, ServerClockAndOwnInsertKeys)
{
    auto modulo = criaDm(testDb());
    EXPECT_EQ(dm->DataHoraServidor(), pinnedNow());

    // Two connections inserting into the same table each see the key of their own insert.
    auto& minha = dm->sqlConnMSSQL();
    auto& outra = db();
    const auto insere = [](Database& c, const QString& nome) {
        return c.insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), {{QStringLiteral("NomeFantasia"), nome}});
    };
    const qint64 a = insere(minha, QStringLiteral("A"));
    const qint64 b = insere(outra, QStringLiteral("B"));
    const qint64 c = insere(outra, QStringLiteral("C"));
    EXPECT_EQ(dm->RetornaUltimoID(QStringLiteral("Empresa")), a);
    EXPECT_EQ(outra.lastInsertedId(QStringLiteral("empresa")), c);
    EXPECT_NE(b, a);
    EXPECT_EQ(dm->RetornaUltimoID(QStringLiteral("Titulo")), 0);
}

TEST_F(MainDataModule, GridLayoutIsStoredPerFormGridAndKind)
{
    auto modulo = criaDm(testDb());
    QStandardItemModel model(2, 3);
    QTableView grade;
    grade.setObjectName(QStringLiteral("dbgLista"));
    grade.setModel(&model);
    grade.horizontalHeader()->resizeSection(1, 222);

    const QString arquivo = Tdm::ArquivoGridConfig(QStringLiteral("frmX_2"), QStringLiteral("dbgLista"), 1);
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/frmX2dbgLista1")));
    QFile::remove(arquivo);

    // No file: loading leaves the grid as designed.
    dm->SalvaGridConfig(QStringLiteral("Abrir"), QStringLiteral("frmX_2"), &grade, 1);
    EXPECT_EQ(grade.horizontalHeader()->sectionSize(1), 222);

    dm->SalvaGridConfig(QStringLiteral("salvar"), QStringLiteral("frmX_2"), &grade, 1);
    EXPECT_TRUE(QFile::exists(arquivo));
    grade.horizontalHeader()->resizeSection(1, 60);
    dm->SalvaGridConfig(QStringLiteral("SALVAR"), QStringLiteral("frmX_2"), &grade, 1); // replaces it
    grade.horizontalHeader()->resizeSection(1, 150);
    dm->SalvaGridConfig(QStringLiteral("aBrIr"), QStringLiteral("frmX_2"), &grade, 1);
    EXPECT_EQ(grade.horizontalHeader()->sectionSize(1), 60);

    // Any other command does nothing.
    grade.horizontalHeader()->resizeSection(1, 99);
    dm->SalvaGridConfig(QStringLiteral("APAGAR"), QStringLiteral("frmX_2"), &grade, 1);
    dm->SalvaGridConfig(QStringLiteral("ABRIR"), QStringLiteral("frmX_2"), &grade, 2);
    EXPECT_EQ(grade.horizontalHeader()->sectionSize(1), 99);
    QFile::remove(arquivo);
}
