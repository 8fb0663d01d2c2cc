// The employee record as a user meets it: the three lists, filtering and locating by name
// and by branch, pages and navigation, a new person, the occurrence mode, the access items
// the form reads, closing, and what dialogs reach through frmColaboradores.
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"
#include "support/Interacao.h"

#include "core/uPrincipal.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// The main window as the form sees it: only the dashboard's employee counters matter here.
class PrincipalFalso : public IPrincipal {
public:
    // The object publishes itself in the global janelaPrincipal for as long as it lives. The
    // destructor clears the pointer again, so no later test reaches a dead object.
    PrincipalFalso() { janelaPrincipal = this; }
    ~PrincipalFalso() { janelaPrincipal = nullptr; }
    QWidget* Janela() override { return nullptr; }
    void AtualizarInformacoesColaboradores() override { ++contadoresColaboradores; }
    void AtualizarContadoresEstoque() override {}
    void AtualizarContadoresFerias() override {}
    void ComputaAcessoUsuario() override {}
    void CriaRegistrosPadraoOcorrenciasExames() override {}
    // Counts the refresh calls. The closing test expects 0 while the form is open and being
    // edited, and 1 after it has closed.
    int contadoresColaboradores = 0;
};

// Tests open the form with abre(), act on it through mouse and keyboard events, and read the
// result from the form's data set, its panels or the table itself. Only one form is tracked at a
// time, so a test that opens a second one deletes the first.
class ColaboradoresFormTest : public kvtest::ColaboradoresTest {
protected:
    void TearDown() override
    {
        // The pointer is null when the test closed or deleted the form itself. Otherwise the
        // unsaved edit is cancelled first and the form is destroyed before the base fixture's own
        // teardown.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

    // With 0 the form opens in its usual mode. Any other value is the key of a person and switches
    // the form to occurrence mode before it is shown. A failed ASSERT in here returns from this
    // helper, not from the calling test.
    void abre(int modoOcorrencia = 0)
    {
        form = new TfrmColaboradores();
        if (modoOcorrencia)
            form->AbreModoOcorrencia(modoOcorrencia);
        // The tests click at computed positions, so the window gets a definite size before it is
        // shown.
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Returns the names in the order of the data set. Rows are read by index instead of stepping
    // the cursor, so a test can compare the list and then still ask atual() for the current
    // person.
    QStringList nomes() const
    {
        QStringList out;
        const int f = form->cdsPadrao.fieldIndex(QStringLiteral("Nome"));
        for (int r = 0; r < form->cdsPadrao.recordCount(); ++r)
            out << form->cdsPadrao.value(r, f).toString();
        return out;
    }
    // Reads the row under the cursor, including values edited but not yet posted; noBanco() gives
    // the stored side of the same field.
    QString atual(const char* campo) const { return form->cdsPadrao.value(QString::fromLatin1(campo)).toString(); }
    QString painel(int i) const { return form->textoPainel(i); }

    void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The button group uses the integer values of SituacaoColaborador as its button ids, so the
    // enum and the ids must stay in step.
    QAbstractButton* botaoSituacao(SituacaoColaborador s) const { return form->rdg_Selecionado->button(int(s)); }
    // Clicks the middle of the tab itself instead of calling setCurrentWidget, so the form gets
    // its chance to refuse the change, as it does for an empty list or an empty name.
    void clicaAba(QTabWidget* abas, QWidget* pagina)
    {
        QTabBar* barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    }
    // The row is zero-based and the point lies in column 1, the name. A plain click comes before
    // the double click, as with a real mouse, and both go to the viewport because that is where an
    // item view receives its mouse events.
    void duploCliqueNaLinha(int linha)
    {
        QAbstractItemView* grade = form->DBGrid1;
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    // The column name is put into the SQL text because a column cannot be a bound parameter, so
    // pass only literals from the tests. The person's key is bound. Reading the table directly is
    // what tells a posted change from a pending one.
    QString noBanco(const char* coluna, int pessoa)
    {
        return db().scalar(QStringLiteral("select %1 from Colaborador where ColaboradorID = :p").arg(QString::fromLatin1(coluna)),
                           {{"p", pessoa}}).toString();
    }

    // Becomes null by itself when the form is destroyed, which both teardown and the closing test
    // rely on.
    QPointer<TfrmColaboradores> form;
};

TEST_F(ColaboradoresFormTest, AsTresListasMostramSoAsPessoasDaEmpresaPelosPeriodos)
{
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Gestão de Colaboradores"));
    EXPECT_EQ(form->objectName(), QStringLiteral("frmColaboradores"));
    EXPECT_TRUE(botaoSituacao(SituacaoColaborador::Contratados)->isChecked());

    // The hired list comes last because the form starts on it. In this order every click really
    // changes the status: hired to dismissed, to candidates, and back to hired.
    const struct {
        SituacaoColaborador situacao;
        QString rotulo;
        QStringList esperados;
    } casos[] = {
        {SituacaoColaborador::Demitidos, QStringLiteral("Demitidos"), {"Carla Demitida"}},
        {SituacaoColaborador::ProcessoSelecao, QStringLiteral("Processo de Seleção"), {"Eva Candidata", "Iara Outra Empresa"}},
        {SituacaoColaborador::Contratados, QStringLiteral("Contratados"), {"Ana Contratada", "Bruno Recontratado"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        clica(botaoSituacao(c.situacao));
        EXPECT_EQ(botaoSituacao(c.situacao)->text(), c.rotulo);
        EXPECT_EQ(nomes(), c.esperados);
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), c.esperados.size());
        // The names alone would not prove whose people are listed, so the company of every row is
        // checked as well.
        for (int r = 0; r < form->cdsPadrao.recordCount(); ++r)
            EXPECT_EQ(form->cdsPadrao.value(r, form->cdsPadrao.fieldIndex(QStringLiteral("EmpresaID"))).toInt(), empresa);
        // The counters count what the list shows.
        EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): %1").arg(c.esperados.size()));
        // A change of status puts the cursor on the first row, so two people give "Registro: 1/2".
        EXPECT_EQ(painel(1), QStringLiteral("Registro: 1/%1").arg(c.esperados.size()));
    }
}

TEST_F(ColaboradoresFormTest, ColunasDaListaComCarteiraEDiretoresSoDaEmpresa)
{
    // The newest date, 3 November 2025, is inserted in the middle. A list that took the first or
    // the last row inserted would therefore show another date than the one expected below.
    for (const QDateTime& quando : {QDateTime(QDate(2025, 1, 10), QTime(9, 0)), QDateTime(QDate(2025, 11, 3), QTime(8, 0)),
                                    QDateTime(QDate(2024, 6, 1), QTime(8, 0))})
        db().insertReturningId(QStringLiteral("ColaboradorCarteiraAtualizacao"), QStringLiteral("ColaboradorCarteiraAtualizacaoID"),
                               {{"ColaboradorID", pessoas.ana}, {"EmpresaID", empresa}, {"DataAtualizacao", quando}});
    // Rows of the twin company never count, even when they name a person of this one.
    db().insertReturningId(QStringLiteral("ColaboradorCarteiraAtualizacao"), QStringLiteral("ColaboradorCarteiraAtualizacaoID"),
                           {{"ColaboradorID", pessoas.bruno}, {"EmpresaID", gemea}, {"DataAtualizacao", QDateTime(QDate(2025, 5, 5), QTime(8, 0))}});
    // Creates a user linked to a person and returns the new key. The e-mail is built from the
    // person's key, so the two users made here get different ones.
    const auto usuario = [&](int e, int pessoa, bool diretor) {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"Diretor", diretor ? 1 : 0},
                                           {"Email", QStringLiteral("u%1@kavelta.com.br").arg(pessoa)}, {"Nome", QStringLiteral("U")}}));
    };
    // The signed-in user is set before the form opens, because SouDiretor is checked right after
    // that. The second user makes Bruno a director in the twin company only, which must not mark
    // him as one here.
    dm->UsuarioID = usuario(empresa, pessoas.ana, true);
    usuario(gemea, pessoas.bruno, true);
    abre();

    EXPECT_TRUE(form->SouDiretor);
    platform::ui::DataSetModel* modelo = form->DBGrid1->dataSetModel();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Carteira Atualizada", "Nome", "Apelido", "Email", "Telefone Residencial", "Celular",
                                    "Celular Alternativo", "Tipo", "Filial", "Data de Atualização da Carteira"}));
    // Bruno's only card update and his only director user belong to the twin company, so he shows
    // " - " and no director mark. Ana shows the latest of her three dates.
    const struct {
        int linha;
        const char* nome;
        const char* filial;
        const char* carteira;
        bool diretor;
    } linhas[] = {
        {0, "Ana Contratada", "Kavelta Matriz", "03/11/2025", true},
        {1, "Bruno Recontratado", "Kavelta Sul", " - ", false},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.nome);
        // Columns 1, 8 and 9 are the name, the branch and the card date in the title list above. A
        // column added or moved there shifts these numbers too.
        EXPECT_EQ(modelo->index(l.linha, 1).data().toString(), QString::fromUtf8(l.nome));
        EXPECT_EQ(modelo->index(l.linha, 8).data().toString(), QString::fromUtf8(l.filial));
        EXPECT_EQ(modelo->index(l.linha, 9).data().toString(), QString::fromUtf8(l.carteira));
        EXPECT_EQ(form->cdsPadrao.value(l.linha, form->cdsPadrao.fieldIndex(QStringLiteral("calcDiretor"))).toBool(), l.diretor);
    }
}

TEST_F(ColaboradoresFormTest, FiltrarEstreitaPeloNomeELocalizarSoMoveOCursor)
{
    abre();
    clica(form->rdnFiltrar);
    // The filter ignores case and matches anywhere in the name: "contrat", typed next, is found
    // inside both "Contratada" and "Recontratado".
    kvtest::digita(form->edtFiltro, QStringLiteral("RECONTRATADO"));
    EXPECT_EQ(nomes(), QStringList{"Bruno Recontratado"});
    // The total still says 2 while one name is listed, so this panel counts the people of the
    // status and does not follow the name filter.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
    kvtest::digita(form->edtFiltro, QStringLiteral("contrat"));
    EXPECT_EQ(nomes(), (QStringList{"Ana Contratada", "Bruno Recontratado"}));
    kvtest::digita(form->edtFiltro, QStringLiteral("xyz"));
    EXPECT_TRUE(nomes().isEmpty());

    // The filter stays on across a change of status.
    kvtest::digita(form->edtFiltro, QStringLiteral("iara"));
    clica(botaoSituacao(SituacaoColaborador::ProcessoSelecao));
    EXPECT_EQ(nomes(), QStringList{"Iara Outra Empresa"});

    // Changing to locate empties the text box and with it the filter, so both candidates are back
    // before anything new is typed.
    clica(form->rdnLocalizar);
    EXPECT_TRUE(form->edtFiltro->text().isEmpty());
    EXPECT_EQ(nomes(), (QStringList{"Eva Candidata", "Iara Outra Empresa"}));
    kvtest::digita(form->edtFiltro, QStringLiteral("IA"));
    EXPECT_EQ(nomes(), (QStringList{"Eva Candidata", "Iara Outra Empresa"}));
    EXPECT_EQ(atual("Nome"), QStringLiteral("Iara Outra Empresa"));
    kvtest::digita(form->edtFiltro, QStringLiteral("Outra"));   // only names that begin with the text
    EXPECT_EQ(atual("Nome"), QStringLiteral("Iara Outra Empresa"));
    // The cursor stands on Iara in the second row and has to go back to Eva in the first, so the
    // search is not limited to the rows after the current one.
    kvtest::digita(form->edtFiltro, QStringLiteral("ev"));
    EXPECT_EQ(atual("Nome"), QStringLiteral("Eva Candidata"));
}

TEST_F(ColaboradoresFormTest, FiltroPorFilialComOuSemNome)
{
    abre();
    // The branch list is filled when the form opens but stays disabled until cbFilial is ticked.
    QComboBox* filiais = form->dblkSelecionaFilial;
    EXPECT_FALSE(filiais->isEnabled());
    QStringList itens;
    for (int i = 0; i < filiais->count(); ++i)
        itens << filiais->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Kavelta Matriz (Matriz)", "Kavelta Sul (Filial)"}));

    // Ticking the box applies the first branch at once, without a choice in the list: only Ana,
    // who works at the head office, remains.
    clica(form->cbFilial);
    EXPECT_TRUE(filiais->isEnabled());
    EXPECT_EQ(filiais->currentText(), QStringLiteral("Kavelta Matriz (Matriz)"));
    EXPECT_EQ(nomes(), QStringList{"Ana Contratada"});

    // The Down key on the focused list picks the next branch as a user would, and the people are
    // filtered again straight away.
    filiais->setFocus();
    QTest::keyClick(filiais, Qt::Key_Down);
    EXPECT_EQ(nomes(), QStringList{"Bruno Recontratado"});
    clica(botaoSituacao(SituacaoColaborador::Demitidos));
    EXPECT_EQ(nomes(), QStringList{"Carla Demitida"});

    clica(form->rdnFiltrar);
    // Status, branch and name apply together. Carla is the only dismissed person of this branch
    // and "ana" is not part of her name, so nothing is left.
    kvtest::digita(form->edtFiltro, QStringLiteral("ana"));
    EXPECT_TRUE(nomes().isEmpty());
    clica(form->rdnLocalizar);   // clears the name, keeps the branch
    EXPECT_EQ(nomes(), QStringList{"Carla Demitida"});

    // Unticking disables the list and lifts the branch condition, so the next status shows both of
    // its people again.
    clica(form->cbFilial);
    EXPECT_FALSE(filiais->isEnabled());
    clica(botaoSituacao(SituacaoColaborador::ProcessoSelecao));
    EXPECT_EQ(nomes(), (QStringList{"Eva Candidata", "Iara Outra Empresa"}));
}

TEST_F(ColaboradoresFormTest, PaginasENavegacao)
{
    abre();
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    // Row 1 is Bruno, the second of the two hired people, which leaves room to step back to Ana
    // and forward again.
    duploCliqueNaLinha(1);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_EQ(form->edtNome->text(), QStringLiteral("Bruno Recontratado"));

    clica(form->findChild<QToolButton*>(QStringLiteral("spdAnterior")));
    EXPECT_EQ(form->edtNome->text(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 1/2"));
    clica(form->findChild<QToolButton*>(QStringLiteral("spdProximo")));
    EXPECT_EQ(form->edtNome->text(), QStringLiteral("Bruno Recontratado"));
    // Moving through the people also moves the detail data: after the step forward the analyses
    // are keyed on Bruno.
    EXPECT_EQ(form->cdsHistoricoAPR.param(QStringLiteral("ColaboradorID")).toInt(), pessoas.bruno);

    clicaAba(form->pgcDetalhe, form->tabOcorrencia);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabOcorrencia);
    clicaAba(form->pgcPadrao, form->tabLista);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);

    // An empty list has no person to show.
    clica(form->rdnFiltrar);
    kvtest::digita(form->edtFiltro, QStringLiteral("ninguém"));
    clicaAba(form->pgcPadrao, form->tabDetalhe);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    // Emptying the text brings the people back, so the same click on the detail tab that was
    // refused a moment ago now goes through.
    kvtest::digita(form->edtFiltro, QString());
    clicaAba(form->pgcPadrao, form->tabDetalhe);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);

    // Without a name the detail pages do not change.
    form->pgcDetalhe->setCurrentWidget(form->tabDados);
    kvtest::digita(form->edtNome, QString());
    clicaAba(form->pgcDetalhe, form->tabOcorrencia);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabDados);
}

TEST_F(ColaboradoresFormTest, NovaPessoaEntraComoCandidataECancelarVoltaAosContratados)
{
    abre();
    // Records the messages the form shows. Their count tells a refused save from an accepted one:
    // it grows to 1 and 2 with the refusals and stays at 2 when the third save succeeds.
    MensagemScript script;
    clica(form->spdNovo);
    EXPECT_TRUE(form->bEstaInserindoPAI);
    EXPECT_TRUE(botaoSituacao(SituacaoColaborador::ProcessoSelecao)->isChecked());
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabDados);
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo cadastrado"));

    // The save asks for a name and a job title first.
    clica(form->spdSalvar);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Nome deve ser informado."));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    kvtest::digita(form->edtNome, QStringLiteral("Joana Nova"));
    clica(form->spdSalvar);
    ASSERT_EQ(script.mostradas().size(), 2);
    // The checks run one at a time and stop at the first missing value, so the job title is asked
    // for only once the name is there.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um Cargo."));
    // A refused save keeps the record in edit, so the name already typed is not lost.
    EXPECT_TRUE(form->cdsPadrao.isEditing());

    form->dblkTitulo->setFocus();
    // Nothing is chosen yet, so one Down key lands on the first job title. The saved TituloID is
    // compared with the key of that title further down.
    QTest::keyClick(form->dblkTitulo, Qt::Key_Down);
    EXPECT_EQ(form->dblkTitulo->currentText(), QStringLiteral("Analista"));
    clica(form->spdSalvar);
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_FALSE(form->bEstaInserindoPAI);
    // After the save the form stays on the candidates, and the new person brings the list and its
    // total from 2 to 3.
    EXPECT_EQ(nomes(), (QStringList{"Eva Candidata", "Iara Outra Empresa", "Joana Nova"}));
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));
    // Read from the table, not from the form, to see the company and the branch that the save
    // stored without the user typing them.
    const QList<QSqlRecord> gravada = db().records(
        QStringLiteral("select EmpresaID, EmpresaIDFilial, TituloID, Rejeitado, Deficiente from Colaborador where Nome = :n"),
        {{"n", QStringLiteral("Joana Nova")}});
    ASSERT_EQ(gravada.size(), 1);
    EXPECT_EQ(gravada[0].value(0).toInt(), empresa);
    EXPECT_EQ(gravada[0].value(1).toInt(), empresa);   // no branch chosen: the company itself
    EXPECT_EQ(gravada[0].value(2).toInt(), titulo);
    EXPECT_EQ(gravada[0].value(3).toInt(), 0);
    EXPECT_EQ(gravada[0].value(4).toInt(), 0);

    clica(form->spdNovo);
    kvtest::digita(form->edtNome, QStringLiteral("Desistente"));
    // Cancelling does more than drop the record: it leaves the detail page and goes back to the
    // hired list, although the candidates were on show before the new record was begun.
    clica(form->spdCancelar);
    EXPECT_FALSE(form->bEstaInserindoPAI);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    EXPECT_TRUE(botaoSituacao(SituacaoColaborador::Contratados)->isChecked());
    EXPECT_EQ(nomes(), (QStringList{"Ana Contratada", "Bruno Recontratado"}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Colaborador where Nome = 'Desistente'")).toInt(), 0);
}

TEST_F(ColaboradoresFormTest, CabecalhoMostraCriacaoEAlteracaoLogoAposSalvar)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The label is looked up at each call, so the lambda can be defined before abre() has created
    // the form and always reads the current text.
    const auto rotulo = [this](const char* nome) { return form->findChild<QLabel*>(QString::fromLatin1(nome))->text(); };
    abre();
    MensagemScript script;
    clica(form->spdNovo);
    // A record not yet saved has no creation date to show.
    EXPECT_EQ(rotulo("lblCriadoEm"), QString());
    kvtest::digita(form->edtNome, QStringLiteral("Joana Nova"));
    form->dblkTitulo->setFocus();
    QTest::keyClick(form->dblkTitulo, Qt::Key_Down);
    clica(form->spdSalvar);
    EXPECT_TRUE(script.mostradas().empty());
    // Only the beginning of the label is compared, since the moment of saving is not known in
    // advance.
    EXPECT_TRUE(rotulo("lblCriadoEm").startsWith(hoje)) << rotulo("lblCriadoEm").toStdString();
    EXPECT_TRUE(rotulo("lblAtualizadoEm").startsWith(hoje)) << rotulo("lblAtualizadoEm").toStdString();
    EXPECT_FALSE(db().scalar(QStringLiteral("select CriadoEm from Colaborador where Nome = 'Joana Nova'")).isNull());

    // A change of someone recorded long ago moves the last change only.
    db().execute(QStringLiteral("update Colaborador set CriadoEm = :d, AtualizadoEm = :d where ColaboradorID = :p"),
                 {{"d", QDateTime(QDate(2020, 3, 4), QTime(8, 30))}, {"p", pessoas.eva}});
    // The update above went straight to the table, past the form's data set, so the rows must be
    // loaded again. Eva can be located because the form is still on the candidates after the save.
    form->cdsPadrao.refresh();
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.eva));
    EXPECT_TRUE(rotulo("lblAtualizadoEm").startsWith(QStringLiteral("04/03/2020"))) << rotulo("lblAtualizadoEm").toStdString();
    kvtest::digita(form->dbedtApelido, QStringLiteral("Evinha"));
    clica(form->spdSalvar);
    EXPECT_TRUE(script.mostradas().empty());
    // After a change of the nickname the creation date stays in 2020 while the last change moves
    // to today. Writing both dates on every save would fail here.
    EXPECT_TRUE(rotulo("lblCriadoEm").startsWith(QStringLiteral("04/03/2020"))) << rotulo("lblCriadoEm").toStdString();
    EXPECT_TRUE(rotulo("lblAtualizadoEm").startsWith(hoje)) << rotulo("lblAtualizadoEm").toStdString();
}

TEST_F(ColaboradoresFormTest, ModoOcorrenciaMostraSoAPessoaSemPoderAlterar)
{
    // Carla is dismissed and would not be in the hired list the form usually starts with, so this
    // also shows that the mode finds the person whatever the status.
    abre(pessoas.carla);
    EXPECT_EQ(form->vColaboradorIDBusca, pessoas.carla);
    EXPECT_FALSE(form->pgcPadrao->isTabVisible(form->pgcPadrao->indexOf(form->tabLista)));
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    QStringList visiveis;
    // Hidden tabs still count in the tab widget, so each one is asked whether it is visible.
    for (int i = 0; i < form->pgcDetalhe->count(); ++i)
        if (form->pgcDetalhe->isTabVisible(i))
            visiveis << form->pgcDetalhe->tabText(i);
    EXPECT_EQ(visiveis, QStringList{"Ocorrências"});
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabOcorrencia);
    EXPECT_EQ(nomes(), QStringList{"Carla Demitida"});
    EXPECT_TRUE(form->cdsPadrao.readOnly());
    // isHidden() is asked because it reports a widget hidden on its own account, whereas
    // isVisible() is also false when only a parent is not showing.
    for (QToolButton* b : {form->spdNovo, form->spdSalvar, form->spdCancelar, form->SpeedButton22})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which the loop could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{form->edtNome, form->cmbTipo, form->dbedtApelido, form->dblkTitulo, form->dblkFilial})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->actCadastraFilial->isVisible());
}

TEST_F(ColaboradoresFormTest, ModoOcorrenciaSoComPessoaDaEmpresa)
{
    // The key exists but belongs to a person of the twin company, so the form opens with an empty
    // list instead of showing that person.
    abre(pessoasGemea.carla);
    EXPECT_TRUE(nomes().isEmpty());
    // abre() overwrites the pointer without deleting anything, and teardown removes only the last
    // form, so the first must go before another is opened.
    delete form.data();

    abre(0);   // no key: the usual form on the hired people
    EXPECT_TRUE(form->pgcPadrao->isTabVisible(0));
    EXPECT_EQ(nomes(), (QStringList{"Ana Contratada", "Bruno Recontratado"}));
    EXPECT_FALSE(form->spdNovo->isHidden());
    EXPECT_TRUE(form->edtNome->isEnabled());
}

TEST_F(ColaboradoresFormTest, ItensDeAcesso165E243)
{
    const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                 {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Teste")}}));
    // Group and user are set before the form opens. No user row is created for 77: the number only
    // has to turn up again in the parameter checked below.
    dm->GrupoAcessoID = grupo;
    dm->UsuarioID = 77;
    // Level 4 on item 165 shows the branch action, while level 3 or no row hides it. On item 243,
    // level 1 lifts the restriction to the user's own occurrences, while level 0 or no row keeps
    // it. The last case mixes the two to show that they act independently.
    const struct {
        int nivel165;   // -1: no row
        int nivel243;
        bool botaoFilial;
        bool soDoUsuario;
    } casos[] = {
        {-1, -1, false, true},
        {4, 1, true, false},
        {3, 0, false, true},
        {4, -1, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "165=" << c.nivel165 << " 243=" << c.nivel243);
        // Clears what the previous case stored for the group, so each form sees only its own
        // levels.
        db().execute(QStringLiteral("delete from GrupoAcessoItem where GrupoAcessoID = :g"), {{"g", grupo}});
        const std::pair<int, int> niveis[] = {{165, c.nivel165}, {243, c.nivel243}};
        // A level of -1 inserts nothing, which keeps "no row" apart from a row with level 0.
        for (const auto& [item, nivel] : niveis)
            if (nivel >= 0)
                db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                             {{"g", grupo}, {"i", item}, {"n", nivel}});
        abre();
        EXPECT_EQ(form->actCadastraFilial->isVisible(), c.botaoFilial);
        // The restriction is looked for in the command text itself. The parameter is expected to
        // hold 77 in all four cases, even in the one whose text lacks the condition.
        EXPECT_EQ(form->cdsOcorrencia.commandText().contains(QStringLiteral("UsuarioID = :UsuarioID")), c.soDoUsuario);
        EXPECT_EQ(form->cdsOcorrencia.param(QStringLiteral("UsuarioID")).toInt(), 77);
        // This data set belongs to the shared data module, so the form must have closed it again
        // once the levels were read.
        EXPECT_FALSE(dm->cdsControleAcesso.isOpen());
        delete form.data();
    }

    // The form's own item: at level 1 the list is read-only and new is hidden.
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 1001, 1)"), {{"g", grupo}});
    // Level 4 on item 165 is still stored from the last case, and it does not lift the limit that
    // level 1 on item 1001 puts on the form.
    abre();
    EXPECT_TRUE(form->cdsPadrao.readOnly());
    EXPECT_TRUE(form->spdNovo->isHidden());
}

TEST_F(ColaboradoresFormTest, FecharGravaAEdicaoPendenteEAtualizaOPainel)
{
    // Has to exist before the form closes, because the refresh of the counters reaches it through
    // janelaPrincipal.
    PrincipalFalso principal;
    abre();
    duploCliqueNaLinha(0);
    kvtest::digita(form->dbedtApelido, QStringLiteral("Aninha"));
    EXPECT_TRUE(form->cdsPadrao.isEditing());
    EXPECT_EQ(principal.contadoresColaboradores, 0);

    // No save button is pressed: closing alone must post the nickname and then have the dashboard
    // counted once.
    clica(form->spdFechar);
    EXPECT_EQ(noBanco("Apelido", pessoas.ana), QStringLiteral("Aninha"));
    EXPECT_EQ(principal.contadoresColaboradores, 1);
    // Closing only schedules the deletion of the form. The test does not return to the main event
    // loop, so it delivers the deferred deletions itself before checking that the pointer went
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ColaboradoresFormTest, DialogosUsamAInterfaceDoFormularioAberto)
{
    // The newest analysis, of 2026, names Bruno but belongs to the twin company. Were it let in,
    // the count below would be 3 and the selected date 1 January 2026 instead of 9 July 2025.
    const std::pair<int, QDateTime> analises[] = {{empresa, QDateTime(QDate(2024, 5, 2), QTime(10, 0))},
                                                  {empresa, QDateTime(QDate(2025, 7, 9), QTime(10, 0))},
                                                  {gemea, QDateTime(QDate(2026, 1, 1), QTime(10, 0))}};
    for (const auto& [e, quando] : analises)
        db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                               {{"EmpresaID", e}, {"ColaboradorID", pessoas.bruno}, {"A", QStringLiteral("10")}, {"RealizadoEm", quando}});
    // The global interface pointer follows the life of the form: null before it opens, set while
    // it is open, and null again after the deletion at the end.
    EXPECT_EQ(frmColaboradores, nullptr);
    abre();
    ASSERT_EQ(frmColaboradores, static_cast<IColaboradores*>(form.data()));

    duploCliqueNaLinha(1);   // Bruno, who works at the branch
    EXPECT_EQ(frmColaboradores->EmpresaIDFilial(), filial);
    // The profile dialog reads the analyses of the person shown, newest selected.
    const platform::db::DataSet& lidas = frmColaboradores->AnalisesPerfil();
    // lidas refers to a data set owned by the form, so it may be used only until the form is
    // deleted.
    EXPECT_EQ(lidas.recordCount(), 2);
    EXPECT_EQ(lidas.value(QStringLiteral("RealizadoEm")).toDateTime(), QDateTime(QDate(2025, 7, 9), QTime(10, 0)));

    // The branch picker writes into the open record; the form saves it by its own rules.
    frmColaboradores->DefineFilial(empresa);
    EXPECT_TRUE(form->cdsPadrao.isEditing());
    EXPECT_EQ(form->dblkFilial->currentText(), QStringLiteral("Kavelta Matriz"));
    // The form already shows the new branch while the table still holds the old one, which proves
    // that DefineFilial only edits the record and does not save it.
    EXPECT_EQ(noBanco("EmpresaIDFilial", pessoas.bruno).toInt(), filial);
    // The criteria tile's call back loads the page again, posting the pending edit first.
    frmColaboradores->pgcDetalheChange();
    EXPECT_FALSE(form->cdsPadrao.isEditing());
    EXPECT_EQ(noBanco("EmpresaIDFilial", pessoas.bruno).toInt(), empresa);

    delete form.data();
    EXPECT_EQ(frmColaboradores, nullptr);
}

} // namespace

TEST_F(ColaboradoresFormTest, DadosPessoaisDaoLarguraAoEnderecoEAosEmails)
{
    // The birthplace's two lists must not take the page's width from the address and the
    // e-mails: the three columns share the page and each field keeps room for what people
    // type there (the page is narrowest here, on the tests' small screen).
    abre();
    duploCliqueNaLinha(0);
    form->pgcDetalhe->setCurrentWidget(form->tabDados);
    // The page's layout settles over a few rounds of posted events.
    for (int i = 0; i < 10; ++i) {
        // Layout requests are delivered at once, and the short wait lets the events they cause
        // run. Ten rounds keep the pause to roughly a tenth of a second.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(10);
    }
    const int endereco = form->findChild<QWidget*>(QStringLiteral("gbEndereco"))->width();
    // The columns may differ from the address by a tenth of its width: with 400 pixels, anything
    // from 360 to 440 passes.
    for (const char* coluna : {"gbContato", "gbNascimento"})
        EXPECT_NEAR(form->findChild<QWidget*>(QString::fromLatin1(coluna))->width(), endereco, endereco / 10) << coluna;
    // The room needed is measured with the form's own font, so the limits follow the font in use
    // and are not fixed pixel widths.
    const QFontMetrics fm(form->font());
    const struct {
        const char* campo;
        const char* exemplo;
    } casos[] = {
        {"dbedtEndereco", "Rua Barão de Jaguara, 1234"},
        {"dbedtBairro", "Jardim Nossa Senhora"},
        {"dbedtEmail", "alvaro@esquadrias.com.br"},
        {"dbedtEmailPessoal", "alvaro.nogueira@ig.com.br"},
        {"dbedtNomeDaMae", "Maria Aparecida Nogueira"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* campo = form->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        // Each field must hold its whole sample text with 10 pixels to spare. The samples contain
        // accented letters, hence the conversion from UTF-8 before measuring.
        EXPECT_GE(campo->width(), fm.horizontalAdvance(QString::fromUtf8(c.exemplo)) + 10);
    }
}

TEST_F(ColaboradoresFormTest, DocumentosDaPessoaNovaEsperamOCadastroEDepoisGuardamOCPF)
{
    // The documents belong to a saved person: before that they take no typing, and say so
    // by showing greyed instead of looking ready (the CPF typed would be dropped).
    abre();
    MensagemScript script;
    clica(form->spdNovo);
    auto* cpf = form->findChild<QLineEdit*>(QStringLiteral("dbedtCPF"));
    auto* rg = form->findChild<QLineEdit*>(QStringLiteral("dbedtRGNumero"));
    auto* cnh = form->findChild<QLineEdit*>(QStringLiteral("dbedtCNHNumero"));
    for (QLineEdit* campo : {cpf, rg, cnh}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_TRUE(campo->isReadOnly() || !campo->isEnabled());
        // Stricter than the line before: a field that is read-only but still enabled passes the
        // first check and fails this one, because it would look ready for typing.
        EXPECT_FALSE(campo->isEnabled());
    }
    kvtest::digita(form->edtNome, QStringLiteral("Joana Nova"));
    form->dblkTitulo->setFocus();
    QTest::keyClick(form->dblkTitulo, Qt::Key_Down);
    // The same three fields are checked again after this save, now expecting them enabled and
    // writable without the form being reopened.
    clica(form->spdSalvar);
    ASSERT_FALSE(form->bEstaInserindoPAI);
    for (QLineEdit* campo : {cpf, rg, cnh})
        EXPECT_TRUE(campo->isEnabled() && !campo->isReadOnly()) << campo->objectName().toStdString();
    // Only the eleven digits are typed. Tab leaves the field as a user would, and the text is then
    // expected with its punctuation.
    kvtest::digita(cpf, QStringLiteral("52998224725"));
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));
    form->close(); // the documents are saved on closing
    // Everything but digits is removed from the stored value before comparing, so the check holds
    // whether the CPF is kept with or without punctuation.
    EXPECT_EQ(db().scalar(QStringLiteral("select D.CPF from ColaboradorDocumento D join Colaborador C on C.ColaboradorID = D.ColaboradorID"
                                         " where C.Nome = 'Joana Nova'")).toString().remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("52998224725"));
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}
