// The employee record's header and rules as a user meets them: saving (one case per
// message), deleting (one case per refusal, nothing of the person left behind), rejecting,
// the photo limit, the team label, the personal and secondary pages, and failures that
// keep the record as the user left it.
#include "support/Ambiente.h"
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"
#include "support/Imagens.h"
#include "support/Interacao.h"

#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Drives the real form with clicks, keys and typed text, then reads the result twice: from the
// form's datasets, to see what the user is left with, and by SQL, to see what was really stored.
// The order in most tests is abre(), mostra(), an action, then the checks.
class RegistroColaboradorTest : public kvtest::ColaboradoresTest {
protected:
    void TearDown() override
    {
        // The form is discarded before the base fixture ends. Its pending changes are dropped
        // first, since a test that stops halfway can leave a record in edit.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

    // Contratados is the list the form opens with, so only another situation needs a click. The
    // ids of the radio buttons are the values of the enum.
    void abre(SituacaoColaborador situacao = SituacaoColaborador::Contratados)
    {
        form = new TfrmColaboradores();
        form->resize(1280, 800);
        form->show();
        // A fatal assertion leaves only this helper, not the test that called it; the same holds
        // in mostra() and escolhe().
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        if (situacao != SituacaoColaborador::Contratados)
            clica(form->rdg_Selecionado->button(int(situacao)));
    }
    // Shows the detail page of the person of that name in the list shown.
    void mostra(const QString& nome)
    {
        // Searches only the list on screen, so the situation the person belongs to has to be
        // chosen beforehand.
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), nome));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        // Called directly because a tab widget emits no change when the page is already the
        // current one, as happens when a test goes from one person's detail to the next.
        form->pgcPadraoChange();
    }
    // Finds a widget by its object name, for those the tests do not reach through a member of the
    // form. A missing one is reported by name; the check cannot be fatal, because those are
    // allowed only in functions that return nothing.
    template <class T>
    T* filho(const char* nome) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Reads the rows by index instead of stepping through them, so the person on screen stays
    // current for the checks that follow.
    QStringList nomes() const
    {
        QStringList out;
        const int f = form->cdsPadrao.fieldIndex(QStringLiteral("Nome"));
        for (int r = 0; r < form->cdsPadrao.recordCount(); ++r)
            out << form->cdsPadrao.value(r, f).toString();
        return out;
    }
    void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clicks the middle of the tab itself, the way a user changes pages, instead of setting the
    // page in code.
    void clicaAba(QTabWidget* abas, QWidget* pagina)
    {
        QTabBar* barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    }
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand; otherwise whatever the form does on that signal would not run.
    void escolhe(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Asks the database and not the form's dataset, so an edit that was not saved does not show
    // here.
    QVariant noBanco(const char* coluna, int pessoa)
    {
        return db().scalar(QStringLiteral("select %1 from Colaborador where ColaboradorID = :p").arg(QString::fromLatin1(coluna)),
                           {{"p", pessoa}});
    }
    // Works for any table whose link to the person is called ColaboradorID.
    int conta(const char* tabela, int pessoa)
    {
        return db().scalar(QStringLiteral("select count(*) from %1 where ColaboradorID = :p").arg(QString::fromLatin1(tabela)),
                           {{"p", pessoa}}).toInt();
    }

    // Turns null by itself when the form is destroyed, which is what TearDown() tests before it
    // touches the form.
    QPointer<TfrmColaboradores> form;
};

// First the refusals, each leaving the edit open, then saves that go through and what they change
// on their own: the wedding date and the branch.
TEST_F(RegistroColaboradorTest, GravarUmaMensagemPorRegraCasamentoEFilial)
{
    abre();
    mostra(QStringLiteral("Ana Contratada"));
    // Takes the place of the user in front of the message boxes: it records what is shown, and a
    // question gets No unless the test has set another answer.
    MensagemScript script;
    // Each step spoils a single field of a valid record, so the message can have only one cause. A
    // job title of 0 is refused just like a missing one.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        const char* mensagem;   // empty: saved
    } casos[] = {
        {"sem nome", [&] { kvtest::digita(form->edtNome, QString()); }, "Campo Nome deve ser informado."},
        {"sem cargo", [&] { form->cdsPadrao.edit(); form->cdsPadrao.clearValue(QStringLiteral("TituloID")); }, "Necessário informar um Cargo."},
        {"cargo 0", [&] { form->cdsPadrao.edit(); form->cdsPadrao.setValue(QStringLiteral("TituloID"), 0); }, "Necessário informar um Cargo."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Emptied for each case, so the count of one below belongs to this click alone.
        script.limpa();
        c.prepara();
        clica(form->spdSalvar);
        // Fatal, because the lines below read the last message and there has to be one.
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(script.ultima().icone, Icone::Informacao);
        // Refused: the record stays as the user left it, nothing reached the database.
        EXPECT_TRUE(form->cdsPadrao.isEditing());
        EXPECT_EQ(noBanco("Nome", pessoas.ana).toString(), QStringLiteral("Ana Contratada"));
        // Brings the saved values back before the next case. Otherwise the empty name of the first
        // would still be there and hide the message about the job title.
        form->cdsPadrao.cancel();
    }

    // The wedding date is kept only for "Casado"; a person without branch gets the session company.
    db().execute(QStringLiteral("update Colaborador set EmpresaIDFilial = null where ColaboradorID = :p"), {{"p", pessoas.ana}});
    // The update above went past the form, so its dataset has to read the row again to see the
    // missing branch.
    form->cdsPadrao.refresh();
    clicaAba(form->pgcDetalhe, form->tabDados);
    QLineEdit* casamento = filho<QLineEdit>("dbedtDataEstadoCivil");
    const struct {
        const char* estado;
        bool guarda;
    } estados[] = {{"Casado", true}, {"Solteiro", false}, {"Viúvo", false}};
    for (const auto& e : estados) {
        SCOPED_TRACE(e.estado);
        // Every turn starts from "Casado", because the date can be typed only while its field is
        // shown, and the turn before may have ended with it hidden.
        escolhe(filho<QComboBox>("cmbEstadoCivil"), QStringLiteral("Casado"));
        EXPECT_TRUE(casamento->isVisible());
        // Only the digits are typed, day first: 12052019 becomes 12 May 2019.
        kvtest::digita(casamento, QStringLiteral("12052019"));
        // For the first case this picks the same entry again and the date stays. For the other two
        // the field disappears with a date already typed in it.
        escolhe(filho<QComboBox>("cmbEstadoCivil"), QString::fromUtf8(e.estado));
        EXPECT_EQ(casamento->isVisible(), e.guarda);
        clica(form->spdSalvar);
        EXPECT_FALSE(form->cdsPadrao.isEditing());
        EXPECT_EQ(noBanco("EstadoCivil", pessoas.ana).toString(), QString::fromUtf8(e.estado));
        // An empty column turns into an invalid QDate, which equals QDate(). So for "Solteiro" the
        // date typed a moment ago must not have been stored.
        EXPECT_EQ(platform::db::Database::toDate(noBanco("DataEstadoCivil", pessoas.ana)),
                  e.guarda ? QDate(2019, 5, 12) : QDate());
        // The first save fills in the branch that was emptied above; the later ones keep it.
        EXPECT_EQ(noBanco("EmpresaIDFilial", pessoas.ana).toInt(), empresa);
    }
    EXPECT_EQ(script.mostradas().size(), 1);   // the last refusal above, nothing since
}

TEST_F(RegistroColaboradorTest, GravacaoRecusadaPeloBancoMantemOQueOUsuarioDigitou)
{
    // A rule of the database the form does not know: nicknames unique in the test.
    db().execute(QStringLiteral("create unique index UX_Teste_Apelido on Colaborador (Apelido)"));
    // Bruno now holds the nickname that Ana is about to get, so the form's own checks pass and
    // only the database refuses.
    db().execute(QStringLiteral("update Colaborador set Apelido = 'Bru' where ColaboradorID = :p"), {{"p", pessoas.bruno}});
    abre();
    mostra(QStringLiteral("Ana Contratada"));
    MensagemScript script;
    kvtest::digita(form->dbedtApelido, QStringLiteral("Bru"));
    // A second field with nothing wrong in it shows that the whole edit survives the refusal, not
    // just the value that caused it.
    kvtest::digita(filho<QLineEdit>("dbedtNacionalidade"), QStringLiteral("Brasileira"));
    clica(form->spdSalvar);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(form->dbedtApelido->text(), QStringLiteral("Bru"));
    EXPECT_EQ(filho<QLineEdit>("dbedtNacionalidade")->text(), QStringLiteral("Brasileira"));
    // The change has to stay pending: if the dataset took the failed save for done, the corrected
    // save below would have nothing to send for the second field.
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());
    EXPECT_TRUE(noBanco("Apelido", pessoas.ana).isNull());

    // Corrected, the same change goes through.
    kvtest::digita(form->dbedtApelido, QStringLiteral("Aninha"));
    // Only the nickname was typed again. That the nationality reaches the database too proves it
    // was kept from the first attempt.
    clica(form->spdSalvar);
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    EXPECT_EQ(noBanco("Apelido", pessoas.ana).toString(), QStringLiteral("Aninha"));
    EXPECT_EQ(noBanco("Nacionalidade", pessoas.ana).toString(), QStringLiteral("Brasileira"));
}

// The same order of refusals as in the deletion itself, seen here through title, text and icon.
// The person who can be deleted comes last and gets the question instead of a refusal.
TEST_F(RegistroColaboradorTest, ExcluirRecusasNaOrdemEConfirmacao)
{
    const int comTudo = criaPessoa(empresa, QStringLiteral("Célia Com Currículo"), empresa);
    db().execute(QStringLiteral("update Colaborador set Curriculo = 'cv.pdf' where ColaboradorID = :p"), {{"p", comTudo}});
    const int comAnalise = criaPessoa(empresa, QStringLiteral("Davi Com Análise"), empresa);
    // Both people get an APR row, so the one who also has a résumé shows that the résumé is
    // reported first.
    for (int p : {comTudo, comAnalise})
        db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"), {{"EmpresaID", empresa}, {"ColaboradorID", p}});
    abre(SituacaoColaborador::ProcessoSelecao);
    MensagemScript script;
    const struct {
        const char* nome;
        SituacaoColaborador situacao;
        const char* titulo;
        const char* mensagem;
        Icone icone;
    } casos[] = {
        {"Célia Com Currículo", SituacaoColaborador::ProcessoSelecao, "Atenção",
         "Impossível excluir um colaborador que possui curriculum vitae anexo.", Icone::Informacao},
        {"Davi Com Análise", SituacaoColaborador::ProcessoSelecao, "Aviso",
         "Não é possível excluir o colaborador, poís existe registro de APR vínculada ao mesmo!", Icone::Alerta},
        {"Carla Demitida", SituacaoColaborador::Demitidos, "Aviso",
         "Não é possível excluir o colaborador, poís existe registro de Admissão/Rescisão vínculado ao mesmo!", Icone::Alerta},
        {"Eva Candidata", SituacaoColaborador::ProcessoSelecao, "Atenção", "Tem certeza que deseja excluir este registro?",
         Icone::Pergunta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is chosen anew in each case because the dismissed person is not among the
        // candidates.
        clica(form->rdg_Selecionado->button(int(c.situacao)));
        mostra(QString::fromUtf8(c.nome));
        script.limpa();
        clica(form->SpeedButton22);   // "Excluir"; the question is answered No
        // A refusal is the only message: the question is not asked before it or after it.
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(script.ultima().icone, c.icone);
        // After a refusal and after a No alike, the person is still listed, still the current
        // record, and nothing is waiting to be saved.
        EXPECT_TRUE(nomes().contains(QString::fromUtf8(c.nome)));
        EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("Nome")).toString(), QString::fromUtf8(c.nome));
        EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
        // Filtered by company because the twin company has people of the same names.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Colaborador where Nome = :n and EmpresaID = :e"),
                              {{"n", QString::fromUtf8(c.nome)}, {"e", empresa}}).toInt(), 1);
    }
}

TEST_F(RegistroColaboradorTest, ExcluirLevaTodasAsLinhasDaPessoa)
{
    db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                           {{"ColaboradorID", pessoas.eva}, {"CPF", QStringLiteral("12345678909")}});
    db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                           {{"ColaboradorID", pessoas.eva}, {"Nome", QStringLiteral("Filha")}});
    db().insertReturningId(QStringLiteral("ColaboradorEmprego"), QStringLiteral("ColaboradorEmpregoID"),
                           {{"ColaboradorID", pessoas.eva}, {"RazaoSocial", QStringLiteral("Antiga")}});
    // She leads this team and, by the next statement, is also a member of it. The membership has
    // to go and the team has to stay, without a leader.
    const qint64 equipe = db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                 {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Time")}, {"ColaboradorID", pessoas.eva}});
    db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :p)"), {{"e", equipe}, {"p", pessoas.eva}});
    abre(SituacaoColaborador::ProcessoSelecao);
    mostra(QStringLiteral("Eva Candidata"));
    MensagemScript script;
    // Set before the click, because the answer is needed while the click is still being handled.
    script.responde(true);
    clica(form->SpeedButton22);
    // One message, the question itself: a deletion that works is not announced.
    EXPECT_EQ(script.mostradas().size(), 1);
    for (const char* tabela : {"Colaborador", "ColaboradorDocumento", "ColaboradorDependente", "ColaboradorEmprego", "EquipeMembro"})
        EXPECT_EQ(conta(tabela, pessoas.eva), 0) << tabela;
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Equipe where EquipeID = :e and ColaboradorID is null"), {{"e", equipe}}).toInt(), 1);
    // Back on the hired people, nothing left to send.
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    EXPECT_TRUE(form->rdg_Selecionado->button(int(SituacaoColaborador::Contratados))->isChecked());
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    // The twin company's Eva, who has the same name, is untouched.
    EXPECT_EQ(conta("Colaborador", pessoasGemea.eva), 1);
}

TEST_F(RegistroColaboradorTest, ExclusaoQueFalhaDeixaAPessoaComoEstava)
{
    // Gives the deletion something to remove before it fails, so that finding this row afterwards
    // shows the earlier steps were undone.
    db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"), {{"ColaboradorID", pessoas.eva}});
    db().execute(QStringLiteral("create table TesteVinculo (ColaboradorID integer references Colaborador (ColaboradorID))"));
    // This reference is what makes the database refuse to delete the person, after the form has
    // already asked and been told Yes.
    db().execute(QStringLiteral("insert into TesteVinculo (ColaboradorID) values (:p)"), {{"p", pessoas.eva}});
    abre(SituacaoColaborador::ProcessoSelecao);
    mostra(QStringLiteral("Eva Candidata"));
    MensagemScript script;
    script.responde(true);
    clica(form->SpeedButton22);
    // First the question, then the notice of the failure.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(conta("Colaborador", pessoas.eva), 1);
    EXPECT_EQ(conta("ColaboradorDocumento", pessoas.eva), 1);
    EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("Nome")).toString(), QStringLiteral("Eva Candidata"));
    // The form goes back to the list only after a deletion that worked; here the user stays on the
    // person, with no change left pending.
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
}

TEST_F(RegistroColaboradorTest, RejeitarCandidato)
{
    // A number of its own for the session's user, so it can be recognised in the rejected row
    // further down.
    dm->UsuarioID = 42;
    abre();
    QAction* rejeitar = form->actRejeitarColaborador;
    EXPECT_EQ(rejeitar->text(), QStringLiteral("&Rejeitar Candidato"));
    EXPECT_FALSE(rejeitar->isEnabled());   // only on the candidates' list
    clica(form->rdg_Selecionado->button(int(SituacaoColaborador::ProcessoSelecao)));
    mostra(QStringLiteral("Iara Outra Empresa"));
    EXPECT_FALSE(rejeitar->isEnabled());   // she has a period, if of another company
    mostra(QStringLiteral("Eva Candidata"));
    // Fatal because trigger() on a disabled action does nothing, and the checks that follow would
    // then fail for the wrong reason.
    ASSERT_TRUE(rejeitar->isEnabled());

    MensagemScript script;
    rejeitar->trigger();   // answered No
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Tem certeza que deseja Recusar esse Colaborador Eva Candidata ?\rAo Recusar esse colaborador não "
                             "será possível mais vizualizá-lo em seu quadro de colaboradores."));
    // A column that is still null reads as 0 too, so both forms of "not rejected" pass.
    EXPECT_EQ(noBanco("Rejeitado", pessoas.eva).toInt(), 0);

    script.responde(true);
    rejeitar->trigger();
    EXPECT_EQ(noBanco("Rejeitado", pessoas.eva).toInt(), 1);
    EXPECT_EQ(noBanco("UsuarioID", pessoas.eva).toInt(), 42);
    // Compared with the fixture's fixed clock, so the exact moment can be expected.
    EXPECT_EQ(platform::db::Database::toDateTime(noBanco("DataRejeitado", pessoas.eva)), kvtest::DatabaseTest::pinnedNow());
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    // The rejected candidate has left the list, which was read again without her; the one who
    // could not be rejected is all that remains.
    EXPECT_EQ(nomes(), QStringList{"Iara Outra Empresa"});
    EXPECT_EQ(noBanco("Rejeitado", pessoasGemea.eva).toInt(), 0);

    // While a new person is inserted nobody is rejected.
    clica(form->spdNovo);
    EXPECT_FALSE(rejeitar->isEnabled());
}

TEST_F(RegistroColaboradorTest, FotoAteOLimiteEntraAcimaERecusada)
{
    // The telephone in the refusal text comes from this environment variable, so the test sets it
    // before any message is built.
    kvtest::Ambiente ambiente;
    ambiente.define("KV_SUPPORT_TELEPHONE", "(31) 3333-4444");
    // A real picture and not just bytes, since the accepted file has to be decoded and shown.
    QImage imagem(40, 50, QImage::Format_RGB32);
    imagem.fill(QColor(0x33, 0x66, 0x99));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&buffer, "JPG"));
    QTemporaryDir pasta;
    // Fills the picture up with zeros to an exact length, so the size of the file can be set to
    // the byte. The length asked for must be above that of the picture itself. The file is closed
    // when f goes out of scope, before anybody reads it.
    const auto arquivo = [&](const char* nome, qint64 tamanho) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg + QByteArray(int(tamanho - jpeg.size()), '\0'));   // bytes after the picture's end are ignored
        return f.fileName();
    };
    // 50 KB counted as 50 × 1024 = 51200 bytes. The limit itself is still accepted and one byte
    // more is refused, so these two files stand on either side of it.
    const QString noLimite = arquivo("limite.jpg", 51200);
    const QString acima = arquivo("acima.jpg", 51201);

    abre();
    mostra(QStringLiteral("Ana Contratada"));
    MensagemScript script;
    QString escolhido;
    // Replaces the file dialog. The variable is captured by reference, so each double click gets
    // the path assigned just before it.
    form->EscolheArquivoFoto = [&] { return escolhido; };
    QLabel* foto = form->imgFoto;

    escolhido = acima;
    QTest::mouseDClick(foto, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de 50KB por foto.\r\rCaso tenha "
                             "dúvidas de como redimencionar ou converter sua foto entre em contato:\r\r-Telefone (31) 3333-4444"));
    EXPECT_TRUE(noBanco("Foto", pessoas.ana).isNull());
    // The refusal comes before the record is put into edit, so the user has nothing to cancel.
    EXPECT_FALSE(form->cdsPadrao.isEditing());

    // A few hundred bytes that declare 8000 × 4000 pixels: refused from the header.
    QFile enorme(pasta.filePath(QStringLiteral("enorme.jpg")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    enorme.write(kvtest::JpegDeclarando(QSize(8000, 4000)));
    // Closed here so that the bytes are on disk before the form opens the file.
    enorme.close();
    escolhido = enorme.fileName();
    QTest::mouseDClick(foto, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 2);
    // The width alone is enough: 8000 is above 4096, while the height of 4000 would pass.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Foto selecionada ultrapassou o limite do sistema.\rA imagem tem 8000 × 4000 pixels; "
                                                    "o tamanho máximo é 4096 × 4096 pixels."));
    EXPECT_TRUE(noBanco("Foto", pessoas.ana).isNull());
    EXPECT_FALSE(form->cdsPadrao.isEditing());

    escolhido = noLimite;
    QTest::mouseDClick(foto, Qt::LeftButton);
    // Still the two messages from before, and the photo is stored without a click on save.
    EXPECT_EQ(script.mostradas().size(), 2);
    // The file is stored byte for byte, padding included; a picture encoded again would be only as
    // long as the small original.
    EXPECT_EQ(noBanco("Foto", pessoas.ana).toByteArray().size(), 51200);
    EXPECT_FALSE(foto->pixmap().isNull());
    // Another person has no photo to show.
    form->actProximo->trigger();
    // The label has to be emptied when the person changes, or the next one would appear with this
    // photo.
    EXPECT_TRUE(foto->pixmap().isNull());
}

TEST_F(RegistroColaboradorTest, RotuloDeEquipesLiderPrimeiro)
{
    // Returns the new key, which the membership rows below need. Without a leader the column stays
    // empty.
    const auto equipe = [&](int e, const char* nome, QVariant lider = {}) {
        return db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                      {{"EmpresaID", e}, {"Nome", QString::fromUtf8(nome)}, {"ColaboradorID", lider}});
    };
    equipe(empresa, "A", pessoas.bruno);
    // C goes in before B, so the label can read "B" and then "C" only if the teams are sorted.
    for (const char* nome : {"C", "B"})
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :p)"),
                     {{"e", equipe(empresa, nome)}, {"p", pessoas.bruno}});
    abre();
    mostra(QStringLiteral("Bruno Recontratado"));
    EXPECT_EQ(form->lblEquipe->text(), QStringLiteral("Líder da \"A\", \"B\" e \"C\""));
    MensagemScript script;
    // A click on the label opens the longer summary, built from the same teams in the same order.
    QTest::mouseClick(form->lblEquipe, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Líder da(s) Equipe(s):\r- A\rIntegrante da(s) Equipe(s):\r- B\r- C"));

    mostra(QStringLiteral("Ana Contratada"));
    EXPECT_EQ(form->lblEquipe->text(), QStringLiteral("Sem Equipe"));
    // A person being inserted has no teams to look up, and the label must still show the text for
    // none.
    clica(form->spdNovo);
    EXPECT_EQ(form->lblEquipe->text(), QStringLiteral("Sem Equipe"));
    // The job title can change: no salary adjustment changed anybody's.
    EXPECT_TRUE(form->dblkTitulo->isEnabled());
    // isHidden() looks at the label's own state; isVisible() would also be false just because a
    // page around it is not shown.
    EXPECT_TRUE(form->lblInfoCargo->isHidden());
}

TEST_F(RegistroColaboradorTest, CargoTravadoPorReajusteQueRegistraTrocaDeCargo)
{
    // The highest id is the latest period, which matters for someone hired more than once.
    const auto periodo = [&](int pessoa) {
        return db().scalar(QStringLiteral("select max(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao "
                                          "where ColaboradorID = :p"),
                           {{"p", pessoa}});
    };
    const QVariant titulo = db().scalar(QStringLiteral("select TituloID from Colaborador where ColaboradorID = :p"),
                                        {{"p", pessoas.ana}});
    // The period is looked up for the person given, so the adjustment is tied to a period of his
    // own.
    const auto reajuste = [&](int pessoa, QVariant de, QVariant para) {
        db().execute(QStringLiteral("insert into ColaboradorReajuste (EmpresaID, ColaboradorID, ColaboradorAdmissaoRescisaoID, "
                                    "Motivo, DataReajuste, TituloIDDe, TituloIDPara) values (:e, :p, :r, 'M', :d, :de, :para)"),
                     {{"e", empresa}, {"p", pessoa}, {"r", periodo(pessoa)}, {"d", QDate(2024, 5, 2)}, {"de", de}, {"para", para}});
    };
    // Ana's adjustment records a job change; Bruno's names only the title it came from.
    reajuste(pessoas.ana, titulo, titulo);
    // With TituloIDPara empty the adjustment must not lock the title. Ana's names the same title
    // on both sides and does lock it, so what counts is that the new title is recorded, not that
    // it differs.
    reajuste(pessoas.bruno, titulo, {});
    abre();
    mostra(QStringLiteral("Ana Contratada"));
    EXPECT_FALSE(form->dblkTitulo->isEnabled());
    EXPECT_FALSE(form->lblInfoCargo->isHidden());
    EXPECT_EQ(form->lblInfoCargo->text(), QStringLiteral("(Atenção: Cargo só poderá ser alterado com Reajuste Salárial)"));
    // The lock is decided again for each person shown: the same form that was locked for Ana opens
    // up for Bruno.
    mostra(QStringLiteral("Bruno Recontratado"));
    EXPECT_TRUE(form->dblkTitulo->isEnabled());
    EXPECT_TRUE(form->lblInfoCargo->isHidden());
}

TEST_F(RegistroColaboradorTest, DocumentosContatoEMedidas)
{
    // Written by SQL before the form opens, so the buttons that clear these two fields have a
    // stored value to remove.
    db().execute(QStringLiteral("update Colaborador set Telefone = '(31) 3456-7890', CargaHorariaInicio = '08:00:00' "
                                "where ColaboradorID = :p"), {{"p", pessoas.bruno}});
    abre();
    mostra(QStringLiteral("Bruno Recontratado"));
    clicaAba(form->pgcDetalhe, form->tabDados);
    // Typing into an empty documents row creates it for the person.
    kvtest::digita(filho<QLineEdit>("dbedtCPF"), QStringLiteral("12345678909"));
    kvtest::digita(filho<QLineEdit>("dbedtRGNumero"), QStringLiteral("MG-12.345.678"));
    // F2 saves what the focused control edits: here the documents row, not the person.
    kvtest::digita(form->dbedtApelido, QStringLiteral("Bru"));
    // Two datasets are in edit at this point, and the focus decides which of them the key saves.
    filho<QLineEdit>("dbedtRGNumero")->setFocus();
    QTest::keyClick(filho<QLineEdit>("dbedtRGNumero"), Qt::Key_F2);
    EXPECT_FALSE(form->cdsDocumento.isEditing());
    // The nickname is still unsaved, so the first F2 did not save everything at once. The second,
    // pressed in the person's own field, does.
    EXPECT_TRUE(form->cdsPadrao.isEditing());
    form->dbedtApelido->setFocus();
    QTest::keyClick(form->dbedtApelido, Qt::Key_F2);
    EXPECT_FALSE(form->cdsPadrao.isEditing());
    EXPECT_EQ(noBanco("Apelido", pessoas.bruno).toString(), QStringLiteral("Bru"));
    const QList<QSqlRecord> docs = db().records(QStringLiteral("select CPF, RGNumero from ColaboradorDocumento where ColaboradorID = :p"),
                                                {{"p", pessoas.bruno}});
    ASSERT_EQ(docs.size(), 1);
    // Typed as bare digits and stored with the punctuation, while the identity number below is
    // stored just as it was typed.
    EXPECT_EQ(docs[0].value(0).toString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(docs[0].value(1).toString(), QStringLiteral("MG-12.345.678"));

    // A 9-digit mobile, cleared again by its button without a question.
    MensagemScript script;
    // Eleven digits: two for the area and nine for the number, split as 98765-4321.
    kvtest::digita(filho<QLineEdit>("dbedtCelular"), QStringLiteral("31987654321"));
    clica(form->spdSalvar);
    EXPECT_EQ(noBanco("Celular", pessoas.bruno).toString(), QStringLiteral("(31) 98765-4321"));
    // Empties the Telefone set by SQL at the top, and the column is already null without a click
    // on save.
    clica(filho<QToolButton>("btnLimpaTelefone"));
    EXPECT_TRUE(noBanco("Telefone", pessoas.bruno).isNull());
    EXPECT_TRUE(script.vazio());

    // The working hours ask first.
    clicaAba(form->pgcDetalhe, form->tabDadosSec);
    EXPECT_EQ(form->pgcDadosSec->currentWidget(), form->tabOutros);
    // The seconds of the stored 08:00:00 are not shown.
    EXPECT_EQ(filho<QLineEdit>("dbedtCargaHorariaInicio")->text(), QStringLiteral("08:00"));
    clica(filho<QToolButton>("btnLimpaCargaHorariaInicio"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Confirma limpar o campo Hora Início?"));
    // After a No the stored hour is still there; only the Yes below clears it, again straight in
    // the database.
    EXPECT_FALSE(noBanco("CargaHorariaInicio", pessoas.bruno).isNull());
    script.responde(true);
    clica(filho<QToolButton>("btnLimpaCargaHorariaInicio"));
    EXPECT_TRUE(noBanco("CargaHorariaInicio", pessoas.bruno).isNull());

    // Height and weight steps from empty values.
    const struct {
        const char* botao;
        const char* campo;
        double esperado;
    } passos[] = {{"udPesoMais", "Peso", 51}, {"udPesoMenos", "Peso", 50}, {"udAlturaMais", "Altura", 1.6},
                  {"udAlturaMais", "Altura", 1.7}, {"udAlturaMenos", "Altura", 1.6}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.botao);
        clica(filho<QToolButton>(p.botao));
        // Compared with a tolerance of a few units in the last place, since adding and subtracting
        // 0.1 in binary is not exact.
        EXPECT_DOUBLE_EQ(form->cdsPadrao.value(QString::fromLatin1(p.campo)).toDouble(), p.esperado);
    }
    // The steps changed only the record in edit; this click stores the last value of each field.
    clica(form->spdSalvar);
    EXPECT_DOUBLE_EQ(noBanco("Peso", pessoas.bruno).toDouble(), 50);
    EXPECT_DOUBLE_EQ(noBanco("Altura", pessoas.bruno).toDouble(), 1.6);
}

TEST_F(RegistroColaboradorTest, DependentesEEmpregosAnteriores)
{
    const qint64 dep = db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                                              {{"ColaboradorID", pessoas.ana}, {"Nome", QStringLiteral("Lia")}, {"Parentesco", QStringLiteral("Filho(a)")}});
    // Dependants of a colleague and of the twin company's Ana. They are what the grid would show
    // if it did not filter by person.
    db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                           {{"ColaboradorID", pessoas.bruno}, {"Nome", QStringLiteral("Téo")}});
    db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                           {{"ColaboradorID", pessoasGemea.ana}, {"Nome", QStringLiteral("Gêmeo")}});
    const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                               {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Saúde")}});
    const qint64 beneficio = db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                                    {{"BeneficioTipoID", tipo}, {"Nome", QStringLiteral("Plano")}});
    // A benefit that hangs from the dependant, so deleting him involves more than his own row.
    db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                           {{"ColaboradorID", pessoas.ana}, {"BeneficioID", beneficio}, {"ColaboradorDependenteID", dep}});
    abre();
    mostra(QStringLiteral("Ana Contratada"));
    clicaAba(form->pgcDetalhe, form->tabDadosSec);
    clicaAba(form->pgcDadosSec, form->tabDependentes);
    EXPECT_EQ(form->grdDependentes->model()->rowCount(), 1);
    EXPECT_EQ(form->grdDependentes->model()->index(0, 0).data().toString(), QStringLiteral("Lia"));
    EXPECT_TRUE(form->actExcluirDetalhe->isEnabled());
    MensagemScript script;
    // The dependant is deleted from the database as soon as the question is answered Yes, without
    // a click on save.
    script.responde(true);
    form->actExcluirDetalhe->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(conta("ColaboradorDependente", pessoas.ana), 0);
    EXPECT_EQ(conta("ColaboradorBeneficio", pessoas.ana), 0);   // the dependant's benefit went with him
    EXPECT_EQ(conta("ColaboradorDependente", pessoas.bruno), 1);
    EXPECT_EQ(form->grdDependentes->model()->rowCount(), 0);
    // With the grid empty there is no row to delete, and the action follows that.
    EXPECT_FALSE(form->actExcluirDetalhe->isEnabled());

    // Previous jobs: typed in the grid, saved with the person's key.
    clicaAba(form->pgcDadosSec, form->tabEmpregos);
    form->actNovoEmprego->trigger();
    QAbstractItemModel* modelo = form->grdEmpregos->model();
    // Fixes the order of the columns, which the two edits below rely on: 0 is the company and 4 is
    // the admission date.
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Empresa", "CNPJ", "Matrícula no Cadastro", "Cargo", "Admissão", "Demissão", "Experiência",
                                    "Carga Horária", "Intervalo"}));
    modelo->setData(modelo->index(0, 0), QStringLiteral("Antiga Ltda"));
    // Read as day/month/year, so this is 1 February and not 2 January.
    modelo->setData(modelo->index(0, 4), QStringLiteral("01/02/2010"));
    form->actSalvarEmprego->trigger();
    const QList<QSqlRecord> empregos = db().records(
        QStringLiteral("select RazaoSocial, Admissao from ColaboradorEmprego where ColaboradorID = :p"), {{"p", pessoas.ana}});
    // The key of the person was never typed; the row is found by it because the form filled it in.
    ASSERT_EQ(empregos.size(), 1);
    EXPECT_EQ(empregos[0].value(0).toString(), QStringLiteral("Antiga Ltda"));
    EXPECT_EQ(platform::db::Database::toDate(empregos[0].value(1)), QDate(2010, 2, 1));

    // The Yes given for the dependant does not carry over to the next question.
    script.limpa();
    form->actExcluirEmprego->trigger();   // answered No
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o emprego selecionado?"));
    EXPECT_EQ(conta("ColaboradorEmprego", pessoas.ana), 1);
    script.responde(true);
    form->actExcluirEmprego->trigger();
    EXPECT_EQ(conta("ColaboradorEmprego", pessoas.ana), 0);

    // Another person's page shows his own.
    form->actProximo->trigger();
    EXPECT_EQ(form->cdsEmprego.recordCount(), 0);
    // Ana's job has just been deleted, so an empty list alone would not tell her page from his.
    // The parameter shows that the dataset now asks for Bruno.
    EXPECT_EQ(form->cdsEmprego.param(QStringLiteral("ColaboradorID")).toInt(), pessoas.bruno);
}

} // namespace
