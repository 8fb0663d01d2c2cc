// "Gestão de Treinamentos" driven offscreen as a user would: the list and its filters, a
// new training found again after its save, the save checks, the validity dialog, the
// conclusion, the deletion and the toolbar, always without the twin company's rows.
#include "FormTreinamento.h"

#include "core/RegistroNucleo.h"
#include "core/arquivos/ufrmGerenciadorArquivos.h"
#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "jobs/treinamento/ufrmValidadeTreinamento.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using platform::ui::MensagemScript;

namespace {

// Exercises the whole training form against a real database, from the registered command that
// creates it to closing it with Esc. Tests write their rows before abre, pick a training with
// seleciona or detalhes, trigger the form's actions and then check the dataset, the widgets and
// the tables. Questions are answered in order from the MensagemScript, and one without a queued
// answer counts as No. Dialogs opened by an action are worked from a quandoAbrir callback, which
// has to be armed before the trigger.
class GestaoTreinamento : public kvtest::FormTreinamentoTest {};

TEST_F(GestaoTreinamento, OComandoDaFitaAbreOFormulario)
{
    // The command can be looked up once the registration has run. The factory gets no parent, so
    // the unique_ptr is the sole owner of the form.
    RegistraCargos();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actTreinamento"));
    ASSERT_TRUE(r && r->fabrica);
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmGestaoTreinamento*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gestão de Treinamentos"));
    EXPECT_EQ(f->objectName(), QStringLiteral("frmGestaoTreinamento"));
    EXPECT_EQ(frmGestaoTreinamento, f.get());
    // The global pointer follows the form's life: it is set while the form exists and must be null
    // after destruction, or later code would reach a deleted form.
    f.reset();
    EXPECT_EQ(frmGestaoTreinamento, nullptr);
}

TEST_F(GestaoTreinamento, ListaDaEmpresaEmOrdemComContagensEValidade)
{
    // The three trainings cover the validity texts: 12 with M gives "12 Meses", 2 with A gives "2
    // Anos", and 0 gives "Sem validade" even though its type is filled in.
    const int nr = criaTreinamento(empresa, QStringLiteral("Ética"), 12, QStringLiteral("M"));
    const int arq = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 0);
    criaTreinamento(empresa, QStringLiteral("Eletricidade"), 2, QStringLiteral("A"));
    criaTreinamento(gemea, QStringLiteral("Da Gêmea"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    participante(nr, ana);
    participante(nr, bia);
    arquivo(empresa, arq);
    abre();
    EXPECT_EQ(titulos(), QStringList({"Eletricidade", "Empilhadeira", "Ética"}));
    // The lists run parallel to the titles above: the two participants belong to the third row and
    // the single file to the second, so a count joined to the wrong training would show.
    EXPECT_EQ(coluna(form->cdsTreinamento, "calcTotalParticipantes"), QStringList({"0", "0", "2"}));
    EXPECT_EQ(coluna(form->cdsTreinamento, "calcArquivos"), QStringList({"0", "1", "0"}));
    EXPECT_EQ(coluna(form->cdsTreinamento, "calcValidade"), QStringList({"2 Anos", "Sem validade", "12 Meses"}));
    const auto* modelo = form->dbgTreinamentos->model();
    QStringList titulosColunas;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulosColunas << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulosColunas, QStringList({"Código", "Título", "Total Participantes", "Arquivos", "Validade"}));
    seleciona(nr);
    EXPECT_EQ(form->lblDescricaoLista->text(), QStringLiteral("  Descrição do Treinamento \"Ética\":"));
}

TEST_F(GestaoTreinamento, ExibirEBuscaDividemUmSoFiltro)
{
    // Titles ending in "Um" exist in each state, so a search for "um" crosses the options. "Aberto
    // Zero" has a validity of 0 and must be listed among the open ones, like a training with none.
    criaTreinamento(empresa, QStringLiteral("Aberto Um"));
    criaTreinamento(empresa, QStringLiteral("Aberto Zero"), 0);
    criaTreinamento(empresa, QStringLiteral("Concluído Um"), semNumero(), QStringLiteral("M"), true);
    criaTreinamento(empresa, QStringLiteral("Validade Um"), 6);
    abre();
    // Open means neither concluded nor with a validity, which is why "Validade Um" is missing from
    // the first case although it is not concluded.
    const struct {
        QRadioButton* opcao;
        QStringList esperado;
    } casos[] = {
        {form->rbAbertos, {"Aberto Um", "Aberto Zero"}},
        {form->rbJaConcluido, {"Concluído Um"}},
        {form->rbComValidade, {"Validade Um"}},
        {form->rbTodos, {"Aberto Um", "Aberto Zero", "Concluído Um", "Validade Um"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao->text().toStdString());
        QTest::mouseClick(c.opcao, Qt::LeftButton);
        EXPECT_EQ(titulos(), c.esperado);
    }
    // The search replaces "Abertos", and "Abertos" replaces the search.
    QTest::mouseClick(form->rbAbertos, Qt::LeftButton);
    // "Abertos" alone would give two rows and both filters together just "Aberto Um". Three rows,
    // one of them concluded, show that the search took the filter over; it also ignores case.
    kvtest::digita(form->edtBuscar, QStringLiteral("um"));
    EXPECT_EQ(titulos(), QStringList({"Aberto Um", "Concluído Um", "Validade Um"}));
    QTest::mouseClick(form->rbTodos, Qt::LeftButton);
    QTest::mouseClick(form->rbAbertos, Qt::LeftButton);
    EXPECT_EQ(titulos(), QStringList({"Aberto Um", "Aberto Zero"}));
    kvtest::digita(form->edtBuscar, QStringLiteral("zero"));
    EXPECT_EQ(titulos(), QStringList({"Aberto Zero"}));
    QTest::mouseClick(form->btnLimparFiltro, Qt::LeftButton);
    EXPECT_TRUE(form->edtBuscar->text().isEmpty());
    EXPECT_EQ(titulos().size(), 4);
}

TEST_F(GestaoTreinamento, NovoSemDatasNemParticipantesAteSalvarEEncontradoPelaChave)
{
    // The selected training has a validity and a date, so anything a new training wrongly kept
    // from it would show in the checks on the new one.
    const int existente = criaTreinamento(empresa, QStringLiteral("Zelo"), 6);
    criaData(existente, QDate(2026, 3, 16), QTime(8, 0), QTime(9, 0));
    criaTreinamento(empresa, QStringLiteral("Alfa"));
    abre();
    seleciona(existente);
    QTest::mouseClick(form->rbComValidade, Qt::LeftButton);
    MensagemScript script;

    form->actNovo->trigger();
    EXPECT_EQ(form->cdsTreinamento.state(), platform::db::DataSet::State::Insert);
    EXPECT_TRUE(form->rbTodos->isChecked());
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabDetalhes);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabTreinamento);
    EXPECT_EQ(form->cdsData.recordCount(), 0);
    // Participants are rows that point to a training's key, and before the first save there is
    // none, so their tab stays hidden.
    EXPECT_FALSE(abaVisivel(form->tabColaboradoresInscritos));

    // A blank title is refused and the training stays in editing.
    kvtest::digita(form->edtCodigo, QStringLiteral("M-1"));
    form->actSalvar->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um título para o treinamento."));
    EXPECT_EQ(form->cdsTreinamento.state(), platform::db::DataSet::State::Insert);

    kvtest::digita(form->edtTitulo, QStringLiteral("Meio"));
    form->actSalvar->trigger();
    EXPECT_FALSE(form->cdsTreinamento.isEditing());
    // The title sorts between "Alfa" and "Zelo", so the current row is neither the first nor the
    // last of the list. The form has to find it again by its key after the save.
    EXPECT_EQ(form->TituloAtual(), QStringLiteral("Meio"));
    const int novo = form->TreinamentoIDAtual();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Treinamento where TreinamentoID = :t and EmpresaID = :e and Codigo = 'M-1'"),
                    {{"t", novo}, {"e", empresa}}),
              1);
    EXPECT_EQ(titulos(), QStringList({"Alfa", "Meio", "Zelo"}));
    EXPECT_EQ(form->cdsData.recordCount(), 0);
    EXPECT_TRUE(abaVisivel(form->tabColaboradoresInscritos));
    EXPECT_FALSE(abaVisivel(form->tabTurmas));
    // The next change of page shows the tab its validity asks for.
    clicaAba(form->pgcPrincipal, form->tabLista);
    // No validity was entered, so the page change swaps the participants tab for the classes tab.
    // Right after the save it was still the other way round.
    clicaAba(form->pgcPrincipal, form->tabDetalhes);
    EXPECT_FALSE(abaVisivel(form->tabColaboradoresInscritos));
    EXPECT_TRUE(abaVisivel(form->tabTurmas));

    // Cancelling a new one returns to the list.
    form->actNovo->trigger();
    form->actCancelar->trigger();
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);
    // Three titles remain, the two first ones and "Meio", so the cancelled insert left no row
    // behind.
    EXPECT_EQ(titulos().size(), 3);
}

TEST_F(GestaoTreinamento, ListaVaziaNaoAbreDetalhes)
{
    criaTreinamento(gemea, QStringLiteral("Da Gêmea"));
    abre();
    EXPECT_TRUE(form->cdsTreinamento.isEmpty());
    // With no current training there is nothing to detail, so the click on the tab ends back on
    // the list.
    clicaAba(form->pgcPrincipal, form->tabDetalhes);
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);
    // These actions work on the selected training and are disabled without one; creating a new
    // training needs no selection and stays enabled.
    for (QAction* a : {form->actIrParaNotificacoes, form->actConcluirTreinamento, form->actDefinirValidade, form->actExcluir,
                       form->actGerenciarArquivos})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(form->actNovo->isEnabled());
}

TEST_F(GestaoTreinamento, ValidadeZeroRecusadaEDepoisDefinida)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Altura"));
    abre();
    seleciona(t);
    EXPECT_TRUE(form->actConcluirTreinamento->isEnabled());
    MensagemScript script;
    // Both spellings are refused, so the check looks at the number and not at the text. The second
    // round also shows the dialog opening again with its default of 15 days, not with the refused
    // value.
    for (const char* zero : {"0", "00"}) {
        quandoAbrir<TfrmValidadeTreinamento>([&](TfrmValidadeTreinamento* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione uma validade"));
            EXPECT_EQ(d->edtValidade->text(), QStringLiteral("15"));
            EXPECT_TRUE(d->rbDias->isChecked());
            kvtest::digita(d->edtValidade, QString::fromLatin1(zero));
            QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
        });
        form->actDefinirValidade->trigger();
        EXPECT_TRUE(abriu);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("A validade não pode ser \"0\"."));
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    }
    // The column must still be null: a refused zero is not stored as a zero either.
    EXPECT_TRUE(db().scalar(QStringLiteral("select Validade from Treinamento where TreinamentoID = :t"), {{"t", t}}).isNull());

    quandoAbrir<TfrmValidadeTreinamento>([&](TfrmValidadeTreinamento* d) {
        // The unit button changes the label beside the number and decides the letter stored in
        // TipoValidade, here M.
        QTest::mouseClick(d->rbMeses, Qt::LeftButton);
        EXPECT_EQ(d->lblUnidade->text(), QStringLiteral("Meses"));
        kvtest::digita(d->edtValidade, QStringLiteral("12"));
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
    });
    form->actDefinirValidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Ajuste realizado com sucesso."));
    const QSqlRecord r = db().records(QStringLiteral("select TipoValidade, Validade from Treinamento where TreinamentoID = :t"), {{"t", t}}).first();
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value(1).toInt(), 12);
    EXPECT_EQ(form->cdsTreinamento.value(QStringLiteral("calcValidade")).toString(), QStringLiteral("12 Meses"));
    // The same action was enabled before the validity was set. A training with a validity cannot
    // be concluded from here.
    EXPECT_FALSE(form->actConcluirTreinamento->isEnabled());

    // It opens with the validity the training has; a later one replaces it, never removes it.
    quandoAbrir<TfrmValidadeTreinamento>([&](TfrmValidadeTreinamento* d) {
        EXPECT_TRUE(d->rbMeses->isChecked());
        EXPECT_EQ(d->edtValidade->text(), QStringLiteral("12"));
        // An empty box gets a message of its own, different from the one for zero, and the 12
        // already stored stays.
        kvtest::digita(d->edtValidade, QString());
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
    });
    form->actDefinirValidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar a validade."));
    EXPECT_EQ(db().scalar(QStringLiteral("select Validade from Treinamento where TreinamentoID = :t"), {{"t", t}}).toInt(), 12);
}

TEST_F(GestaoTreinamento, ConclusaoPerguntasEBloqueio)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Integração"));
    criaData(t, QDate(2026, 3, 16), QTime(8, 0), QTime(12, 0));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    participante(t, ana);
    const int outro = criaTreinamento(empresa, QStringLiteral("Outro"));
    participante(outro, ana);
    abre();
    MensagemScript script;

    // No to the first question: nothing.
    seleciona(t);
    // Nothing is queued in the script yet, so the first question is answered No and the training
    // stays open.
    form->actConcluirTreinamento->trigger();
    EXPECT_FALSE(concluido(t));

    // Yes, then No to the second: concluded without course records.
    script.responde(true);
    // The first answer confirms the conclusion and the second declines the course records. The
    // order of the two calls matters, because the answers are used in the order they were queued.
    script.responde(false);
    form->actConcluirTreinamento->trigger();
    EXPECT_TRUE(concluido(t));
    EXPECT_EQ(cursos(t), 0);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Treinamento concluído com sucesso."));
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);
    EXPECT_FALSE(form->actConcluirTreinamento->isEnabled());
    EXPECT_FALSE(form->actDefinirValidade->isEnabled());

    // A concluded training refuses changes and dates.
    detalhes(t);
    // Typing puts the current row into editing. The save must refuse it and also leave the editing
    // state, with Local still null in the table.
    kvtest::digita(form->edtLocal, QStringLiteral("Sala 2"));
    form->actSalvar->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível editar um treinamento concluído."));
    EXPECT_FALSE(form->cdsTreinamento.isEditing());
    EXPECT_TRUE(db().scalar(QStringLiteral("select Local from Treinamento where TreinamentoID = :t"), {{"t", t}}).isNull());
    form->actConfigurarTreinamentos->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível editar um treinamento concluído."));

    // Yes and Yes: the course records with the course load.
    clicaAba(form->pgcPrincipal, form->tabLista);
    seleciona(outro);
    script.responde(true);
    script.responde(true);
    form->actConcluirTreinamento->trigger();
    EXPECT_TRUE(concluido(outro));
    // The training has one participant, so accepting the second question gives exactly one course
    // record.
    EXPECT_EQ(cursos(outro), 1);
}

TEST_F(GestaoTreinamento, ConclusaoQueFalhaNaoDeixaCursoNemConclui)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Integração"));
    participante(t, criaPessoa(empresa, QStringLiteral("Ana")));
    abre();
    seleciona(t);
    // The failure is set after the rows are written and hits just updates of Treinamento.
    // Inserting course records is still allowed, so finding none afterwards shows that the failed
    // conclusion keeps no half of its work.
    falhaAoGravar(QStringLiteral("Treinamento"), QStringLiteral("UPDATE"));
    MensagemScript script;
    script.responde(true);
    script.responde(true);
    form->actConcluirTreinamento->trigger();
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, platform::ui::Icone::Erro);
    EXPECT_EQ(cursos(t), 0);
    EXPECT_FALSE(concluido(t));
    // The action stays enabled because the training is still open, so the user can try again.
    EXPECT_TRUE(form->actConcluirTreinamento->isEnabled());
}

TEST_F(GestaoTreinamento, ExclusaoRecusadaComArquivoEConfirmadaSem)
{
    // Both trainings are concluded, which shows that conclusion does not block a deletion; the
    // attached file is what does.
    const int comArquivo = criaTreinamento(empresa, QStringLiteral("Com arquivo"), semNumero(), QStringLiteral("M"), true);
    arquivo(empresa, comArquivo);
    const int concluidoSemArquivo = criaTreinamento(empresa, QStringLiteral("Sem arquivo"), semNumero(), QStringLiteral("M"), true);
    criaData(concluidoSemArquivo, QDate(2026, 3, 16), QTime(8, 0), QTime(9, 0));
    abre();
    MensagemScript script;
    seleciona(comArquivo);
    // The last message is the refusal and not the question, so the file check ends the action
    // before any confirmation.
    form->actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não é Possivel excluír o Treinamento, pois o mesmo possui arquivos vinculados"));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(titulos().size(), 2);

    seleciona(concluidoSemArquivo);
    form->actExcluir->trigger(); // No
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o treinamento selecionado?"));
    EXPECT_EQ(titulos().size(), 2);
    script.responde(true);
    form->actExcluir->trigger();
    EXPECT_EQ(titulos(), QStringList({"Com arquivo"}));
    // The dates of the deleted training must be gone too, or their rows would point to a key that
    // no longer exists.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoData where TreinamentoID = :t"), {{"t", concluidoSemArquivo}}), 0);
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);
}

TEST_F(GestaoTreinamento, GerenciarArquivosAbreOGerenciadorDoTreinamento)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Altura"));
    RegistraNucleo();
    abre();
    seleciona(t);
    ASSERT_TRUE(form->actGerenciarArquivos->isEnabled());
    // The file is added after the form has loaded its list, so the count it holds is still 0. The
    // 1 expected at the end can come only from a new read once the manager closes.
    arquivo(empresa, t);
    // The callback copies what it needs into these locals, so the checks after the trigger do not
    // touch the dialog.
    QString titulo;
    QStringList arquivos;
    quandoAbrir<TfrmGerenciadorArquivos>([&](TfrmGerenciadorArquivos* g) {
        titulo = g->lblTitulo->text();
        for (int r = 0; r < g->cdsA.recordCount(); ++r)
            arquivos << g->cdsA.value(r, g->cdsA.fieldIndex(QStringLiteral("NomeArquivo"))).toString();
    });
    form->actGerenciarArquivos->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(titulo, QStringLiteral("Gerenciamento do Treinamento 'Altura'"));
    EXPECT_EQ(arquivos, QStringList{"apostila.pdf"});
    // The file counts are read again afterwards.
    EXPECT_EQ(form->cdsTreinamento.value(QStringLiteral("calcArquivos")).toInt(), 1);
}

TEST_F(GestaoTreinamento, NivelDeConsultaSoLe)
{
    const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                 {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Leitura")}}));
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 1077, 1)"), {{"g", grupo}});
    // The session's group must be set before abre, so that the form opens with the access level of
    // the row just written.
    m_dm->GrupoAcessoID = grupo;
    // The validity of 6 makes the participants tab available, which the last part of this test
    // needs.
    const int t = criaTreinamento(empresa, QStringLiteral("Altura"), 6);
    participante(t, criaPessoa(empresa, QStringLiteral("Ana")));
    abre();
    EXPECT_TRUE(form->cdsTreinamento.readOnly());
    EXPECT_TRUE(form->cdsData.readOnly());
    for (QAction* a : {form->actNovo, form->actSalvar, form->actExcluir, form->actConcluirTreinamento, form->actNovaData,
                       form->actConfigurarTreinamentos, form->fraParticipantes->actEnviar, form->fraParticipantes->actSalvarParticipantes,
                       form->fraNotificacoes->actNovaNotificacao})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // This action is disabled, while the ones in the loop above are hidden.
    EXPECT_FALSE(form->actDefinirValidade->isEnabled());
    // A participant without a renewal date never holds a reader on the tab.
    MensagemScript script;
    // The participant has no course record. Leaving the tab must neither ask anything nor create
    // one, so the script stays empty and the count stays 0.
    detalhes(t, form->tabColaboradoresInscritos);
    clicaAba(form->pgcDetalhe, form->tabTreinamento);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabTreinamento);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(cursos(t), 0);
}

TEST_F(GestaoTreinamento, CabeEmTelaPequenaEFechaComEsc)
{
    abre();
    form->resize(1280, 720);
    // The minimum size is checked as well because a resize alone proves little: the contents
    // themselves must be able to shrink to 1280 by 720.
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 720);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
