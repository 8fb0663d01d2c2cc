/*
 * Edits one admission period of a person in memory and saves it in a single step.
 * AbreAdmissaoRescisao sets the two keys and runs the dialog, whose first show loads the datasets
 * and labels through FormShow. Bound controls write to cdsAdmissaoRescisao and cdsExp, while the
 * amounts live beside them in m_salario, m_valorPorFora and m_valorDemissao. On saving,
 * preparaGravacao posts the rows, asks its questions and fills a Gravacao; actSalvarExecute hands
 * that to GravaAdmissaoRescisao and then has the vacations generated. m_preenchendo silences the
 * combo box handlers during filling, and m_fechando marks a dialog on its way out.
 */
#include "employees/admissao/ufrmAdmissaoRescisao.h"

#include "core/Utils.h"
#include "core/colaborador/uColaboradores.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "employees/reajuste/ReajusteSalarial.h"
#include "employees/admissao/ufrmTipoDemissao.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"
#include "ui_ufrmAdmissaoRescisao.h"

#include <QCloseEvent>
#include <QPointer>

using admissao::Gravacao;
using admissao::PeriodoExperiencia;
using platform::Money;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::FieldBinder;
using platform::ui::Icone;
using platform::ui::Mascara;
using platform::ui::Mensagem;

TfrmAdmissaoRescisao* frmAdmissaoRescisao = nullptr;

namespace {

// An invalid date gives an empty text.
QString ddmmyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void avisoInfo(const QString& texto, QWidget* w)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, w);
}

} // namespace

// The fields are declared before the controls are connected, because the binders refer to them by
// name. Nothing is loaded yet: the period and person keys are assigned after construction.
TfrmAdmissaoRescisao::TfrmAdmissaoRescisao(QWidget* owner)
    : QDialog(owner), cdsAdmissaoRescisao(this), cdsExp(this), cdsPadrao(this), cdsTitulo(this), cdsTPC(this),
      ui(std::make_unique<Ui::TfrmAdmissaoRescisao>())
{
    // The dialog deletes itself when closed, so it has to be created with new and must not be used
    // after exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    declaraConjuntos();
    ligaControles();
}

// The binders hold on to the datasets, so the child objects are deleted while those members still
// exist. The five datasets are left out because they are members, destroyed with the object
// itself, and deleting them as children would destroy them twice.
TfrmAdmissaoRescisao::~TfrmAdmissaoRescisao()
{
    platform::ui::deleteChildrenExcept(this, {&cdsAdmissaoRescisao, &cdsExp, &cdsPadrao, &cdsTitulo, &cdsTPC});
}

// Gives the five datasets their names, connection, SELECT text, fields and rules. The field names
// must match the columns of the SELECT texts, since the rest of the dialog reads values by name.
void TfrmAdmissaoRescisao::declaraConjuntos()
{
    const std::pair<DataSet*, const char*> conjuntos[] = {{&cdsAdmissaoRescisao, "cdsAdmissaoRescisao"},
                                                          {&cdsExp, "cdsExp"},
                                                          {&cdsPadrao, "cdsPadrao"},
                                                          {&cdsTitulo, "cdsTitulo"},
                                                          {&cdsTPC, "cdsTPC"}};
    for (const auto& [ds, nome] : conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        // Without the data module the sets stay unconnected. The dialog can still be built, and
        // FormShow reports the missing connection.
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    }

    // The period row. Amounts are read as their decimal text and kept as Money beside it.
    cdsAdmissaoRescisao.setCommandText(admissao::SqlPeriodo());
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {{"ColaboradorAdmissaoRescisaoID", FieldType::Integer, 0}, {"EmpresaID", FieldType::Integer, 0},
                  {"ColaboradorID", FieldType::Integer, 0},                 {"Salario", FieldType::String, 40},
                  {"DataAdmissao", FieldType::Date, 0},                     {"DataRescisao", FieldType::Date, 0},
                  {"Observacao", FieldType::Memo, 0},                       {"Tipo", FieldType::String, 1},
                  {"DataInicioFerias", FieldType::Date, 0},                 {"ValorDemissao", FieldType::String, 40},
                  {"TipoDemissao", FieldType::String, 1},                   {"ValorPorFora", FieldType::String, 40},
                  {"TemValeTransporte", FieldType::Boolean, 0},             {"DescontaVTFolha", FieldType::Boolean, 0},
                  {"TipoPagamento", FieldType::Integer, 0},                 {"UsuarioID", FieldType::Integer, 0},
                  {"DataHoraRegistro", FieldType::DateTime, 0}};
    for (const auto& c : campos)
        cdsAdmissaoRescisao.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // This runs whenever the period row is posted, both by the save and by the payslip button, so
    // the same checks guard both.
    cdsAdmissaoRescisao.beforePost = [this](DataSet&) { cdsAdmissaoRescisaoBeforePost(); };
    // Starting values of a new period. UsuarioID 0 marks a row that no user has recorded yet; the
    // before-post rule replaces it with the current user and adds the time.
    cdsAdmissaoRescisao.onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("ColaboradorID"), ColaboradorID);
        ds.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
        ds.setValue(QStringLiteral("ValorDemissao"), QStringLiteral("0"));
        ds.setValue(QStringLiteral("UsuarioID"), 0);
    };

    // The trial periods, filled from the database and written only by the save.
    cdsExp.addField(QStringLiteral("CARExperienciaID"), FieldType::Integer).visible = false;
    // The period number is not stored: it is the row's position counted from 1, so deleting the
    // first row turns the second into period 1. A row not found among the listed ones, such as one
    // still being typed, gets the next number, which is 1 in an empty list.
    cdsExp.addCalculatedField(QStringLiteral("Periodo"), FieldType::Integer, [this](const Record& r) -> QVariant {
        for (int i = 0; i < cdsExp.recordCount(); ++i)
            if (cdsExp.rowIndex(i) == r.row())
                return i + 1;
        return cdsExp.recordCount() + 1;
    }).label = QStringLiteral("Período");
    cdsExp.addField(QStringLiteral("DataInicio"), FieldType::Date).label = QStringLiteral("Início Experiência");
    cdsExp.addField(QStringLiteral("DataTermino"), FieldType::Date).label = QStringLiteral("Término Experiência");
    // Applies to the new-row button and to the 30/30 and 45/45 options alike, as both go through
    // append(). Abort stops the insertion without a second message.
    cdsExp.beforeInsert = [this](DataSet& ds) {
        if (const auto recusa = admissao::RecusaNovaExperiencia(ds.recordCount())) {
            Mensagem::atencao(*recusa, this);
            throw platform::Abort();
        }
    };
    cdsExp.beforePost = [this](DataSet&) { cdsExpBeforePost(); };
    // Answering no throws Abort, which keeps the row. The delete button avoids this question for a
    // row still being inserted by cancelling it.
    cdsExp.beforeDelete = [this](DataSet&) {
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o périodo de experiência selecionado?"), this))
            throw platform::Abort();
    };

    // The person's stored job title and step, used to preselect the combo boxes. The save takes
    // both from the combo boxes and not from this row.
    cdsPadrao.setCommandText(admissao::SqlColaborador());
    cdsPadrao.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsPadrao.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsPadrao.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer);

    cdsTitulo.setCommandText(admissao::SqlTitulos());
    cdsTitulo.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsTitulo.addField(QStringLiteral("Titulo"), FieldType::String, 120);
    // A lookup list for dblkCargo; the dialog does not change job titles.
    cdsTitulo.setReadOnly(true);
    cdsTitulo.sortBy(QStringLiteral("Titulo"));

    // Holds the steps of the company's titles at once. preenchePlanos narrows it to the chosen
    // title with a filter, so changing the title needs no new query.
    cdsTPC.setCommandText(admissao::SqlPlanosCarreira());
    cdsTPC.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer);
    cdsTPC.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsTPC.addField(QStringLiteral("Titulo"), FieldType::String, 300);
    cdsTPC.addField(QStringLiteral("SalarioInicio"), FieldType::String, 40);
    cdsTPC.addField(QStringLiteral("SalarioFim"), FieldType::String, 40);
    cdsTPC.addField(QStringLiteral("Ordem"), FieldType::Integer);
    cdsTPC.setReadOnly(true);
}

// Connects the controls in two ways. Dates, notes, radio groups and voucher boxes are bound to
// fields, whereas the salary and the other amount are followed by hand, because they are held as
// Money and their text may be unreadable while it is being typed.
void TfrmAdmissaoRescisao::ligaControles()
{
    m_periodo = new FieldBinder(cdsAdmissaoRescisao, this);
    m_periodo->bindLineEdit(ui->edtDataAdmissao, QStringLiteral("DataAdmissao"), Mascara::Data);
    m_periodo->bindLineEdit(ui->edtDataRescisao, QStringLiteral("DataRescisao"), Mascara::Data);
    m_periodo->bindLineEdit(ui->edtDataInicioFerias, QStringLiteral("DataInicioFerias"), Mascara::Data);
    m_periodo->bindMemo(ui->edtObservacao, QStringLiteral("Observacao"));
    m_periodo->bindRadioGroup({ui->rdbMensalista, ui->rdbHorista}, QStringLiteral("Tipo"),
                              {QStringLiteral("M"), QStringLiteral("H")});
    // The position of the button decides the stored value: rdbDinheiro writes 0 and rdbFolha
    // writes 1. With neither chosen the field stays NULL, which the save passes on as -1.
    m_periodo->bindRadioGroup({ui->rdbDinheiro, ui->rdbFolha}, QStringLiteral("TipoPagamento"), {0, 1});
    m_periodo->bindCheckBox(ui->ckbVT, QStringLiteral("TemValeTransporte"), true, false);
    m_periodo->bindCheckBox(ui->ckbDescontaVT, QStringLiteral("DescontaVTFolha"), true, false);

    m_experiencia = new FieldBinder(cdsExp, this);
    m_experiencia->bindLineEdit(ui->edtInicioExp, QStringLiteral("DataInicio"), Mascara::Data);
    m_experiencia->bindLineEdit(ui->edtTerminoExp, QStringLiteral("DataTermino"), Mascara::Data);
    ui->grdExp->setDataSet(&cdsExp);
    ui->grdExp->setTitleSort(false);

    const std::pair<QToolButton*, QAction*> botoes[] = {
        {ui->btnSalvar, ui->actSalvar},       {ui->btnCancelar, ui->actCancelar},     {ui->btnFolhaPagamento, ui->actFolhaPagamento},
        {ui->btnNovoExp, ui->actNovoExp},     {ui->btnSalvarExp, ui->actSalvarExp},   {ui->btnCancelarExp, ui->actCancelarExp},
        {ui->btnExcluirExp, ui->actExcluirExp}, {ui->btn3030, ui->act3030},           {ui->btn4545, ui->act4040}};
    for (const auto& [botao, acao] : botoes)
        platform::ui::showAction(botao, acao);
    // actSalvarExecute catches its own exceptions because it must also put the row back into edit,
    // so it is connected without runShowingErrors.
    connect(ui->actSalvar, &QAction::triggered, this, [this] { actSalvarExecute(); });
    connect(ui->actCancelar, &QAction::triggered, this, [this] { actCancelarExecute(); });
    connect(ui->actFolhaPagamento, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { actFolhaPagamentoExecute(); }); });
    connect(ui->act3030, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { act3030Execute(); }); });
    connect(ui->act4040, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { act4040Execute(); }); });
    connect(ui->actNovoExp, &QAction::triggered, this, [this] { platform::ui::runShowingErrors(this, [this] { cdsExp.append(); }); });
    // With no trial row being edited the button does nothing.
    connect(ui->actSalvarExp, &QAction::triggered, this, [this] {
        platform::ui::runShowingErrors(this, [this] {
            if (cdsExp.isEditing())
                cdsExp.post();
        });
    });
    connect(ui->actCancelarExp, &QAction::triggered, this, [this] {
        platform::ui::runShowingErrors(this, [this] {
            if (cdsExp.isEditing())
                cdsExp.cancel();
        });
    });
    // A row still being inserted is cancelled, which needs no confirmation. A row already in the
    // list goes through remove() and so through the beforeDelete question. An empty list is left
    // alone.
    connect(ui->actExcluirExp, &QAction::triggered, this, [this] {
        platform::ui::runShowingErrors(this, [this] {
            if (cdsExp.state() == DataSet::State::Insert)
                cdsExp.cancel();
            else if (!cdsExp.isEmpty())
                cdsExp.remove();
        });
    });

    // Typed dates reach the row once whole (the binder); the handlers follow them.
    connect(ui->edtDataAdmissao, &QLineEdit::textEdited, this, [this] { DataAdmissaoChange(); });
    // Both signals call the same handler, so it may run twice for one date. DataAdmissaoChange
    // remembers the last date it handled and returns at once on the second call.
    connect(ui->edtDataAdmissao, &QLineEdit::editingFinished, this, [this] { DataAdmissaoChange(); });
    connect(ui->edtDataInicioFerias, &QLineEdit::textEdited, this, [this] { DataInicioFeriasChange(); });
    connect(ui->edtDataInicioFerias, &QLineEdit::editingFinished, this, [this] { DataInicioFeriasChange(); });
    connect(ui->edtDataRescisao, &QLineEdit::editingFinished, this, [this] { edtDataRescisaoExit(); });
    connect(ui->edtSalario, &QLineEdit::textEdited, this, [this] { edtSalarioChange(); });
    connect(ui->edtSalario, &QLineEdit::editingFinished, this, [this] { edtSalarioExit(); });
    // Text that cannot be parsed leaves no amount here and raises no message while typing.
    // leValores reads the text again on saving and reports it then.
    connect(ui->edtValorPorFora, &QLineEdit::textEdited, this, [this] {
        const QString t = ui->edtValorPorFora->text().trimmed();
        m_valorPorFora = t.isEmpty() ? std::nullopt : Money::parse(t);
    });
    connect(ui->edtValorPorFora, &QLineEdit::editingFinished, this, [this] { atualizaDicaSalario(); });
    // currentIndexChanged also fires when code fills or selects items. The flag keeps the handler
    // from running on a half-filled list.
    connect(ui->dblkCargo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            platform::ui::runShowingErrors(this, [this] { cdsTituloAfterScroll(); });
    });
    connect(ui->dblkPlano, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            platform::ui::runShowingErrors(this, [this] { cdsTPCAfterScroll(); });
    });
    // clicked is emitted for the user's action and not by setChecked(), so FormShow has to call
    // the matching update methods itself after setting these boxes.
    connect(ui->ckPlan, &QCheckBox::clicked, this, [this] { ckPlanClick(); });
    connect(ui->ckbVale, &QCheckBox::clicked, this, [this] { ckbValeClick(); });
    connect(ui->ckbVT, &QCheckBox::clicked, this, [this] { ckbVTClick(); });
    connect(ui->ckbPorFora, &QCheckBox::clicked, this, [this] { ckbPorForaClick(); });
    connect(ui->rdbMensalista, &QRadioButton::clicked, this, [this] { dbrgTipoClick(); });
    connect(ui->rdbHorista, &QRadioButton::clicked, this, [this] { dbrgTipoClick(); });
}

// Loading waits for the first show because the keys are set after the constructor. The flag keeps
// a later show from loading again, which would discard typed values and append the example to
// lblAviso a second time.
void TfrmAdmissaoRescisao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Gives an invalid date when the dataset is closed or empty, so callers can test isValid() alone,
// also while the dialog is closing.
QDate TfrmAdmissaoRescisao::dataDoPeriodo(const char* campo) const
{
    if (!cdsAdmissaoRescisao.isOpen() || cdsAdmissaoRescisao.isEmpty())
        return {};
    return cdsAdmissaoRescisao.value(QString::fromLatin1(campo)).toDate();
}

// Loads the dialog in an order that matters: the person before the job titles, the adjustment
// check before the controls are locked, and the steps before the title that filters them. An error
// ends the loading and is shown, leaving the later steps undone.
void TfrmAdmissaoRescisao::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("Sem conexão com o banco de dados."));
        auto& db = dm->sqlConnMSSQL();
        const int empresa = dm->EmpresaID;
        // 1. The person.
        cdsPadrao.close();
        cdsPadrao.setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
        cdsPadrao.setParam(QStringLiteral("EmpresaID"), empresa);
        cdsPadrao.open();
        if (cdsPadrao.isEmpty())
            throw platform::Error(QStringLiteral("Colaborador não encontrado."));
        // Set before cdsTituloAfterScroll runs, which reads this box to decide whether the step
        // list is enabled.
        ui->ckPlan->setChecked(cdsPadrao.value(QStringLiteral("TituloPlanoCarreiraID")).toInt() > 0);

        // 2.–3. The period: a new row, or the row in edit.
        cdsAdmissaoRescisao.close();
        cdsAdmissaoRescisao.setParam(QStringLiteral("ID"), AdmissaoRescisaoID);
        cdsAdmissaoRescisao.setParam(QStringLiteral("EmpresaID"), empresa);
        cdsAdmissaoRescisao.setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
        m_salarioEditavel = true;
        // A new period starts from an empty set made in memory; append() then fires onNewRecord,
        // which fills in person and company. The amounts are reset because they are kept outside
        // the row.
        if (AdmissaoRescisaoID <= 0) {
            cdsAdmissaoRescisao.createDataSet();
            cdsAdmissaoRescisao.append();
            m_salario.reset();
            m_valorPorFora.reset();
            m_valorDemissao = Money();
        } else {
            cdsAdmissaoRescisao.open();
            if (cdsAdmissaoRescisao.isEmpty())
                throw platform::Error(QStringLiteral("Período de admissão não encontrado."));
            // A NULL salary or other amount stays absent and shows as blank, but the termination
            // cost falls back to zero since m_valorDemissao has no absent state.
            m_salario = Money::fromDatabase(cdsAdmissaoRescisao.value(QStringLiteral("Salario")));
            m_valorPorFora = Money::fromDatabase(cdsAdmissaoRescisao.value(QStringLiteral("ValorPorFora")));
            m_valorDemissao = Money::fromDatabase(cdsAdmissaoRescisao.value(QStringLiteral("ValorDemissao"))).value_or(Money());
            cdsAdmissaoRescisao.edit();
            // Recorded adjustments lock more than the message names: m_salarioEditavel also
            // disables the job title and the step, and later makes the save leave both columns as
            // they are.
            if (admissao::ReajustesDoPeriodo(db, empresa, ColaboradorID, AdmissaoRescisaoID) > 0) {
                m_salarioEditavel = false;
                Mensagem::atencao(
                    QStringLiteral("Foi encontrado um ou mais reajustes no colaborador selecionado, por isso não será possível "
                                   "modificar o tipo e o salário do mesmo. Caso necessite modificar, vá até a aba Gestão "
                                   "Financeira -> Reajuste Salárial."),
                    this);
            }
        }
        // The binder keeps a read-only field's editors from typing.
        cdsAdmissaoRescisao.field(QStringLiteral("Tipo")).readOnly = !m_salarioEditavel;
        ui->rdbMensalista->setEnabled(m_salarioEditavel);
        ui->rdbHorista->setEnabled(m_salarioEditavel);
        ui->edtSalario->setReadOnly(!m_salarioEditavel);
        ui->dblkCargo->setEnabled(m_salarioEditavel);
        ui->dblkPlano->setEnabled(m_salarioEditavel);
        // The loaded date becomes the reference, so leaving the field unchanged does not count as
        // a new admission date.
        m_ultimaAdmissao = dataDoPeriodo("DataAdmissao");

        // 4. The trial periods.
        cdsExp.close();
        // The trial rows live in a set made in memory. They are appended one by one from
        // ExperienciasDoPeriodo and go back to the database through Gravacao.
        cdsExp.createDataSet();
        if (AdmissaoRescisaoID > 0) {
            for (const PeriodoExperiencia& e : admissao::ExperienciasDoPeriodo(db, empresa, AdmissaoRescisaoID)) {
                cdsExp.append();
                cdsExp.setValue(QStringLiteral("CARExperienciaID"), e.CARExperienciaID);
                cdsExp.setValue(QStringLiteral("DataInicio"), e.DataInicio);
                cdsExp.setValue(QStringLiteral("DataTermino"), e.DataTermino);
                // Rows read here pass no rule again.
                const auto regra = cdsExp.beforePost;
                cdsExp.beforePost = nullptr;
                cdsExp.post();
                cdsExp.beforePost = regra;
            }
            // The rows just loaded are the starting state, not changes made by the user.
            cdsExp.mergeChangeLog();
            if (!cdsExp.isEmpty())
                cdsExp.first();
        }
        ui->grdExp->adjustColumnWidths();

        // 5. Salary label; steps and job titles.
        mostraSalario();
        // The steps are opened before the titles are filled in, because choosing a title filters
        // cdsTPC. preencheCargos suppresses the combo box signal, so the title handler is called
        // by hand right after it.
        cdsTPC.close();
        cdsTPC.setParam(QStringLiteral("EmpresaID"), empresa);
        cdsTPC.open();
        cdsTitulo.close();
        cdsTitulo.setParam(QStringLiteral("EmpresaID"), empresa);
        cdsTitulo.open();
        preencheCargos();
        cdsTituloAfterScroll();

        // 6. Vacation-count start.
        const QDate inicio = dataDoPeriodo("DataInicioFerias");
        // Remembers the stored start so that the save can tell whether it changed. The
        // SemInicioFerias() value stands for a period that had none; filling in a start for the
        // first time then does not count as a restart.
        DtInicioFerias = inicio.isValid() ? inicio : SemInicioFerias();
        // The date shown is 365 days on, not the same day a year later: a start on 1 March 2023
        // shows 29/02/2024, because that span crosses a leap day.
        ui->lbl_DtFerias->setText(inicio.isValid() ? ddmmyyyy(inicio.addDays(365)) : QStringLiteral(" - "));

        // 7. Vacations already taken freeze the admission date.
        const int tiradas = admissao::FeriasTiradas(db, empresa, ColaboradorID);
        cdsAdmissaoRescisao.field(QStringLiteral("DataAdmissao")).readOnly = tiradas > 0;
        ui->edtDataAdmissao->setReadOnly(tiradas > 0);
        // The focus goes to the first date worth editing: the admission for a new period, the
        // vacation start while no vacation has been taken, and otherwise the termination, as the
        // admission is then read-only.
        if (AdmissaoRescisaoID <= 0)
            ui->edtDataAdmissao->setFocus();
        else if (tiradas == 0)
            ui->edtDataInicioFerias->setFocus();
        else
            ui->edtDataRescisao->setFocus();

        // 8. The explanation with today's example.
        const QDate hoje = platform::sys::Clock::today();
        // The text is added to what the label already holds, so this must run once per dialog.
        ui->lblAviso->setText(ui->lblAviso->text() + QStringLiteral("\n\n  Exemplo: A data de início das férias é \"")
                              + ddmmyyyy(hoje) + QStringLiteral("\" então a primeira férias irá vencer \"")
                              + ddmmyyyy(hoje.addDays(365)) + QStringLiteral("\"."));

        // 9. Advance, vouchers, other amounts, termination cost.
        m_preenchendo = true;
        // The tick is known only through the record form, and only while that form shows the same
        // person. Otherwise the box is cleared and disabled, and the save leaves the stored
        // advance untouched.
        ui->ckbVale->setChecked(frmColaboradores && frmColaboradores->ColaboradorIDAtual() == ColaboradorID
                                && frmColaboradores->SalarioVale());
        m_preenchendo = false;
        ui->ckbVale->setEnabled(frmColaboradores && frmColaboradores->ColaboradorIDAtual() == ColaboradorID);
        atualizaVale();
        // A new row has no value in TemValeTransporte yet; it is treated as no voucher.
        if (!cdsAdmissaoRescisao.value(QStringLiteral("TemValeTransporte")).toBool())
            ui->ckbVT->setChecked(false);
        ui->ckbDescontaVT->setVisible(ui->ckbVT->isChecked());
        // The other amount starts hidden even when there is one. Its text is still filled in
        // below, because leValores reads the edit whether it is visible or not, and an empty edit
        // would clear the stored amount on saving.
        ui->ckbPorFora->setChecked(false);
        ckbPorForaClick();
        ui->edtValorPorFora->setText(m_valorPorFora ? m_valorPorFora->format(2) : QString());
        // Runs once the row and its termination date are loaded. A cost changed on the payslips
        // since the last save is then picked up on opening.
        AtualizaCustoRescisao();
        mostraCusto();
        m_periodo->refresh();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // Abort is swallowed above because whoever threw it has already told the user; other
        // errors are shown here.
        Mensagem::aviso(e, this);
    }
}

// --- salary, advance, other amounts -----------------------------------------------------

QString TfrmAdmissaoRescisao::tipoSalario() const
{
    // The radio group as the user left it (its click may come before the row takes it).
    if (ui->rdbHorista->isChecked())
        return QStringLiteral("H");
    // With neither button checked, the row's own value decides, and a closed dataset gives an
    // empty text.
    if (ui->rdbMensalista->isChecked())
        return QStringLiteral("M");
    return cdsAdmissaoRescisao.isOpen() ? cdsAdmissaoRescisao.value(QStringLiteral("Tipo")).toString() : QString();
}

// Writes the edit from m_salario, so a text that could not be parsed is replaced by a blank.
// Anything but "H", including no type yet, shows the monthly label.
void TfrmAdmissaoRescisao::mostraSalario()
{
    ui->lblSalario->setText(tipoSalario() == QStringLiteral("H")
                                ? QStringLiteral("Valor Hora:")
                                : QStringLiteral("Salário Bruto Mensal:"));
    ui->edtSalario->setText(m_salario ? m_salario->format(2) : QString());
}

void TfrmAdmissaoRescisao::mostraCusto()
{
    ui->edtValorDemissao->setText(m_valorDemissao.format(2));
}

// Brings the salary to a monthly figure according to its type, so an hourly rate can be compared
// with the amounts of a career step. Without a salary there is nothing to compare.
std::optional<Money> TfrmAdmissaoRescisao::salarioMensal() const
{
    if (!m_salario)
        return std::nullopt;
    return SalarioMensal(*m_salario, tipoSalario());
}

void TfrmAdmissaoRescisao::dbrgTipoClick()
{
    mostraSalario();
    atualizaDicaSalario();
}

// Follows the typing without reformatting the text, which would disturb the cursor. An unfinished
// or invalid text gives no salary for the moment, which also hides the step label.
void TfrmAdmissaoRescisao::edtSalarioChange()
{
    const QString t = ui->edtSalario->text().trimmed();
    m_salario = t.isEmpty() ? std::nullopt : Money::parse(t);
    atualizaDicaSalario();
}

void TfrmAdmissaoRescisao::edtSalarioExit()
{
    // An unreadable text is left as typed, so that leValores can quote it in its message.
    if (m_salario)
        ui->edtSalario->setText(m_salario->format(2));
    atualizaDicaSalario();
}

void TfrmAdmissaoRescisao::ckbValeClick()
{
    atualizaVale();
}

// The amount comes from the stored salary of the open period, not from the one being typed, so it
// does not follow edtSalario. The dash is set first and remains when there is no such salary or
// the query fails.
void TfrmAdmissaoRescisao::atualizaVale()
{
    const bool marcado = ui->ckbVale->isChecked();
    ui->lblVale->setVisible(marcado);
    ui->lblValorVale->setVisible(marcado);
    ui->lblValorVale->setText(QStringLiteral("R$ -"));
    if (!marcado || !dm)
        return;
    // 40 % of the salary of the person's open period.
    platform::ui::runShowingErrors(this, [this] {
        if (const auto vale = admissao::ValorValeAdiantamento(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID))
            ui->lblValorVale->setText(QStringLiteral("R$ ") + vale->format(2));
    });
}

void TfrmAdmissaoRescisao::ckbVTClick()
{
    // Without the voucher there is nothing to deduct, so the deduction is cleared in the row and
    // the controls are refreshed to show it. preparaGravacao applies the same rule again when it
    // fills the Gravacao.
    if (!ui->ckbVT->isChecked() && cdsAdmissaoRescisao.isEditing()) {
        cdsAdmissaoRescisao.setValue(QStringLiteral("DescontaVTFolha"), false);
        m_periodo->refresh();
    }
    ui->ckbDescontaVT->setVisible(ui->ckbVT->isChecked());
}

// Shows or hides the amount without changing it; unticking the box does not clear m_valorPorFora.
void TfrmAdmissaoRescisao::ckbPorForaClick()
{
    const bool mostra = ui->ckbPorFora->isChecked();
    ui->lblPorFora->setVisible(mostra);
    ui->edtValorPorFora->setVisible(mostra);
}

// --- dates -----------------------------------------------------------------------------

void TfrmAdmissaoRescisao::DataAdmissaoChange()
{
    const QDate admissao = dataDoPeriodo("DataAdmissao");
    if (admissao == m_ultimaAdmissao)
        return;
    // The new date is remembered before the other conditions are tested, so a date that leads to
    // no proposal is not examined again.
    m_ultimaAdmissao = admissao;
    // The vacation start is a proposal for an empty field: a start already present is kept even
    // when the admission date changes.
    if (!admissao.isValid() || !cdsAdmissaoRescisao.isEditing() || dataDoPeriodo("DataInicioFerias").isValid() || !dm)
        return;
    // The server's clock is used and not the desktop's. For an admission on 10 August 2020 entered
    // on 5 March 2024, the proposed start is 10 August 2023.
    cdsAdmissaoRescisao.setValue(QStringLiteral("DataInicioFerias"),
                                 admissao::InicioContagemFerias(admissao, dm->DataHoraServidor()));
    m_periodo->refresh();
    // A value set by code emits no textEdited, so the label is brought up to date by hand.
    DataInicioFeriasChange();
}

void TfrmAdmissaoRescisao::DataInicioFeriasChange()
{
    const QDate inicio = dataDoPeriodo("DataInicioFerias");
    ui->lbl_DtFerias->setText(inicio.isValid() ? ddmmyyyy(inicio.addDays(365)) : QStringLiteral("Não informado"));
}

void TfrmAdmissaoRescisao::edtDataRescisaoExit()
{
    // An emptied termination date takes its cost with it. The save repeats this rule by writing
    // zero for an open period.
    if (!dataDoPeriodo("DataRescisao").isValid()) {
        m_valorDemissao = Money();
        mostraCusto();
    }
}

// --- job title and career-plan step ---------------------------------------------------

void TfrmAdmissaoRescisao::preencheCargos()
{
    // Clearing and filling the box moves its current index several times; the flag keeps the title
    // handler quiet until the caller runs it once.
    m_preenchendo = true;
    ui->dblkCargo->clear();
    // The first item is blank and carries key 0, which the save turns into no job title.
    ui->dblkCargo->addItem(QString(), 0);
    for (int i = 0; i < cdsTitulo.recordCount(); ++i)
        ui->dblkCargo->addItem(cdsTitulo.value(i, cdsTitulo.fieldIndex(QStringLiteral("Titulo"))).toString(),
                               cdsTitulo.value(i, cdsTitulo.fieldIndex(QStringLiteral("TituloID"))));
    const int atual = ui->dblkCargo->findData(cdsPadrao.value(QStringLiteral("TituloID")).toInt());
    // findData() answers -1 when the person's title is not in the list, and max() then selects the
    // blank item at index 0.
    ui->dblkCargo->setCurrentIndex(std::max(atual, 0));
    m_preenchendo = false;
}

int TfrmAdmissaoRescisao::tituloSelecionado() const
{
    return ui->dblkCargo->currentData().toInt();
}

int TfrmAdmissaoRescisao::planoSelecionado() const
{
    // An empty box has index -1 and gives 0, the same answer as no step.
    return ui->dblkPlano->currentIndex() >= 0 ? ui->dblkPlano->currentData().toInt() : 0;
}

bool TfrmAdmissaoRescisao::tituloTemPlanos() const
{
    return ui->dblkPlano->count() > 0;
}

void TfrmAdmissaoRescisao::preenchePlanos()
{
    // The steps of the chosen title, lowest first (Ordem descending).
    const int titulo = tituloSelecionado();
    // With no title chosen the filter looks for -1 instead of 0, because a missing TituloID would
    // read as 0 and match.
    cdsTPC.setFilter([titulo](const Record& r) { return r.value(QStringLiteral("TituloID")).toInt() == (titulo > 0 ? titulo : -1); });
    m_preenchendo = true;
    ui->dblkPlano->clear();
    for (int i = 0; i < cdsTPC.recordCount(); ++i)
        ui->dblkPlano->addItem(cdsTPC.value(i, cdsTPC.fieldIndex(QStringLiteral("Titulo"))).toString(),
                               cdsTPC.value(i, cdsTPC.fieldIndex(QStringLiteral("TituloPlanoCarreiraID"))));
    m_preenchendo = false;
}

// Moves cdsTPC to the selected step and returns the dataset itself, so the pointer reads whatever
// row is current. Use it before another locate or filter moves the cursor. It is null when no step
// is selected or found.
const DataSet* TfrmAdmissaoRescisao::planoAtual()
{
    const int plano = planoSelecionado();
    if (plano <= 0 || !cdsTPC.locate(QStringLiteral("TituloPlanoCarreiraID"), plano))
        return nullptr;
    return &cdsTPC;
}

// Rebuilds what depends on the job title: the step list, its enabled state, the range labels and
// the salary hint. It runs after a change by the user and once from FormShow.
void TfrmAdmissaoRescisao::cdsTituloAfterScroll()
{
    preenchePlanos();
    const bool temPlanos = tituloTemPlanos();
    ui->ckPlan->setEnabled(temPlanos && m_salarioEditavel);
    ui->dblkPlano->setEnabled(temPlanos && m_salarioEditavel && ui->ckPlan->isChecked());
    if (!temPlanos) {
        ui->lblInicio->setVisible(false);
        ui->lblFim->setVisible(false);
        ui->dblkPlano->setCurrentIndex(-1);
        if (cdsPadrao.isOpen() && !cdsPadrao.isEmpty() && cdsPadrao.value(QStringLiteral("TituloPlanoCarreiraID")).toInt() > 0) {
            if (!cdsPadrao.isEditing())
                cdsPadrao.edit();
            // A title without steps drops the step remembered in cdsPadrao. Going back to the
            // earlier title afterwards selects its first step, not the one stored before.
            cdsPadrao.clearValue(QStringLiteral("TituloPlanoCarreiraID"));
        }
    } else {
        const int atual = cdsPadrao.isOpen() && !cdsPadrao.isEmpty()
                              ? cdsPadrao.value(QStringLiteral("TituloPlanoCarreiraID")).toInt()
                              : 0;
        m_preenchendo = true;
        // The person's step is kept if it belongs to the new title, otherwise the first one is
        // chosen. With step 7 stored, a title with steps 5 and 7 selects index 1, while a title
        // with steps 8 and 9 gives -1 and falls back to index 0.
        const int i = atual > 0 ? ui->dblkPlano->findData(atual) : -1;
        ui->dblkPlano->setCurrentIndex(i >= 0 ? i : 0);
        m_preenchendo = false;
        ui->lblInicio->setVisible(m_salarioEditavel);
        ui->lblFim->setVisible(m_salarioEditavel);
    }
    atualizaRotulosPlano();
    atualizaDicaSalario();
}

void TfrmAdmissaoRescisao::cdsTPCAfterScroll()
{
    // Choosing a step counts as a change to the period, so the row goes into edit if it was not
    // there already.
    if (ui->ckPlan->isChecked() && cdsAdmissaoRescisao.isOpen() && !cdsAdmissaoRescisao.isEditing())
        cdsAdmissaoRescisao.edit();
    atualizaRotulosPlano();
    atualizaDicaSalario();
}

void TfrmAdmissaoRescisao::ckPlanClick()
{
    // Three conditions must hold: the box is ticked, the title has steps and no adjustment has
    // locked the salary.
    ui->dblkPlano->setEnabled(ui->ckPlan->isChecked() && tituloTemPlanos() && m_salarioEditavel);
    atualizaRotulosPlano();
    atualizaDicaSalario();
}

void TfrmAdmissaoRescisao::atualizaRotulosPlano()
{
    const DataSet* p = planoAtual();
    // Gives an empty text when there is no step or its amount is NULL, so the labels keep their
    // caption without a number.
    const auto texto = [p](const char* campo) {
        const auto v = p ? Money::fromDatabase(p->value(QString::fromLatin1(campo))) : std::nullopt;
        return v ? v->format(2) : QString();
    };
    ui->lblInicio->setText(QStringLiteral("Salário Inicio: ") + texto("SalarioInicio"));
    ui->lblFim->setText(QStringLiteral("Salário Final: ") + texto("SalarioFim"));
}

// The hint shows when the monthly salary equals the starting salary of the ticked step. Without a
// step, a starting amount or a salary it is hidden. The methods that change one of these inputs
// call this again.
void TfrmAdmissaoRescisao::atualizaDicaSalario()
{
    const DataSet* p = ui->ckPlan->isChecked() ? planoAtual() : nullptr;
    const auto inicio = p ? Money::fromDatabase(p->value(QStringLiteral("SalarioInicio"))) : std::nullopt;
    const auto salario = salarioMensal();
    ui->lblSalPlano->setVisible(inicio && salario && *inicio == *salario);
}

// --- trial periods ---------------------------------------------------------------------

void TfrmAdmissaoRescisao::cdsExpBeforePost()
{
    // The rule names the date at fault, the focus goes to its edit, and Abort keeps the row in
    // edit so that the user can correct it.
    if (const auto falha = admissao::ConfereExperiencia(cdsExp.value(QStringLiteral("DataInicio")).toDate(),
                                                        cdsExp.value(QStringLiteral("DataTermino")).toDate(),
                                                        cdsExp.recordCount(), dataDoPeriodo("DataAdmissao"))) {
        Mensagem::atencao(falha->Mensagem, this);
        (falha->Campo == QLatin1String("DataTermino") ? ui->edtTerminoExp : ui->edtInicioExp)->setFocus();
        throw platform::Abort();
    }
}

// Adds both trial periods of an option or neither: the refusal and the question come before the
// first append. The rows stay in memory until the dialog is saved.
void TfrmAdmissaoRescisao::AdicionaPeriodosExperiencia(int Dias)
{
    const QDate admissao = dataDoPeriodo("DataAdmissao");
    if (const auto recusa = admissao::RecusaOpcaoExperiencia(cdsExp.recordCount(), admissao)) {
        Mensagem::atencao(*recusa, this);
        return;
    }
    // Worked out before the question so that it can show the exact dates. With Dias 45 the total
    // shown is 90 days.
    const auto periodos = admissao::PeriodosExperiencia(admissao, Dias);
    const QString d = QString::number(Dias);
    const QString pergunta =
        QStringLiteral("Você selecionou a opção ") + d + QLatin1Char('/') + d
        + QStringLiteral(". Com isso será adicionado os seguintes períodos de experiência:\r- 1º Período: Início ")
        + ddmmyyyy(periodos[0].DataInicio) + QStringLiteral(" e Término ") + ddmmyyyy(periodos[0].DataTermino)
        + QStringLiteral(";\r- 2º Período: Início ") + ddmmyyyy(periodos[1].DataInicio) + QStringLiteral(" e Término ")
        + ddmmyyyy(periodos[1].DataTermino) + QStringLiteral(";\rTotalizando ") + QString::number(2 * Dias)
        + QStringLiteral(" dias de experiência.\r\rTem certeza que deseja adicionar ?");
    if (!Mensagem::pergunta(pergunta, this))
        return;
    // These rows pass the same insert and post rules as typed ones; the first satisfies them by
    // starting on the admission date. CARExperienciaID is left unset, reads as 0 and so leads to
    // an insert.
    for (const PeriodoExperiencia& p : periodos) {
        cdsExp.append();
        cdsExp.setValue(QStringLiteral("DataInicio"), p.DataInicio);
        cdsExp.setValue(QStringLiteral("DataTermino"), p.DataTermino);
        cdsExp.post();
    }
}

// --- period row rules --------------------------------------------------------------------

void TfrmAdmissaoRescisao::cdsAdmissaoRescisaoBeforePost()
{
    DataSet& ds = cdsAdmissaoRescisao;
    // Fills in the recording user and time while the row has none. A row that already names a user
    // keeps both.
    if (ds.value(QStringLiteral("UsuarioID")).toInt() == 0 && dm) {
        ds.setValue(QStringLiteral("UsuarioID"), dm->UsuarioID);
        ds.setValue(QStringLiteral("DataHoraRegistro"), platform::sys::Clock::local());
    }
    const QDate admissao = ds.value(QStringLiteral("DataAdmissao")).toDate();
    const QString textoAdmissao = ui->edtDataAdmissao->text();
    // An edit holding nothing but its mask is reported as missing; other unreadable text falls to
    // the next check and is reported as invalid.
    if (!admissao.isValid() && FieldBinder::onlyMask(textoAdmissao)) {
        avisoInfo(QStringLiteral("Campo Data de Admissao deve ser informado."), this);
        ui->edtDataAdmissao->setFocus();
        throw platform::Abort();
    }
    // The text is tested as well as the row, because a half-typed date does not reach the row,
    // which may still hold the earlier valid date.
    if (!admissao.isValid() || !ValidaData(textoAdmissao)) {
        avisoInfo(QStringLiteral("Campo Data de Admissao deve ter uma data válida."), this);
        ui->edtDataAdmissao->setFocus();
        throw platform::Abort();
    }
    const QDate rescisao = ds.value(QStringLiteral("DataRescisao")).toDate();
    // Equal dates are refused as well: with admission on 10 March, a termination on 10 March stops
    // here and one on 11 March passes.
    if (rescisao.isValid() && rescisao <= admissao) {
        avisoInfo(QStringLiteral("A Data de Rescisão não pode ser menor ou igual a Data de Admissão."), this);
        ui->edtDataRescisao->setFocus();
        throw platform::Abort();
    }
    if (ds.value(QStringLiteral("Tipo")).toString().isEmpty()) {
        avisoInfo(QStringLiteral("Campo Tipo deve ser preenchido."), this);
        throw platform::Abort();
    }
    if (!ds.value(QStringLiteral("DataInicioFerias")).toDate().isValid()) {
        avisoInfo(QStringLiteral("Campo data início das férias deve ser preenchido."), this);
        ui->edtDataInicioFerias->setFocus();
        throw platform::Abort();
    }
}

// --- termination payslip and cost ---------------------------------------------------------

void TfrmAdmissaoRescisao::AtualizaCustoRescisao()
{
    // An open period has no termination cost, and an unsaved one has no key that a payslip could
    // refer to.
    if (!dm || !dataDoPeriodo("DataRescisao").isValid() || AdmissaoRescisaoID <= 0)
        return;
    const Money total = admissao::CustoRescisao(dm->sqlConnMSSQL(), dm->EmpresaID, AdmissaoRescisaoID);
    // A total of zero keeps the amount already held. With 1,200.00 held, payslips adding up to
    // 1,500.00 replace it, while a sum of 0 leaves 1,200.00. The new amount is held in memory and
    // written by the next save.
    if (total > Money() && total != m_valorDemissao) {
        if (!cdsAdmissaoRescisao.isEditing())
            cdsAdmissaoRescisao.edit();
        m_valorDemissao = total;
    }
    mostraCusto();
}

// Posting first runs the checks of the period row, so the payslip form is not opened on invalid
// dates. The row goes back into edit on both ways out, since the dialog stays open.
void TfrmAdmissaoRescisao::actFolhaPagamentoExecute()
{
    if (cdsAdmissaoRescisao.isEditing())
        cdsAdmissaoRescisao.post();
    const QDate rescisao = dataDoPeriodo("DataRescisao");
    if (!rescisao.isValid()) {
        Mensagem::atencao(QStringLiteral("É necessário inserir uma Data de Rescisão para configurar o Custo da Rescisão."), this);
        ui->edtDataRescisao->setFocus();
        cdsAdmissaoRescisao.edit();
        return;
    }
    cdsAdmissaoRescisao.edit();
    // A key of 0 is passed on when the period has no termination payslip yet.
    const qint64 folha = admissao::FolhaRescisao(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID, AdmissaoRescisaoID);
    // The payroll's editor in termination mode (personnel, through the registry). A payslip
    // that cannot be made is told by the payslip form itself (platform::Abort).
    if (!MostraDialogo(QStringLiteral("TfrmFolhaPagamento"), this,
                       {{QStringLiteral("FolhaPagamentoID"), folha},
                        {QStringLiteral("ColaboradorID"), ColaboradorID},
                        {QStringLiteral("MesReferencia"), rescisao},
                        {QStringLiteral("Demissao"), true}}))
        return;
    // The payslip may have changed, so the cost is summed again once the form is accepted.
    AtualizaCustoRescisao();
}

// --- save ---------------------------------------------------------------------------------

bool TfrmAdmissaoRescisao::leValores()
{
    const std::pair<QLineEdit*, std::optional<Money>*> valores[] = {{ui->edtSalario, &m_salario},
                                                                    {ui->edtValorPorFora, &m_valorPorFora}};
    for (const auto& [edit, destino] : valores) {
        const QString t = edit->text().trimmed();
        if (t.isEmpty()) {
            destino->reset();
            continue;
        }
        const auto v = Money::parse(t);
        if (!v) {
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("'%1' não é um valor numérico válido.").arg(t), Icone::Erro,
                             this);
            edit->setFocus();
            return false;
        }
        *destino = *v;
    }
    return true;
}

// Fills g and returns true when the save may go ahead. It returns false after a message, a refused
// question or a decision to close, and the post rules may leave it by throwing Abort. Nothing is
// written to the database by the statements here; they read, ask and collect.
bool TfrmAdmissaoRescisao::preparaGravacao(Gravacao& g, bool& demissao)
{
    auto& db = dm->sqlConnMSSQL();
    DataSet& ds = cdsAdmissaoRescisao;

    // 1. End the edit in the current control; post the period and a pending trial row.
    ui->btnSalvar->setFocus();
    // The amounts are read before anything is posted, so an unreadable text stops the save with
    // both rows as they were.
    if (!leValores())
        return false;
    if (cdsExp.isEditing())
        cdsExp.post();
    if (ds.isEditing())
        ds.post();

    // 2. Termination: its type, then the teams question.
    demissao = dataDoPeriodo("DataRescisao").isValid();
    if (demissao) {
        // The row was just posted, so it is put back into edit for the form that chooses the
        // termination type. The inner block ends that form's life before the result is read.
        ds.edit();
        {
            TfrmTipoDemissao tipo(this, ds);
            tipo.exec();
        }
        if (ds.value(QStringLiteral("TipoDemissao")).toString().isEmpty()) {
            avisoInfo(QStringLiteral("Necessário informar o tipo da demissão."), this);
            return false;
        }
        if (!Mensagem::pergunta(QStringLiteral("Ao demitir um colaborador ele será removido de todas as equipes.\r\r"
                                               "Deseja mesmo assim demiti-lo?"),
                                this)) {
            // Declining here abandons the whole dialog, not just this save. fecha() sets
            // m_fechando, which tells actSalvarExecute not to put the closed row back into edit.
            fecha();
            return false;
        }
        ds.post();
    }

    // 3.–4. The career-plan range.
    const bool marcado = ui->ckPlan->isChecked();
    if (marcado && tituloTemPlanos()) {
        const DataSet* p = planoAtual();
        const auto inicio = p ? Money::fromDatabase(p->value(QStringLiteral("SalarioInicio"))) : std::nullopt;
        const auto fim = p ? Money::fromDatabase(p->value(QStringLiteral("SalarioFim"))) : std::nullopt;
        const QString nome = p ? p->value(QStringLiteral("Titulo")).toString() : QString();
        const FaixaPlano faixa = FaixaPlanoCarreira(m_salario.value_or(Money()), tipoSalario(), inicio, fim);
        // A salary outside the step's range is allowed after confirmation. A missing salary enters
        // the comparison as zero.
        if (faixa != FaixaPlano::Dentro && !Mensagem::pergunta(PerguntaFaixaPlano(faixa, nome), this))
            return false;
    }
    if (marcado && ui->ckPlan->isEnabled() && !tituloTemPlanos()) {
        Mensagem::atencao(QStringLiteral("Necessário informar um Plano de Carreira."), this);
        ui->dblkPlano->setFocus();
        return false;
    }

    // 10. (asked first) A changed vacation-count start restarts the person's vacations.
    const QDate inicioFerias = dataDoPeriodo("DataInicioFerias");
    // A restart needs an earlier start that differs from the present one. Loaded as 1 March 2023
    // and now 1 April 2023, it is true; loaded without a start, it is false whatever was typed.
    g.ReiniciaFerias = DtInicioFerias != SemInicioFerias() && inicioFerias != DtInicioFerias;
    if (g.ReiniciaFerias) {
        // Asked now so that the user learns of it before confirming. The save counts again inside
        // its transaction.
        const int emUso = admissao::PeriodosFeriasEmUso(db, dm->EmpresaID, ColaboradorID);
        if (emUso > 0) {
            Mensagem::atencao(admissao::MensagemFeriasEmUso(emUso), this);
            ui->edtDataInicioFerias->setFocus();
            return false;
        }
        if (!Mensagem::pergunta(QStringLiteral("Você alterou a data de inicio das férias, tal alteração ira impactar nas "
                                               "férias previstas do colaborador.\r\rDeseja mesmo continuar?"),
                                this))
            return false;
    }

    // What the transaction writes.
    g.EmpresaID = dm->EmpresaID;
    // The user recorded in the row has priority; the current user stands in when there is none.
    g.UsuarioID = ds.value(QStringLiteral("UsuarioID")).toInt() > 0 ? ds.value(QStringLiteral("UsuarioID")).toInt() : dm->UsuarioID;
    g.ColaboradorID = ColaboradorID;
    g.AdmissaoRescisaoID = AdmissaoRescisaoID;
    g.DataAdmissao = dataDoPeriodo("DataAdmissao");
    g.DataRescisao = dataDoPeriodo("DataRescisao");
    g.DataInicioFerias = inicioFerias;
    g.Tipo = ds.value(QStringLiteral("Tipo")).toString();
    g.Salario = m_salario;
    g.Observacao = ds.value(QStringLiteral("Observacao")).toString();
    // A cost left over from a termination date that was removed is not saved.
    g.ValorDemissao = g.DataRescisao.isValid() ? m_valorDemissao : Money();
    g.TipoDemissao = ds.value(QStringLiteral("TipoDemissao")).toString();
    g.ValorPorFora = m_valorPorFora;
    g.TemValeTransporte = ds.value(QStringLiteral("TemValeTransporte")).toBool();
    g.DescontaVTFolha = g.TemValeTransporte && ds.value(QStringLiteral("DescontaVTFolha")).toBool();
    const QVariant pagamento = ds.value(QStringLiteral("TipoPagamento"));
    // 0 is a valid payment type, so a NULL needs its own value; toInt() alone would turn it into
    // 0.
    g.TipoPagamento = pagamento.isNull() ? -1 : pagamento.toInt();
    g.DataHoraRegistro = ds.value(QStringLiteral("DataHoraRegistro")).toDateTime();
    if (!g.DataHoraRegistro.isValid())
        g.DataHoraRegistro = platform::sys::Clock::local();
    // Copies the rows still in the grid. Rows the user deleted are simply absent, and
    // GravaAdmissaoRescisao deletes stored rows that are not listed.
    for (int i = 0; i < cdsExp.recordCount(); ++i)
        g.Experiencias.append({cdsExp.value(i, cdsExp.fieldIndex(QStringLiteral("CARExperienciaID"))).toLongLong(),
                               cdsExp.value(i, cdsExp.fieldIndex(QStringLiteral("DataInicio"))).toDate(),
                               cdsExp.value(i, cdsExp.fieldIndex(QStringLiteral("DataTermino"))).toDate()});
    // The advance belongs to the person shown in the record (the box is off otherwise).
    if (frmColaboradores && frmColaboradores->ColaboradorIDAtual() == ColaboradorID && ui->ckbVale->isEnabled())
        g.SalarioVale = ui->ckbVale->isChecked();
    // When adjustments lock the job title, the two values below are still filled in but the save
    // ignores them.
    g.GravaCargo = m_salarioEditavel;
    g.TituloID = tituloSelecionado();
    // Unticking the career plan saves no step, even though the box may still have one selected.
    g.TituloPlanoCarreiraID = marcado && tituloTemPlanos() ? planoSelecionado() : 0;
    g.RemoveEquipes = demissao;
    return true;
}

// Runs the save in three stages: collect and ask, write in one transaction, then the follow-up
// work that the transaction does not cover. A failure in the first two leaves the dialog open with
// the row in edit; after the commit the dialog closes in any case.
void TfrmAdmissaoRescisao::actSalvarExecute()
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    Gravacao g;
    bool demissao = false;
    try {
        if (!preparaGravacao(g, demissao)) {
            // A false answer means either that the user has something to correct or that the
            // dialog has been closed. Only in the first case is the posted row reopened for
            // editing.
            if (!m_fechando && cdsAdmissaoRescisao.isOpen() && !cdsAdmissaoRescisao.isEditing())
                cdsAdmissaoRescisao.edit();
            return;
        }
        // The answer is the key of the period, new or existing, and replaces the 0 of a new
        // period.
        AdmissaoRescisaoID = admissao::GravaAdmissaoRescisao(dm->sqlConnMSSQL(), g);
    } catch (const platform::Abort&) {
        // The rule that threw Abort has already shown its message, so the row is just made
        // editable again.
        if (cdsAdmissaoRescisao.isOpen() && !cdsAdmissaoRescisao.isEditing())
            cdsAdmissaoRescisao.edit();
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        if (cdsAdmissaoRescisao.isOpen() && !cdsAdmissaoRescisao.isEditing())
            cdsAdmissaoRescisao.edit();
        return;
    }
    // Set once the commit has succeeded; fecha() turns it into the accepted result that
    // AbreAdmissaoRescisao reports.
    m_gravou = true;
    cdsExp.mergeChangeLog();

    // After the commit: the record shows the advance just written, the message of a
    // termination, and the person's vacation periods brought up to date, whatever changed
    // (an admission or a restart creates them, a termination or its removal changes who
    // counts); a failure there is told, the period stays saved.
    if (g.SalarioVale && frmColaboradores && frmColaboradores->ColaboradorIDAtual() == ColaboradorID)
        platform::ui::runShowingErrors(this, [&g] { frmColaboradores->DefineSalarioVale(*g.SalarioVale); });
    if (demissao)
        Mensagem::atencao(QStringLiteral("Colaborador Demitido com sucesso"), this);
    // A separate try block, because the period is already committed: an error here must not return
    // to editing as if nothing had been saved.
    try {
        // The vacation data module does the work when it exists; otherwise the procedure is called
        // directly for this person.
        if (dmFerias)
            dmFerias->geraFeriasColaborador(ColaboradorID);
        else
            hosted::prcAtualizaFeriasColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID);
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("O período foi gravado, mas as férias do colaborador não foram geradas: ")
                             + platform::errorText(e),
                         Icone::Erro, this, platform::errorDetail(e));
    }
    fecha();
}

// Drops the changes to the period row and closes without asking. Trial rows need no undoing, as
// they exist in memory until a save.
void TfrmAdmissaoRescisao::actCancelarExecute()
{
    if (cdsAdmissaoRescisao.isOpen() && cdsAdmissaoRescisao.isEditing())
        cdsAdmissaoRescisao.cancel();
    fecha();
}

// Common way out of the save, the cancel action and a declined termination. m_fechando comes first
// so that a reject() reached during closing goes to QDialog and does not start another cancel. The
// result is accepted only after a successful save.
void TfrmAdmissaoRescisao::fecha()
{
    m_fechando = true;
    cdsAdmissaoRescisao.close();
    done(m_gravou ? QDialog::Accepted : QDialog::Rejected);
    close();
}

// Without the flag, cancel would call fecha(), whose closing could call reject() again and start
// over. The first call cancels the edit, and one made while closing just ends the dialog.
void TfrmAdmissaoRescisao::reject()
{
    // Esc is "Cancelar".
    if (!m_fechando)
        actCancelarExecute();
    else
        QDialog::reject();
}

// Closing the window by its frame arrives here without passing through actCancelarExecute.
// QDialog::closeEvent calls reject() on a visible dialog, and the flag makes that call end it
// directly.
void TfrmAdmissaoRescisao::closeEvent(QCloseEvent* event)
{
    m_fechando = true;
    QDialog::closeEvent(event);
}

// Opens the dialog modally and answers whether the period was saved. Cancelling, closing the
// window and an exception all give false.
bool AbreAdmissaoRescisao(QWidget* Dono, qint64 AdmissaoRescisaoID, int ColaboradorID)
{
    try {
        auto* f = new TfrmAdmissaoRescisao(Dono);
        // Both keys must be set before exec(), because its first show starts the loading that
        // reads them.
        f->AdmissaoRescisaoID = AdmissaoRescisaoID;
        f->ColaboradorID = ColaboradorID;
        // The dialog frees itself on closing, maybe before exec() returns: the answer
        // comes from its signal.
        bool gravou = false;
        // The lambda writes to a local variable by reference. That holds because exec() blocks
        // until the dialog has finished, so the variable outlives the signal.
        QObject::connect(f, &QDialog::accepted, [&gravou] { gravou = true; });
        f->exec();
        return gravou;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, Dono);
        return false;
    }
}
