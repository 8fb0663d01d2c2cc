/*
 * Keeps the price table of one health plan, with a second dialog for adding a price. The heading
 * (name and number of lives) waits in cdsB until the save button, while each price added or
 * deleted is sent at once through enviaPrecos. The grid does not show cdsPS itself: the benefit
 * module builds a cross table into cdsPSExibe, whose cells lead back to the price rows by key. The
 * second dialog has no data of its own; it fills the row that actNovoPlanoExecute has appended to
 * cdsPS, and the first dialog sends it afterwards.
 */
#include "personnel/beneficios/ufrmPlanoSaude.h"

#include "ui_ufrmPlanoSaude.h"
#include "ui_ufrmPlanoSaudeInserir.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Mensagem;
using platform::ui::recusa;

TfrmPlanoSaude* frmPlanoSaude = nullptr;

namespace {

// Serves both the heading and the prices. The first refusal becomes an exception, so the steps
// that follow a send, such as the refresh or accept, run only after a successful one.
void aplicaPlanoSaude(DataSet& ds)
{
    const auto r = ds.applyUpdates(-1);
    if (!r.ok())
        throw platform::Error(r.refused.first().message);
}

} // namespace

// --- the price table ----------------------------------------------------------------------

TfrmPlanoSaude::TfrmPlanoSaude(QWidget* owner, int BeneficioID)
    : QDialog(owner)
    , vBeneficioID(BeneficioID)
    , cdsB(this)
    , cdsPS(this)
    , cdsPSExibe(this)
    , ui(std::make_unique<Ui::TfrmPlanoSaude>())
{
    ui->setupUi(this);
    // The grid is built by the benefit module, so the form makes one for itself when none exists
    // and owns it; an existing dmBeneficio is only borrowed.
    if (!dmBeneficio)
        m_modulo = std::make_unique<TdmBeneficio>();
    cdsB.setObjectName(QStringLiteral("cdsB"));
    cdsPS.setObjectName(QStringLiteral("cdsPS"));
    if (dm) {
        cdsB.setDatabase(dm->sqlConnMSSQL());
        cdsPS.setDatabase(dm->sqlConnMSSQL());
    }
    cdsB.setCommandText(beneficio::SqlBeneficio());
    cdsB.setUpdateTable(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"));
    cdsB.addField(QStringLiteral("BeneficioID"), FieldType::Integer);
    cdsB.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsB.addField(QStringLiteral("VidasInicio"), FieldType::Integer);
    cdsB.addField(QStringLiteral("VidasFim"), FieldType::Integer);
    // These are the editable price rows, one per plan, accommodation and age band. They are never
    // shown directly, but additions and deletions are made here.
    cdsPS.setCommandText(beneficio::SqlPrecosPlano());
    cdsPS.setUpdateTable(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"));
    cdsPS.addField(QStringLiteral("PlanoSaudeID"), FieldType::Integer);
    cdsPS.addField(QStringLiteral("BeneficioID"), FieldType::Integer);
    cdsPS.addField(QStringLiteral("Plano"), FieldType::String, 10);
    cdsPS.addField(QStringLiteral("Acomodacao"), FieldType::String, 20);
    cdsPS.addField(QStringLiteral("IdadeInicio"), FieldType::Integer);
    cdsPS.addField(QStringLiteral("IdadeFim"), FieldType::Integer);
    cdsPS.addField(QStringLiteral("Valor"), FieldType::Currency);

    edtNome = ui->edtNome;
    edtVidasInicio = ui->edtVidasInicio;
    edtVidasFim = ui->edtVidasFim;
    dbgPlanoSaude = ui->dbgPlanoSaude;
    pnCarregando = ui->pnCarregando;
    actNovoPlano = ui->actNovoPlano;
    actExcluir = ui->actExcluir;
    btnCancelar = ui->btnCancelar;
    btnSalvarSair = ui->btnSalvarSair;
    platform::ui::showAction(ui->spdNovoPlano, actNovoPlano);
    platform::ui::showAction(ui->spdExcluir, actExcluir);
    pnCarregando->hide();
    // Deleting works on the current cell, so a single selection is enough, and prices are not
    // changed in place.
    dbgPlanoSaude->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPlanoSaude->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPlanoSaude->setModel(&cdsPSExibe);

    // Typed values reach cdsB only and are not sent before btnSalvarSairClick, which is why
    // btnCancelarClick can still discard them.
    m_bind = new platform::ui::FieldBinder(cdsB, this);
    m_bind->bindLineEdit(edtNome, QStringLiteral("Nome"));
    m_bind->bindNumber(edtVidasInicio, QStringLiteral("VidasInicio"), 0);
    m_bind->bindNumber(edtVidasFim, QStringLiteral("VidasFim"), 0);

    connect(actNovoPlano, &QAction::triggered, this, [this] { executa([this] { actNovoPlanoExecute(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { actExcluirExecute(); }); });
    connect(btnSalvarSair, &QPushButton::clicked, this, [this] { executa([this] { btnSalvarSairClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { executa([this] { btnCancelarClick(); }); });

    // Both sets are open before the controls and the grid are filled. An error in any step is
    // shown by executa and the steps after it are skipped, but the dialog still exists.
    executa([this] {
        cdsB.setParam(QStringLiteral("BeneficioID"), vBeneficioID);
        cdsB.open();
        cdsPS.setParam(QStringLiteral("BeneficioID"), vBeneficioID);
        cdsPS.open();
        m_bind->refresh();
        AtualizaGrade();
    });
}

TfrmPlanoSaude::~TfrmPlanoSaude()
{
    // The grid and the binder are deleted while the sets and the grid's model still exist. Those
    // three are members, so they must not be deleted as Qt children as well.
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsB, &cdsPS, &cdsPSExibe});
}

void TfrmPlanoSaude::executa(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPlanoSaude::AtualizaGrade()
{
    pnCarregando->show();
    dbgPlanoSaude->setEnabled(false);
    pnCarregando->repaint(); // painted now, without running other events meanwhile
    // Restores the grid on each way out, including the early return and an exception; otherwise a
    // failed query would leave it disabled under the loading panel.
    const auto fim = qScopeGuard([this] {
        pnCarregando->hide();
        dbgPlanoSaude->setEnabled(true);
    });
    // A shared module is preferred, and m_modulo serves when there is none. The choice is made at
    // each call, since dmBeneficio can change while the dialog is open.
    TdmBeneficio* modulo = dmBeneficio ? dmBeneficio : m_modulo.get();
    if (!modulo)
        return;
    if (dm && dm->EmpresaID > 0) {
        // The module has its own cdsPS, which covers the company and not just this benefit. It is
        // reopened before the grid is built, so that a price just sent is in it.
        modulo->cdsPS.setDatabase(dm->sqlConnMSSQL());
        modulo->cdsPS.close();
        modulo->cdsPS.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        modulo->cdsPS.open();
    }
    modulo->CriaGridPlanoSaude(vBeneficioID, dbgPlanoSaude, cdsPSExibe);
}

void TfrmPlanoSaude::enviaPrecos()
{
    // The order matters: the prices are sent, then read back, and only then is the grid rebuilt.
    // If the send is refused the exception leaves the grid as it was.
    aplicaPlanoSaude(cdsPS);
    cdsPS.refresh();
    AtualizaGrade();
}

void TfrmPlanoSaude::actNovoPlanoExecute()
{
    // The row must exist and be in edit before the dialog is constructed, because the dialog binds
    // its fields to it at once. The benefit is set here since the dialog never sets it.
    cdsPS.append();
    cdsPS.setValue(QStringLiteral("BeneficioID"), vBeneficioID);
    cdsPS.setValue(QStringLiteral("IdadeInicio"), 0);
    cdsPS.setValue(QStringLiteral("IdadeFim"), 0);
    TfrmPlanoSaudeInserir dialogo(*this);
    dialogo.exec();
    // A dialog closed by Esc or by the window's button does not pass through btnCancelarClick and
    // leaves the row in edit; it is dropped here so that it is not posted later.
    if (cdsPS.isEditing())
        cdsPS.cancel();
    if (dialogo.Atualizar)
        enviaPrecos();
}

void TfrmPlanoSaude::actExcluirExecute()
{
    const QModelIndex celula = dbgPlanoSaude->currentIndex();
    // Prices start at column 2, and column 0 holds the age band. A cell without text means that
    // the plan has no price for that band, so there is nothing to delete.
    if (!celula.isValid() || celula.column() < 2 || cdsPSExibe.texto(celula.row(), celula.column()).isEmpty())
        recusa(this, nullptr, QStringLiteral("Selecione um plano para excluir."));
    // The price row by the key its cell holds: two plans of one band at the same price, or a
    // price with more than two decimals, are told apart.
    const int chave = cdsPSExibe.chave(celula.row(), celula.column());
    // locate does more than check: it makes the price row current, and the remove further down
    // deletes whatever row is current. Nothing between the two may move cdsPS.
    if (chave <= 0 || !cdsPS.locate(QStringLiteral("PlanoSaudeID"), chave)) {
        Mensagem::atencao(QStringLiteral("Ocorreu um problema ao excluir. Se o problema persistir entre em contato com o GrupoVelmo."),
                          this);
        throw platform::Abort{};
    }
    // Asked before the confirmation, so the user is not made to confirm a deletion that cannot be
    // done.
    if (dm && beneficio::ColaboradoresNoPlano(dm->sqlConnMSSQL(), chave) > 0)
        recusa(this, nullptr, QStringLiteral("Impossível excluír pois existe colaborador vínculado ao plano."));
    const QString titulo = cdsPSExibe.headerData(celula.column(), Qt::Horizontal).toString();
    // The header names the plan and column 0 gives the band, so the question describes the very
    // cell chosen. Answering no raises Abort, which executa ends without a message.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o plano \"") + titulo + QStringLiteral("\" de idade de ")
                                + cdsPSExibe.texto(celula.row(), 0) + QStringLiteral("?"),
                            this))
        throw platform::Abort{};
    cdsPS.remove();
    enviaPrecos();
}

void TfrmPlanoSaude::btnSalvarSairClick()
{
    if (cdsB.isEmpty())
        return;
    if (cdsB.value(QStringLiteral("Nome")).toString().trimmed().isEmpty())
        recusa(this, edtNome, QStringLiteral("Necessário preencher o título do Plano de Saúde."));
    // A blank field and a typed 0 are refused alike, because toInt turns null into 0. With 1 and
    // 29 the check passes; with 1 and nothing it does not.
    if (cdsB.value(QStringLiteral("VidasInicio")).toInt() == 0 || cdsB.value(QStringLiteral("VidasFim")).toInt() == 0)
        recusa(this, edtVidasInicio, QStringLiteral("Necessário preencher o número de Vidas/Beneficiários do Plano de Saúde."));
    try {
        // Only a row in edit can be posted, but the send follows in either case, so changes posted
        // earlier and still waiting are sent too.
        if (cdsB.isEditing())
            cdsB.post();
        aplicaPlanoSaude(cdsB);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception&) {
        // The Part keeps the form open without a word; the user may try again.
        return;
    }
    accept();
}

void TfrmPlanoSaude::btnCancelarClick()
{
    // Cancelling concerns the heading alone. Prices added or deleted meanwhile have already been
    // sent and stay as they are.
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente cancelar?"), this))
        return;
    // The edit is dropped first, then the changes posted but not sent. The test below therefore
    // sees the stored name: a benefit stored without one goes away even if a name was typed before
    // cancelling.
    if (cdsB.isEditing())
        cdsB.cancel();
    cdsB.cancelUpdates();
    // A benefit made only to become a plan and left without name and prices goes away.
    if (!cdsB.isEmpty() && cdsB.value(QStringLiteral("Nome")).toString().trimmed().isEmpty() && cdsPS.isEmpty()) {
        cdsB.remove();
        aplicaPlanoSaude(cdsB);
    }
    reject();
}

void TfrmPlanoSaude::done(int r)
{
    // Whatever way the form closes, the benefit rules see the prices as they are.
    if (dmBeneficio && dm && dm->EmpresaID > 0) {
        // A failed reload is reported but does not stop the closing, since QDialog::done is called
        // in either case.
        try {
            dmBeneficio->cdsPS.close();
            dmBeneficio->cdsPS.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            dmBeneficio->cdsPS.open();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    }
    QDialog::done(r);
}

// --- the new price dialog ------------------------------------------------------------------

TfrmPlanoSaudeInserir::TfrmPlanoSaudeInserir(TfrmPlanoSaude& plano)
    : QDialog(&plano)
    , m_plano(plano)
    , ui(std::make_unique<Ui::TfrmPlanoSaudeInserir>())
{
    ui->setupUi(this);
    cmbPlano = ui->cmbPlano;
    cmbAcomodacao = ui->cmbAcomodacao;
    edtIdadeInicio = ui->edtIdadeInicio;
    edtIdadeFim = ui->edtIdadeFim;
    edtValor = ui->edtValor;
    btnCancelar = ui->btnCancelar;
    btnInserir = ui->btnInserir;
    // Ages 0 to 99, as the table allows.
    edtIdadeInicio->setValidator(new QIntValidator(0, 99, edtIdadeInicio));
    edtIdadeFim->setValidator(new QIntValidator(0, 99, edtIdadeFim));

    // Bound to the other dialog's cdsPS, so ages and price go straight into the row it appended.
    // The two combo boxes are not bound; btnInserirClick copies their text.
    m_bind = new platform::ui::FieldBinder(m_plano.cdsPS, this);
    m_bind->bindNumber(edtIdadeInicio, QStringLiteral("IdadeInicio"), 0);
    m_bind->bindNumber(edtIdadeFim, QStringLiteral("IdadeFim"), 0);
    m_bind->bindNumber(edtValor, QStringLiteral("Valor"), 2);
    m_bind->refresh();

    if (dm) {
        cmbPlano->addItems(beneficio::PlanosDoBeneficio(dm->sqlConnMSSQL(), m_plano.vBeneficioID));
        cmbAcomodacao->addItems(beneficio::AcomodacoesDoBeneficio(dm->sqlConnMSSQL(), m_plano.vBeneficioID));
    }
    // A combo box selects its first entry when it is filled. Clearing the text keeps that entry
    // from being saved without the user having chosen it.
    cmbPlano->setCurrentText(QString());
    cmbAcomodacao->setCurrentText(QString());
    cmbPlano->setFocus();

    // Captured by copy in the two connections below, because this local is gone when the
    // constructor ends while the buttons are still to be clicked.
    const auto executa = [this](const std::function<void()>& acao) {
        try {
            acao();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    };
    connect(btnInserir, &QPushButton::clicked, this, [this, executa] { executa([this] { btnInserirClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this, executa] { executa([this] { btnCancelarClick(); }); });
}

TfrmPlanoSaudeInserir::~TfrmPlanoSaudeInserir()
{
    // The binder goes before the fields it is tied to. Its data set belongs to the other dialog
    // and lives on, so no tie to this one may remain.
    delete m_bind;
    m_bind = nullptr;
}

void TfrmPlanoSaudeInserir::btnInserirClick()
{
    DataSet& ps = m_plano.cdsPS;
    if (!ps.isEditing())
        return;
    // Trimmed before the checks, so a text of blanks counts as empty and is refused, and the
    // search for an equal price gets the same text that will be saved.
    ps.setValue(QStringLiteral("Plano"), cmbPlano->currentText().trimmed());
    ps.setValue(QStringLiteral("Acomodacao"), cmbAcomodacao->currentText().trimmed());
    // Taking the focus away makes a field still being typed in finish its editing before its value
    // is read below; a click by keyboard shortcut would not do that by itself.
    btnInserir->setFocus();
    if (ps.value(QStringLiteral("Plano")).toString().isEmpty())
        recusa(this, cmbPlano, QStringLiteral("Necessário informar um Plano."));
    if (ps.value(QStringLiteral("Acomodacao")).toString().isEmpty())
        recusa(this, cmbAcomodacao, QStringLiteral("Necessário informar uma Acomodação."));
    if (ps.value(QStringLiteral("Valor")).isNull() || ps.value(QStringLiteral("Valor")).toDouble() == 0)
        recusa(this, edtValor, QStringLiteral("Necessário informar um Valor para o Plano."));
    const int inicio = ps.value(QStringLiteral("IdadeInicio")).toInt();
    const int fim = ps.value(QStringLiteral("IdadeFim")).toInt();
    // Null needs its own test because toInt would make it 0, and 0 is a valid start: the first
    // band may begin at birth.
    if (ps.value(QStringLiteral("IdadeInicio")).isNull() || inicio < 0)
        recusa(this, edtIdadeInicio, QStringLiteral("Necessário informar uma Idade de Início."));
    // The end must lie above the start and within 99. A band 0 to 18 passes; 19 to 19 and 59 to
    // 100 are refused.
    if (fim == 0 || fim <= inicio || fim > 99)
        recusa(this, edtIdadeFim, QStringLiteral("Necessário informar uma Idade Final válida."));
    // The price is not part of the comparison, so the same plan, accommodation and ages are
    // refused even with another price.
    if (dm && beneficio::PrecoPlanoExiste(dm->sqlConnMSSQL(), m_plano.vBeneficioID, ps.value(QStringLiteral("Plano")),
                                          ps.value(QStringLiteral("Acomodacao")), inicio, fim))
        recusa(this, nullptr, QStringLiteral("Impossível inserir, poís ja existe um plano com os mesmos valores."));
    // post only completes the row in cdsPS. The flag is what makes actNovoPlanoExecute send it
    // once exec has returned.
    Atualizar = true;
    ps.post();
    accept();
}

void TfrmPlanoSaudeInserir::btnCancelarClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja cancelar?"), this))
        return;
    // Cancels the row before dropping the unsent changes. Prices added earlier are not lost by
    // this, as enviaPrecos sent each of them when its dialog closed.
    if (m_plano.cdsPS.isEditing())
        m_plano.cdsPS.cancel();
    m_plano.cdsPS.cancelUpdates();
    reject();
}
