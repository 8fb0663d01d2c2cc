// Importing knowledge items and skills from text files, one per line, and the two blank
// paper forms of the catalogue read back from their PDF.
#include "CatalogoCHA.h"

#include "core/udmUtils.h"
#include "platform/report/Logo.h"
#include "platform/sys/Text.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using kvtest::clicaAba;
using kvtest::coluna;
using platform::ui::MensagemScript;

namespace {

const QString kPerguntaConhecimentos = QStringLiteral(
    "Tem certeza que deseja importar conhecimentos de um arquivo de texto (.txt)?\r\r"
    "Obs.: Cada linha do arquivo de texto equivale a um conhecimento.");
const QString kPerguntaHabilidades = QStringLiteral(
    "Tem certeza que deseja importar habilidades de um arquivo de texto (.txt)?\r\r"
    "Obs.: Cada linha do arquivo de texto equivale a uma habilidade.");

} // namespace

class ImportaCHA : public kvtest::CatalogoCHATest {
protected:
    void TearDown() override
    {
        DefineEscolhaArquivoTexto({});
        CatalogoCHATest::TearDown();
    }

    // A file written in Windows-1252, as the files of older Windows programs are.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = m_pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }

    // The open dialog answers this path and counts how often it was asked.
    void escolhe(const QString& caminho)
    {
        DefineEscolhaArquivoTexto([this, caminho](QWidget*) {
            ++m_escolhas;
            return caminho;
        });
    }

    QStringList itens(const char* tipo)
    {
        QStringList out;
        for (const auto& r : db().records(QStringLiteral("select Descricao from GenericoCHA where GrupoCHAID = :g and "
                                                         "EmpresaID = 1 and Tipo = :t"),
                                          {{"g", comunicacao}, {"t", QString::fromLatin1(tipo)}}))
            out << r.value(0).toString();
        out.sort();
        return out;
    }

    QTemporaryDir m_pasta;
    int m_escolhas = 0;
};

TEST_F(ImportaCHA, EveryNonBlankLineBecomesAKnowledgeItemOfTheGroup)
{
    MensagemScript script;
    const QString nome = arquivo(QStringLiteral("conhecimentos.txt"),
                                 platform::sys::text::encodeWindows1252(QStringLiteral(
                                     "  Negociação  \r\n\r\n   \r\nAção\t\r\nGestão de conflitos")));
    escolhe(nome);
    auto f = abre();
    abreGrupo(*f, comunicacao);
    f->edtBuscarConhecimento->setText(QStringLiteral("ora"));
    script.responde(true);
    f->actImportaConhecimento->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, kPerguntaConhecimentos);
    EXPECT_EQ(m_escolhas, 1);
    EXPECT_EQ(itens("C"), (QStringList{"Ação", "Gestão de conflitos", "Negociação", "Oratória", "Redação"}));
    EXPECT_EQ(itens("H"), (QStringList{"Empatia", "Escuta ativa"}));
    EXPECT_EQ(linhas(QStringLiteral("GenericoCHA"), QStringLiteral("EmpresaID = 1 and UltimaAtualizacao is not null")), 3)
        << "each line is saved by the list's own rules";
    EXPECT_TRUE(f->edtBuscarConhecimento->text().isEmpty());
    EXPECT_EQ(coluna(f->cdsGenerico, QStringLiteral("Descricao")),
              (QStringList{"Ação", "Gestão de conflitos", "Negociação", "Oratória", "Redação"}));
    EXPECT_TRUE(f->dbgConhecimento->updatesEnabled()) << "the list paints again";
    EXPECT_FALSE(f->Inserindo());
}

TEST_F(ImportaCHA, OnTheSkillsPageEveryLineIsASkillAndALongLineIsCutToTheColumn)
{
    MensagemScript script;
    const QString longa = QString(600, QLatin1Char('x'));
    escolhe(arquivo(QStringLiteral("habilidades.txt"),
                    platform::sys::text::encodeWindows1252(QStringLiteral("Conhecimento de Excel\n") + longa + QStringLiteral("\n"))));
    auto f = abre();
    abreGrupo(*f, comunicacao);
    clicaAba(f->pgcTipo, f->tabHabilidades);
    script.responde(true);
    f->actImportHabilidade->trigger();
    EXPECT_EQ(script.mostradas().first().texto, kPerguntaHabilidades);
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(itens("H"), (QStringList{"Conhecimento de Excel", "Empatia", "Escuta ativa", QString(500, QLatin1Char('x'))}));
    EXPECT_EQ(itens("C"), (QStringList{"Oratória", "Redação"}));
}

TEST_F(ImportaCHA, NoOrACancelledDialogAddsNothing)
{
    MensagemScript script;
    escolhe(arquivo(QStringLiteral("a.txt"), "Linha\r\n"));
    auto f = abre();
    abreGrupo(*f, comunicacao);
    f->actImportaConhecimento->trigger(); // No
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(m_escolhas, 0) << "No ends before the dialog";
    escolhe(QString()); // the dialog cancelled
    script.responde(true);
    f->actImportaConhecimento->trigger();
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(m_escolhas, 1);
    EXPECT_EQ(itens("C"), (QStringList{"Oratória", "Redação"}));
    EXPECT_TRUE(f->dbgConhecimento->updatesEnabled());
}

TEST_F(ImportaCHA, AFileTooLargeIsRefusedWithItsReasonAndTheListStillPaints)
{
    MensagemScript script;
    escolhe(arquivo(QStringLiteral("grande.txt"), QByteArray(TdmUtils::TamanhoMaximoArquivo + 1, 'a')));
    auto f = abre();
    abreGrupo(*f, comunicacao);
    script.responde(true);
    f->actImportaConhecimento->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("grande demais")));
    EXPECT_EQ(itens("C"), (QStringList{"Oratória", "Redação"}));
    EXPECT_TRUE(f->dbgConhecimento->updatesEnabled());
}

TEST_F(ImportaCHA, TheCollectionFormListsTheGroupsItemsWithTheirSpecialists)
{
    MensagemScript script;
    auto f = abre();
    ASSERT_TRUE(f->cdsGrupo.locate(QStringLiteral("GrupoCHAID"), comunicacao));
    f->actRelatorioColeta->trigger();
    EXPECT_TRUE(script.vazio()) << "no logo: no box, and it prints without the picture";
    ASSERT_TRUE(f->UltimaPrevia());
    EXPECT_EQ(f->UltimaPrevia()->noticeText(), platform::report::kMissingLogoNotice);
    const QString pdf = m_pasta.filePath(QStringLiteral("coleta.pdf"));
    f->UltimaPrevia()->document().writePdf(pdf);
    const QStringList paginas = kvtest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString& t = paginas[0];
    QStringList ordem{"Coleta de C.H.", "Nome:", "Data: __/__/____", "Função:", "Conhecimento", "Oratória", "Redação",
                      "Redação oficial", "Redação técnica", "Habilidade", "Empatia", "Escuta ativa", "Página: 1 / 1"};
    int onde = -1;
    for (const QString& esperado : ordem) {
        const int i = t.indexOf(esperado, onde + 1);
        EXPECT_GT(i, onde) << esperado.toStdString();
        onde = std::max(onde, i);
    }
    EXPECT_FALSE(t.contains(QStringLiteral("Gêmea")));
    EXPECT_FALSE(t.contains(QStringLiteral("Planejamento"))) << "another group's items";
    f->UltimaPrevia()->close();
}

TEST_F(ImportaCHA, TheFillingFormHasItsTwoPages)
{
    MensagemScript script;
    auto f = abre();
    f->actRelatorioPreenchimento->trigger();
    ASSERT_TRUE(f->UltimaPrevia());
    const QString pdf = m_pasta.filePath(QStringLiteral("preenchimento.pdf"));
    f->UltimaPrevia()->document().writePdf(pdf);
    const QStringList paginas = kvtest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 2);
    for (const char* esperado : {"Preenchimento de C.H.R",
                                 "Preencha os campos abaixo de acordo com o Conhecimento, Habilidade e a Responsabilidade do colaborador",
                                 "Data: __/__/____", "Nome Colaborador:", "Cargo:", "Funções:", "Conhecimentos:",
                                 "Habilidades:", "Página: 1 / 2"})
        EXPECT_TRUE(paginas[0].simplified().contains(QString::fromUtf8(esperado))) << esperado;
    for (const char* esperado : {"Responsabilidades:", "Outras informações:", "Página: 2 / 2"})
        EXPECT_TRUE(paginas[1].contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("Conhecimentos:")));
    f->UltimaPrevia()->close();
}

TEST_F(ImportaCHA, TheCollectionFormNeedsAGroup)
{
    MensagemScript script;
    db().execute(QStringLiteral("delete from GenericoCHA where EmpresaID = 1"));
    db().execute(QStringLiteral("delete from EspecialistaCHA where EmpresaID = 1"));
    db().execute(QStringLiteral("delete from GrupoCHA where EmpresaID = 1"));
    auto f = abre();
    f->actRelatorioColeta->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um grupo."));
    EXPECT_FALSE(f->UltimaPrevia());
}
