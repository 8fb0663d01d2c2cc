/*
 * Runs one dialog in two arrangements over the same month rows: an editing page for a single
 * benefit, and a page where the current row of a benefit list decides which months are shown. The
 * constructor wires the data set events before it opens anything, so the checks and the sending
 * are in place for the first row touched. The month actions and the selection run through executa,
 * where refusals and errors end. Closing passes through done, which first has FormCloseQuery save
 * what is still being edited and gives up closing if that fails.
 */
#include "personnel/beneficios/ufrmBeneficioVariavel.h"

#include "ui_ufrmBeneficioVariavel.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficio.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Mensagem;
using platform::ui::recusa;

TfrmBeneficioVariavel* frmBeneficioVariavel = nullptr;

namespace {

// Turns the first refused row into an exception so that the caller stops there: afterPost and
// afterDelete then skip their refresh, and FormCloseQuery keeps the form open.
void aplicaBeneficioVariavel(DataSet& ds)
{
    const auto r = ds.applyUpdates(-1);
    if (!r.ok())
        throw platform::Error(r.refused.first().message);
}

// Desconto and ValorDesconto are alternatives, a percentage or an amount, and cdsBVBeforePost lets
// a row carry just one of them. The two ids are hidden but still needed: BeneficioVariavelID finds
// a row again after a refresh, BeneficioID ties it to its benefit.
void declaraMeses(DataSet& ds)
{
    ds.addField(QStringLiteral("Mes"), FieldType::Integer);
    ds.addField(QStringLiteral("Ano"), FieldType::Integer);
    ds.addField(QStringLiteral("CustoEmpresa"), FieldType::Currency).label = QStringLiteral("Custo p/ Empresa");
    ds.addField(QStringLiteral("Desconto"), FieldType::Float).label = QStringLiteral("Desconto (%)");
    ds.addField(QStringLiteral("ValorDesconto"), FieldType::Currency).label = QStringLiteral("Valor Desconto (R$)");
    ds.addField(QStringLiteral("BeneficioVariavelID"), FieldType::Integer).visible = false;
    ds.addField(QStringLiteral("BeneficioID"), FieldType::Integer).visible = false;
}

} // namespace

TfrmBeneficioVariavel::TfrmBeneficioVariavel(QWidget* owner, int BeneficioID, bool SelecionarBeneficio, int ColaboradorID)
    : QDialog(owner)
    , vBeneficioID(BeneficioID)
    , vSelecionarBeneficio(SelecionarBeneficio)
    , vColaboradorID(ColaboradorID)
    , cdsBV(this)
    , cdsB(this)
    , cdsBeneficio(this)
    , ui(std::make_unique<Ui::TfrmBeneficioVariavel>())
{
    ui->setupUi(this);
    cdsBV.setObjectName(QStringLiteral("cdsBV"));
    cdsB.setObjectName(QStringLiteral("cdsB"));
    cdsBeneficio.setObjectName(QStringLiteral("cdsBeneficio"));
    if (dm)
        for (DataSet* ds : {&cdsBV, &cdsB, &cdsBeneficio})
            ds->setDatabase(dm->sqlConnMSSQL());
    cdsBV.setCommandText(beneficio::SqlValoresVariaveis());
    cdsBV.setUpdateTable(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"));
    declaraMeses(cdsBV);
    cdsB.setCommandText(beneficio::SqlBeneficiosVariaveis());
    cdsB.setReadOnly(true);
    cdsBeneficio.setCommandText(beneficio::SqlBeneficioVariavel());
    cdsBeneficio.setUpdateTable(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"));
    cdsBeneficio.addField(QStringLiteral("BeneficioID"), FieldType::Integer);
    cdsBeneficio.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsBeneficio.addField(QStringLiteral("AgregarSalario"), FieldType::Boolean);

    // Shortcuts to widgets that belong to the form's widget tree; they must not be used once the
    // destructor has deleted the children.
    pgcPrincipal = ui->pgcPrincipal;
    tabEdicao = ui->tabEdicao;
    tabLista = ui->tabLista;
    edtNome = ui->edtNome;
    chkAgregarSalario = ui->chkAgregarSalario;
    dbgBV = ui->dbgBV;
    dbgB = ui->dbgB;
    dbgBVLista = ui->dbgBVLista;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    btnSelecionar = ui->btnSelecionar;
    btnSair = ui->btnSair;
    platform::ui::showAction(ui->spdNovo, actNovo);
    platform::ui::showAction(ui->spdSalvar, actSalvar);
    platform::ui::showAction(ui->spdCancelar, actCancelar);
    platform::ui::showAction(ui->spdExcluir, actExcluir);
    dbgBVLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnSelecionar->setVisible(vSelecionarBeneficio);

    // Set before the first open, as is beforePost, so that no row can be added or posted without
    // its benefit and its checks.
    cdsBV.onNewRecord = [this](DataSet&) { cdsBVNewRecord(); };
    cdsBV.beforePost = [this](DataSet&) { cdsBVBeforePost(); };
    cdsBV.afterPost = [](DataSet& ds) {
        // The key is read before the send and the refresh, because the refresh reloads the rows
        // and the current one may change. A row that has no key at this point is not searched for.
        const QVariant id = ds.value(QStringLiteral("BeneficioVariavelID"));
        aplicaBeneficioVariavel(ds);
        ds.refresh();
        if (!id.isNull())
            ds.locate(QStringLiteral("BeneficioVariavelID"), id);
    };
    cdsBV.afterDelete = [](DataSet& ds) {
        aplicaBeneficioVariavel(ds);
        ds.refresh();
    };
    // An exception must not leave a Qt slot, so each action is wrapped in executa. A post refused
    // by cdsBVBeforePost thus ends quietly after its message, with the row left for correction.
    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { cdsBV.append(); }); });
    connect(actSalvar, &QAction::triggered, this, [this] { executa([this] { cdsBV.post(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] { executa([this] { cdsBV.cancel(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { actExcluirExecute(); }); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { executa([this] { btnSelecionarClick(); }); });
    // reject leads to done, so leaving by this button also saves the row being typed.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgB, &QAbstractItemView::doubleClicked, this, [this] { executa([this] { btnSelecionarClick(); }); });

    // Loading runs inside executa, so a failed query shows its message and leaves a constructed
    // form instead of throwing out of the constructor.
    executa([this] {
        if (vSelecionarBeneficio) {
            pgcPrincipal->setCurrentWidget(tabLista);
            // The months are only looked at here. The current month row still matters, since
            // btnSelecionarClick passes its id on.
            cdsBV.setReadOnly(true);
            dbgBVLista->setDataSet(&cdsBV);
            dbgB->setDataSet(&cdsB);
            dbgB->dataSetModel()->setColumns({QStringLiteral("Nome")});
            // Moving through the benefits reopens the months for the new row; an empty list passes
            // 0 in place of an id.
            cdsB.afterScroll = [this](DataSet& ds) {
                abreMeses(ds.isEmpty() ? 0 : ds.value(QStringLiteral("BeneficioID")).toInt());
            };
            AbreDataSetEmpresa(cdsB);
            // Loads the months of the first benefit explicitly, without counting on afterScroll
            // having run during the opening.
            abreMeses(cdsB.isEmpty() ? 0 : cdsB.value(QStringLiteral("BeneficioID")).toInt());
        } else {
            pgcPrincipal->setCurrentWidget(tabEdicao);
            dbgBV->setDataSet(&cdsBV);
            abreMeses(vBeneficioID);
            // The name and the flag of the benefit: on the register's current row when it
            // holds this benefit (it saves it), else on the benefit row itself.
            DataSet* beneficio = &cdsBeneficio;
            if (frmBeneficio && frmBeneficio->cdsB.isOpen() && !frmBeneficio->cdsB.isEmpty()
                && frmBeneficio->cdsB.value(QStringLiteral("BeneficioID")).toInt() == vBeneficioID) {
                // cdsBeneficio stays closed on this path, and that is how FormCloseQuery knows
                // that the name and the flag are not its to save.
                beneficio = &frmBeneficio->cdsB;
            } else {
                cdsBeneficio.setParam(QStringLiteral("BeneficioID"), vBeneficioID);
                cdsBeneficio.open();
            }
            // Created only after the choice above, because the binder is tied to one data set from
            // its construction. The refresh then fills the two controls from that row.
            m_bindNome = new platform::ui::FieldBinder(*beneficio, this);
            m_bindNome->bindLineEdit(edtNome, QStringLiteral("Nome"));
            m_bindNome->bindCheckBox(chkAgregarSalario, QStringLiteral("AgregarSalario"), true, false);
            m_bindNome->refresh();
        }
    });
}

TfrmBeneficioVariavel::~TfrmBeneficioVariavel()
{
    // The grids and the binder have to go while the data sets still exist. The sets are members
    // that also have the form as their Qt parent, so they are left out: deleting them as children
    // would destroy them twice.
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsBV, &cdsB, &cdsBeneficio});
}

void TfrmBeneficioVariavel::executa(const std::function<void()>& acao)
{
    // Abort comes first and is swallowed, since whoever raised it has already told the user; other
    // exceptions are shown here. Code after acao's failing step does not run.
    try {
        acao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmBeneficioVariavel::abreMeses(int BeneficioID)
{
    // The new parameter needs a fresh opening, so the set is closed first and the months of the
    // previous benefit are dropped.
    cdsBV.close();
    cdsBV.setParam(QStringLiteral("BeneficioID"), BeneficioID);
    cdsBV.open();
}

void TfrmBeneficioVariavel::cdsBVNewRecord()
{
    // The benefit column is hidden, so the user could not fill it. It must be set before the post,
    // where the check for an occupied month reads it.
    cdsBV.setValue(QStringLiteral("BeneficioID"), vBeneficioID);
    dbgBV->setFocus();
}

void TfrmBeneficioVariavel::cdsBVBeforePost()
{
    // The checks rely on recusa leaving by exception: none of them returns by itself, and the post
    // goes on only if the end of the method is reached. Null is tested apart from the range
    // because toInt turns it into 0. Month 12 passes, 13 is refused.
    const QVariant mes = cdsBV.value(QStringLiteral("Mes"));
    if (mes.isNull() || mes.toInt() < 1 || mes.toInt() > 12)
        recusa(this, dbgBV, QStringLiteral("Favor informar um mês válido."));
    const QVariant ano = cdsBV.value(QStringLiteral("Ano"));
    if (ano.isNull() || ano.toInt() <= 0)
        recusa(this, dbgBV, QStringLiteral("Favor informar um Ano válido."));
    const QVariant custo = cdsBV.value(QStringLiteral("CustoEmpresa"));
    if (custo.isNull())
        recusa(this, dbgBV, QStringLiteral("Necessário informar um custo para empresa."));
    if (custo.toDouble() < 0)
        recusa(this, dbgBV, QStringLiteral("Necessário informar um custo para a empresa maior que zero."));
    const QVariant desconto = cdsBV.value(QStringLiteral("Desconto"));
    const QVariant valor = cdsBV.value(QStringLiteral("ValorDesconto"));
    // Exactly one of the two discounts must be present. With Desconto 10 and ValorDesconto null
    // the row passes; with 10 and 50, or with both null, it is refused. To switch from one kind to
    // the other the old value has to be cleared, not just replaced by 0.
    if (desconto.isNull() && valor.isNull())
        recusa(this, dbgBV, QStringLiteral("Necessário informar uma % de desconto ou um valor de desconto."));
    if (!desconto.isNull() && !valor.isNull())
        recusa(this, dbgBV,
               QStringLiteral("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."));
    if (!desconto.isNull() && desconto.toDouble() < 0)
        recusa(this, dbgBV, QStringLiteral("Necessário informar uma % de desconto maior que zero."));
    if (!valor.isNull() && valor.toDouble() < 0)
        recusa(this, dbgBV, QStringLiteral("Necessário informar um valor de desconto maior que zero."));
    // One row per month: the payslip and the employee record read only one.
    const QVariant id = cdsBV.value(QStringLiteral("BeneficioVariavelID"));
    // The row's own id goes along, 0 for a new row, so that the search can tell the row being
    // edited from another one of the same month. In the message the month is padded to two digits:
    // 3 reads 03.
    if (dm && beneficio::MesVariavelOcupado(dm->sqlConnMSSQL(), cdsBV.value(QStringLiteral("BeneficioID")), ano.toInt(), mes.toInt(),
                                            id.isNull() ? 0 : id.toInt()))
        recusa(this, dbgBV,
               QStringLiteral("Impossível salvar, pois já existe um valor para o mês %1/%2 neste benefício.")
                   .arg(mes.toInt(), 2, 10, QLatin1Char('0'))
                   .arg(ano.toInt()));
}

void TfrmBeneficioVariavel::actExcluirExecute()
{
    if (cdsBV.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluír?"), this))
        return;
    // afterDelete sends the removal straight away, so cancelling or closing the form later does
    // not bring the row back.
    cdsBV.remove();
}

void TfrmBeneficioVariavel::btnSelecionarClick()
{
    // The mode is tested although the button is hidden in edit mode, because the double click on
    // dbgB is connected in both modes. Without a benefit, a connection or a person nothing happens
    // and nothing is said.
    if (!vSelecionarBeneficio || cdsB.isEmpty() || !dm || vColaboradorID <= 0)
        return;
    auto& db = dm->sqlConnMSSQL();
    const QString pessoa = beneficio::NomeColaborador(db, dm->EmpresaID, vColaboradorID);
    const QString nomeBeneficio = cdsB.value(QStringLiteral("Nome")).toString();
    if (!Mensagem::pergunta(QStringLiteral("Confirma a seleção do Benefício \"") + nomeBeneficio
                                + QStringLiteral("\" para o Colaborador \"") + pessoa + QStringLiteral("\"?"),
                            this))
        return;
    // The month passed is the one current in the grid, or null for a benefit that has no months
    // yet. If the insertion throws, executa shows the error and the form stays open, since accept
    // is not reached.
    beneficio::InsereBeneficioVariavel(db, vColaboradorID, cdsB.value(QStringLiteral("BeneficioID")), nomeBeneficio,
                                       cdsBV.isEmpty() ? QVariant() : cdsBV.value(QStringLiteral("BeneficioVariavelID")));
    Mensagem::atencao(QStringLiteral("Inserido com sucesso!"), this);
    accept();
}

bool TfrmBeneficioVariavel::FormCloseQuery()
{
    try {
        // Posting runs cdsBVBeforePost and then afterPost, so the month row is checked and sent
        // here. It goes before the benefit: a refused month leaves the benefit unsaved too.
        GravaSeEditando(cdsBV);
        if (cdsBeneficio.isOpen()) {
            GravaSeEditando(cdsBeneficio);
            // cdsBeneficio has no afterPost that sends its changes, so they are sent explicitly,
            // even when nothing was being edited at this moment.
            aplicaBeneficioVariavel(cdsBeneficio);
        }
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

void TfrmBeneficioVariavel::done(int r)
{
    // accept and reject both arrive here, so returning without calling QDialog::done is what keeps
    // the form open.
    if (!FormCloseQuery())
        return;
    if (dmBeneficio && dm && dm->EmpresaID > 0) {
        try {
            // This is the module's cdsBV, not the form's set of the same name. A failed reload is
            // only reported, because the changes are already saved and the form can close.
            AbreDataSetEmpresa(dmBeneficio->cdsBV);
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    }
    QDialog::done(r);
}
