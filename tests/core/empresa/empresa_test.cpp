// The company record, its bank accounts, its logo and test report, and the mission, vision
// and values, as a user meets them; the CNPJ field every form shares.
#include "Empresas.h"

#include "core/email/ufrmEnviarEmail.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/empresa/uRelatorioEmpresa.h"
#include "core/empresa/ufraEmpresaBanco.h"
#include "core/empresa/ufrmEmpresa.h"
#include "core/empresa/ufrmMVV.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageLimits.h"
#include "support/Imagens.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Drives the company form and the mission, vision and values form with real key presses and
// clicks, then reads the Empresa and EmpresaBanco rows back to see what was stored. A test
// prepares its rows first, because the form loads them when abre opens it, and then acts on
// widgets found by object name. MensagemScript stands in for the user at message boxes, recording
// each one and giving the answer. Other tests call the CNPJ functions directly or export the
// report to a PDF and search its text. Rows of the twin company serve as a check that nothing
// leaks across companies.
class EmpresaFormTest : public kvtest::EmpresasTest {
protected:
    void TearDown() override
    {
        // The form and the datasets it holds go before the base fixture is torn down. A test that
        // never called abre leaves the pointer null, and deleting null does nothing.
        delete form.data();
        EmpresasTest::TearDown();
    }

    void abre()
    {
        form = new TfrmEmpresa();
        form->show();
        // Focus and mouse events need a window that is really on screen. A failed ASSERT here
        // returns from abre only, not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Looks a widget up by its object name and type among the form's descendants. A wrong name or
    // type gives null, so abre must have run and the name must match the form's exactly.
    template <class T>
    T* campo(const char* nome) const
    {
        return form->findChild<T*>(QString::fromLatin1(nome));
    }
    QLineEdit* edit(const char* nome) const { return campo<QLineEdit>(nome); }
    void clica(const char* botao) { QTest::mouseClick(campo<QPushButton>(botao), Qt::LeftButton); }

    QPointer<TfrmEmpresa> form;
};

TEST(CampoCNPJ, SituacaoPelosDigitosSoQualquerQueSejaAPontuacao)
{
    // The valid number works out by the modulo 11 rule: the weighted sum of 112223330001 is 102,
    // remainder 3, so the first check digit is 11 - 3 = 8. With that 8 included the sum is 120,
    // remainder 10, so the second is 1. Text without a single digit counts as empty, while 13
    // digits and a blank or a letter count as invalid.
    const struct {
        const char* texto;
        SituacaoCNPJ situacao;
    } casos[] = {
        {"", SituacaoCNPJ::Vazio},
        {"   ", SituacaoCNPJ::Vazio},
        {"__.___.___/____-__", SituacaoCNPJ::Vazio},
        {"../-", SituacaoCNPJ::Vazio},
        {"11.222.333/0001-81", SituacaoCNPJ::Valido},
        {"11222333000181", SituacaoCNPJ::Valido},
        {" 11.222.333/0001-81 ", SituacaoCNPJ::Valido},
        {"11.222.333/0001-82", SituacaoCNPJ::Invalido},
        {"11.222.333/0001-8_", SituacaoCNPJ::Invalido},
        {"11.222.333/0001-8A", SituacaoCNPJ::Invalido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(SituacaoDoCNPJ(QString::fromLatin1(c.texto)), c.situacao);
    }
    EXPECT_EQ(DigitosCNPJ(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
}

TEST_F(EmpresaFormTest, AbreOsDadosDaEmpresaDaSessaoEmEdicaoEMostraSoSuasContas)
{
    // The column holds bare digits; the edit is expected to show them through its mask as
    // 11.222.333/0001-81.
    db().execute(QStringLiteral("update Empresa set CNPJ = '11222333000181', Endereco = 'Rua A' where EmpresaID = :e"), {{"e", empresa}});
    conta(empresa, bancoID("001"), QStringLiteral("1234"), QStringLiteral("55-1"));
    conta(gemea, bancoID("341"), QStringLiteral("9999"), QStringLiteral("77-7"));
    // The branch belongs to the same company group, yet its account must stay out of the head
    // office's form too. Of the three accounts inserted, just the one of the session company may
    // be loaded.
    conta(filial, bancoID("237"), QStringLiteral("8888"), QStringLiteral("66-6"));
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dados da Empresa"));
    EXPECT_TRUE(form->cdsEmpresa.isEditing());
    EXPECT_EQ(edit("dbedtRazaoSocial")->text(), QStringLiteral("Kavelta Matriz"));
    EXPECT_EQ(edit("dbedtCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(form->cdsEmpresaBanco.recordCount(), 1);
    // lkBanco is the looked-up bank name for the row's BancoID, so it is compared with the name
    // stored in Banco.
    EXPECT_EQ(form->cdsEmpresaBanco.value(QStringLiteral("lkBanco")).toString(), nomeBanco(bancoID("001")));
    // "Enviar E-mail com Dados de Contato" opens the e-mail request form over the record.
    QString aberto;
    // Queued before the click, because the click does not return while the modal dialog is open.
    // The timer fires inside the dialog's own event loop, notes the title and rejects it. If
    // another window were on top, aberto would stay empty and the comparison below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TfrmEnviarEmail*>(QApplication::activeModalWidget())) {
            aberto = f->windowTitle();
            f->reject();
        }
    });
    QTest::mouseClick(campo<QPushButton>("btnEnviarEmail"), Qt::LeftButton);
    EXPECT_EQ(aberto, QStringLiteral("Enviar E-mail"));
    EXPECT_EQ(form->imgLogotipo->toolTip(), QStringLiteral("Dê um duplo clique para alterar o logotipo"));
}

TEST_F(EmpresaFormTest, SalvarConfereCNPJERazaoSocialNessaOrdem)
{
    abre();
    // The same form goes through all the rows, so each row types both fields again. The third
    // number has only 13 digits and gets the same message as a wrong check digit. In the last row
    // the CNPJ is valid, which lets the check reach the empty name.
    const struct {
        const char* cnpj;
        const char* razao;
        const char* titulo;
        const char* mensagem;
        Icone icone;
    } casos[] = {
        // An empty CNPJ says so before any digit check, even with a valid name.
        {"", "Kavelta Matriz", "Atenção", "É Obrigatório preencher o CNPJ da Empresa.", Icone::Informacao},
        {"11222333000182", "Kavelta Matriz", "Atenção", "CNPJ Inválido.", Icone::Informacao},
        {"1122233300018", "Kavelta Matriz", "Atenção", "CNPJ Inválido.", Icone::Informacao},
        {"11222333000181", "", "Aviso", "Campo Razão Social deve ser informado.", Icone::Informacao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new script for each row starts its list of messages empty, so a count of 1 means this
        // save showed exactly one message.
        MensagemScript script;
        escreve(edit("dbedtCNPJ"), QString::fromLatin1(c.cnpj));
        escreve(edit("dbedtRazaoSocial"), QString::fromUtf8(c.razao));
        clica("btnSalvar");
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(script.ultima().icone, c.icone);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->cdsEmpresa.isEditing());
        // The company starts with no CNPJ in the database, so a null here proves that the refused
        // save wrote nothing.
        EXPECT_TRUE(daEmpresa("CNPJ", empresa).isNull());
    }
    // The last row was refused for its name, and the focus must be on that field.
    EXPECT_EQ(QApplication::focusWidget(), edit("dbedtRazaoSocial"));

    MensagemScript script;
    // The CNPJ is not typed again: the edit still holds the valid digits of the last row, so only
    // the name has to be mended before the save goes through.
    escreve(edit("dbedtRazaoSocial"), QStringLiteral("Kavelta Comércio Ltda"));
    // The street number is text, so a letter in it must survive the edit and the save.
    escreve(edit("dbedtNumero"), QStringLiteral("12B"));
    clica("btnSalvar");
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(daEmpresa("CNPJ", empresa).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(daEmpresa("RazaoSocial", empresa).toString(), QStringLiteral("Kavelta Comércio Ltda"));
    EXPECT_EQ(daEmpresa("Numero", empresa).toString(), QStringLiteral("12B"));
    EXPECT_EQ(daEmpresa("RazaoSocial", gemea).toString(), QStringLiteral("Gêmea Ltda"));
}

TEST_F(EmpresaFormTest, FecharDescartaOQueNaoFoiSalvo)
{
    abre();
    escreve(edit("dbedtRazaoSocial"), QStringLiteral("Outro Nome"));
    form->close();
    EXPECT_EQ(daEmpresa("RazaoSocial", empresa).toString(), QStringLiteral("Kavelta Matriz"));
    // Closing must cancel the edit in the dataset as well, not merely leave the database row
    // alone.
    EXPECT_FALSE(form->cdsEmpresa.hasPendingChanges());
}

TEST_F(EmpresaFormTest, ContaBancariaConfereBancoAgenciaEContaEPerguntaAntesDeExcluir)
{
    abre();
    TfraEmpresaBanco* contas = form->fraBanco;
    form->findChild<QAction*>(QStringLiteral("actNovoBanco"))->trigger();
    ASSERT_EQ(form->cdsEmpresaBanco.state(), platform::db::DataSet::State::Insert);
    // Each row leaves out one field and fills the other two, so the message and the focus can only
    // come from that field. An agency made of blanks counts as empty.
    const struct {
        bool banco;
        const char* agencia;
        const char* conta;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {false, "1234", "55-1", "O Nome do Banco não pode ser vazio.", contas->dblkBanco},
        {true, "  ", "55-1", "A Agência do Banco não pode ser vazio.", contas->dbedtAgencia},
        {true, "1234", "", "O Número da Conta Corrente do Banco não pode ser vazio.", contas->dbedtContaCorrente},
    };
    const int itau = bancoID("341");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        MensagemScript script;
        // The bank is set on the dataset directly, without going through the lookup list; a null
        // QVariant clears it. The agency and the account are typed, so they pass through their
        // edits.
        form->cdsEmpresaBanco.setValue(QStringLiteral("BancoID"), c.banco ? QVariant(itau) : QVariant());
        escreve(contas->dbedtAgencia, QString::fromLatin1(c.agencia));
        escreve(contas->dbedtContaCorrente, QString::fromLatin1(c.conta));
        form->findChild<QAction*>(QStringLiteral("actSalvarBanco"))->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        // A refused account stays in the form's dataset and must not reach EmpresaBanco.
        EXPECT_EQ(contasDe(empresa), 0);
    }
    MensagemScript script;
    // Bank and agency are still those of the last row; the empty account number was all that held
    // the record back.
    escreve(contas->dbedtContaCorrente, QStringLiteral("55-1"));
    form->findChild<QAction*>(QStringLiteral("actSalvarBanco"))->trigger();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(contasDe(empresa), 1);
    EXPECT_EQ(contas->grdBanco->model()->index(0, 0).data().toString(), nomeBanco(itau));

    // No keeps the account; Yes removes it.
    form->findChild<QAction*>(QStringLiteral("actExcluirBanco"))->trigger();
    // No answer has been given to the script, so it says No. The question names the bank by its
    // looked-up name, not by its id.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o Banco ") + nomeBanco(itau) + QStringLiteral(" ?"));
    EXPECT_EQ(contasDe(empresa), 1);
    // Gives Yes as the answer to the next question, so the same action now deletes.
    script.responde(true);
    form->findChild<QAction*>(QStringLiteral("actExcluirBanco"))->trigger();
    EXPECT_EQ(contasDe(empresa), 0);
}

TEST_F(EmpresaFormTest, LogotipoAteOLimiteEntraIntactoEAcimaDeleERecusado)
{
    QTemporaryDir pasta;
    // Writes a picture of exactly the wanted size and returns its path. The QFile is closed when
    // the lambda ends, so the bytes are on disk before the form opens the file.
    const auto arquivo = [&](const char* nome, qint64 tamanho) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(tamanho));
        return caminho;
    };
    // The limit itself is still allowed: a file of exactly this size goes in, and one byte more is
    // refused.
    const QString noLimite = arquivo("limite.jpg", TamanhoMaximoLogotipo);
    const QString acima = arquivo("acima.jpg", TamanhoMaximoLogotipo + 1);
    // The name ends in .jpg but the content is plain text, so the refusal has to come from reading
    // the content and not from the extension.
    QFile texto(pasta.filePath(QStringLiteral("texto.jpg")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não é uma imagem");
    texto.close();
    abre();

    MensagemScript script;
    EXPECT_TRUE(form->CarregaLogotipo(noLimite));
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(form->imgLogotipo->pixmap().isNull());

    EXPECT_FALSE(form->CarregaLogotipo(acima));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(script.ultima().texto.startsWith(
        QStringLiteral("Foto do LogoTipo selecionada ultrapassou o limite permitido pelo sistema.\rO Limite máximo é de 100KB.")));
    EXPECT_FALSE(form->CarregaLogotipo(texto.fileName()));
    // The same script is still running, so this count is the size message plus the one for the
    // text file.
    EXPECT_EQ(script.mostradas().size(), 2);
    // The old logo stays: the one at the limit, byte for byte.
    escreve(edit("dbedtCNPJ"), QStringLiteral("11222333000181"));
    // The company began without a CNPJ, and a save without a valid one would be refused; that is
    // why one is typed just before.
    clica("btnSalvar");
    // jpeg gives the same bytes for the same size, so building the picture again yields what the
    // file held. The equality also shows that the picture was stored as read, with its padding,
    // and not encoded again.
    EXPECT_EQ(daEmpresa("Logotipo", empresa).toByteArray(), jpeg(TamanhoMaximoLogotipo));
}

// A small file whose header declares 8000 × 4000 pixels: refused from its header, before
// anything is decoded; the logo stays as it was. The program-wide limit would not even
// decode it.
TEST_F(EmpresaFormTest, LogotipoQueDeclaraPixelsDemaisERecusadoPeloCabecalho)
{
    QTemporaryDir pasta;
    const QByteArray enorme = kvtest::JpegDeclarando(QSize(8000, 4000));
    ASSERT_FALSE(enorme.isEmpty());
    // Under 2000 bytes the file is far from the size limit, so only the declared pixels can be the
    // cause of the refusal.
    ASSERT_LT(enorme.size(), 2000);
    EXPECT_EQ(platform::ui::declaredImageSize(enorme, "JPG"), QSize(8000, 4000));
    EXPECT_FALSE(platform::ui::imageWithinLimits(enorme, "JPG"));
    EXPECT_TRUE(QImage::fromData(enorme, "JPG").isNull());
    // The largest picture accepted: 4096 on both sides is within the limit.
    const QByteArray noLimite = kvtest::JpegDeclarando(QSize(4096, 4096));
    EXPECT_TRUE(platform::ui::imageWithinLimits(noLimite, "JPG"));
    // 4097 × 10 is just 40,970 pixels, against 16,777,216 for the accepted 4096 × 4096. It is
    // refused all the same, so the limit holds for each side and not for the area.
    EXPECT_FALSE(platform::ui::imageWithinLimits(kvtest::JpegDeclarando(QSize(4097, 10)), "JPG"));
    QFile f(pasta.filePath(QStringLiteral("enorme.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(enorme);
    f.close();
    abre();
    MensagemScript script;
    EXPECT_FALSE(form->CarregaLogotipo(f.fileName()));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("A imagem tem 8000 × 4000 pixels; o tamanho máximo é 4096 × 4096 pixels.")))
        << script.ultima().texto.toStdString();
    // The record had no logo when the form opened, so null means that the refused file never
    // entered the dataset.
    EXPECT_TRUE(form->cdsEmpresa.value(QStringLiteral("Logotipo")).isNull());
}

TEST_F(EmpresaFormTest, RelatorioDaEmpresaImprimeBlocosContasLogoEPagina)
{
    // Fills the fields that the report prints, so each label below has a value to go with it. The
    // city is the lowest id of the chosen state, which keeps the pair consistent, and jpeg(0) is
    // the picture with no padding.
    db().execute(QStringLiteral("update Empresa set CNPJ = '11222333000181', WebSite = 'www.kavelta.com.br', Endereco = 'Rua das Flores', "
                                "Numero = '100', Bairro = 'Centro', CEP = '30110-000', Contato = 'Ana', Email = 'rh@kavelta.com.br', "
                                "Telefone = '(31) 3456-7890', EstadoID = 13, CidadeID = "
                                "(select min(CidadeID) from Cidade where EstadoID = 13), Logotipo = :l where EmpresaID = :e"),
                 {{"e", empresa}, {"l", jpeg(0)}});
    conta(empresa, bancoID("001"), QStringLiteral("1234"), QStringLiteral("55-1"));
    conta(empresa, bancoID("341"), QStringLiteral("4321"), QStringLiteral("99-9"));
    // An account of the twin company, with a bank and an agency that no other row here uses, so
    // either text in the PDF would give a leak away.
    conta(gemea, bancoID("237"), QStringLiteral("7777"), QStringLiteral("00-0"));
    const QString estado = db().scalar(QStringLiteral("select Estado from Estado where EstadoID = 13")).toString();
    // Repeats the subquery of the update, so the name read here is that of the city just stored.
    const QString cidade = db().scalar(QStringLiteral("select Cidade from Cidade where CidadeID = (select min(CidadeID) from Cidade where EstadoID = 13)")).toString();
    abre();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("empresa.pdf"));
    {
        const RelatorioEmpresa relatorio(form->DadosRelatorio());
        platform::report::exportPdf(relatorio, pdf);
    }
    const QStringList paginas = kvtest::pdfPages(pdf);
    // Stops the test before the first page is taken, which a list with no pages does not have.
    ASSERT_EQ(paginas.size(), 1);
    const QString& texto = paginas.first();
    // Looks for each text anywhere on the page. Neither the order nor the position is checked,
    // only that labels, values and both accounts were printed.
    for (const QString& esperado :
         {QStringLiteral("Kavelta Matriz"), QStringLiteral("Detalhes:"), QStringLiteral("Empresa:"), QStringLiteral("CNPJ:"),
          QStringLiteral("11.222.333/0001-81"), QStringLiteral("Web Site:"), QStringLiteral("www.kavelta.com.br"),
          QStringLiteral("Localização:"), QStringLiteral("Endereço:"), QStringLiteral("Rua das Flores"), QStringLiteral("Número:"),
          QStringLiteral("Bairro:"), QStringLiteral("Centro"), QStringLiteral("CEP:"), QStringLiteral("30110-000"),
          QStringLiteral("Cidade:"), cidade, QStringLiteral("Estado:"), estado, QStringLiteral("Contato:"), QStringLiteral("Nome:"),
          QStringLiteral("E-mail:"), QStringLiteral("rh@kavelta.com.br"), QStringLiteral("Telefone:"), QStringLiteral("(31) 3456-7890"),
          QStringLiteral("Banco(s) da Empresa:"), QStringLiteral("Nome do Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
          nomeBanco(bancoID("001")), QStringLiteral("1234"), QStringLiteral("55-1"), nomeBanco(bancoID("341")),
          QStringLiteral("4321"), QStringLiteral("99-9"), QStringLiteral("Página: 1 / 1")}) {
        SCOPED_TRACE(esperado.toStdString());
        EXPECT_TRUE(texto.contains(esperado));
    }
    EXPECT_FALSE(texto.contains(nomeBanco(bancoID("237"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("7777")));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The page text cannot show a picture, so the raw file is searched for the dictionary entry
    // that PDF gives to an image object.
    EXPECT_TRUE(arquivo.readAll().contains("/Subtype /Image"));
}

TEST_F(EmpresaFormTest, SemLogotipoORelatorioSaiSemImagemESemAviso)
{
    abre();
    MensagemScript script;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("sem-logo.pdf"));
    {
        const RelatorioEmpresa relatorio(form->DadosRelatorio());
        platform::report::exportPdf(relatorio, pdf);
    }
    // A missing logo is a normal case: the report leaves the picture out and shows no message.
    EXPECT_TRUE(script.vazio());
    EXPECT_TRUE(form->imgLogotipo->pixmap().isNull());
    ASSERT_EQ(kvtest::pdfPages(pdf).size(), 1);
    EXPECT_TRUE(kvtest::pdfPages(pdf).first().contains(QStringLiteral("Banco(s) da Empresa:")));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The counterpart of the search in the report with a logo: without one, the file must hold no
    // image object at all.
    EXPECT_FALSE(arquivo.readAll().contains("/Subtype /Image"));
    // The preview of the form leaves the row in edit.
    form->actRelatorioTeste->trigger();
    // The report reads the form's data while the user may still be typing, so making the preview
    // must neither post nor cancel the edit.
    EXPECT_TRUE(form->cdsEmpresa.isEditing());
    // The preview is a top-level window of its own, so deleting the form cannot be relied on to
    // close it. It is found by class name among the application's windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("platform::report::PreviewWindow"))
            w->close();
}

TEST_F(EmpresaFormTest, MissaoVisaoEValoresSalvaOsTresTextosECancelarDescarta)
{
    // This form is not the one the fixture holds, so TearDown does not free it; the test deletes
    // it by hand.
    auto* mvv = new TfrmMVV();
    QPointer<TfrmMVV> guarda(mvv);
    mvv->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mvv));
    EXPECT_EQ(mvv->windowTitle(), QStringLiteral("Missão, Visão e Valores"));
    EXPECT_EQ(mvv->pgcMVV->currentIndex(), 0);
    const struct {
        const char* memo;
        const char* texto;
        const char* coluna;
    } textos[] = {{"dbmMissao", "Cuidar das pessoas.", "Missao"}, {"dbmVisao", "Ser referência.", "Visao"}, {"dbmValores", "Ética; respeito.", "Valores"}};
    // The three memos are filled before the single click on save, so one save has to write all
    // three columns.
    for (const auto& t : textos) {
        auto* memo = mvv->findChild<QPlainTextEdit*>(QString::fromLatin1(t.memo));
        memo->setFocus();
        kvtest::digitaTeclas(memo, QString::fromUtf8(t.texto));
    }
    QTest::mouseClick(mvv->findChild<QPushButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    EXPECT_FALSE(mvv->isVisible());
    for (const auto& t : textos)
        EXPECT_EQ(daEmpresa(t.coluna, empresa).toString(), QString::fromUtf8(t.texto));
    EXPECT_TRUE(daEmpresa("Missao", gemea).isNull());
    delete mvv;

    // A second form shows that the text comes back from the database and not from what the first
    // one had in memory.
    auto* outra = new TfrmMVV();
    outra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outra));
    auto* missao = outra->findChild<QPlainTextEdit*>(QStringLiteral("dbmMissao"));
    EXPECT_EQ(missao->toPlainText(), QStringLiteral("Cuidar das pessoas."));
    missao->setFocus();
    kvtest::digitaTeclas(missao, QStringLiteral(" Mais."));
    QTest::mouseClick(outra->findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    // The added words were only in the memo; after Cancel the row keeps the text of the first
    // save.
    EXPECT_EQ(daEmpresa("Missao", empresa).toString(), QStringLiteral("Cuidar das pessoas."));
    delete outra;
}

} // namespace

TEST_F(EmpresaFormTest, ContatoDaEmpresaTemLarguraParaOEmailDoCadastro)
{
    // The e-mail a company registers with (and its contact's name) show whole: the state
    // and city lists no longer take the contact's room.
    db().execute(QStringLiteral("update Empresa set Email = 'marta@esquadriashorizonte.com.br', "
                                "EstadoID = (select EstadoID from Estado where Sigla = 'SP'), "
                                "CidadeID = (select CidadeID from Cidade where Cidade = 'Campinas') where EmpresaID = :e"),
                 {{"e", empresa}});
    abre();
    // A layout change in an inner widget can ask its parents for another pass, so pending layout
    // requests are delivered five times, with a 10 ms wait in between, before the width is
    // measured.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(10);
    }
    QLineEdit* email = edit("dbedtEmail");
    ASSERT_NE(email, nullptr);
    // An edit's width includes its frame and margins, so 12 pixels are asked for on top of the
    // width of the text itself.
    EXPECT_GE(email->width(), email->fontMetrics().horizontalAdvance(QStringLiteral("marta@esquadriashorizonte.com.br")) + 12);
    // Keeps the form from meeting the width above simply by growing.
    EXPECT_LE(form->width(), 1280);
}
