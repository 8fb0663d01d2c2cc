/*
 * Lets the user choose people and report sections, then loads, builds and previews their
 * statement. There are two people lists, each with a tick column: cdsC, on page 0, holds the
 * company's people of the chosen status, and cdsCE, on page 1, the members of one team. The
 * current page of pgcC decides which list counts, both for the "none" notice and for the
 * selection. On OK the ticked keys and the check boxes go to extrato::Carrega, its result to
 * extrato::Relatorio, and that report to the preview. Database errors are shown as messages and
 * leave the dialog open.
 */
#include "ufrmExtratoColaborador.h"

#include "ui_ufrmExtratoColaborador.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QShowEvent>

TfrmExtratoColaborador* frmExtratoColaborador = nullptr;

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

TfrmExtratoColaborador::TfrmExtratoColaborador(QWidget* owner)
    : QDialog(owner), cdsC(this), cdsCE(this), ui(std::make_unique<Ui::TfrmExtratoColaborador>())
{
    ui->setupUi(this);
    // These members are shortcuts to widgets that setupUi has just created, so they can be filled
    // only after it.
    cbEquipe = ui->cbEquipe;
    dblkEquipe = ui->dblkEquipe;
    btnFiltrar = ui->btnFiltrar;
    edtFiltro = ui->edtFiltro;
    btnLimpar = ui->btnLimpar;
    rbContratados = ui->rbContratados;
    rbDemitidos = ui->rbDemitidos;
    rbProcesso = ui->rbProcesso;
    rbSequencial = ui->rbSequencial;
    rbUmPorFolha = ui->rbUmPorFolha;
    pgcC = ui->pgcC;
    dbgC = ui->dbgC;
    dbgCE = ui->dbgCE;
    pnAvisoE = ui->pnAvisoE;
    pnNenhum = ui->pnNenhum;
    ckFoto = ui->ckFoto;
    btnOK = ui->btnOK;
    btnFechar = ui->btnFechar;

    for (platform::db::DataSet* ds : {&cdsC, &cdsCE}) {
        ds->setObjectName(ds == &cdsC ? QStringLiteral("cdsC") : QStringLiteral("cdsCE"));
        // Without the data module the lists get no database; the constructor goes on, and the
        // missing module is reported further down.
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        // The tick column is no column of the queries. It is added to both data sets because the
        // grids show it and RetornaIDsSelecionados reads it.
        ds->addInternalField(DataSetModel::tickField());
        ds->sortBy(QStringLiteral("Nome"));
    }
    cdsC.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsC.addField(QStringLiteral("Nome"), FieldType::String, 250).label = QStringLiteral("Nome");
    cdsCE.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsCE.addField(QStringLiteral("Nome"), FieldType::String, 250).label = QStringLiteral("Nome");
    cdsCE.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsCE.addField(QStringLiteral("Lider"), FieldType::String, 3).label = QStringLiteral("Líder");
    // This text stays the same and only the EquipeID parameter changes, whereas cdsC gets a new
    // text for each status in rgFiltroClick.
    cdsCE.setCommandText(extrato::SqlMembrosEquipe());
    dbgC->setDataSet(&cdsC);
    dbgC->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Nome")});
    dbgCE->setDataSet(&cdsCE);
    dbgCE->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Lider"), QStringLiteral("Nome")});
    for (platform::ui::Grid* g : {dbgC, dbgCE}) {
        // Cells cannot be edited, so people are ticked by clicking their row.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setTickOnRowClick(true);
        g->setColumnWidth(1, 300);
    }

    // Each group's options show only while it is ticked.
    const std::pair<QCheckBox*, QWidget*> grupos[] = {{ui->cbPessoais, ui->pnPessoais}, {ui->cbSec, ui->pnSec}, {ui->cbCHA, ui->pnCHA},
                                                      {ui->cbFinanceiro, ui->pnFinanceiro}, {ui->cbOutros, ui->pnOutros}};
    for (const auto& [grupo, painel] : grupos) {
        // toggled is emitted only on a change, so the hidden starting state has to be set by hand
        // and fits groups that start unticked.
        painel->setVisible(false);
        connect(grupo, &QCheckBox::toggled, painel, &QWidget::setVisible);
    }
    // The specialist option depends on the generic one: unticking the latter clears and locks it,
    // and ticking the latter again also ticks it, even if the user had cleared it before.
    connect(ui->ckGenericos, &QCheckBox::toggled, this, [this](bool marcado) {
        ui->ckEspecialistas->setChecked(marcado);
        ui->ckEspecialistas->setEnabled(marcado);
    });
    // Ticking only unlocks the team controls; the members are read when the filter button is
    // pressed. Unticking goes back to page 0, so the selection is taken from the general list
    // again.
    connect(cbEquipe, &QCheckBox::toggled, this, [this](bool marcado) {
        dblkEquipe->setEnabled(marcado);
        btnFiltrar->setEnabled(marcado);
        if (!marcado)
            pgcC->setCurrentIndex(0);
        atualizaAvisoLista();
    });
    dblkEquipe->setEnabled(false);
    btnFiltrar->setEnabled(false);
    // clicked reports only the button the user presses. With toggled, one change would run the
    // query twice, once for the button going off and once for the one going on.
    for (QRadioButton* b : {rbContratados, rbDemitidos, rbProcesso})
        connect(b, &QRadioButton::clicked, this, [this] { rgFiltroClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { actFiltrarExecute(); });
    // Both lists get the same filter text, so it holds whichever page is in front.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] {
        FiltraDataSetPorTexto(cdsC, edtFiltro, QStringLiteral("Nome"));
        FiltraDataSetPorTexto(cdsCE, edtFiltro, QStringLiteral("Nome"));
        btnLimpar->setEnabled(!edtFiltro->text().isEmpty());
        atualizaAvisoLista();
    });
    connect(btnLimpar, &QPushButton::clicked, edtFiltro, &QLineEdit::clear);
    btnLimpar->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnOK->setDefault(true);
    // The teams must be loaded before the rgFiltroClick call below, which looks at the number of
    // entries to decide whether the team option is offered. If loading fails, the user is told and
    // the dialog still opens.
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // The team key travels as item data, where actFiltrarExecute reads it back through
        // currentData().
        for (const auto& [id, nome] : extrato::Equipes(dm->sqlConnMSSQL(), dm->EmpresaID))
            dblkEquipe->addItem(nome, id);
        // Sorting the model moves each name together with its key.
        dblkEquipe->model()->sort(0);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    rgFiltroClick();
}

TfrmExtratoColaborador::~TfrmExtratoColaborador()
{
    // The data sets are members that also have the dialog as parent, so they must not be deleted
    // as children. The other children, among them the grids that point to them, go first while
    // both still exist.
    platform::ui::deleteChildrenExcept(this, {&cdsC, &cdsCE});
}

void TfrmExtratoColaborador::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window is shown again after being hidden, and the system sends spontaneous show events,
    // for instance on restoring a minimized window. The flag makes FormShow run on the first real
    // showing only.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmExtratoColaborador::FormShow()
{
    try {
        // Without a logo the statement prints without it (the preview says so).
        m_logo = CarregaLogotipoEmpresaOuNenhum(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmExtratoColaborador::rgFiltroClick()
{
    // Hired people are the fallback, used also when no button is checked.
    const SituacaoColaborador situacao = rbDemitidos->isChecked()   ? SituacaoColaborador::Demitidos
                                         : rbProcesso->isChecked() ? SituacaoColaborador::ProcessoSelecao
                                                                   : SituacaoColaborador::Contratados;
    try {
        platform::ui::CursorGuard ampulheta;
        // Closing first means that a failing query cannot leave the list of the former status
        // standing under the new choice.
        cdsC.close();
        cdsC.setCommandText(extrato::SqlColaboradores(situacao));
        AbreDataSetEmpresa(cdsC);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // For hired people the notice appears only if the company has no team at all; for the other
    // two statuses it always appears, with its own text.
    if (situacao == SituacaoColaborador::Contratados) {
        pnAvisoE->setText(QStringLiteral("Nenhuma equipe cadastrada."));
        pnAvisoE->setVisible(dblkEquipe->count() == 0);
    } else {
        pnAvisoE->setText(situacao == SituacaoColaborador::Demitidos ? QStringLiteral("Colaboradores demitidos não possuem equipe.")
                                                                    : QStringLiteral("Candidatos não possuem equipe."));
        pnAvisoE->setVisible(true);
    }
    // Teams are for hired people only.
    cbEquipe->setChecked(false);
    cbEquipe->setEnabled(situacao == SituacaoColaborador::Contratados && dblkEquipe->count() > 0);
    // setChecked(false) emits toggled only if the box was ticked, so page and notice are also set
    // here for the case where it was not.
    pgcC->setCurrentIndex(0);
    atualizaAvisoLista();
}

void TfrmExtratoColaborador::actFiltrarExecute()
{
    // An empty team list has index -1, and then there is no key to bind.
    if (dblkEquipe->currentIndex() < 0)
        return;
    try {
        platform::ui::CursorGuard ampulheta;
        cdsCE.close();
        // The parameter has to be set before opening; AbreDataSetEmpresa adds the company.
        cdsCE.setParam(QStringLiteral("EquipeID"), dblkEquipe->currentData().toLongLong());
        AbreDataSetEmpresa(cdsCE);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Reached after a failure too: cdsCE was closed before the attempt, so the former team's
    // members are not offered.
    pgcC->setCurrentIndex(1);
    atualizaAvisoLista();
}

void TfrmExtratoColaborador::atualizaAvisoLista()
{
    const platform::db::DataSet& ds = pgcC->currentIndex() == 1 ? cdsCE : cdsC;
    pnNenhum->setVisible(!ds.isOpen() || ds.recordCount() == 0);
}

QList<qint64> TfrmExtratoColaborador::RetornaIDsSelecionados() const
{
    // Only the page in front counts; ticks left in the other list are ignored.
    const platform::db::DataSet& ds = pgcC->currentIndex() == 1 ? cdsCE : cdsC;
    QList<qint64> ids;
    if (!ds.isOpen())
        return ids;
    const int marca = ds.fieldIndex(DataSetModel::tickField());
    const int chave = ds.fieldIndex(QStringLiteral("ColaboradorID"));
    // A key is taken once even if several ticked rows carry it, as when a team's leader is also
    // listed among its members: ticked rows 7, 12, 7 give 7, 12.
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, marca).toBool() && !ids.contains(ds.value(r, chave).toLongLong()))
            ids << ds.value(r, chave).toLongLong();
    return ids;
}

extrato::Opcoes TfrmExtratoColaborador::opcoes() const
{
    // Each option is copied as it stands, even when its group is off and its panel hidden. With
    // cbPessoais unticked, Endereco can still be true, so an option means something only together
    // with its group flag. Foto and UmPorFolha belong to no group.
    extrato::Opcoes o;
    o.Pessoais = ui->cbPessoais->isChecked();
    o.Endereco = ui->ckEndereco->isChecked();
    o.Contato = ui->ckContato->isChecked();
    o.Banco = ui->ckBanco->isChecked();
    o.Secundarios = ui->cbSec->isChecked();
    o.Nascimento = ui->ckNascimento->isChecked();
    o.Identidade = ui->ckIdentidade->isChecked();
    o.Carteira = ui->ckCarteira->isChecked();
    o.Habilitacao = ui->ckHabilitacao->isChecked();
    o.Dependentes = ui->ckDependentes->isChecked();
    o.OutrosDocumentos = ui->ckOutrosDocs->isChecked();
    o.CHA = ui->cbCHA->isChecked();
    o.Genericos = ui->ckGenericos->isChecked();
    o.Especialistas = ui->ckEspecialistas->isChecked();
    o.Habilidades = ui->ckHabilidades->isChecked();
    o.Financeiro = ui->cbFinanceiro->isChecked();
    o.AdmissaoRescisao = ui->ckAdmissao->isChecked();
    o.Beneficios = ui->ckBeneficios->isChecked();
    o.Reajuste = ui->ckReajuste->isChecked();
    o.Ferias = ui->ckFerias->isChecked();
    o.Ocorrencias = ui->ckOcorrencias->isChecked();
    o.Outros = ui->cbOutros->isChecked();
    o.Cursos = ui->ckCursos->isChecked();
    o.Mapeamentos = ui->ckMapeamentos->isChecked();
    o.Ocupacao = ui->ckOcupacao->isChecked();
    o.LocalTrabalho = ui->ckLocal->isChecked();
    o.Foto = ckFoto->isChecked();
    o.UmPorFolha = rbUmPorFolha->isChecked();
    return o;
}

void TfrmExtratoColaborador::btnOKClick()
{
    const QList<qint64> ids = RetornaIDsSelecionados();
    if (ids.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Selecione ao menos um colaborador."), this);
        return;
    }
    // Abort ends the action silently and is caught ahead of the general handler, which would show
    // it as a message.
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const extrato::Opcoes o = opcoes();
        std::unique_ptr<platform::report::Report> relatorio;
        {
            // The wait cursor covers loading and building only; the block ends before the preview
            // opens. pessoas ends with it too, so the report must not refer to that vector
            // afterwards.
            platform::ui::CursorGuard ampulheta;
            // Stays empty when the benefit module does not exist; Carrega then uses the stored
            // ValorDesconto.
            extrato::DescontoBeneficio desconto;
            if (dmBeneficio)
                desconto = [](qint64 id) { return QStringLiteral("R$ ") + dmBeneficio->retornaDescontoSalario(int(id)).format(); };
            // The date comes from the server, so ages and time in the company do not depend on the
            // workstation's clock.
            const auto pessoas = extrato::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, ids, o, dm->DataHoraServidor().date(), desconto);
            relatorio = extrato::Relatorio(pessoas, o, m_logo);
        }
        // The dialog's own parent is preferred as the preview's parent; the dialog itself serves
        // only when it has none.
        m_previa = platform::report::preview(*relatorio, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // Shown, not swallowed: the user must know why nothing printed.
        Mensagem::aviso(e, this);
    }
}
