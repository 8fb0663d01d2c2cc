/*
 * Edits one short list of texts that belongs to a function, with the same code for five kinds of
 * list; a ListaDescritiva supplies the table, the key, the text column and the wording.
 * DefineFuncao saves what is pending, then reads the rows of the new function. A new row is filled
 * by cdsListaNewRecord, checked by cdsListaBeforePost and sent to the database by
 * cdsListaAfterPost, so each post is saved at once. Refusals travel as platform::Abort: executa
 * swallows it for the buttons, while callers of DefineFuncao, GravaPendentes and Fecha receive it
 * and must stop.
 */
#include "ufraListaDescritiva.h"

#include "ui_ufraListaDescritiva.h"

#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "platform/ui/editors/EditorGrade.h"
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Mensagem;

// Entries are filled by position, so a new one must keep the order: name, table, key, text column,
// length, type, panel, caption, four hints, delete question and blank message. The two contact
// lists share a table and differ by type, "E" or "I"; for the other three the type and the panel
// are empty. The list is built once and lives as long as the program.
const QList<ListaDescritiva>& ListasDescritivas()
{
    static const QList<ListaDescritiva> listas = {
        {QStringLiteral("Resultado"), QStringLiteral("AreaAtividadeResultadoE"), QStringLiteral("AreaAtividadeResultadoID"),
         QStringLiteral("ResultadoEsperado"), 500, {}, {}, QStringLiteral("Resultado Esperado"),
         QStringLiteral("Inserir Novo Resultado Esperado"), QStringLiteral("Excluir Resultado Esperado"),
         QStringLiteral("Salvar Resultado Esperado"), QStringLiteral("Cancelar Edição do Resultado Selecionado"),
         QStringLiteral("Tem certeza que deseja excluir o Resultado Esperado selecionado?"),
         QStringLiteral("Necessário informar o resultado esperado.")},
        {QStringLiteral("Recurso"), QStringLiteral("AreaAtividadeRecurso"), QStringLiteral("AreaAtividadeRecursoID"),
         QStringLiteral("RecursoNecessario"), 350, {}, {}, QStringLiteral("Recurso Esperado"),
         QStringLiteral("Inserir Novo Recurso Necessário"), QStringLiteral("Excluir Recurso Selecionado"),
         QStringLiteral("Salvar Recurso Necessário"), QStringLiteral("Cancelar Edição do Recurso Selecionado"),
         QStringLiteral("Tem certeza que deseja excluir o Recurso Necessário selecionado?"),
         QStringLiteral("Necessário informar o recurso necessário.")},
        {QStringLiteral("Desafio"), QStringLiteral("AreaAtividadeDesafios"), QStringLiteral("AreaAtividadeDesafiosID"),
         QStringLiteral("PrincipaisDesafios"), 500, {}, {}, QStringLiteral("Desafios"),
         QStringLiteral("Inserir Novo Desafio"), QStringLiteral("Excluir Desafio"), QStringLiteral("Salvar Desafio"),
         QStringLiteral("Cancelar Edição do Desafio"), QStringLiteral("Tem certeza que deseja excluir o Desafio selecionado?"),
         QStringLiteral("Necessário informar o desafio.")},
        {QStringLiteral("ContatoExterno"), QStringLiteral("AreaAtividadeContato"), QStringLiteral("AreaAtividadeContatoID"),
         QStringLiteral("ContatoExigido"), 350, QStringLiteral("E"), QStringLiteral("  Contato Exigido Externo:"),
         QStringLiteral("Contato Exigido"), QStringLiteral("Inserir Novo Contato Exigido"),
         QStringLiteral("Excluir Contato Exigido"), QStringLiteral("Salvar Contato Exigido"),
         QStringLiteral("Cancelar Edição do Contato Exigido"),
         QStringLiteral("Tem certeza que deseja excluir o Contato Exigido Externo selecionado?"),
         QStringLiteral("Necessário informar o Contato Exigido Externo.")},
        {QStringLiteral("ContatoInterno"), QStringLiteral("AreaAtividadeContato"), QStringLiteral("AreaAtividadeContatoID"),
         QStringLiteral("ContatoExigido"), 350, QStringLiteral("I"), QStringLiteral("  Contato Exigido Interno:"),
         QStringLiteral("Contato"), QStringLiteral("Inserir Novo Contato Exigido"), QStringLiteral("Excluir Contato Exigido"),
         QStringLiteral("Salvar Contato Exigido"), QStringLiteral("Cancelar Edição do Contato Exigido"),
         QStringLiteral("Tem certeza que deseja excluir o Contato Exigido Interno selecionado?"),
         QStringLiteral("Necessário informar o Contato Exigido Interno.")},
    };
    return listas;
}

// mostraLista is called when a blank text is refused, to bring this list into view; it may be
// empty.
TfraListaDescritiva::TfraListaDescritiva(const ListaDescritiva& lista, std::function<void()> mostraLista, QWidget* parent)
    : QWidget(parent), cdsLista(this), ui(std::make_unique<Ui::TfraListaDescritiva>()), m_lista(lista),
      m_mostraLista(std::move(mostraLista))
{
    ui->setupUi(this);
    // Object names end in the list's name, so that several of these frames can be told apart:
    // "Desafio" gives fraListaDesafio, dbgDesafio, cdsDesafio and actNovoDesafio.
    setObjectName(QStringLiteral("fraLista") + lista.Nome);
    lblPainel = ui->lblPainel;
    dbgLista = ui->dbgLista;
    actNovo = ui->actNovo;
    actExcluir = ui->actExcluir;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    for (auto [acao, botao, nome, dica] :
         {std::tuple{actNovo, ui->spdNovo, "Novo", lista.DicaNovo}, {actExcluir, ui->spdExcluir, "Excluir", lista.DicaExcluir},
          {actSalvar, ui->spdSalvar, "Salvar", lista.DicaSalvar}, {actCancelar, ui->spdCancelar, "Cancelar", lista.DicaCancelar}}) {
        acao->setObjectName(QStringLiteral("act") + QLatin1String(nome) + lista.Nome);
        botao->setObjectName(QStringLiteral("spd") + QLatin1String(nome) + lista.Nome);
        acao->setToolTip(dica);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Ties the button to its action, so the code below only has to deal with the actions.
        platform::ui::showAction(botao, acao);
    }
    dbgLista->setObjectName(QStringLiteral("dbg") + lista.Nome);
    lblPainel->setText(lista.Painel);
    lblPainel->setVisible(!lista.Painel.isEmpty());

    cdsLista.setObjectName(QStringLiteral("cds") + lista.Nome);
    if (dm) {
        cdsLista.setDatabase(dm->sqlConnMSSQL());
        cdsLista.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    }
    // A type marks a contact list. It adds the Tipo column and parameter, which keep external and
    // internal contacts apart in their common table; the command text is built to match.
    const bool contato = !lista.Tipo.isEmpty();
    cdsLista.setCommandText(SqlListaDescritiva(lista.Tabela, lista.Chave, lista.Coluna, contato));
    // Names the table and the key that applyUpdates writes to.
    cdsLista.setUpdateTable(lista.Tabela, lista.Chave);
    cdsLista.addField(lista.Chave, FieldType::Integer).visible = false;
    cdsLista.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsLista.addField(lista.Coluna, FieldType::String, lista.Tamanho).label = lista.Legenda;
    if (contato) {
        cdsLista.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
        cdsLista.setParam(QStringLiteral("Tipo"), lista.Tipo);
    }
    cdsLista.sortBy(lista.Coluna);
    // A starting value only: the list stays closed until DefineFuncao sets the real id and opens
    // it.
    cdsLista.setParam(QStringLiteral("AreaAtividadeID"), 0);

    dbgLista->setDataSet(&cdsLista);
    dbgLista->dataSetModel()->setColumns({lista.Coluna});
    dbgLista->horizontalHeader()->setStretchLastSection(true);

    // These run inside append and post, so a row follows the same rules whether it is saved by a
    // button or by another path that posts.
    cdsLista.onNewRecord = [this](DataSet&) { cdsListaNewRecord(); };
    cdsLista.beforePost = [this](DataSet&) { cdsListaBeforePost(); };
    cdsLista.afterPost = [this](DataSet&) { cdsListaAfterPost(); };
    // Rows the database refuses are shown by this handler, which is why the code that checks ok()
    // adds no message of its own.
    cdsLista.onApplyError = platform::ui::ReconcileDialog::handler(this);

    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { actNovoExecute(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { actExcluirExecute(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] {
        executa([this] {
            // Closing the cell editor with true keeps the typed text, which has to be in the
            // record before post checks it.
            FechaEditorGrade(dbgLista, true);
            cdsLista.post();
        });
    });
    connect(actCancelar, &QAction::triggered, this, [this] {
        executa([this] {
            // With false the typed text is dropped, so that it does not return to the record being
            // cancelled.
            FechaEditorGrade(dbgLista, false);
            cdsLista.cancel();
        });
    });
    // The buttons depend on the state and on whether there are rows, so a change of state, a new
    // read and a row coming or going each bring them up to date.
    for (auto sinal : {&DataSet::stateChanged, &DataSet::resetDone})
        connect(&cdsLista, sinal, this, &TfraListaDescritiva::atualizaAcoes);
    connect(&cdsLista, &DataSet::rowInserted, this, &TfraListaDescritiva::atualizaAcoes);
    connect(&cdsLista, &DataSet::rowRemoved, this, &TfraListaDescritiva::atualizaAcoes);
    atualizaAcoes();
}

TfraListaDescritiva::~TfraListaDescritiva()
{
    platform::ui::deleteChildrenExcept(this, {&cdsLista});
}

void TfraListaDescritiva::executa(const std::function<void()>& comando)
{
    // Abort means the user has already been told, so it ends the command quietly; other errors are
    // shown. In both cases the button states are worked out again below.
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaAcoes();
}

void TfraListaDescritiva::atualizaAcoes()
{
    const bool aberto = cdsLista.isOpen();
    const bool gravavel = aberto && !cdsLista.readOnly() && !m_somenteLeitura;
    // A hidden action is also kept disabled.
    const auto habilita = [](QAction* a, bool pode) { a->setEnabled(pode && a->isVisible()); };
    habilita(actNovo, gravavel && m_funcao > 0);
    // A row still being inserted is dropped with the cancel action, so delete is off in that
    // state.
    habilita(actExcluir, gravavel && !cdsLista.isEmpty() && cdsLista.state() != DataSet::State::Insert);
    // Save and cancel depend only on an edit being open, so an edit in progress can be finished or
    // dropped.
    habilita(actSalvar, cdsLista.isEditing());
    habilita(actCancelar, cdsLista.isEditing());
}

void TfraListaDescritiva::DefineSomenteLeitura(bool somenteLeitura)
{
    m_somenteLeitura = somenteLeitura;
    // Only true touches the data set; false clears the frame's flag and leaves the data set's own
    // as it is. The buttons require both to allow writing.
    if (somenteLeitura)
        cdsLista.setReadOnly(true);
    atualizaAcoes();
}

void TfraListaDescritiva::DefineFuncao(qint64 AreaAtividadeID)
{
    // Must come first, while the list still holds the rows of the former function. A refused save
    // throws here, so the former function and its rows stay in place.
    GravaPendentes();
    m_funcao = AreaAtividadeID;
    cdsLista.close();
    // Without a function, 0 becomes -1 and the list still opens; actNovo stays disabled because
    // m_funcao is not above zero.
    cdsLista.setParam(QStringLiteral("AreaAtividadeID"), AreaAtividadeID > 0 ? AreaAtividadeID : -1);
    cdsLista.open();
    dbgLista->adjustColumnWidths();
    atualizaAcoes();
}

void TfraListaDescritiva::GravaEdicao()
{
    if (!cdsLista.isOpen())
        return;
    // Settles only the edit in progress. Unlike GravaPendentes, it does not drop a blank new row
    // and does not send again what is still pending.
    FechaEditorGrade(dbgLista, true);
    cdsLista.checkBrowseMode();
}

void TfraListaDescritiva::GravaPendentes()
{
    if (!cdsLista.isOpen())
        return;
    // The typed text must reach the record before the test for a blank row reads it.
    FechaEditorGrade(dbgLista, true);
    // Only a new row is dropped like this, and spaces alone count as blank. An existing row whose
    // text was erased is not cancelled, so the check in cdsListaBeforePost applies to it.
    if (cdsLista.state() == DataSet::State::Insert && cdsLista.value(m_lista.Coluna).toString().trimmed().isEmpty())
        cdsLista.cancel(); // a new row left blank
    cdsLista.checkBrowseMode();
    // Changes left pending by an earlier refusal are tried again here. A further refusal throws,
    // which keeps DefineFuncao and Fecha from closing the list over unsaved rows.
    if (cdsLista.hasPendingChanges() && !cdsLista.applyUpdates(-1).ok())
        throw platform::Abort{}; // the reconcile dialog showed it
}

void TfraListaDescritiva::Fecha()
{
    // A refusal leaves the list open on its function, since the lines below are not reached.
    GravaPendentes();
    cdsLista.close();
    m_funcao = 0;
    atualizaAcoes();
}

void TfraListaDescritiva::focaTexto()
{
    FocaCampoGrade(dbgLista, cdsLista, m_lista.Coluna);
}

void TfraListaDescritiva::actNovoExecute()
{
    if (m_funcao <= 0 || !cdsLista.isOpen())
        return;
    // append runs cdsListaNewRecord, so the row already has its function when the cursor enters
    // the text.
    cdsLista.append();
    focaTexto();
}

void TfraListaDescritiva::cdsListaNewRecord()
{
    // The grid shows only the text column, so the link to the function and the contact type have
    // to be filled here; a new external contact gets "E".
    cdsLista.setValue(QStringLiteral("AreaAtividadeID"), m_funcao);
    if (!m_lista.Tipo.isEmpty())
        cdsLista.setValue(QStringLiteral("Tipo"), m_lista.Tipo);
}

void TfraListaDescritiva::cdsListaBeforePost()
{
    // Trimming serves only the test; the text is stored with its spaces.
    if (!cdsLista.value(m_lista.Coluna).toString().trimmed().isEmpty())
        return;
    Mensagem::atencao(m_lista.MensagemVazio, this);
    // The list is brought into view before the focus moves to its text.
    if (m_mostraLista)
        m_mostraLista();
    focaTexto();
    // Stops the post, so cdsListaAfterPost does not run and the row stays in edit for the user to
    // complete.
    throw platform::Abort{};
}

void TfraListaDescritiva::cdsListaAfterPost()
{
    platform::ui::CursorGuard ampulheta;
    // Returning before refresh keeps the refused row in the list instead of reading over it;
    // GravaPendentes sends it again if it is still pending.
    if (!cdsLista.applyUpdates(-1).ok())
        return; // refused: the reconcile dialog showed it
    cdsLista.refresh();
}

void TfraListaDescritiva::actExcluirExecute()
{
    if (!cdsLista.isOpen() || cdsLista.isEmpty())
        return;
    // The row is about to go, so text being typed in it is not kept.
    FechaEditorGrade(dbgLista, false);
    // A new row is not in the database yet, so it is cancelled without the question.
    if (cdsLista.state() == DataSet::State::Insert) {
        cdsLista.cancel();
        return;
    }
    cdsLista.checkBrowseMode();
    if (!Mensagem::pergunta(m_lista.Pergunta, this))
        return;
    platform::ui::CursorGuard ampulheta;
    // remove takes the row out of the list in memory; applyUpdates deletes it in the database, and
    // the list is read again only if that was accepted.
    cdsLista.remove();
    if (cdsLista.applyUpdates(-1).ok())
        cdsLista.refresh();
}
