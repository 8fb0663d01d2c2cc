// The text-list import of dmUtils on a list filled in code: one record per non-blank line,
// trimmed and cut to the column, posted through the list's own rules; a refused line stops
// the import there; the list's controls paint again however it ends.
#include "core/udmUtils.h"

#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Text.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::MensagemScript;

namespace {

class ImportaLista : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista.addField(QStringLiteral("Descricao"), FieldType::String, 500);
        lista.createDataSet();
        // The caller's rule: a line that reads "RECUSADA" is refused.
        lista.beforePost = [](DataSet& ds) {
            if (ds.value(QStringLiteral("Descricao")).toString() == QLatin1String("RECUSADA"))
                throw platform::Error(QStringLiteral("Linha recusada."));
        };
        DefineEscolhaArquivoTexto([this](QWidget*) {
            ++escolhas;
            return caminho;
        });
    }
    void TearDown() override { DefineEscolhaArquivoTexto({}); }

    void grava(const QByteArray& bytes)
    {
        caminho = pasta.filePath(QStringLiteral("lista.txt"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QStringList descricoes() const
    {
        QStringList out;
        for (int r = 0; r < lista.recordCount(); ++r)
            out << lista.value(r, 0).toString();
        return out;
    }

    DataSet lista;
    QWidget grade;
    TdmUtils utils;
    QTemporaryDir pasta;
    QString caminho;
    int escolhas = 0;
};

TEST_F(ImportaLista, ImportsTrimmedNonBlankLinesOfAWindows1252File)
{
    MensagemScript script;
    grava(platform::sys::text::encodeWindows1252(QStringLiteral("  Atenção ao cliente \r\n\r\n \t \r\nCoração\r\n")));
    script.responde(true);
    EXPECT_FALSE(utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"), &grade));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Importar?"));
    EXPECT_EQ(descricoes(), (QStringList{"Atenção ao cliente", "Coração"}));
    EXPECT_EQ(lista.state(), DataSet::State::Browse);
    EXPECT_TRUE(grade.updatesEnabled());
    EXPECT_EQ(dmUtils, &utils);
}

TEST_F(ImportaLista, ARefusedLineStopsTheImportAndKeepsTheLinesBefore)
{
    MensagemScript script;
    grava("Primeira\nRECUSADA\nTerceira\n");
    script.responde(true);
    EXPECT_THROW(utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"), &grade), platform::Error);
    EXPECT_EQ(descricoes(), QStringList{"Primeira"});
    EXPECT_EQ(lista.state(), DataSet::State::Browse) << "the refused line is not left half-typed";
    EXPECT_TRUE(grade.updatesEnabled());
}

TEST_F(ImportaLista, NoACancelledDialogOrAMissingFileAddNothing)
{
    MensagemScript script;
    grava("Linha\n");
    EXPECT_FALSE(utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"), &grade)); // No
    EXPECT_EQ(escolhas, 0);
    const QString arquivo = caminho;
    caminho.clear(); // the dialog cancelled
    script.responde(true);
    utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"), &grade);
    EXPECT_EQ(escolhas, 1);
    caminho = arquivo + QStringLiteral(".nao-existe");
    script.responde(true);
    EXPECT_THROW(utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"), &grade), platform::Error);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_TRUE(grade.updatesEnabled());
}

} // namespace
