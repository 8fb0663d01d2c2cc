/*
 * Runs the dialog that scores a company's people against the ideal options of one function.
 * Choices cascade: the family opens its functions, the function opens its ideal options, and the
 * calculation builds an in-memory result that the threshold, team and title clicks then filter and
 * sort without scoring again. A change of family or function discards that result through
 * limpaResultado, so what the grids show belongs to the function chosen. The enabled state of
 * btnCalcular doubles as the sign that no result exists, and m_preenchendo silences the combo
 * handlers while the combos are being filled.
 */
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"

#include "ui_ufrmAnaliseCompatibilidadePorArea.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/acesso/uAcesso.h"
#include "core/udm.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheCliente.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QtDebug>

#include <algorithm>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmAnaliseCompatibilidadePorArea* frmAnaliseCompatibilidadePorArea = nullptr;

namespace {

// Shared by both refusals of btnCalcularClick.
const QString kSemPerfil = QStringLiteral("Não há Perfil Ideal da Função!");

} // namespace

// Only prepares datasets, grids and connections; no query is opened here. Loading waits for the
// first showEvent, which gives the caller time to call SelecionaFuncao. The datasets are members
// and also children of the dialog, which the destructor has to take into account.
TfrmAnaliseCompatibilidadePorArea::TfrmAnaliseCompatibilidadePorArea(QWidget* owner)
    : QDialog(owner), cdsEmpresa(this), cdsFamilia(this), cdsAreaAtividade(this), cdsPerfilIdeal(this), cdsEquipe(this),
      ui(std::make_unique<Ui::TfrmAnaliseCompatibilidadePorArea>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAnaliseCompatibilidadePorArea"));
    cbxEmpresa = ui->cbxEmpresa;
    cbxFamilia = ui->cbxFamilia;
    cbxAreaAtividade = ui->cbxAreaAtividade;
    cbxEquipe = ui->cbxEquipe;
    cbxFiltro = ui->cbxFiltro;
    btnLimparEquipe = ui->btnLimparEquipe;
    grdPerfilIdeal = ui->grdPerfilIdeal;
    grdResultado = ui->grdResultado;
    grdColaboradorAtivo = ui->grdColaboradorAtivo;
    pgcResultado = ui->pgcResultado;
    tabColaboradoresAtivos = ui->tabColaboradoresAtivos;
    tabNaoMostrar = ui->tabNaoMostrar;
    lblQtdColaboradores = ui->lblQtdColaboradores;
    lblSemEquipe = ui->lblSemEquipe;
    btnDetalharPerfilIdeal = ui->btnDetalharPerfilIdeal;
    btnCalcular = ui->btnCalcular;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // Qt makes the push buttons of a dialog auto-default, so Enter in a combo or grid could press
    // one of them, for example start a calculation.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Without the data module the dataset is left with no connection; the form can still be built,
    // and abreEmpresa reports the missing module before opening anything.
    const auto prepara = [this](DataSet& ds, const char* nome, const QString& sql) {
        ds.setObjectName(QLatin1String(nome));
        if (dm)
            ds.setDatabase(dm->sqlConnMSSQL());
        ds.setCommandText(sql);
        ds.setReadOnly(true);
    };
    prepara(cdsEmpresa, "cdsEmpresa",
            SqlEmpresaCompatibilidade());
    cdsEmpresa.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("NomeFantasia"), FieldType::String, 100);
    cdsEmpresa.sortBy(QStringLiteral("NomeFantasia"));

    // Families of the company with a function whose ideal profile the customer validated and approved.
    prepara(cdsFamilia, "cdsFamilia", SqlFamiliasComPerfilAprovado());
    cdsFamilia.addField(QStringLiteral("FamiliaID"), FieldType::Integer);
    cdsFamilia.addField(QStringLiteral("Familia"), FieldType::String, 100);
    cdsFamilia.sortBy(QStringLiteral("Familia"));

    prepara(cdsAreaAtividade, "cdsAreaAtividade", SqlFuncoesDaFamilia());
    cdsAreaAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer);
    cdsAreaAtividade.addField(QStringLiteral("Area"), FieldType::String, 500);
    cdsAreaAtividade.sortBy(QStringLiteral("Area"));

    prepara(cdsPerfilIdeal, "cdsPerfilIdeal", SqlOpcoesPerfilIdealFuncao());
    // Hidden from view but still needed: btnDetalharPerfilIdealClick reads this key from the
    // current row.
    cdsPerfilIdeal.addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer).visible = false;
    cdsPerfilIdeal.addField(QStringLiteral("Opcao"), FieldType::Integer).visible = false;
    // The only column the grid shows, made from the option number: Opcao 2 reads "Opção: 2".
    cdsPerfilIdeal
        .addCalculatedField(QStringLiteral("calcOpcoes"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                return QStringLiteral("Opção: ") + r.value(QStringLiteral("Opcao")).toString();
                            })
        .label = QStringLiteral("Listagem de Perfil Ideal da Função");

    prepara(cdsEquipe, "cdsEquipe", SqlEquipesEmpresa());
    cdsEquipe.addField(QStringLiteral("EquipeID"), FieldType::Integer);
    cdsEquipe.addField(QStringLiteral("Nome"), FieldType::String, 100);
    cdsEquipe.sortBy(QStringLiteral("Nome"));

    grdPerfilIdeal->setDataSet(&cdsPerfilIdeal);
    grdPerfilIdeal->dataSetModel()->setColumns({QStringLiteral("calcOpcoes")});
    for (platform::ui::Grid* g : {grdPerfilIdeal, grdResultado, grdColaboradorAtivo}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    // A new company has no ideal profile to compare with: say where they come from.
    lblSemPerfilIdeal = platform::ui::EmptyNotice::over(
        grdPerfilIdeal, QStringLiteral("Nenhum perfil ideal aprovado: os perfis ideais são liberados pelos analistas do "
                                       "método e aprovados pela empresa em \"Perfil Ideal Função\"."));
    lblSemPerfilIdeal->setObjectName(QStringLiteral("lblSemPerfilIdeal"));
    // The isOpen test matters: before the families are loaded, nothing is known yet about the
    // company's approved profiles.
    lblSemPerfilIdeal->showOnlyWhen([this] { return cdsFamilia.isOpen() && cdsFamilia.isEmpty(); });
    // Installed once for every later result: the handler looks up m_resultado at each click
    // instead of holding a dataset that a new calculation replaces.
    InstalaCabecalhoCompatibilidade(grdResultado, [this](int c) { Grid_Ordena_e_PintaTitulo(grdResultado, c); });
    // Undoes the stretch set in the loop above for this grid, whose column widths Filtra sets
    // itself.
    grdResultado->horizontalHeader()->setStretchLastSection(false);
    grdResultado->horizontalHeader()->setCursor(Qt::PointingHandCursor);

    // The session company is fixed, so this combo only displays it and has no change handler.
    cbxEmpresa->setEnabled(false);
    cbxFiltro->addItems(ItensFiltroCompatibilidade());
    cbxFiltro->setCurrentIndex(0);
    btnLimparEquipe->setIcon(platform::ui::makeIcon({platform::ui::Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));
    // Created: the result page shown, the people page hidden.
    pgcResultado->setCurrentWidget(tabColaboradoresAtivos);
    pgcResultado->setTabVisible(pgcResultado->indexOf(tabNaoMostrar), false);

    // Clearing and filling a combo also changes its index; without the guard each refill would run
    // the handler and reopen the dependent datasets halfway through.
    connect(cbxFamilia, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            cbxFamiliaChange();
    });
    connect(cbxAreaAtividade, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            cbxAreaAtividadeChange();
    });
    connect(cbxEquipe, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            Filtra();
    });
    // Needs no guard: its items were added before this connection and are not refilled later.
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { Filtra(); });
    // Moving to -1 fires the team combo's own handler, which runs Filtra. With no team chosen the
    // index does not change and nothing runs.
    connect(btnLimparEquipe, &QToolButton::clicked, this, [this] { cbxEquipe->setCurrentIndex(-1); });
    connect(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnDetalharPerfilIdeal, &QPushButton::clicked, this, [this] { btnDetalharPerfilIdealClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Gives buttons, filter and count the same starting state they have after a choice is changed.
    limpaResultado();
}

TfrmAnaliseCompatibilidadePorArea::~TfrmAnaliseCompatibilidadePorArea()
{
    // The listed datasets are children of the dialog, but they belong to its members and to the
    // unique_ptr. Deleting them here as children would destroy them a second time when the members
    // go. The other children, grids included, go first, while the datasets they display still
    // exist.
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa, &cdsFamilia, &cdsAreaAtividade, &cdsPerfilIdeal, &cdsEquipe,
                                              m_resultado.get()});
}

void TfrmAnaliseCompatibilidadePorArea::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing. With
    // m_mostrado the loading runs once per form, so hiding and showing it again keeps the user's
    // choices, and SelecionaFuncao has an effect only before the first show.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmAnaliseCompatibilidadePorArea::FormShow()
{
    // The steps depend on each other in this order. If one fails the rest are skipped, the message
    // is shown and the dialog stays open.
    try {
        AplicaAcessoFormulario(this);
        abreEmpresa();
        selecionaFuncaoInicial();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::preencheCombo(QComboBox* combo, const DataSet& ds, const QString& chave, const QString& texto)
{
    // The previous value is restored, not simply set to false, so a call made while the guard is
    // already on does not lift it early.
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    combo->clear();
    // A closed dataset just leaves the combo empty, and the field names are not looked at.
    if (ds.isOpen()) {
        const int fc = ds.fieldIndex(chave), ft = ds.fieldIndex(texto);
        for (int r = 0; r < ds.recordCount(); ++r)
            combo->addItem(ds.value(r, ft).toString(), ds.value(r, fc));
    }
    // Adding to an empty combo selects its first item; this returns it to no choice, so the user's
    // first pick counts as a change and fires the handler.
    combo->setCurrentIndex(-1);
    m_preenchendo = antes;
}

qint64 TfrmAnaliseCompatibilidadePorArea::idDoCombo(const QComboBox* combo) const
{
    // -1 stands for no choice; the change handlers bind it to the query parameters as it is.
    return combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : -1;
}

void TfrmAnaliseCompatibilidadePorArea::abreEmpresa()
{
    // Checked first because the code below uses dm without testing it again.
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    CursorGuard ampulheta;
    cdsEmpresa.close();
    AbreDataSetEmpresa(cdsEmpresa);
    preencheCombo(cbxEmpresa, cdsEmpresa, QStringLiteral("EmpresaID"), QStringLiteral("NomeFantasia"));
    m_preenchendo = true;
    // Takes the first row, or no choice when the query returned none.
    cbxEmpresa->setCurrentIndex(cbxEmpresa->count() > 0 ? 0 : -1);
    m_preenchendo = false;
    // The company chosen: families again, its teams and the people in no team.
    limpaResultado();
    cdsPerfilIdeal.close();
    cdsAreaAtividade.close();
    // Empty field names are fine here: the dataset was closed just above, so the combo is only
    // cleared.
    preencheCombo(cbxAreaAtividade, cdsAreaAtividade, {}, {});
    cdsFamilia.close();
    AbreDataSetEmpresa(cdsFamilia);
    preencheCombo(cbxFamilia, cdsFamilia, QStringLiteral("FamiliaID"), QStringLiteral("Familia"));
    cdsEquipe.close();
    AbreDataSetEmpresa(cdsEquipe);
    preencheCombo(cbxEquipe, cdsEquipe, QStringLiteral("EquipeID"), QStringLiteral("Nome"));
    lblSemEquipe->setText(QString::number(ContaColaboradoresSemEquipe(dm->sqlConnMSSQL(), dm->EmpresaID)));
    // The families were reopened above, so the condition of the notice may have changed.
    lblSemPerfilIdeal->follow();
}

void TfrmAnaliseCompatibilidadePorArea::selecionaFuncaoInicial()
{
    if (m_funcaoInicial <= 0 || !dm)
        return;
    // Only the function is known at this point, and its combo is empty until a family is chosen,
    // so the family has to be looked up first.
    const std::optional<qint64> familia = FamiliaDaFuncao(dm->sqlConnMSSQL(), dm->EmpresaID, m_funcaoInicial);
    // Returns false when the key is not listed. The family must be picked first: its handler runs
    // inside setCurrentIndex and fills the function combo before the function is searched there.
    // This relies on m_preenchendo being false, otherwise the handlers would not run.
    const auto escolhe = [](QComboBox* combo, qint64 chave) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i).toLongLong() == chave) {
                combo->setCurrentIndex(i); // its change handler opens what follows
                return true;
            }
        return false;
    };
    // A family without an approved ideal profile is not listed: nothing is chosen then.
    if (familia && escolhe(cbxFamilia, *familia))
        escolhe(cbxAreaAtividade, m_funcaoInicial);
}

void TfrmAnaliseCompatibilidadePorArea::limpaResultado()
{
    // Both grids point at this dataset, so they let go of it before reset() deletes it.
    if (m_resultado) {
        grdResultado->setDataSet(nullptr);
        grdColaboradorAtivo->setDataSet(nullptr);
        m_resultado.reset();
    }
    m_campos.clear();
    m_ordenacao.Esquece(grdResultado);
    // An enabled btnCalcular marks that there is no result, and btnGerarRelatorioClick relies on
    // it. The threshold and team chosen are left as they are and apply to the next calculation.
    btnCalcular->setEnabled(true);
    btnGerarRelatorio->setEnabled(false);
    cbxFiltro->setEnabled(false);
    lblQtdColaboradores->setText(QStringLiteral("0"));
}

void TfrmAnaliseCompatibilidadePorArea::cbxFamiliaChange()
{
    try {
        CursorGuard ampulheta;
        limpaResultado();
        // The options belong to the function chosen before, so they close along with the old
        // function list. They stay closed until a function is picked, because preencheCombo leaves
        // the new list without a choice and without firing its handler.
        cdsPerfilIdeal.close();
        cdsAreaAtividade.close();
        cdsAreaAtividade.setParam(QStringLiteral("FamiliaID"), idDoCombo(cbxFamilia));
        AbreDataSetEmpresa(cdsAreaAtividade);
        preencheCombo(cbxAreaAtividade, cdsAreaAtividade, QStringLiteral("AreaAtividadeID"), QStringLiteral("Area"));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::cbxAreaAtividadeChange()
{
    try {
        CursorGuard ampulheta;
        limpaResultado();
        cdsPerfilIdeal.close();
        // Both keys are read from the combos at this moment. The dataset is closed before the
        // parameters change and reopened after, so the options match the current pair.
        cdsPerfilIdeal.setParam(QStringLiteral("FamiliaID"), idDoCombo(cbxFamilia));
        cdsPerfilIdeal.setParam(QStringLiteral("AreaAtividadeID"), idDoCombo(cbxAreaAtividade));
        AbreDataSetEmpresa(cdsPerfilIdeal);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::btnCalcularClick()
{
    // The calculation needs at least one ideal option, since each option becomes a column of the
    // result.
    if (!cdsPerfilIdeal.isOpen() || cdsPerfilIdeal.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), kSemPerfil, Icone::Alerta, this);
        return;
    }
    if (cbxAreaAtividade->currentText().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), kSemPerfil, Icone::Alerta, this);
        cbxAreaAtividade->setFocus();
        return;
    }
    CursorGuard ampulheta;
    try {
        // Must come before the two button changes: it enables btnCalcular and disables the report,
        // and the next lines reverse both.
        limpaResultado();
        btnCalcular->setEnabled(false);
        btnGerarRelatorio->setEnabled(true);
        // A new dataset for each calculation, because the number of option columns changes with
        // the function. The dialog is its parent, but m_resultado owns it.
        m_resultado = std::make_unique<DataSet>(this);
        m_resultado->setObjectName(QStringLiteral("cdsTempTable"));
        // The returned names are the option fields, used below for the columns, the filter and the
        // widths. The callback only shows the name and error it receives and then returns.
        m_campos = CalculaResultadoPorFuncao(*m_resultado, dm->sqlConnMSSQL(), dm->EmpresaID, int(idDoCombo(cbxAreaAtividade)),
                                             cdsPerfilIdeal.recordCount(), [this](const QString& nome, const QString& erro) {
                                                 Mensagem::aviso(nome + QStringLiteral(": ") + erro, this);
                                             });
        grdResultado->setDataSet(m_resultado.get());
        // Name and team come first, then the options: three options give five columns.
        grdResultado->dataSetModel()->setColumns(QStringList{QStringLiteral("Nome"), QStringLiteral("Equipe")} + m_campos);
        // The same dataset as the other grid, so a filter applies to both.
        grdColaboradorAtivo->setDataSet(m_resultado.get());
        // Applies the threshold and team already chosen, so the new result does not appear
        // unfiltered.
        Filtra();
        cbxFiltro->setEnabled(true);
    } catch (const std::exception& e) {
        // Drops a half-built result and enables btnCalcular for another try. The detailed error
        // goes to the log, while the user sees a general message.
        limpaResultado();
        qWarning().noquote() << QStringLiteral("Melhor colaborador por função:") << platform::errorText(e);
        Mensagem::aviso(QStringLiteral("Ocorreu um erro de comunicação no processamento de Compatibilidade, tente novamente!"), this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::Filtra()
{
    // The team combo stays enabled without a result, so this can be called with nothing to filter.
    if (!m_resultado || !m_resultado->isOpen())
        return;
    CursorGuard ampulheta;
    try {
        // Left empty when no team is chosen, so that "no team filter" differs from any team id.
        std::optional<qint64> equipe;
        if (cbxEquipe->currentIndex() >= 0)
            equipe = idDoCombo(cbxEquipe);
        m_resultado->setFilter(FiltroCompatibilidade(*m_resultado, m_campos, LimiarDoFiltro(cbxFiltro->currentIndex()), equipe));
        AjustaLarguraColunas(grdResultado);
        // The first three options at least 75 pixels wide, as the list always had them.
        for (int i = 0; i < m_campos.size() && i < 3; ++i) {
            const int c = grdResultado->dataSetModel()->columnOfField(m_campos[i]);
            // Must follow AjustaLarguraColunas, whose widths it only raises: a column of 40
            // becomes 75, one of 120 stays 120. With fewer than three options the loop ends
            // earlier.
            grdResultado->setColumnWidth(c, std::max(75, grdResultado->columnWidth(c)));
        }
        atualizaContagem();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::atualizaContagem()
{
    lblQtdColaboradores->setText(QString::number(m_resultado && m_resultado->isOpen() ? m_resultado->recordCount() : 0));
}

bool TfrmAnaliseCompatibilidadePorArea::Grid_Ordena_e_PintaTitulo(platform::ui::Grid* Grade, int Coluna)
{
    if (!m_resultado)
        return false;
    // m_ordenacao keeps the direction of each column between clicks, until limpaResultado makes it
    // forget them.
    return m_ordenacao.Grid_Ordena_e_PintaTitulo(Grade, Coluna, *m_resultado);
}

void TfrmAnaliseCompatibilidadePorArea::btnGerarRelatorioClick()
{
    // Calculating disables btnCalcular, so an enabled one means there is no result to report on.
    if (btnCalcular->isEnabled())
        return;
    CursorGuard ampulheta;
    try {
        // A result can exist and still offer nobody: the threshold and team may hide every row, or
        // the current row may have no person id.
        if (!m_resultado || !m_resultado->isOpen() || m_resultado->isEmpty()
            || m_resultado->isNull(QStringLiteral("ColaboradorID"))) {
            Mensagem::mostra(QStringLiteral("Atenção"),
                             QStringLiteral("Não a Colaborador selecionado.\r\rSelecione um colaborador e tente novamente."),
                             Icone::Informacao, this);
            return;
        }
        // The function is read from the combo, not from the result. Both agree because changing
        // the family or the function clears the result. m_previa is a QPointer, so it becomes null
        // by itself when the preview window is destroyed.
        m_previa = ImprimeCompatibilidadePerfilFuncao(this, m_resultado->value(QStringLiteral("ColaboradorID")).toInt(),
                                                      int(idDoCombo(cbxAreaAtividade)));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmAnaliseCompatibilidadePorArea::btnDetalharPerfilIdealClick()
{
    // Needs only the list of options, not a calculation, so it works as soon as a function is
    // chosen.
    if (!cdsPerfilIdeal.isOpen() || cdsPerfilIdeal.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Listagem de Perfil Ideal da Função vazia!"), Icone::Alerta, this);
        return;
    }
    try {
        // Built inside the try so that a failure while opening is shown as a message. exec()
        // blocks until the window closes, so the local object lives long enough.
        TfrmPerfilIdealFuncaoDetalheCliente detalhe(this, cdsPerfilIdeal.value(QStringLiteral("AreaAtividadePerfilIdealID")).toInt(),
                                                    ModoDetalhePerfilIdeal::Visualizacao);
        detalhe.exec();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
