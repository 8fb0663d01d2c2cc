#include "profiles/perfil/ufrmMelhorFuncaoColaborador.h"

#include "ui_ufrmMelhorFuncaoColaborador.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmMelhorFuncaoColaborador* frmMelhorFuncaoColaborador = nullptr;

TfrmMelhorFuncaoColaborador::TfrmMelhorFuncaoColaborador(QWidget* owner)
    : QDialog(owner), cdsEmpresa(this), cdsColaborador(this), cdsMPIF(this), ui(std::make_unique<Ui::TfrmMelhorFuncaoColaborador>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMelhorFuncaoColaborador"));
    cbxEmpresa = ui->cbxEmpresa;
    edtBuscarNome = ui->edtBuscarNome;
    btnLimparFiltro = ui->btnLimparFiltro;
    grdColaborador = ui->grdColaborador;
    cbxFiltroColaboradores = ui->cbxFiltroColaboradores;
    btnCalcular = ui->btnCalcular;
    grdAreaAtividade = ui->grdAreaAtividade;
    cbxFiltroCompatibilidade = ui->cbxFiltroCompatibilidade;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    cdsEmpresa.setObjectName(QStringLiteral("cdsEmpresa"));
    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    cdsMPIF.setObjectName(QStringLiteral("cdsMPIF"));
    if (dm) {
        cdsEmpresa.setDatabase(dm->sqlConnMSSQL());
        cdsColaborador.setDatabase(dm->sqlConnMSSQL());
        DeclaraFuncoesCompatibilidade(cdsMPIF, dm->sqlConnMSSQL());
    }
    cdsEmpresa.setCommandText(SqlEmpresaCompatibilidade());
    cdsEmpresa.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsEmpresa.addField(QStringLiteral("NomeFantasia"), FieldType::String, 100);
    cdsEmpresa.setReadOnly(true);
    cdsColaborador.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaborador.addField(QStringLiteral("Nome"), FieldType::String, 300);
    cdsColaborador.setReadOnly(true);
    cdsColaborador.sortBy(QStringLiteral("Nome"));

    grdColaborador->setDataSet(&cdsColaborador);
    grdColaborador->dataSetModel()->setColumns({QStringLiteral("Nome")});
    grdAreaAtividade->setDataSet(&cdsMPIF);
    grdAreaAtividade->dataSetModel()->setColumns(QStringList{QStringLiteral("Area")} + CamposOpcaoFuncao());
    for (platform::ui::Grid* g : {grdColaborador, grdAreaAtividade}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    grdColaborador->setTitleSort(false);
    lblSemColaboradorMapeado = platform::ui::EmptyNotice::over(
        grdColaborador, QStringLiteral("Nenhum colaborador mapeado nesta lista: as análises de perfil chegam pelo "
                                       "questionário de perfil."));
    lblSemColaboradorMapeado->setObjectName(QStringLiteral("lblSemColaboradorMapeado"));
    lblSemColaboradorMapeado->showOnlyWhen([this] { return edtBuscarNome->text().trimmed().isEmpty(); });
    InstalaCabecalhoCompatibilidade(grdAreaAtividade, [this](int c) { Grid_Ordena_e_PintaTitulox(grdAreaAtividade, c); });
    grdAreaAtividade->horizontalHeader()->setStretchLastSection(false);
    grdAreaAtividade->setColumnWidth(0, 300);
    for (int c = 1; c <= 3; ++c)
        grdAreaAtividade->setColumnWidth(c, 95);

    cbxEmpresa->setEnabled(false);
    cbxFiltroColaboradores->addItems({QStringLiteral("Admitidos"), QStringLiteral("Processo de Seleção")});
    cbxFiltroColaboradores->setCurrentIndex(0);
    cbxFiltroCompatibilidade->addItems(ItensFiltroCompatibilidade());
    cbxFiltroCompatibilidade->setCurrentIndex(0);
    cbxFiltroCompatibilidade->setEnabled(false);
    btnGerarRelatorio->setEnabled(false);
    btnCalcular->setEnabled(false);
    btnLimparFiltro->setIcon(platform::ui::makeIcon({platform::ui::Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));

    connect(edtBuscarNome, &QLineEdit::textChanged, this, [this] { edtBuscarNomeChange(); });
    connect(btnLimparFiltro, &QToolButton::clicked, this, [this] {
        edtBuscarNome->clear();
        edtBuscarNome->setFocus();
    });
    connect(cbxFiltroColaboradores, &QComboBox::currentIndexChanged, this, [this] { CarregaColaboradores(); });
    connect(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    connect(grdColaborador, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnCalcular->isEnabled())
            btnCalcularClick();
    });
    connect(cbxFiltroCompatibilidade, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroCompatibilidadeChange(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(grdAreaAtividade, &QAbstractItemView::doubleClicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    cdsColaborador.afterScroll = [this](DataSet&) { pessoaMudou(); };
}

TfrmMelhorFuncaoColaborador::~TfrmMelhorFuncaoColaborador()
{
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa, &cdsColaborador, &cdsMPIF});
}

void TfrmMelhorFuncaoColaborador::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmMelhorFuncaoColaborador::FormShow()
{
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        {
            CursorGuard ampulheta;
            cdsEmpresa.close();
            AbreDataSetEmpresa(cdsEmpresa);
            cbxEmpresa->clear();
            if (!cdsEmpresa.isEmpty())
                cbxEmpresa->addItem(cdsEmpresa.value(QStringLiteral("NomeFantasia")).toString());
        }
        CarregaColaboradores();
        selecionaPessoaInicial();
        edtBuscarNome->setFocus();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmMelhorFuncaoColaborador::selecionaPessoaInicial()
{
    if (m_pessoaInicial <= 0)
        return;
    const QString chave = QStringLiteral("ColaboradorID");
    if (cdsColaborador.isOpen() && cdsColaborador.locate(chave, m_pessoaInicial))
        return;
    // Not among the hired: a candidate or former employee, when he has an analysis.
    cbxFiltroColaboradores->setCurrentIndex(1); // reloads the list
    if (cdsColaborador.isOpen() && cdsColaborador.locate(chave, m_pessoaInicial))
        return;
    cbxFiltroColaboradores->setCurrentIndex(0);
}

void TfrmMelhorFuncaoColaborador::CarregaColaboradores()
{
    if (!dm)
        return;
    try {
        CursorGuard ampulheta;
        cdsColaborador.close();
        cdsColaborador.setCommandText(SqlColaboradoresComAnalise(cbxFiltroColaboradores->currentIndex() != 1));
        AbreDataSetEmpresa(cdsColaborador);
        edtBuscarNomeChange();
        pessoaMudou();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmMelhorFuncaoColaborador::edtBuscarNomeChange()
{
    // A plain piece of text anywhere in the name, any letter case.
    if (cdsColaborador.isOpen())
        FiltraDataSetPorTexto(cdsColaborador, edtBuscarNome->text().trimmed(), QStringLiteral("Nome"));
    btnCalcular->setEnabled(cdsColaborador.isOpen() && !cdsColaborador.isEmpty());
}

void TfrmMelhorFuncaoColaborador::pessoaMudou()
{
    // Another person: the previous scores are gone.
    cdsMPIF.close();
    m_ordenacao.Esquece(grdAreaAtividade);
    cbxFiltroCompatibilidade->setEnabled(false);
    btnGerarRelatorio->setEnabled(false);
    btnCalcular->setEnabled(cdsColaborador.isOpen() && !cdsColaborador.isEmpty());
}

void TfrmMelhorFuncaoColaborador::btnCalcularClick()
{
    if (!dm || !cdsColaborador.isOpen() || cdsColaborador.isEmpty())
        return;
    CursorGuard ampulheta;
    try {
        m_ordenacao.Esquece(grdAreaAtividade);
        cdsMPIF.clearSort();
        QString primeiroErro;
        CalculaFuncoesDoColaborador(cdsMPIF, dm->EmpresaID, cdsColaborador.value(QStringLiteral("ColaboradorID")).toInt(),
                                    [&primeiroErro](const QString& area, const QString& erro) {
                                        if (primeiroErro.isEmpty())
                                            primeiroErro = area + QStringLiteral(": ") + erro;
                                    });
        cdsMPIF.sortBy(QStringLiteral("Area"));
        if (!primeiroErro.isEmpty())
            Mensagem::aviso(primeiroErro, this);
        {
            const QSignalBlocker quieto(cbxFiltroCompatibilidade);
            cbxFiltroCompatibilidade->setCurrentIndex(0);
        }
        if (cdsMPIF.isEmpty()) {
            cbxFiltroCompatibilidade->setEnabled(false);
            Mensagem::atencao(QStringLiteral("Não há Área de Atividade mapeadas."), this);
        } else {
            cbxFiltroCompatibilidade->setEnabled(true);
        }
        cbxFiltroCompatibilidadeChange();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmMelhorFuncaoColaborador::cbxFiltroCompatibilidadeChange()
{
    if (!cdsMPIF.isOpen())
        return;
    CursorGuard ampulheta;
    try {
        cdsMPIF.setFilter(FiltroCompatibilidade(cdsMPIF, CamposOpcaoFuncao(), LimiarDoFiltro(cbxFiltroCompatibilidade->currentIndex())));
        btnGerarRelatorio->setEnabled(!cdsMPIF.isEmpty());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmMelhorFuncaoColaborador::Grid_Ordena_e_PintaTitulox(platform::ui::Grid* Grade, int Coluna)
{
    return m_ordenacao.Grid_Ordena_e_PintaTitulo(Grade, Coluna, cdsMPIF);
}

void TfrmMelhorFuncaoColaborador::btnGerarRelatorioClick()
{
    if (!btnGerarRelatorio->isEnabled() || !cdsMPIF.isOpen() || cdsMPIF.isEmpty() || cdsColaborador.isEmpty())
        return;
    CursorGuard ampulheta;
    try {
        m_previa = ImprimeCompatibilidadePerfilFuncao(this, cdsColaborador.value(QStringLiteral("ColaboradorID")).toInt(),
                                                      cdsMPIF.value(QStringLiteral("AreaAtividadeID")).toInt());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
