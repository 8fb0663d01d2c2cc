// "Gerenciador de Arquivos" driven as a user would: several files added with their checks and
// the summary, titles and notes kept, a file deleted, downloads to the viewer or to a chosen
// place, hostile stored names kept inside the private temporary folder, and never a row of
// the twin company.
#include "support/AcessoLogin.h"

#include "core/RegistroNucleo.h"
#include "core/arquivos/uArquivos.h"
#include "core/arquivos/ufrmGerenciadorArquivos.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using platform::sys::ShellOpenerScope;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Opens the real form on a prepared database, with function hooks in place of the file choice, the
// save place and the viewer, so no test waits on a system dialog. Rows can be made for either
// company to check that the session's company is respected.
class Gerenciador : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        // Assigned before the users are made, because usuarioComPessoa() reads this member for
        // both the person and the user.
        empresa = criaEmpresa(QStringLiteral("Kavelta Matriz"));
        gemea = criaEmpresa(QStringLiteral("Gêmea Ltda"));
        m_dm->EmpresaID = empresa;
        ana = usuarioComPessoa(QStringLiteral("Ana Souza"), QStringLiteral("Aninha"), QStringLiteral("ana@kavelta.com.br"));
        // No nickname, so the list has to fall back to the person's full name.
        bia = usuarioComPessoa(QStringLiteral("Beatriz Lima"), QString(), QStringLiteral("bia@kavelta.com.br"));
        // The session user is the one recorded as having added a new file.
        m_dm->UsuarioID = ana;
        treinamento = criaTreinamento(empresa, QStringLiteral("NR-35 Trabalho em Altura"));
        treinamentoGemea = criaTreinamento(gemea, QStringLiteral("Da Gêmea"));
    }

    void TearDown() override
    {
        // The form has no parent, so it is deleted here, before the base fixture is torn down.
        // When a test has already deleted it, the pointer is null and the delete does nothing.
        delete form.data();
        AcessoLoginTest::TearDown();
    }

    // A user of the session company who is a person of it, with a nickname or none.
    int usuarioComPessoa(const QString& nome, const QString& apelido, const QString& email)
    {
        const int pessoa = int(db().insertReturningId(
            QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
            {{"EmpresaID", empresa}, {"Nome", nome}, {"Apelido", apelido}, {"Rejeitado", 0}, {"Deficiente", 0}}));
        const int usuario = criaUsuario(empresa, criaGrupo(empresa), email, QStringLiteral("senha-123"), true, nome);
        // The list finds the nickname through this link from user to person, so it is written once
        // both rows exist.
        db().execute(QStringLiteral("update Usuario set ColaboradorID = :c where UsuarioID = :u"), {{"c", pessoa}, {"u", usuario}});
        return usuario;
    }

    // Takes the company as a parameter because the tests also need a training that belongs to the
    // twin.
    int criaTreinamento(int empresaDoTreinamento, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                          {{"EmpresaID", empresaDoTreinamento}, {"Titulo", titulo}, {"Concluido", 0}}));
    }

    // Writes the row directly instead of through InsereArquivo(), so a test can hold rows that
    // adding would refuse, such as a program or a twin's file that names this company's training.
    // Null content is stored as zero-length content, and the title starts equal to the file name.
    qint64 arquivo(int empresaDoArquivo, int treinamentoDoArquivo, const QString& nome, const QByteArray& conteudo, int usuario)
    {
        return db().insertReturningId(QStringLiteral("Arquivos"), QStringLiteral("ArquivosID"),
                                      {{"EmpresaID", empresaDoArquivo},
                                       {"TreinamentoID", treinamentoDoArquivo},
                                       {"Titulo", nome},
                                       {"NomeArquivo", nome},
                                       {"Bytes", qint64(conteudo.size())},
                                       {"DataHora", platform::db::Database::bindable(pinnedNow())},
                                       {"UsuarioID", usuario},
                                       {"Arquivo", conteudo.isNull() ? QByteArray("", 0) : conteudo}});
    }

    QString criaArquivo(const QString& nome, qint64 tamanho)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing the content, which keeps an 11 MB file cheap to make.
        EXPECT_TRUE(f.resize(tamanho));
        return caminho;
    }

    // Call it after the rows are in place, since the list is read as the form opens. A failed
    // ASSERT leaves this function only; the calling test carries on.
    void abre(int treinamentoAberto)
    {
        form = new TfrmGerenciadorArquivos(nullptr, treinamentoAberto);
        // Records the path that would go to the viewer, so a test can examine the file and no
        // viewer window opens.
        form->MostraArquivo = [this](QWidget*, const QString& caminho) { mostrados << caminho; };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Gives the text as displayed, not the raw value, so number and date formats are checked too.
    // Rows come in list order.
    QStringList coluna(const char* campo) const
    {
        QStringList out;
        const int f = form->cdsA.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < form->cdsA.recordCount(); ++r)
            out << form->cdsA.displayText(r, f);
        return out;
    }

    // The grid's column titles, as the user reads them.
    QStringList titulosColunas() const
    {
        QStringList out;
        const auto* m = form->DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    int empresa = 0;
    int gemea = 0;
    int ana = 0;
    int bia = 0;
    int treinamento = 0;
    int treinamentoGemea = 0;
    // Becomes null by itself when the form is deleted, so deleting the form in a test and again in
    // TearDown() is harmless.
    QPointer<TfrmGerenciadorArquivos> form;
    // Holds both the files to be added and the saved downloads; Qt removes the folder with its
    // content when the fixture goes.
    QTemporaryDir pasta;
    QStringList mostrados;
};

TEST_F(Gerenciador, OTreinamentoAbreOGerenciadorRegistrado)
{
    // The lookup by class name below finds the form only after registration.
    RegistraNucleo();
    const FabricaFormularioComOpcao* fabrica = FormularioComOpcao(QStringLiteral("TfrmGerenciadorArquivos"));
    // Checks the pointer and then the function it points to, since either could be empty and the
    // next line calls it.
    ASSERT_TRUE(fabrica && *fabrica);
    // Owned here and not by the fixture's form pointer, because it comes from the registered
    // factory as a plain QDialog.
    std::unique_ptr<QDialog> d((*fabrica)(nullptr, treinamento));
    auto* g = qobject_cast<TfrmGerenciadorArquivos*>(d.get());
    ASSERT_TRUE(g);
    // The option passed to the factory must arrive as the training's key, from which the title
    // below is read.
    EXPECT_EQ(g->vTreinamentoID, treinamento);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gerenciador de Arquivos"));
    EXPECT_EQ(g->lblTitulo->text(), QStringLiteral("Gerenciamento do Treinamento 'NR-35 Trabalho em Altura'"));
}

TEST_F(Gerenciador, ListaSoOsArquivosDaEmpresaComTamanhoEmKBEQuemInseriu)
{
    // The sizes show the rounding: 2048 bytes are 2 KB, 100 bytes are rounded up to 1, and only an
    // empty file shows 0.
    arquivo(empresa, treinamento, QStringLiteral("apostila.pdf"), QByteArray(2048, 'a'), ana);
    arquivo(empresa, treinamento, QStringLiteral("lista.docx"), QByteArray(100, 'b'), bia);
    // No user has the key 9999. The file must still be listed, with a blank name, not dropped from
    // the list.
    arquivo(empresa, treinamento, QStringLiteral("vazio.txt"), QByteArray(), 9999);
    arquivo(gemea, treinamentoGemea, QStringLiteral("da-gemea.pdf"), "g", ana);
    // A twin company's row naming this training stays out too.
    arquivo(gemea, treinamento, QStringLiteral("intruso.pdf"), "x", ana);
    abre(treinamento);
    EXPECT_EQ(titulosColunas(), QStringList({"Título", "Nome do Arquivo", "Tamanho (KB)", "Inserido Por", "Data e Hora"}));
    EXPECT_EQ(coluna("NomeArquivo"), QStringList({"apostila.pdf", "lista.docx", "vazio.txt"}));
    EXPECT_EQ(coluna("calcTamanhoKB"), QStringList({"2", "1", "0"}));
    // The nickname, else the person's name.
    EXPECT_EQ(coluna("calcUsuario"), QStringList({"Aninha", "Beatriz Lima", ""}));
    EXPECT_EQ(coluna("DataHora").first(), QStringLiteral("10/03/2026 14:30:00"));
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("Observação do Arquivo 'apostila.pdf':"));
    // Moving the current row must also update the label, which names the file whose note is being
    // shown.
    form->cdsA.next();
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("Observação do Arquivo 'lista.docx':"));

    // Opened on the twin's training: nothing of it shows.
    delete form.data();
    abre(treinamentoGemea);
    // The training exists but belongs to the twin, so the list and the title are empty and there
    // is no file to download.
    EXPECT_EQ(form->cdsA.recordCount(), 0);
    EXPECT_EQ(form->lblTitulo->text(), QStringLiteral("Gerenciamento do Treinamento ''"));
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("Observação do Arquivo -:"));
    EXPECT_FALSE(form->actDownload->isEnabled());
}

TEST_F(Gerenciador, NovoRecusaOGrandeEOProgramaEGuardaOBomComResumo)
{
    abre(treinamento);
    // 11 MB is over the limit by size and setup.exe is refused by type. The good file comes last,
    // which shows that earlier refusals do not stop the rest.
    const QStringList escolhidos = {criaArquivo(QStringLiteral("video.mp4"), 11LL * 1024 * 1024),
                                    criaArquivo(QStringLiteral("setup.exe"), 10),
                                    criaArquivo(QStringLiteral("apostila.pdf"), 1234)};
    // Replaces the file chooser; the list is captured by reference and outlives the trigger below.
    form->EscolheArquivos = [&](QWidget*) { return escolhidos; };
    MensagemScript script;
    form->actNovo->trigger();
    // One message for each refused file, in the order chosen, and then the summary.
    ASSERT_EQ(script.mostradas().size(), 3);
    EXPECT_EQ(script.mostradas()[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.mostradas()[0].icone, Icone::Informacao);
    EXPECT_EQ(script.mostradas()[0].texto, QStringLiteral("Impossível adicionar video.mp4 a lista, poís o mesmo excede 10MB."));
    EXPECT_EQ(script.mostradas()[1].texto,
              QStringLiteral("Impossível adicionar setup.exe a lista, poís o mesmo tem a extenção '.exe'."));
    EXPECT_EQ(script.mostradas()[2].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.mostradas()[2].icone, Icone::Informacao);
    EXPECT_EQ(script.mostradas()[2].texto, QStringLiteral("Arquivo(s) Salvos com Sucesso 1\rapostila.pdf\r"
                                                          "Arquivo(s) com Erro 2\rvideo.mp4\rsetup.exe\r"));
    // The permission to insert must be withdrawn once adding is over, so that rows cannot be
    // inserted into the list by other means.
    EXPECT_FALSE(form->PodeInserir);
    EXPECT_EQ(coluna("NomeArquivo"), QStringList{"apostila.pdf"});
    // Reads the table itself, without a filter, so a row left by a refused file would be counted
    // as well.
    const auto linhas = db().records(QStringLiteral(
        "select EmpresaID, TreinamentoID, Titulo, NomeArquivo, Bytes, UsuarioID, DataHora, Arquivo from Arquivos"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toInt(), empresa);
    EXPECT_EQ(linhas[0].value(1).toInt(), treinamento);
    EXPECT_EQ(linhas[0].value(2).toString(), QStringLiteral("apostila.pdf"));
    EXPECT_EQ(linhas[0].value(3).toString(), QStringLiteral("apostila.pdf"));
    EXPECT_EQ(linhas[0].value(4).toLongLong(), 1234);
    EXPECT_EQ(linhas[0].value(5).toInt(), ana);
    EXPECT_EQ(platform::db::Database::toDateTime(linhas[0].value(6)), pinnedNow());
    // The recorded size and the real length of the stored content are checked separately, as they
    // are two columns.
    EXPECT_EQ(linhas[0].value(7).toByteArray().size(), 1234);
}

TEST_F(Gerenciador, LimiteDeTamanhoETiposExecutaveisEmQualquerCaixa)
{
    abre(treinamento);
    // 10485760 is 10 x 1024 x 1024, the last accepted size. The file called "exe" has no dot and
    // so no extension, and is accepted; an empty file is accepted too.
    const struct {
        QString nome;
        qint64 tamanho;
        bool aceito;
    } casos[] = {
        {QStringLiteral("exato.pdf"), 10485760, true},
        {QStringLiteral("um-a-mais.pdf"), 10485761, false},
        {QStringLiteral("PROGRAMA.EXE"), 10, false},
        {QStringLiteral("instala.sh"), 10, false},
        {QStringLiteral("atalho.desktop"), 10, false},
        {QStringLiteral("App.AppImage"), 10, false},
        {QStringLiteral("exe"), 10, true},
        {QStringLiteral("notas.txt"), 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString caminho = criaArquivo(c.nome, c.tamanho);
        // Set again in every pass because it captures this pass's path by reference, which is gone
        // when the pass ends.
        form->EscolheArquivos = [&](QWidget*) { return QStringList{caminho}; };
        MensagemScript script;
        form->actNovo->trigger();
        // The last message is the summary. A refused file has its own message before it, so the
        // first one would not do here.
        EXPECT_EQ(script.ultima().texto.startsWith(QStringLiteral("Arquivo(s) Salvos com Sucesso 1\r")), c.aceito)
            << script.ultima().texto.toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Arquivos where NomeArquivo = :n"), {{"n", c.nome}}).toInt(),
                  c.aceito ? 1 : 0);
        if (!c.aceito) {
            EXPECT_EQ(script.ultima().texto, QStringLiteral("Arquivo(s) com Erro 1\r") + c.nome + QLatin1Char('\r'));
        }
    }
}

TEST_F(Gerenciador, OTituloEAObservacaoFicamAposReabrir)
{
    arquivo(empresa, treinamento, QStringLiteral("apostila.pdf"), "pdf", ana);
    arquivo(empresa, treinamento, QStringLiteral("lista.docx"), "doc", ana);
    abre(treinamento);
    // The title typed in the grid, the note in the memo; "Salvar" stores them.
    const QModelIndex celula = form->DBGrid1->model()->index(0, 0);
    form->DBGrid1->setCurrentIndex(celula);
    form->DBGrid1->edit(celula);
    // The grid creates its cell editor as a child of the viewport, and only while the cell is
    // being edited.
    auto* editor = form->DBGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The editor opens with the old title in it; selecting it all makes the typed text replace it.
    editor->selectAll();
    QTest::keyClicks(editor, "Apostila do curso");
    // Return hands the typed text from the editor to the list before the note is written.
    QTest::keyClick(editor, Qt::Key_Return);
    form->dbmObs->setFocus();
    QTest::keyClicks(form->dbmObs, "Versao de 2026");
    EXPECT_TRUE(form->actSalvar->isEnabled());
    MensagemScript script;
    form->actSalvar->trigger();
    // Saving is silent when it succeeds.
    EXPECT_TRUE(script.vazio());
    // A title of the second file, left unsaved, is stored when the window closes.
    form->cdsA.next();
    // A value can be set once the row is in edit state. No save follows, so closing the window has
    // to store it.
    form->cdsA.edit();
    form->cdsA.setValue(QStringLiteral("Titulo"), QStringLiteral("Lista de presença"));
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());

    // Reopening reads the rows back from the database, so the values checked next cannot be
    // leftovers of the old form.
    delete form.data();
    abre(treinamento);
    EXPECT_EQ(coluna("Titulo"), QStringList({"Apostila do curso", "Lista de presença"}));
    EXPECT_EQ(form->dbmObs->toPlainText(), QStringLiteral("Versao de 2026"));
    // The file's name is not the title's: it stays as added.
    EXPECT_EQ(coluna("NomeArquivo"), QStringList({"apostila.pdf", "lista.docx"}));

    // A title that cannot be stored (none) keeps the window open with the edit, and
    // "&Fechar" then closes once it is fixed.
    form->cdsA.first();
    form->cdsA.edit();
    form->cdsA.setValue(QStringLiteral("Titulo"), QVariant());
    {
        MensagemScript script;
        form->btnFechar->click();
        // Closing tries to store the pending edit first; when that fails, one message is shown and
        // the window stays.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(script.mostradas().size(), 1);
    }
    form->cdsA.edit();
    form->cdsA.setValue(QStringLiteral("Titulo"), QStringLiteral("Apostila"));
    form->btnFechar->click();
    EXPECT_FALSE(form->isVisible());
    // Ordered by key, the first value is the title of the file added first, the one just
    // corrected.
    EXPECT_EQ(db().scalar(QStringLiteral("select Titulo from Arquivos order by ArquivosID")).toString(), QStringLiteral("Apostila"));
}

TEST_F(Gerenciador, ExcluirPerguntaEApagaSoOArquivoEscolhido)
{
    arquivo(empresa, treinamento, QStringLiteral("a.pdf"), "a", ana);
    const qint64 b = arquivo(empresa, treinamento, QStringLiteral("b.pdf"), "b", ana);
    abre(treinamento);
    // Moves off the first row, so deleting whatever comes first would remove the wrong file and be
    // noticed.
    ASSERT_TRUE(form->cdsA.locate(QStringLiteral("ArquivosID"), b));
    {
        MensagemScript script; // "Não"
        form->actExcluir->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem Certeza que Quer Excluír Este Arquivo?"));
    }
    // The answer was no, so both rows remain.
    EXPECT_EQ(form->cdsA.recordCount(), 2);
    MensagemScript script;
    // The answer has to be queued before the action asks; with none queued the question above
    // counted as refused.
    script.responde(true);
    form->actExcluir->trigger();
    EXPECT_EQ(coluna("NomeArquivo"), QStringList{"a.pdf"});
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Arquivos")).toInt(), 1);
    // A row of another company is never deleted by its key.
    const qint64 daGemea = arquivo(gemea, treinamentoGemea, QStringLiteral("g.pdf"), "g", ana);
    // Deleting another company's key answers false, while reading its content throws.
    EXPECT_FALSE(ExcluiArquivo(db(), empresa, daGemea));
    EXPECT_THROW(LeConteudoArquivo(db(), empresa, daGemea), platform::Error);
}

TEST_F(Gerenciador, PdfEFiguraVaoAoVisualizadorComNomesHostisNaPastaPrivada)
{
    arquivo(empresa, treinamento, QStringLiteral("../../x.pdf"), "%PDF-x", ana);
    arquivo(empresa, treinamento, QStringLiteral("a/b.png"), "png", ana);
    arquivo(empresa, treinamento, QStringLiteral("..\\..\\c.JPG"), "jpg", ana);
    abre(treinamento);
    // The closing slash keeps the prefix check honest: a sibling folder whose name merely begins
    // with the same text does not match.
    const QString temp = QDir(platform::sys::Paths::tempDir()).absolutePath() + QLatin1Char('/');
    MensagemScript script;
    for (int i = 0; i < 3; ++i) {
        // Records are numbered from 1 here, while the loop and the recorded paths count from 0.
        form->cdsA.moveTo(i + 1);
        form->actDownload->trigger();
    }
    ASSERT_EQ(mostrados.size(), 3);
    // The last part of each stored name, with both slash and backslash taken as separators. The
    // letter case of ".JPG" is kept and still counts as a picture.
    const QStringList finais = {QStringLiteral("x.pdf"), QStringLiteral("b.png"), QStringLiteral("c.JPG")};
    const QByteArray conteudos[] = {"%PDF-x", "png", "jpg"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString& c = mostrados[i];
        // The path is cleaned first, because one with ".." in it could begin with the right folder
        // and still lead out of it.
        EXPECT_TRUE(QDir::cleanPath(c).startsWith(temp)) << c.toStdString();
        // Exactly one folder lies between the temporary folder and the file.
        EXPECT_EQ(QFileInfo(QFileInfo(c).absolutePath()).absolutePath() + QLatin1Char('/'), temp);
        EXPECT_EQ(QFileInfo(c).fileName(), finais[i]);
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), conteudos[i]);
        // Neither the group nor other users of the machine may read the copy.
        EXPECT_EQ(QFileInfo(c).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }
    EXPECT_NE(mostrados[0], mostrados[1]);
    // Files for the viewer open without any question.
    EXPECT_TRUE(script.vazio());
}

TEST_F(Gerenciador, OutroArquivoESalvoOndeOUsuarioEscolheEPerguntaSeAbre)
{
    arquivo(empresa, treinamento, QStringLiteral("lista.docx"), "conteudo docx", ana);
    arquivo(empresa, treinamento, QStringLiteral("velho.EXE"), "MZ", ana);
    abre(treinamento);
    QString sugerido;
    // Stands in for the save dialog: it records the suggested name and returns a path in the
    // test's folder under a different name, which proves that the returned path is the one used.
    form->EscolheDestino = [&](QWidget*, const QString& nome) {
        sugerido = nome;
        return pasta.filePath(QStringLiteral("salvo-") + nome);
    };
    // Records what is handed to the desktop to open.
    ShellOpenerScope desktop;
    {
        MensagemScript script;
        // Answers yes to the question whether to open the file.
        script.responde(true);
        form->actDownload->trigger();
        EXPECT_EQ(sugerido, QStringLiteral("lista.docx"));
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Download completado com sucesso!\r\rDeseja executar o arquivo?"));
    }
    QFile salvo(pasta.filePath(QStringLiteral("salvo-lista.docx")));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), QByteArray("conteudo docx"));
    // The desktop gets the saved file as a local URL, under the name chosen by the user.
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl::fromLocalFile(salvo.fileName())});
    // A .docx is neither a PDF nor a picture, so it does not go to the viewer.
    EXPECT_TRUE(mostrados.isEmpty());

    // A program stored before is saved, but never offered to be opened.
    form->cdsA.next();
    // No answer is queued, because for a program the message has no question in it.
    MensagemScript script;
    form->actDownload->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Download completado com sucesso!"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("salvo-velho.EXE"))));
    // Still one: the earlier .docx.
    EXPECT_EQ(desktop.opened().size(), 1);

    // Cancelling the save dialog saves nothing and asks nothing.
    form->cdsA.first();
    // An empty path means that the user cancelled.
    form->EscolheDestino = [](QWidget*, const QString&) { return QString(); };
    MensagemScript cancelado;
    form->actDownload->trigger();
    EXPECT_TRUE(cancelado.vazio());
}

TEST_F(Gerenciador, SoONovoInsereLinhasNaLista)
{
    abre(treinamento);
    // Insertion asked of the list directly is aborted, and the checks below show that it leaves
    // neither an edit state nor a half-made row.
    EXPECT_THROW(form->cdsA.insert(), platform::Abort);
    EXPECT_FALSE(form->cdsA.isEditing());
    EXPECT_EQ(form->cdsA.recordCount(), 0);
    // A training of another company takes no file, whatever the caller.
    EXPECT_THROW(InsereArquivo(db(), empresa, ana, treinamentoGemea, QStringLiteral("a.pdf"), "a", pinnedNow()), platform::Error);
}

TEST(Arquivos, NomesSegurosETipos)
{
    // The safe name is what follows the last slash or backslash. When nothing usable is left, as
    // with ".." or "pasta/", it becomes "arquivo". The word "pdf" alone has no extension, so it is
    // not taken for a PDF.
    const struct {
        const char* nome;
        const char* seguro;
        TipoDocumento tipo;
        bool executavel;
    } casos[] = {
        {"../../x.pdf", "x.pdf", TipoDocumento::Pdf, false},
        {"a/b.PNG", "b.PNG", TipoDocumento::Imagem, false},
        {"C:\\Docs\\foto.jpe", "foto.jpe", TipoDocumento::Imagem, false},
        {"..", "arquivo", TipoDocumento::Outro, false},
        {"pasta/", "arquivo", TipoDocumento::Outro, false},
        {"planilha.xlsx", "planilha.xlsx", TipoDocumento::Outro, false},
        {"pdf", "pdf", TipoDocumento::Outro, false},
        {"Setup.Exe", "Setup.Exe", TipoDocumento::Outro, true},
        {"run.AppImage", "run.AppImage", TipoDocumento::Outro, true},
        {"x/../y.desktop", "y.desktop", TipoDocumento::Outro, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        EXPECT_EQ(NomeArquivoSeguro(nome), QString::fromLatin1(c.seguro));
        // Type and executability are judged from the stored name with its path still on, so they
        // must cope with separators as well.
        EXPECT_EQ(TipoDocumentoDoNome(nome), c.tipo);
        EXPECT_EQ(ArquivoExecutavel(nome), c.executavel);
    }
    const QString temp = CaminhoTemporarioArquivo(QStringLiteral("../../../etc/passwd"));
    // Three steps up in the name change nothing: the file still lands one folder below the
    // temporary folder.
    EXPECT_EQ(QFileInfo(QFileInfo(temp).absolutePath()).absolutePath(), QDir(platform::sys::Paths::tempDir()).absolutePath());
    EXPECT_EQ(QFileInfo(temp).fileName(), QStringLiteral("passwd"));
    // The same final name gives another path on the next call, so two downloads do not overwrite
    // each other.
    EXPECT_NE(CaminhoTemporarioArquivo(QStringLiteral("passwd")), temp);
}

} // namespace

// The files are part of the training: the group's level on the training form decides what
// may change here. At level 1 they are seen and downloaded only.
TEST_F(Gerenciador, SegueONivelDoTreinamento)
{
    arquivo(empresa, treinamento, QStringLiteral("apostila.pdf"), QByteArray(2048, 'a'), ana);
    // The group's level hangs on the form's own entry, the one with CampoLogico = 0, and not on
    // the entry of a single field.
    const QVariant itemTreinamento = db().scalar(
        QStringLiteral("select min(ItemID) from Item where FormularioPai = 'frmGestaoTreinamento' and CampoLogico = 0"));
    // min() over no rows gives null, so this stops the test when the entry is absent, before
    // levels are granted on nothing.
    ASSERT_FALSE(itemTreinamento.isNull());
    // A group with no level recorded behaves like level 4, with nothing taken away. Levels 2 and 3
    // lose deletion only. Level 1 also loses adding and saving, and makes the list and the note
    // read-only.
    const struct {
        std::optional<int> nivel;
        QStringList ocultas;
        bool somenteLeitura;
    } casos[] = {
        {std::nullopt, {}, false},
        {1, {"actNovo", "actSalvar", "actExcluir"}, true},
        {2, {"actExcluir"}, false},
        {3, {"actExcluir"}, false},
        {4, {}, false},
    };
    for (const auto& c : casos) {
        // -1 labels the case with no recorded level, both in the trace and in the group's name.
        SCOPED_TRACE(c.nivel ? *c.nivel : -1);
        // A new group for each case, so a level granted in an earlier pass cannot still apply.
        m_dm->GrupoAcessoID = criaGrupo(empresa, QStringLiteral("Nível %1").arg(c.nivel.value_or(-1)));
        if (c.nivel)
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                         {{"g", m_dm->GrupoAcessoID}, {"i", itemTreinamento}, {"n", *c.nivel}});
        // The form is opened again after the group is set, so that it takes up the new level.
        delete form.data();
        abre(treinamento);
        for (QAction* acao : {form->actNovo, form->actSalvar, form->actExcluir, form->actDownload}) {
            const bool oculta = c.ocultas.contains(acao->objectName());
            EXPECT_EQ(acao->isVisible(), !oculta) << acao->objectName().toStdString();
            // A hidden action must be disabled as well, or it could still be triggered by other
            // means.
            if (oculta) {
                EXPECT_FALSE(acao->isEnabled()) << acao->objectName().toStdString();
            }
        }
        // Download stays, and what was taken away stays off when the list moves.
        EXPECT_TRUE(form->actDownload->isEnabled());
        // Moving the row refreshes the state of the actions, which must not switch back on what
        // the level took away.
        form->cdsA.first();
        EXPECT_EQ(form->actNovo->isEnabled(), !c.ocultas.contains(QStringLiteral("actNovo")));
        EXPECT_EQ(form->cdsA.readOnly(), c.somenteLeitura);
        EXPECT_EQ(form->dbmObs->isReadOnly(), c.somenteLeitura);
        if (c.somenteLeitura) {
            // Read-only has to hold in the list itself, not just in the controls; the type of the
            // exception is left open.
            EXPECT_ANY_THROW(form->cdsA.edit());
        }
    }
}
