/*
 * Lists the branches in cdsFilial and stores each one as soon as it is posted. A post runs
 * cdsFilialBeforePost, which checks and completes the row, then cdsFilialAfterPost, which sends it
 * to the database and reads the list again. The accounts in cdsEB follow the branch under the
 * cursor, so a new branch must be stored and have its key before it can own an account;
 * EmpresaDaNovaConta sees to that. The dialog opened by abreDialogo works on these same datasets,
 * and messages and focus go to it while it is open.
 */
#include "core/empresa/ufrmEmpresaFilial.h"

#include "ui_ufrmEmpresaFilial.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/empresa/uFiliais.h"
#include "core/empresa/ufraEmpresaBanco.h"
#include "core/empresa/ufrmEmpresaFilialAdicionar.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QAction>
#include <QHeaderView>
#include <QShowEvent>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

namespace {

// What the head office lends a new branch when the user asks for it.
const char* const kCamposCopiados[] = {"WebSite", "Contato", "Telefone", "Email", "Endereco", "Numero", "Bairro", "CEP"};

} // namespace

// The delete question ignores the dataset it receives and so does not name the bank, unlike the
// one in the company form.
MensagensBanco MensagensBancoFilial()
{
    return {QStringLiteral("Necessário informar um banco."), QStringLiteral("Necessário informar uma agência."),
            QStringLiteral("Necessário informar uma conta corrente."),
            [](const DataSet&) { return QStringLiteral("Tem certeza que deseja excluir o banco selecionado?"); }};
}

TfrmEmpresaFilial::TfrmEmpresaFilial(QWidget* owner)
    : QDialog(owner), cdsE(this), cdsFilial(this), cdsEB(this), cdsB(this), ui(std::make_unique<Ui::TfrmEmpresaFilial>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEmpresaFilial"));
    actNovo = ui->actNovo;
    actEditarFilial = ui->actEditarFilial;
    actRemoverFilial = ui->actRemoverFilial;
    actNovoBanco = ui->actNovoBanco;
    actSalvarBanco = ui->actSalvarBanco;
    actCancelarBanco = ui->actCancelarBanco;
    actExcluirBanco = ui->actExcluirBanco;
    grdFilial = ui->grdFilial;
    lblTotalFiliais = ui->lblTotalFiliais;
    lblQtdBancos = ui->lblQtdBancos;

    const std::pair<DataSet*, const char*> conjuntos[] = {{&cdsE, "cdsE"}, {&cdsFilial, "cdsFilial"}, {&cdsEB, "cdsEB"}, {&cdsB, "cdsB"}};
    for (const auto& [ds, nome] : conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    }
    // Must come before the grid and the bank panel are attached, since they use the fields
    // declared there, such as calcCNPJ.
    declaraCampos();

    platform::ui::showAction(ui->btnNovo, actNovo);
    platform::ui::showAction(ui->btnEditarFilial, actEditarFilial);
    platform::ui::showAction(ui->btnRemoverFilial, actRemoverFilial);
    connect(actNovo, &QAction::triggered, this, [this] { actNovoExecute(); });
    connect(actEditarFilial, &QAction::triggered, this, [this] { actEditarFilialExecute(); });
    connect(actRemoverFilial, &QAction::triggered, this, [this] { actRemoverFilialExecute(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    grdFilial->setDataSet(&cdsFilial);
    // Nothing is typed into the grid; a branch is changed in its dialog.
    grdFilial->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFilial->setSelectionBehavior(QAbstractItemView::SelectRows);
    // calcCNPJ is given no title below because its field already carries the label CNPJ.
    grdFilial->dataSetModel()->setColumns({QStringLiteral("RazaoSocial"), QStringLiteral("NomeFantasia"), QStringLiteral("calcCNPJ")});
    grdFilial->dataSetModel()->setColumnTitle(QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"));
    grdFilial->dataSetModel()->setColumnTitle(QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"));
    grdFilial->horizontalHeader()->setStretchLastSection(true);
    // These three signals keep the total and the enabled actions in step with the list, whether
    // rows are reloaded, added or removed.
    connect(&cdsFilial, &DataSet::resetDone, this, [this] { AtualizaTotalFiliais(); });
    connect(&cdsFilial, &DataSet::rowInserted, this, [this] { AtualizaTotalFiliais(); });
    connect(&cdsFilial, &DataSet::rowRemoved, this, [this] { AtualizaTotalFiliais(); });

    fraBanco = new TfraEmpresaBanco(ui->gbBancos);
    ui->layBancos->addWidget(fraBanco);
    // The last argument is called when a key is needed, so it gives the branch that is current at
    // that time.
    fraBanco->Liga(cdsEB, cdsB, {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta Corrente")},
                   MensagensBancoFilial(), [this] { return cdsFilial.value(QStringLiteral("EmpresaID")); });
    fraBanco->MostraAcoes(AcoesDosBancos());
    // The condition for a new account does more than test: EmpresaDaNovaConta first stores a
    // branch that is still being edited. It is false when that branch has no key, as an account
    // could not point to it.
    LigaAcoesBanco(AcoesDosBancos(), cdsEB, this, [this] { return !EmpresaDaNovaConta().isNull(); });
    // The list is still closed here, so this clears the total and disables the commands until
    // FormShow has loaded the branches.
    AtualizaTotalFiliais();
}

TfrmEmpresaFilial::~TfrmEmpresaFilial()
{
    hide();
    // The widgets go first, while the datasets they show still exist. The four datasets are
    // excepted because they are members and are destroyed after this body; deleting them as
    // children too would destroy them twice.
    platform::ui::deleteChildrenExcept(this, {&cdsE, &cdsFilial, &cdsEB, &cdsB});
    // Unlinks the accounts from the branches while both datasets are alive, so that no master link
    // is left when the members are destroyed one by one.
    cdsEB.setMaster(nullptr, {}, {});
}

AcoesBanco TfrmEmpresaFilial::AcoesDosBancos() const
{
    return {actNovoBanco, actSalvarBanco, actCancelarBanco, actExcluirBanco};
}

void TfrmEmpresaFilial::declaraCampos()
{
    cdsE.setCommandText(SqlEmpresa());
    cdsE.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsE.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cdsE.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    // The head office is only read here: it fills the labels at the top and lends values to a new
    // branch.
    cdsE.setReadOnly(true);

    cdsFilial.setCommandText(SqlFiliais());
    for (const char* campo : {"EmpresaID", "EmpresaMatrizID", "EstadoID", "CidadeID", "AnoFundacao", "NumFuncionario"})
        cdsFilial.addField(QString::fromLatin1(campo), FieldType::Integer);
    cdsFilial.addField(QStringLiteral("Logotipo"), FieldType::Blob);
    // The list shows the stored digits as the company form shows them.
    cdsFilial.addCalculatedField(QStringLiteral("calcCNPJ"), FieldType::String, [](const platform::db::Record& r) {
        return QVariant(FormataCNPJ(r.value(QStringLiteral("CNPJ")).toString()));
    }).label = QStringLiteral("CNPJ");
    // calcCNPJ is computed from CNPJ and has no column of its own; updates go to Empresa, by the
    // key EmpresaID.
    cdsFilial.setUpdateTable(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"));
    cdsFilial.sortBy(QStringLiteral("NomeFantasia"));
    // This link is what makes a row a branch of the session company. Without it, the reload after
    // the post would not find the new row among the branches.
    cdsFilial.onNewRecord = [](DataSet& ds) {
        if (dm)
            ds.setValue(QStringLiteral("EmpresaMatrizID"), dm->EmpresaID);
    };
    // The two hooks make a post final: the first may refuse the row by throwing, and the second
    // writes it to the database at once. Code that calls post() on cdsFilial therefore needs no
    // applyUpdates of its own.
    cdsFilial.beforePost = [this](DataSet& ds) { cdsFilialBeforePost(ds); };
    cdsFilial.afterPost = [this](DataSet& ds) { cdsFilialAfterPost(ds); };

    cdsB.setCommandText(SqlBancos());
    cdsB.setReadOnly(true);
    cdsB.sortBy(QStringLiteral("Nome"));

    // The query covers the head office and its branches together; the master link set below
    // narrows what is shown to one EmpresaID.
    cdsEB.setCommandText(SqlContasBancariasComFiliais());
    cdsEB.addField(QStringLiteral("EmpresaBancoID"), FieldType::Integer);
    cdsEB.addField(QStringLiteral("BancoID"), FieldType::Integer);
    cdsEB.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsEB.addLookupField(QStringLiteral("lkBanco"), QStringLiteral("BancoID"), cdsB, QStringLiteral("BancoID"),
                         QStringLiteral("Nome")).size = 50;
    cdsEB.setUpdateTable(QStringLiteral("EmpresaBanco"), QStringLiteral("EmpresaBancoID"));
    // Only the accounts of the branch under the cursor show; a branch not stored yet has none.
    cdsEB.setMaster(&cdsFilial, QStringLiteral("EmpresaID"), QStringLiteral("EmpresaID"));
}

void TfrmEmpresaFilial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads on the first real show only. Restoring the window or showing it again would otherwise
    // read everything anew under the user.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Any failure ends the loading with a message and leaves the form open. The commands that work on
// branches test for an open list themselves.
void TfrmEmpresaFilial::FormShow()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    try {
        AplicaAcessoFormulario(this);
        AbreDataSetEmpresa(cdsEB);
        AbreDataSetEmpresa(cdsE);
        AbreDataSetEmpresa(cdsFilial);
        ReabreDataSetReconectando(cdsB);
        ui->lblNomeFantasiaMatriz->setText(cdsE.value(QStringLiteral("NomeFantasia")).toString());
        ui->lblRazaoSocialMatriz->setText(cdsE.value(QStringLiteral("RazaoSocial")).toString());
        ui->lblWebSiteMatriz->setText(cdsE.value(QStringLiteral("WebSite")).toString());
        // Counted by a query because cdsEB shows just the accounts of the current branch and so
        // cannot give the total for the company.
        const int contas = ContaContasBancarias(dm->sqlConnMSSQL(), dm->EmpresaID);
        lblQtdBancos->setText(QStringLiteral("Qtd. Bancos Cadastrados: ") + QString::number(contas));
        AtualizaTotalFiliais();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Uses -1 for a list that is not open, which differs from an open list with no branches. With -1
// the label is blank and with 0 it shows the text for zero, both with the commands disabled; with
// 3 it shows the text for three and enables them. actRemoverFilial is not switched here, as it
// tests for an empty list when it runs.
void TfrmEmpresaFilial::AtualizaTotalFiliais()
{
    const int n = cdsFilial.isOpen() ? cdsFilial.recordCount() : -1;
    if (n < 0)
        lblTotalFiliais->clear();
    else
        lblTotalFiliais->setText(TextoTotalFiliais(n));
    actEditarFilial->setEnabled(n > 0);
    // A bank account belongs to a branch: without one its commands would do nothing.
    for (QAction* a : {actNovoBanco, actSalvarBanco, actCancelarBanco, actExcluirBanco})
        a->setEnabled(n > 0);
}

// Does nothing when no dialog is open or when the dialog has no widget for that name.
void TfrmEmpresaFilial::focaCampo(const QString& Campo)
{
    if (frmAdicionar)
        if (QWidget* w = frmAdicionar->Campo(Campo))
            w->setFocus();
}

void TfrmEmpresaFilial::cdsFilialBeforePost(DataSet& DataSet)
{
    // Ends with a throw, so it does not return and the lines after a refusal run only for an
    // accepted row. The message belongs to the dialog when one is open, as that is the window the
    // user is typing in.
    const auto recusa = [this](const QString& texto, const QString& campo) {
        Mensagem::atencao(texto, frmAdicionar ? static_cast<QWidget*>(frmAdicionar.data()) : this);
        focaCampo(campo);
        throw platform::Abort{};
    };
    const QString cnpj = DataSet.value(QStringLiteral("CNPJ")).toString();
    // An empty result means the branch is accepted. Otherwise it carries the text to show and the
    // name of the field that gets the focus.
    if (const auto r = ConfereFilial(DataSet.value(QStringLiteral("RazaoSocial")).toString(),
                                     DataSet.value(QStringLiteral("NomeFantasia")).toString(), cnpj))
        recusa(r->Motivo, r->Campo);
    // The number is reduced to digits after the check, so a refused row keeps what the user typed.
    DataSet.setValue(QStringLiteral("CNPJ"), DigitosCNPJ(cnpj));
    if (dm)
        DataSet.setValue(QStringLiteral("AtualizadoEm"), dm->DataHoraServidor());
}

// Errors are shown here and do not leave the post. A caller therefore cannot tell from post()
// alone that the row was stored; EmpresaDaNovaConta looks at the key instead.
void TfrmEmpresaFilial::cdsFilialAfterPost(DataSet& DataSet)
{
    try {
        // When the update is not ok, the list is not read again, and the cursor stays on the row
        // that failed.
        if (!DataSet.applyUpdates().ok())
            return;
        // A new branch has the key of its own insert now: the list is read again and the
        // cursor stays on that key, whatever names other branches share.
        const QVariant id = DataSet.value(QStringLiteral("EmpresaID"));
        // The key was taken before this call, because reading the list again can change the order
        // of the rows and with it the current one.
        DataSet.refresh();
        if (!id.isNull())
            DataSet.locate(QStringLiteral("EmpresaID"), id);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, frmAdicionar ? static_cast<QWidget*>(frmAdicionar.data()) : this);
    }
}

// Posts the branch if it is in edit, which runs both hooks, and then reads its key. A branch
// stored as 12 gives 12; one whose insert failed has no positive key and gives null, so no account
// is started for it.
QVariant TfrmEmpresaFilial::EmpresaDaNovaConta()
{
    if (!cdsFilial.isOpen() || cdsFilial.isEmpty())
        return {};
    try {
        GravaSeEditando(cdsFilial);
    } catch (const platform::Abort&) {
        // Quiet, because cdsFilialBeforePost has already shown the reason.
        return {};
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return {};
    }
    const QVariant id = cdsFilial.value(QStringLiteral("EmpresaID"));
    return ChaveDe(id) > 0 ? id : QVariant();
}

void TfrmEmpresaFilial::actNovoExecute()
{
    if (!dm || !cdsFilial.isOpen())
        return;
    try {
        // A branch left in edit is stored before a new one is added. If its checks refuse it, the
        // Abort leaves this method with no row appended and no dialog opened.
        GravaSeEditando(cdsFilial);
        cdsFilial.append();
        // Asked after append(), so the copied values go into the new row, where onNewRecord has
        // already set the head office. Company name, trade name and CNPJ are not copied; the user
        // has to give the branch its own.
        if (Mensagem::pergunta(QStringLiteral("Deseja importar as informações iguais a da matriz?\r\rObs.: Isso pode facilitar o seu "
                                              "cadastro, assim é preciso só editar as informações que irão mudar."),
                               this)) {
            for (const char* campo : kCamposCopiados) {
                const QString nome = QString::fromLatin1(campo);
                cdsFilial.setValue(nome, cdsE.value(nome));
            }
            for (const char* campo : {"EstadoID", "CidadeID"}) {
                const QString nome = QString::fromLatin1(campo);
                // A head office without a state or city leaves these fields of the branch unset,
                // instead of giving them a key that points to nothing.
                if (ChaveDe(cdsE.value(nome)) > 0)
                    cdsFilial.setValue(nome, cdsE.value(nome));
            }
        }
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    abreDialogo();
}

void TfrmEmpresaFilial::actEditarFilialExecute()
{
    if (!cdsFilial.isOpen() || cdsFilial.isEmpty())
        return;
    abreDialogo();
}

// The dialog is modal, so this returns after it closes. frmAdicionar is a QPointer and turns null
// on the delete, which sends later messages back to this form. If the dialog's constructor throws,
// the pointer is still null and the delete in the handler has no effect.
void TfrmEmpresaFilial::abreDialogo()
{
    try {
        frmAdicionar = new TfrmEmpresaFilialAdicionar(*this, this);
        frmAdicionar->exec();
        delete frmAdicionar.data();
    } catch (const std::exception& e) {
        delete frmAdicionar.data();
        Mensagem::aviso(e, this);
    }
}

// Handles two cases by the key. A branch that was never stored, with a key of 0 or less, is
// dropped on the client alone; a stored one is deleted in the database. With key 12 and 3 people,
// the question states that 3 are linked to it. Answering no leaves before anything has changed.
void TfrmEmpresaFilial::actRemoverFilialExecute()
{
    if (!dm || !cdsFilial.isOpen() || cdsFilial.isEmpty())
        return;
    try {
        const int filial = int(ChaveDe(cdsFilial.value(QStringLiteral("EmpresaID"))));
        // A branch without a key cannot have people, so the count is taken as 0 without a query.
        const int pessoas = filial > 0 ? ContaColaboradoresFilial(dm->sqlConnMSSQL(), dm->EmpresaID, filial) : 0;
        const QString pergunta = pessoas == 0
            ? QStringLiteral("Tem certeza que deseja excluir a filial selecionada?")
            : QStringLiteral("Atualmente ") + QString::number(pessoas)
                + QStringLiteral(" colaborador(es) estão vínculados a está filial.\r\rTem realmente certeza que deseja excluir a filial selecionada?");
        if (!Mensagem::pergunta(pergunta, this))
            return;
        // Created after the question, so that the wait cursor does not show while the user is
        // deciding.
        CursorGuard ampulheta;
        if (filial <= 0) {
            // Never stored: only the client knows it.
            if (cdsFilial.isEditing())
                cdsFilial.cancel();
            cdsFilial.cancelUpdates();
            return;
        }
        // People go to the head office and the accounts go with the branch, all at once.
        ExcluiFilial(dm->sqlConnMSSQL(), dm->EmpresaID, filial);
        // The branch was deleted directly in the database, past the datasets. Edits still held
        // here are dropped so that nothing is sent later for a row that is gone, and then both
        // lists are read again. If the delete throws, these lines are skipped and the lists stay
        // as they were.
        if (cdsFilial.isEditing())
            cdsFilial.cancel();
        cdsFilial.cancelUpdates();
        cdsEB.cancelUpdates();
        cdsFilial.refresh();
        cdsEB.refresh();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
