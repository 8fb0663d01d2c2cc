/*
 * Lists the company's logins and creates, edits and deletes them, writing a change to the database
 * as soon as it is posted. Novo, Salvar and Cancelar only call insert, post and cancel on
 * cdsUsuarios; the defaults, checks, writing and page changes hang on that dataset's hooks, which
 * refuse a command by throwing an exception. The e-mail and password edits are not bound to the
 * row: they open only for an insert, and the hook before the post copies the checked e-mail and
 * the hash across. As post returns normally even when the database refused the row, callers read
 * m_gravou afterwards.
 */
#include "core/base/uPerguntaFechar.h"
#include "core/acesso/ufrmCadastroUsuario.h"

#include "ui_ufrmCadastroUsuario.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/acesso/uSenha.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uDataSetPadrao.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "hosted/Normaliza.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QShowEvent>

using platform::db::DataSet;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::Params;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

TfrmCadastroUsuario* frmCadastroUsuario = nullptr;

namespace {

// Kept as two texts because a refused write shows them joined, while the change of e-mail shows
// the second one alone.
const QString kImpossivelCriarUsuario = QStringLiteral("Impossível criar usuario de acesso.\r\r");
const QString kEmailEmUso = QStringLiteral("O Email Informado já está sendo utilizado por outro Usuário.");

} // namespace

// Builds and wires the form but opens no data; that waits for FormShow. The fields are declared
// before the grid columns and the binder, since both refer to them by name.
TfrmCadastroUsuario::TfrmCadastroUsuario(QWidget* owner)
    : QDialog(owner), cdsUsuarios(this), cdsColaborador(this), cdsGrupoAcesso(this),
      ui(std::make_unique<Ui::TfrmCadastroUsuario>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    pgcUsuarios = ui->pgcUsuarios;
    tabUsuarios = ui->tabUsuarios;
    tabDetalhes = ui->tabDetalhes;
    dbgUsuarios = ui->dbgUsuarios;
    edtEmail = ui->edtEmail;
    edtSenha = ui->edtSenha;
    dblkColaborador = ui->dblkColaborador;
    dblkGrupoAcesso = ui->dblkGrupoAcesso;
    chkAtivo = ui->chkAtivo;
    chkDiretor = ui->chkDiretor;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    actFechar = ui->actFechar;
    actTrocaSenha = ui->actTrocaSenha;
    actTrocaEmail = ui->actTrocaEmail;
    // The button ids are the Filtro values, so rdgFiltroClick can switch on checkedId directly.
    rdgFiltro = new QButtonGroup(this);
    rdgFiltro->setObjectName(QStringLiteral("rdgFiltroGrupo"));
    rdgFiltro->addButton(ui->rdnAtivos, Ativos);
    rdgFiltro->addButton(ui->rdnInativos, Inativos);
    rdgFiltro->addButton(ui->rdnTodos, Todos);

    PreparaDataSets({{&cdsUsuarios, "cdsUsuarios"}, {&cdsColaborador, "cdsColaborador"}, {&cdsGrupoAcesso, "cdsGrupoAcesso"}});
    declaraCampos();

    actNovo->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actSalvar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x1e, 0x63, 0xb0)}));
    actCancelar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}));
    actExcluir->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}));
    actFechar->setIcon(platform::ui::makeIcon({Glyph::ArrowUp, QColor(0x60, 0x60, 0x60)}));
    actTrocaSenha->setIcon(platform::ui::makeIcon({Glyph::Key, QColor(0xc8, 0x96, 0x1e)}));
    actTrocaEmail->setIcon(platform::ui::makeIcon({Glyph::Pencil, QColor(0x1e, 0x63, 0xb0)}));
    const std::pair<QToolButton*, QAction*> botoes[] = {{ui->spdNovo, actNovo},     {ui->spdSalvar, actSalvar},
                                                        {ui->spdCancelar, actCancelar}, {ui->spdExcluir, actExcluir},
                                                        {ui->spdFechar, actFechar}};
    for (const auto& [botao, acao] : botoes) {
        platform::ui::showAction(botao, acao);
        BotaoDeBarra(botao);
    }
    for (const auto& [botao, acao] : {std::pair{ui->btnTrocarSenha, actTrocaSenha}, std::pair{ui->btnTrocarEmail, actTrocaEmail}}) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    dbgUsuarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgUsuarios->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgUsuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgUsuarios->setDataSet(&cdsUsuarios);
    // lkGrupoAcesso is the lookup field from declaraCampos, so the list shows the group's name and
    // not its id.
    dbgUsuarios->dataSetModel()->setColumns(
        {QStringLiteral("Nome"), QStringLiteral("lkGrupoAcesso"), QStringLiteral("Email"), QStringLiteral("CriadoEm")});

    // The same 150 characters as the Email field in declaraCampos, so a typed e-mail fits its
    // column. Change both together.
    edtEmail->setMaxLength(150);
    edtSenha->setMaxLength(TamanhoMaximoSenha);
    // Only the employee, the group and the two flags are bound. The password stays out so that its
    // plain text never enters the row, and the e-mail so that it enters only after it was checked.
    m_campos = new platform::ui::FieldBinder(cdsUsuarios, this);
    m_campos->bindLookupComboBox(dblkColaborador, QStringLiteral("ColaboradorID"), cdsColaborador,
                                 QStringLiteral("ColaboradorID"), QStringLiteral("Nome"));
    m_campos->bindLookupComboBox(dblkGrupoAcesso, QStringLiteral("GrupoAcessoID"), cdsGrupoAcesso,
                                 QStringLiteral("GrupoAcessoID"), QStringLiteral("Grupo"));
    m_campos->bindCheckBox(chkAtivo, QStringLiteral("Ativo"));
    m_campos->bindCheckBox(chkDiretor, QStringLiteral("Diretor"));
    // The e-mail is shown from the row; it is typed only for a new user (see liberaEmailSenha).
    connect(&cdsUsuarios, &DataSet::currentChanged, this, &TfrmCadastroUsuario::mostraDetalhe);
    connect(&cdsUsuarios, &DataSet::rowChanged, this, &TfrmCadastroUsuario::mostraDetalhe);
    connect(&cdsUsuarios, &DataSet::resetDone, this, &TfrmCadastroUsuario::mostraDetalhe);
    connect(&cdsUsuarios, &DataSet::stateChanged, this, &TfrmCadastroUsuario::atualizaAcoes);
    connect(&cdsUsuarios, &DataSet::resetDone, this, &TfrmCadastroUsuario::atualizaAcoes);
    // Locked from the start; afterInsert is the one place that unlocks them.
    liberaEmailSenha(false);

    // beforePost checks and completes the row in memory and afterPost sends it to the database, so
    // a refusal in the first leaves the database untouched.
    cdsUsuarios.beforePost = [this](DataSet& ds) { cdsUsuariosBeforePost(ds); };
    cdsUsuarios.afterPost = [this](DataSet& ds) { cdsUsuariosAfterPost(ds); };
    cdsUsuarios.beforeDelete = [this](DataSet& ds) { cdsUsuariosBeforeDelete(ds); };
    cdsUsuarios.beforeInsert = [this](DataSet&) { pgcUsuarios->setCurrentWidget(tabDetalhes); };
    // Defaults of a new row. Without dm it gets company 0 and a null date, but such a row cannot
    // be stored, because cdsUsuariosBeforePost refuses every save while dm is null. Ativo starts
    // at 1, which places the new user under the "active" filter.
    cdsUsuarios.onNewRecord = [this](DataSet& ds) {
        bNovoRegistro = true;
        ds.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
        ds.setValue(QStringLiteral("CriadoEm"), dm ? dm->DataHoraServidor().date() : QDate());
        ds.setValue(QStringLiteral("Ativo"), 1);
    };
    // The new user has no stored row yet, so neither his password nor his e-mail can be changed
    // through the two separate commands. The edits are emptied here because mostraDetalhe leaves
    // them alone during an insert; otherwise they would keep the e-mail of the user shown before.
    cdsUsuarios.afterInsert = [this](DataSet&) {
        actTrocaSenha->setEnabled(false);
        actTrocaEmail->setEnabled(false);
        edtEmail->clear();
        edtSenha->clear();
        liberaEmailSenha(true);
        edtEmail->setFocus();
    };
    // mostraLista locks the edits again and puts back the e-mail of the row that is current after
    // the cancel.
    cdsUsuarios.afterCancel = [this](DataSet&) {
        bNovoRegistro = false;
        mostraLista();
    };

    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { cdsUsuarios.insert(); }); });
    // Only posts: the check, the write and the return to the list all follow from the hooks.
    connect(actSalvar, &QAction::triggered, this, [this] { executa([this] { cdsUsuarios.post(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] { executa([this] { cdsUsuarios.cancel(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { actExcluirExecute(); });
    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(actTrocaSenha, &QAction::triggered, this, [this] { actTrocaSenhaExecute(); });
    connect(actTrocaEmail, &QAction::triggered, this, [this] { actTrocaEmailExecute(); });
    connect(rdgFiltro, &QButtonGroup::idClicked, this, [this] { rdgFiltroClick(); });
    // An empty list has no user to show. pgcUsuariosChange is called by hand because the page is
    // changed from code here and not by the user.
    connect(dbgUsuarios, &QAbstractItemView::doubleClicked, this, [this] {
        if (cdsUsuarios.isEmpty())
            return;
        pgcUsuarios->setCurrentWidget(tabDetalhes);
        pgcUsuariosChange();
    });
    // The first function guards the change of page: with the list closed or empty there is no user
    // to detail. The second runs once the page has changed.
    platform::ui::onUserTabChange(
        pgcUsuarios, [this](int, int) { return cdsUsuarios.isOpen() && !cdsUsuarios.isEmpty(); },
        [this](int) { pgcUsuariosChange(); });
    // Nothing is open yet, so this turns off the actions that work on data until FormShow has
    // opened the list.
    atualizaAcoes();
}

// The datasets are members, so they are destroyed right after this body, while Qt deletes child
// widgets later, in the base class. Without this step the grid and the binder would for a moment
// point at datasets that are gone. The datasets are children of the form too, but they must be
// excepted: they live inside the object and are not to be deleted one by one.
TfrmCadastroUsuario::~TfrmCadastroUsuario()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsUsuarios, &cdsColaborador, &cdsGrupoAcesso});
}

void TfrmCadastroUsuario::declaraCampos()
{
    // Senha is declared although no hash is read, because cdsUsuariosBeforePost needs a field in
    // which to send a new user's hash.
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"UsuarioID", FieldType::Integer, 0},     {"EmpresaID", FieldType::Integer, 0},
        {"ColaboradorID", FieldType::Integer, 0}, {"GrupoAcessoID", FieldType::Integer, 0},
        {"GrupoPermissaoID", FieldType::Integer, 0}, {"Nome", FieldType::String, 150},
        {"Email", FieldType::String, 150},        {"Senha", FieldType::String, 255},
        {"CriadoEm", FieldType::Date, 0},         {"Ativo", FieldType::Integer, 0},
        {"Diretor", FieldType::Integer, 0},
    };
    for (const auto& c : campos)
        cdsUsuarios.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    cdsUsuarios.field(QStringLiteral("CriadoEm")).label = QStringLiteral("Criado Em");
    // The stored hashes never come to the form (see SqlUsuarios).
    cdsUsuarios.setCommandText(SqlUsuarios());
    cdsUsuarios.setUpdateTable(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"));
    // Shows for each user the Grupo of the cdsGrupoAcesso row with the same GrupoAcessoID: a user
    // with group 3 shows the name in row 3. The group's dataset therefore has to be open for the
    // column to have text.
    cdsUsuarios.addLookupField(QStringLiteral("lkGrupoAcesso"), QStringLiteral("GrupoAcessoID"), cdsGrupoAcesso,
                               QStringLiteral("GrupoAcessoID"), QStringLiteral("Grupo"))
        .label = QStringLiteral("Grupo de Acesso");
    cdsUsuarios.addLookupField(QStringLiteral("lkColaboradorNome"), QStringLiteral("ColaboradorID"), cdsColaborador,
                               QStringLiteral("ColaboradorID"), QStringLiteral("Nome"));
    cdsUsuarios.sortBy(QStringLiteral("Nome"));

    cdsColaborador.setCommandText(SqlColaboradoresUsuario());
    cdsColaborador.sortBy(QStringLiteral("Nome"));
    cdsColaborador.setReadOnly(true);
    cdsGrupoAcesso.setCommandText(SqlGruposAcessoEscolha());
    cdsGrupoAcesso.sortBy(QStringLiteral("Grupo"));
    cdsGrupoAcesso.setReadOnly(true);
}

// Qt sends a show event each time the dialog appears again, but the data is loaded once. The flag
// is set before FormShow, so a failed load is not repeated by a later show event either.
void TfrmCadastroUsuario::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// Order matters here. The two choices open before the users, whose lookup fields read from them.
// The access rights are applied before the two change actions are set, because these are enabled
// only if the rights left them visible. A failure at any step is shown and the form stays open
// with what was loaded so far.
void TfrmCadastroUsuario::FormShow()
{
    try {
        // Declared inside the try, so it ends before the catch runs and the message box does not
        // appear under the hourglass.
        CursorGuard ampulheta;
        AbreDataSetEmpresa(cdsColaborador);
        AbreDataSetEmpresa(cdsGrupoAcesso);
        AbreDataSetEmpresa(cdsUsuarios);
        pgcUsuarios->setCurrentWidget(tabUsuarios);
        AplicaAcessoFormulario(this);
        actTrocaSenha->setEnabled(actTrocaSenha->isVisible());
        actTrocaEmail->setEnabled(actTrocaEmail->isVisible());
        rdgFiltroClick();
        dbgUsuarios->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmCadastroUsuario::rdgFiltroClick()
{
    switch (rdgFiltro->checkedId()) {
    case Ativos:
        cdsUsuarios.setFilter([](const platform::db::Record& r) { return InteiroDe(r.value(QStringLiteral("Ativo"))) == 1; });
        break;
    case Inativos:
        cdsUsuarios.setFilter([](const platform::db::Record& r) { return InteiroDe(r.value(QStringLiteral("Ativo"))) == 0; });
        break;
    default: cdsUsuarios.clearFilter(); break;
    }
    // Goes back to the list, because the user on the detail page may just have been filtered out.
    pgcUsuarios->setCurrentWidget(tabUsuarios);
}

// Both change actions are first enabled by the access rights alone. atualizaAcoes must come last,
// since it turns them off again when the list is closed or empty.
void TfrmCadastroUsuario::pgcUsuariosChange()
{
    if (pgcUsuarios->currentWidget() == tabDetalhes)
        actTrocaSenha->setEnabled(actTrocaSenha->isVisible());
    liberaEmailSenha(false);
    actTrocaEmail->setEnabled(actTrocaEmail->isVisible());
    atualizaAcoes();
}

void TfrmCadastroUsuario::liberaEmailSenha(bool livre)
{
    edtEmail->setReadOnly(!livre);
    edtSenha->setReadOnly(!livre);
    // Locking also empties the password, so a typed one does not stay in the form after a save, a
    // cancel or a change of user.
    if (!livre)
        edtSenha->clear();
}

void TfrmCadastroUsuario::mostraDetalhe()
{
    // While a new user is typed, the edits hold what is typed.
    if (cdsUsuarios.state() == DataSet::State::Insert)
        return;
    edtEmail->setText(cdsUsuarios.isOpen() && !cdsUsuarios.isEmpty() ? cdsUsuarios.value(QStringLiteral("Email")).toString()
                                                                      : QString());
    // There is nothing to show for a stored password, as the row carries no hash.
    edtSenha->clear();
}

// Runs on each change of state and each reset of the list. For the two change actions it only
// switches off; switching them on is left to FormShow and pgcUsuariosChange, so after a successful
// change they stay off until the user changes page.
void TfrmCadastroUsuario::atualizaAcoes()
{
    const bool aberto = cdsUsuarios.isOpen();
    const bool editando = cdsUsuarios.isEditing();
    const bool podeAlterar = aberto && !cdsUsuarios.readOnly();
    // An action the access rights hid stays off.
    actNovo->setEnabled(actNovo->isVisible() && podeAlterar && !editando);
    actSalvar->setEnabled(actSalvar->isVisible() && editando);
    actCancelar->setEnabled(actCancelar->isVisible() && editando);
    // Does not depend on editando: during an insert, actExcluirExecute cancels the new row instead
    // of deleting.
    actExcluir->setEnabled(actExcluir->isVisible() && podeAlterar && !cdsUsuarios.isEmpty());
    if (cdsUsuarios.state() == DataSet::State::Insert || !aberto || cdsUsuarios.isEmpty()) {
        actTrocaSenha->setEnabled(false);
        actTrocaEmail->setEnabled(false);
    }
}

// The common end of a save, a cancel, a deletion and the two changes. It has to run after the
// insert is over, because mostraDetalhe does nothing while a new user is being typed.
void TfrmCadastroUsuario::mostraLista()
{
    liberaEmailSenha(false);
    mostraDetalhe();
    pgcUsuarios->setCurrentWidget(tabUsuarios);
    dbgUsuarios->adjustColumnWidths();
}

void TfrmCadastroUsuario::executa(const std::function<void()>& comando)
{
    // recusa has shown its message before it throws Abort, so a second box would only repeat it.
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmCadastroUsuario::recusa(const QString& motivo, QWidget* foco)
{
    Mensagem::atencao(motivo, this);
    // The page comes before the focus, because a field on a page that is not shown cannot take the
    // keyboard. With foco null the page stays as it is.
    if (foco) {
        pgcUsuarios->setCurrentWidget(tabDetalhes);
        foco->setFocus();
    }
    throw platform::Abort{};
}

// ---- save -------------------------------------------------------------------------------

void TfrmCadastroUsuario::cdsUsuariosBeforePost(DataSet& ds)
{
    // A platform::Error and not an Abort, so that executa shows the text; nothing has been shown
    // for it yet.
    if (!dm)
        throw platform::Error(QStringLiteral("O banco de dados não está aberto."));
    const bool novo = ds.state() == DataSet::State::Insert;
    const QString senha = edtSenha->text().trimmed();
    // For an existing user the e-mail comes from the row and not from the edit, because that is
    // where actTrocaEmailExecute puts the new one before it posts.
    const ConferenciaUsuario c =
        ConfereUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, novo,
                       novo ? edtEmail->text() : ds.value(QStringLiteral("Email")).toString(), senha,
                       InteiroDe(ds.value(QStringLiteral("ColaboradorID"))), InteiroDe(ds.value(QStringLiteral("GrupoAcessoID"))));
    if (!c.aceita()) {
        QWidget* foco = nullptr;
        // Turns the field named by the check into its widget. With Nenhum the focus stays null and
        // only the message is shown.
        switch (c.Campo) {
        case CampoUsuario::Email: foco = edtEmail; break;
        case CampoUsuario::Senha: foco = edtSenha; break;
        case CampoUsuario::Colaborador: foco = dblkColaborador; break;
        case CampoUsuario::GrupoAcesso: foco = dblkGrupoAcesso; break;
        case CampoUsuario::Nenhum: break;
        }
        recusa(c.Motivo, foco);
    }
    // Only for a new user. When an existing one is edited the password edit is empty, and hashing
    // it would replace his password. The hash is made from the trimmed text, as in
    // actTrocaSenhaExecute, so outer spaces do not count in either.
    if (novo)
        ds.setValue(QStringLiteral("Senha"), CriptografaSenha(senha));
    // The e-mail goes back as the check returned it, and is left alone when it is already the
    // same.
    if (ds.value(QStringLiteral("Email")).toString() != c.Email)
        ds.setValue(QStringLiteral("Email"), c.Email);
    // The form has no edit for the name; it is taken from the check's result at each save.
    ds.setValue(QStringLiteral("Nome"), c.Nome);
}

bool TfrmCadastroUsuario::aplica()
{
    try {
        cdsUsuarios.applyUpdates(-1);
        return true;
    } catch (const DbError& e) {
        // The last guard for a unique e-mail: another desktop may store the same one between the
        // check and this write, and then only the index notices. That case gets the same wording
        // as the check instead of the database's text.
        if (e.kind() == DbError::Kind::Unique && e.names(QStringLiteral("UX_Usuario_Email")))
            Mensagem::atencao(kImpossivelCriarUsuario + kEmailEmUso, this);
        else
            Mensagem::aviso(e, this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    return false;
}

// A failed write returns early with m_gravou false: the row stays pending, the page does not
// change, and closeEvent finds the row through hasPendingChanges and tries again.
void TfrmCadastroUsuario::cdsUsuariosAfterPost(DataSet& ds)
{
    m_gravou = false;
    {
        CursorGuard ampulheta;
        if (!aplica())
            return;
    }
    // Set before the list is read again, because the user is stored by now; a failing refresh is
    // shown but does not turn the save into a failure.
    m_gravou = true;
    bNovoRegistro = false;
    // Taken before the refresh, which reloads the rows. The e-mail is unique, so it can find the
    // saved user again.
    const QString email = ds.value(QStringLiteral("Email")).toString();
    const int usuario = InteiroDe(ds.value(QStringLiteral("UsuarioID")));
    // The hash is written; the row in memory forgets it.
    try {
        ds.refresh();
        ds.locate(QStringLiteral("Email"), email);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Someone who saves his own record gets the new group into the session without logging in
    // again: with dm->UsuarioID 7, saving user 7 with group 3 sets dm->GrupoAcessoID to 3.
    if (dm && usuario == dm->UsuarioID)
        dm->GrupoAcessoID = InteiroDe(ds.value(QStringLiteral("GrupoAcessoID")));
    mostraLista();
}

// ---- the two changes of an existing user -------------------------------------------------

void TfrmCadastroUsuario::actTrocaSenhaExecute()
{
    // 0 stands for "no user", which covers a closed and an empty list.
    const int usuario = cdsUsuarios.isOpen() && !cdsUsuarios.isEmpty() ? InteiroDe(cdsUsuarios.value(QStringLiteral("UsuarioID"))) : 0;
    if (usuario <= 0 || !dm)
        return;
    const std::optional<QString> resposta =
        Mensagem::entrada(QStringLiteral("Trocar Senha"), QStringLiteral("Digite a nova senha:"), {}, true, this);
    // A cancelled box leaves without a word; a confirmed but empty answer is different and gets
    // its message below.
    if (!resposta)
        return;
    // The rule is checked on the trimmed text, which is also what gets stored. An answer of spaces
    // alone becomes empty and is refused.
    const QString senha = resposta->trimmed();
    if (senha.isEmpty()) {
        Mensagem::atencao(QStringLiteral("A senha não foi alterada pois foi informado uma senha vazia."), this);
        return;
    }
    if (const QString regra = RecusaSenha(senha); !regra.isEmpty()) {
        Mensagem::atencao(regra, this);
        return;
    }
    try {
        CursorGuard ampulheta;
        // Written straight to the database, not through cdsUsuarios, so the row does not enter
        // edit mode and the hooks for a save do not run.
        GravaSenhaUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, usuario, senha);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Senha Alterada com Sucesso!"), this);
    actTrocaSenha->setEnabled(false);
    mostraLista();
}

void TfrmCadastroUsuario::actTrocaEmailExecute()
{
    // Refused while the row is being edited, because the post below would also save the unfinished
    // changes, and the cancel would throw them away.
    if (!cdsUsuarios.isOpen() || cdsUsuarios.isEmpty() || cdsUsuarios.isEditing() || !dm)
        return;
    const std::optional<QString> resposta =
        Mensagem::entrada(QStringLiteral("Trocar E-mail"), QStringLiteral("Informe o novo E-mail:"), {}, false, this);
    if (!resposta)
        return;
    const QString email = hosted::NormalizaEmail(*resposta);
    if (email.isEmpty()) {
        Mensagem::atencao(QStringLiteral("O E-mail não foi alterada pois foi informado um E-mail vazio."), this);
        return;
    }
    try {
        // Asked before edit(), so a refused e-mail leaves the row untouched.
        if (hosted::EmailPossuiUsuario(dm->sqlConnMSSQL(), email)) {
            Mensagem::atencao(kEmailEmUso, this);
            edtEmail->setFocus();
            return;
        }
        cdsUsuarios.edit();
        cdsUsuarios.setValue(QStringLiteral("Email"), email);
        // Cleared so that the test after the post cannot see the result of an earlier save.
        m_gravou = false;
        cdsUsuarios.post();
    } catch (const platform::Abort&) {
        // The hook has already told the reason. The cancel gives the row its old e-mail back and,
        // through afterCancel, returns to the list.
        cdsUsuarios.cancel();
        return;
    } catch (const std::exception& e) {
        cdsUsuarios.cancel();
        Mensagem::aviso(e, this);
        return;
    }
    // The post went through but the write did not; aplica has shown why, so no success is
    // announced.
    if (!m_gravou)
        return;
    Mensagem::atencao(QStringLiteral("E-mail Alterado com Sucesso!"), this);
    actTrocaEmail->setEnabled(false);
    mostraLista();
}

// ---- delete ------------------------------------------------------------------------------------

void TfrmCadastroUsuario::cdsUsuariosBeforeDelete(DataSet& ds)
{
    // An obstacle is looked for before the question, so the user is asked only about a deletion
    // that may go ahead. dm was tested by actExcluirExecute before it called remove.
    const QString motivo =
        MotivoNaoExcluiUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, InteiroDe(ds.value(QStringLiteral("UsuarioID"))), dm->UsuarioID);
    if (!motivo.isEmpty()) {
        Mensagem::atencao(motivo, this);
        throw platform::Abort{};
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), this))
        throw platform::Abort{};
}

void TfrmCadastroUsuario::actExcluirExecute()
{
    if (!dm || !cdsUsuarios.isOpen() || cdsUsuarios.isEmpty())
        return;
    // A user still being typed is not in the database, so deleting him means cancelling the
    // insert.
    if (cdsUsuarios.state() == DataSet::State::Insert) {
        executa([this] { cdsUsuarios.cancel(); });
        return;
    }
    // Read first, because after remove the current row is another one.
    const int usuario = InteiroDe(cdsUsuarios.value(QStringLiteral("UsuarioID")));
    try {
        // Takes the row out of memory only, after the hook has asked; the database is changed by
        // ExcluiUsuario below.
        cdsUsuarios.remove();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // The user's access log and the user go together, or neither.
    try {
        CursorGuard ampulheta;
        ExcluiUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, usuario, cdsUsuarios);
    } catch (const std::exception& e) {
        // Nothing was deleted: the user comes back to the list.
        cdsUsuarios.cancelUpdates();
        Mensagem::aviso(e, this);
        return;
    }
    bNovoRegistro = false;
    // The deletion is done by now, so a failing refresh is only reported.
    try {
        cdsUsuarios.refresh();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    mostraLista();
}

// ---- closing -----------------------------------------------------------------------------------

void TfrmCadastroUsuario::reject()
{
    // Esc closes through the same steps as "&Fechar".
    close();
}

void TfrmCadastroUsuario::closeEvent(QCloseEvent* event)
{
    // Answers true when nothing is left unsaved. It first posts an open edit, then sends again
    // what an earlier failed write left pending. A refused check arrives as Abort with its message
    // already shown.
    const auto gravou = [&] {
        try {
            if (cdsUsuarios.isOpen() && cdsUsuarios.isEditing()) {
                m_gravou = false;
                cdsUsuarios.post();
                // Without this return the block below would send the refused row a second time and
                // show the same message twice.
                if (!m_gravou)
                    return false;
            }
            if (cdsUsuarios.isOpen() && cdsUsuarios.hasPendingChanges()) {
                CursorGuard ampulheta;
                if (!aplica())
                    return false;
            }
        } catch (const platform::Abort&) {
            return false;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return false;
        }
        return true;
    };
    // What cannot be saved may be dropped at the user's word; the window never traps him.
    if (!gravou() && !DescartaPendentesAoFechar(this)) {
        // Ignoring the event keeps the window open, with what was typed still in it.
        event->ignore();
        return;
    }
    // The event is not passed to QDialog::closeEvent, which would call reject() and through it
    // close() again.
    event->accept();
}
