#include "employees/reajuste/ufrmReajusteSalarial.h"

#include "core/Utils.h"
#include "core/base/ufrmCarregando.h"
#include "core/uExportarGridParaExcel.h"
#include "core/udm.h"
#include "platform/report/Preview.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmReajusteSalarial.h"

#include <QAction>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmReajusteSalarial* frmReajusteSalarial = nullptr;

namespace {

const QColor kDentro(0x33, 0xFF, 0x99);
const QColor kAcima(0xFA, 0x78, 0x83);
const QColor kTopo(0x66, 0x99, 0xFF);

QVariant numero(Money m)
{
    return m.toDecimalText().toDouble();
}

QString emReaisColetivo(Money m)
{
    return QStringLiteral("R$ ") + m.format(2);
}

QString textoMotivoNovo(const QString& codigo)
{
    if (codigo == QLatin1String("D"))
        return QStringLiteral("Dissídio");
    if (codigo == QLatin1String("M"))
        return QStringLiteral("Meritísmo");
    if (codigo == QLatin1String("O"))
        return QStringLiteral("Outro");
    return {};
}

} // namespace

TfrmReajusteSalarial::TfrmReajusteSalarial(QWidget* owner)
    : QDialog(owner), cdsC(dm->sqlConnMSSQL(), this), ui(std::make_unique<Ui::TfrmReajusteSalarial>()),
      m_motor(dm->sqlConnMSSQL(), dm->EmpresaID)
{
    platform::ui::CursorGuard ampulheta;
    ui->setupUi(this);
    cdsC.setObjectName(QStringLiteral("cdsC"));
    m_hoje = dm->DataHoraServidor().date();

    // One data field, the row of the engine's list; every column is read from that row.
    cdsC.addField(QStringLiteral("Indice"), FieldType::Integer).visible = false;
    cdsC.addInternalField(QStringLiteral("icalcSelecionado"));
    const auto texto = [this](const QString& nome, const QString& titulo, std::function<QVariant(const ColaboradorReajuste&)> f,
                              FieldType tipo = FieldType::String) {
        cdsC.addCalculatedField(nome, tipo, [this, f](const Record& r) { return f(linhaDe(r)); }).label = titulo;
    };
    texto(QStringLiteral("Nome"), QStringLiteral("Nome"), [](const auto& c) { return c.Nome; });
    texto(QStringLiteral("calcIdade"), QStringLiteral("Idade"), [this](const auto& c) { return c.Idade(m_hoje); });
    texto(QStringLiteral("calcEquipe"), QStringLiteral("Equipe(s)"), [](const auto& c) { return c.Equipes; });
    texto(QStringLiteral("calcSalAtual"), QStringLiteral("Salário"), [](const auto& c) { return numero(c.Salario); },
          FieldType::Currency);
    texto(QStringLiteral("calcTempoCasa"), QStringLiteral("Tempo de Casa"), [this](const auto& c) { return c.TempoCasa(m_hoje); });
    texto(QStringLiteral("calcUltimoReajuste"), QStringLiteral("Ultimo Reajuste"), [](const auto& c) { return c.UltimoReajuste(); });
    texto(QStringLiteral("calcMotivo"), QStringLiteral("Motivo"), [](const auto& c) { return TextoMotivo(c.MotivoUltimo); });
    texto(QStringLiteral("Cargo"), QStringLiteral("Cargo Atual"), [](const auto& c) { return c.Cargo; });
    texto(QStringLiteral("Plano"), QStringLiteral("Plano de Carreira Atual"), [](const auto& c) { return c.Plano; });
    texto(QStringLiteral("icalcReajuste"), QStringLiteral("Reajuste %"),
          [](const auto& c) { return c.Simulado ? numero(c.Reajuste) : QVariant(); }, FieldType::Float);
    texto(QStringLiteral("icalcSalNovo"), QStringLiteral("Novo Salário"),
          [](const auto& c) { return c.Simulado ? numero(c.SalarioNovo) : QVariant(); }, FieldType::Currency);
    texto(QStringLiteral("icalcProxPlano"), QStringLiteral("Próximo Plano"),
          [](const auto& c) { return c.Simulado ? QVariant(c.ProximoPlano) : QVariant(); });
    texto(QStringLiteral("icalcValorResjute"), QStringLiteral("Valor do Reajuste"),
          [](const auto& c) { return c.Simulado ? numero(c.ValorReajuste) : QVariant(); }, FieldType::Currency);
    texto(QStringLiteral("icalcMotivoNovo"), QStringLiteral("Motivo Novo Reajuste"),
          [](const auto& c) { return textoMotivoNovo(c.MotivoNovo); });
    cdsC.field(QStringLiteral("icalcReajuste")).displayFormat = QStringLiteral("#,##0.00");
    cdsC.setReadOnly(true);

    ui->dbgC->setDataSet(&cdsC);
    ui->dbgC->setTitleSort(false);
    ui->dbgC->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgC->dataSetModel()->setColumns({QStringLiteral("icalcSelecionado"), QStringLiteral("Nome"), QStringLiteral("calcIdade"),
                                          QStringLiteral("calcEquipe"), QStringLiteral("calcSalAtual"),
                                          QStringLiteral("calcTempoCasa"), QStringLiteral("calcUltimoReajuste"),
                                          QStringLiteral("calcMotivo"), QStringLiteral("Cargo"), QStringLiteral("Plano"),
                                          QStringLiteral("icalcReajuste"), QStringLiteral("icalcSalNovo"),
                                          QStringLiteral("icalcProxPlano"), QStringLiteral("icalcValorResjute"),
                                          QStringLiteral("icalcMotivoNovo")});
    ui->dbgC->dataSetModel()->addColorRule([this](const Record& r, const QString& campo) {
        platform::ui::CellStyle estilo;
        if (campo.compare(QLatin1String("icalcSalNovo"), Qt::CaseInsensitive) != 0
            && campo.compare(QLatin1String("icalcProxPlano"), Qt::CaseInsensitive) != 0)
            return estilo;
        switch (linhaDe(r).situacao()) {
        case ColaboradorReajuste::Situacao::DentroDoLimite: estilo.background = kDentro; break;
        case ColaboradorReajuste::Situacao::AcimaDoLimite: estilo.background = kAcima; break;
        case ColaboradorReajuste::Situacao::AcimaDoTopo: estilo.background = kTopo; break;
        case ColaboradorReajuste::Situacao::Nenhuma: break;
        }
        if (estilo.background)
            estilo.foreground = QColor(Qt::black);
        return estilo;
    });

    // The actions of the commands.
    actSimularReajuste = new QAction(QStringLiteral("&Simular"), this);
    actSimularReajuste->setObjectName(QStringLiteral("actSimularReajuste"));
    actFiltrarEquipe = new QAction(QStringLiteral("Filtrar"), this);
    actFiltrarEquipe->setObjectName(QStringLiteral("actFiltrarEquipe"));
    actFiltrarTipoUltimo = new QAction(QStringLiteral("Filtrar"), this);
    actFiltrarTipoUltimo->setObjectName(QStringLiteral("actFiltrarTipoUltimo"));
    actExportaExcel = new QAction(QStringLiteral("Exportar para Excel"), this);
    actExportaExcel->setObjectName(QStringLiteral("actExportaExcel"));
    ui->dbgC->addAction(actExportaExcel);
    connect(actSimularReajuste, &QAction::triggered, this, &TfrmReajusteSalarial::actSimularReajusteExecute);
    connect(actFiltrarEquipe, &QAction::triggered, this, &TfrmReajusteSalarial::actFiltrarEquipeExecute);
    connect(actFiltrarTipoUltimo, &QAction::triggered, this, &TfrmReajusteSalarial::actFiltrarTipoUltimoExecute);
    connect(actExportaExcel, &QAction::triggered, this, &TfrmReajusteSalarial::actExportaExcelExecute);
    connect(ui->btnSimular, &QPushButton::clicked, actSimularReajuste, &QAction::trigger);
    connect(ui->btnFiltrarEquipe, &QPushButton::clicked, actFiltrarEquipe, &QAction::trigger);
    connect(ui->btnFiltrarTipo, &QPushButton::clicked, actFiltrarTipoUltimo, &QAction::trigger);
    connect(ui->btnExportaExcel, &QPushButton::clicked, actExportaExcel, &QAction::trigger);
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmReajusteSalarial::btnAplicarClick);
    connect(ui->btnRelatorioSimulacao, &QPushButton::clicked, this, &TfrmReajusteSalarial::btnRelatorioSimulacaoClick);
    connect(ui->btnSelecionarTodos, &QPushButton::clicked, this, &TfrmReajusteSalarial::btnSelecionarTodosClick);
    connect(ui->btnRemover, &QPushButton::clicked, this, &TfrmReajusteSalarial::btnRemoverClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->dbgC, &QAbstractItemView::doubleClicked, this, &TfrmReajusteSalarial::dbgCDblClick);
    connect(ui->edtFiltro, &QLineEdit::textChanged, this, &TfrmReajusteSalarial::edtFiltroChange);
    connect(ui->spdLimpar, &QToolButton::clicked, this, &TfrmReajusteSalarial::spdLimparClick);
    for (QRadioButton* b : {ui->rbFiltroNome, ui->rbFiltroEquipe, ui->rbFiltroTipo})
        connect(b, &QRadioButton::clicked, this, &TfrmReajusteSalarial::rdgTipoFiltroClick);
    for (QRadioButton* b : {ui->rbDissidio, ui->rbMeritismo, ui->rbOutros})
        connect(b, &QRadioButton::clicked, this, &TfrmReajusteSalarial::rdgMotivoSimuladoClick);
    for (QRadioButton* b : {ui->rbDissidioTodos, ui->rbDissidioDiferenca, ui->rbDissidioIntegral})
        connect(b, &QRadioButton::clicked, this, &TfrmReajusteSalarial::rgDissidioClick);
    for (QCheckBox* c : {ui->ckMaisUmAno, ui->ckTodosSemReajuste})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (!cdsC.isEmpty() || !m_linhas.isEmpty())
                AplicaFiltroLista();
        });
    connect(ui->txtReajuste, &QLineEdit::textChanged, this, &TfrmReajusteSalarial::txtReajusteChange);
    // A tick set or cleared on the grid counts as a change of the selection; under a
    // dissídio everybody shown stays ticked.
    connect(&cdsC, &platform::db::DataSet::rowChanged, this, [this](int registro) {
        if (m_carregando || registro < 0 || registro >= cdsC.recordCount())
            return;
        Alterado = true;
        const int campo = cdsC.fieldIndex(QStringLiteral("icalcSelecionado"));
        if (motivo() == MotivoReajuste::Dissidio && !cdsC.value(registro, campo).toBool()) {
            m_carregando = true;
            cdsC.setInternalValue(registro, campo, true);
            m_carregando = false;
        }
    });

    // FormShow: the legend.
    for (const auto& [forma, cor] : {std::pair{ui->shpDentro, kDentro}, std::pair{ui->shpAcima, kAcima}, std::pair{ui->shpTopo, kTopo}})
        forma->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555;").arg(cor.name()));

    // FormCreate.
    ui->cbTipoUltimo->addItems({QStringLiteral("Selecione um Tipo aqui"), QStringLiteral("Dissídio"), QStringLiteral("Meritismo"),
                                QStringLiteral("Outro")});
    CarregaEquipes();
    rdgTipoFiltroClick();
    MontaLista();
    for (const ColaboradorReajuste& c : m_linhas)
        SalarioTotal += c.Salario;
    MarcaTodos(true);
    Alterado = false;
    habilitaPorMotivo();
    ui->dbgC->adjustColumnWidths();
}

TfrmReajusteSalarial::~TfrmReajusteSalarial()
{
    m_carregando = true;
}

const ColaboradorReajuste& TfrmReajusteSalarial::linha(int registro) const
{
    return linhaDe(cdsC.record(registro));
}

ColaboradorReajuste& TfrmReajusteSalarial::linhaDe(const Record& r)
{
    return m_linhas[r.value(QStringLiteral("Indice")).toInt()];
}

const ColaboradorReajuste& TfrmReajusteSalarial::linhaDe(const Record& r) const
{
    return m_linhas[r.value(QStringLiteral("Indice")).toInt()];
}

MotivoReajuste TfrmReajusteSalarial::motivo() const
{
    if (ui->rbDissidio->isChecked())
        return MotivoReajuste::Dissidio;
    return ui->rbMeritismo->isChecked() ? MotivoReajuste::Meritismo : MotivoReajuste::Outros;
}

OpcaoDissidio TfrmReajusteSalarial::opcaoDissidio() const
{
    if (ui->rbDissidioDiferenca->isChecked())
        return OpcaoDissidio::Diferenca;
    return ui->rbDissidioIntegral->isChecked() ? OpcaoDissidio::Integral : OpcaoDissidio::Todos;
}

void TfrmReajusteSalarial::CarregaEquipes()
{
    ui->cbEquipe->clear();
    ui->cbEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
    for (const auto& [id, nome] : m_motor.Equipes())
        ui->cbEquipe->addItem(nome, id);
}

void TfrmReajusteSalarial::MontaLista(qint64 EquipeID)
{
    m_carregando = true;
    m_linhas = m_motor.Carrega(m_hoje, EquipeID);
    cdsC.clearFilter();
    cdsC.setReadOnly(false);
    cdsC.createDataSet();
    cdsC.appendInBulk([this] {
        for (int i = 0; i < m_linhas.size(); ++i) {
            cdsC.append();
            cdsC.setValue(QStringLiteral("Indice"), i);
            cdsC.post();
        }
    });
    cdsC.mergeChangeLog();
    cdsC.setReadOnly(true);
    m_carregando = false;
    escondeTotais();
    MarcaTodos(false);
    AplicaFiltroLista();
    cdsC.first();
}

void TfrmReajusteSalarial::AplicaFiltroLista()
{
    FiltroReajuste f;
    if (ui->rbFiltroNome->isChecked())
        f.Nome = ui->edtFiltro->text();
    f.SemReajuste = ui->ckTodosSemReajuste->isChecked();
    f.MaisDeUmAno = ui->ckMaisUmAno->isChecked();
    if (motivo() == MotivoReajuste::Dissidio && opcaoDissidio() != OpcaoDissidio::Todos)
        f.MenorQue = LeNumeroDigitado(ui->txtReajuste->text(), false);
    if (SqlUltimoReajuste) {
        static const QString codigos[] = {QString(), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("O")};
        f.MotivoUltimo = codigos[std::clamp(ui->cbTipoUltimo->currentIndex(), 0, 3)];
    }
    m_filtro = f;
    m_carregando = true;
    cdsC.setFilter([this](const Record& r) { return m_filtro.passa(linhaDe(r)); });
    m_carregando = false;
    ui->lblQtd->setText(QStringLiteral("Total de Colaboradores: ") + QString::number(cdsC.recordCount()) + QStringLiteral("  "));
}

void TfrmReajusteSalarial::MarcaTodos(bool Selecionado)
{
    m_carregando = true;
    cdsC.setInternalValueAll(cdsC.fieldIndex(QStringLiteral("icalcSelecionado")), Selecionado);
    m_carregando = false;
    ui->dbgC->viewport()->update();
}

int TfrmReajusteSalarial::ContaSelecionados() const
{
    const int campo = cdsC.fieldIndex(QStringLiteral("icalcSelecionado"));
    int n = 0;
    for (int i = 0; i < cdsC.recordCount(); ++i)
        n += cdsC.value(i, campo).toBool() ? 1 : 0;
    return n;
}

QList<ColaboradorReajuste*> TfrmReajusteSalarial::linhasVisiveis()
{
    const int campo = cdsC.fieldIndex(QStringLiteral("icalcSelecionado"));
    for (ColaboradorReajuste& c : m_linhas) {
        c.Selecionado = false;
        c.Simulado = false;
        c.MotivoNovo.clear();
    }
    QList<ColaboradorReajuste*> out;
    for (int i = 0; i < cdsC.recordCount(); ++i) {
        ColaboradorReajuste& c = linhaDe(cdsC.record(i));
        c.Selecionado = cdsC.value(i, campo).toBool();
        out.append(&c);
    }
    return out;
}

void TfrmReajusteSalarial::escondeTotais()
{
    m_simulado = false;
    ui->pnTotais->setVisible(false);
    ui->pnLegenda->setVisible(false);
    for (ColaboradorReajuste& c : m_linhas) {
        c.Simulado = false;
        c.MotivoNovo.clear();
    }
    ui->dbgC->viewport()->update();
}

void TfrmReajusteSalarial::habilitaPorMotivo()
{
    const bool dissidio = motivo() == MotivoReajuste::Dissidio;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->rdgTipoFiltro, ui->pnFiltroNome, ui->pnFiltroEquipe, ui->pnFiltroTipo,
                                                      ui->btnRemover, ui->btnSelecionarTodos})
        w->setEnabled(!dissidio);
    ui->pnAviso->setVisible(dissidio);
    ui->pnLegenda->setVisible(!dissidio && m_simulado);
}

void TfrmReajusteSalarial::MostraUltimoDissidio()
{
    const UltimoDissidio u = m_motor.MostraUltimoDissidio();
    if (!u.Existe) {
        ui->lblUltimoDissidio->setText(QStringLiteral("Nunca foi aplicado."));
        ui->lblResponsavel->setText(QStringLiteral("Ninguém."));
        ui->lblPorcentagemDissidio->setText(QStringLiteral("0 %"));
        return;
    }
    ui->lblUltimoDissidio->setText(RetornaDataPorExtenso(u.Data.date()));
    ui->lblResponsavel->setText(u.Responsavel);
    ui->lblPorcentagemDissidio->setText(u.Porcentagem.format(2, false) + QStringLiteral(" %"));
}

void TfrmReajusteSalarial::edtFiltroChange()
{
    AplicaFiltroLista();
}

void TfrmReajusteSalarial::spdLimparClick()
{
    ui->edtFiltro->clear();
}

void TfrmReajusteSalarial::rdgTipoFiltroClick()
{
    try {
        const bool nome = ui->rbFiltroNome->isChecked();
        const bool equipe = ui->rbFiltroEquipe->isChecked();
        const bool tipo = ui->rbFiltroTipo->isChecked();
        ui->pnFiltroNome->setVisible(nome);
        ui->pnFiltroEquipe->setVisible(equipe);
        ui->pnFiltroTipo->setVisible(tipo);
        // Leaving a mode that loaded a narrowed list brings the whole list back.
        const bool recarrega = (SqlEquipe && !equipe) || (SqlUltimoReajuste && !tipo);
        SqlEquipe = SqlEquipe && equipe;
        SqlUltimoReajuste = SqlUltimoReajuste && tipo;
        if (recarrega)
            MontaLista();
        if (nome) {
            const QSignalBlocker bloqueio(ui->edtFiltro);
            ui->edtFiltro->clear();
            if (!m_linhas.isEmpty())
                AplicaFiltroLista();
            MarcaTodos(false);
        } else if (equipe) {
            ui->cbEquipe->setCurrentIndex(0);
            actFiltrarEquipeExecute();
        } else if (tipo) {
            ui->cbTipoUltimo->setCurrentIndex(0);
            actFiltrarTipoUltimoExecute();
        }
    } catch (const std::exception&) {
        // A failure while switching modes leaves the list as it is.
    }
}

void TfrmReajusteSalarial::actFiltrarEquipeExecute()
{
    platform::ui::CursorGuard ampulheta;
    const qint64 equipe = ui->cbEquipe->currentData().toLongLong();
    SqlEquipe = equipe > 0;
    MontaLista(equipe);
}

void TfrmReajusteSalarial::actFiltrarTipoUltimoExecute()
{
    platform::ui::CursorGuard ampulheta;
    SqlUltimoReajuste = ui->cbTipoUltimo->currentIndex() > 0;
    MontaLista();
}

void TfrmReajusteSalarial::rdgMotivoSimuladoClick()
{
    Alterado = true;
    if (motivo() == MotivoReajuste::Dissidio) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de carreira serão afetados."),
                         Icone::Informacao, this);
        if (!ui->rbFiltroNome->isChecked()) {
            ui->rbFiltroNome->setChecked(true);
            rdgTipoFiltroClick();
        }
        MostraUltimoDissidio();
        AplicaFiltroLista();
        MarcaTodos(true);
    }
    habilitaPorMotivo();
}

void TfrmReajusteSalarial::rgDissidioClick()
{
    if (motivo() != MotivoReajuste::Dissidio)
        return;
    Alterado = true;
    const OpcaoDissidio opcao = opcaoDissidio();
    const bool caixas = opcao != OpcaoDissidio::Todos;
    ui->ckMaisUmAno->setChecked(caixas);
    ui->ckTodosSemReajuste->setChecked(caixas);
    AplicaFiltroLista();
    MarcaTodos(true);
    MostraUltimoDissidio();
    QString texto;
    switch (opcao) {
    case OpcaoDissidio::Todos:
        texto = QStringLiteral("Esta opção ignora o fato do colaborador ter recebido algum reajuste durante o ano,\rdesta forma o "
                               "dissídio será aplicado em todos os colaboradores.");
        break;
    case OpcaoDissidio::Diferenca:
        texto = QStringLiteral("Esta opção verifica se o colaborador teve algum reajuste durante o ano,\rdesta forma o dissídio "
                               "será aplicado nos colaboradores que não tiveram nenhum reajuste ou\rque tiveram um reajuste "
                               "menor que o dissídio.\r\rObs.\"Os colaboradores que tiveram um reajuste menor que o dissídio, o "
                               "reajuste será apenas a diferença\"\rExemplo: Dissídio = \"5\" e reajuste aplicado durante o ano "
                               "= \"1\"\r Então 5 - 1 = 4\r Será de 4 % o reajuste do colaborador.");
        break;
    case OpcaoDissidio::Integral:
        texto = QStringLiteral("Esta opção verifica se o colaborador teve algum reajuste durante o ano,\rdesta forma o dissídio "
                               "será aplicado nos colaboradores que não tiveram nenhum reajuste ou\rque teve um reajuste menor "
                               "que o dissídio.\r\rObs.\"Esta opção ignora a diferença de reajuste, aplicando o dissídio "
                               "inteiro\"\rExemplo: Dissídio = \"5\" e o reajuste aplicado durante o ano = \"4\"\r Então 5 - 4 = "
                               "1\r Será de 5 % o reajuste do colaborador.");
        break;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
}

void TfrmReajusteSalarial::txtReajusteChange()
{
    Alterado = true;
    if (motivo() == MotivoReajuste::Dissidio && !ui->txtReajuste->text().isEmpty())
        AplicaFiltroLista();
}

void TfrmReajusteSalarial::dbgCDblClick()
{
    if (cdsC.isEmpty() || cdsC.currentRow() < 0)
        return;
    const int campo = cdsC.fieldIndex(QStringLiteral("icalcSelecionado"));
    const int registro = cdsC.currentRow();
    const bool marcar = motivo() == MotivoReajuste::Dissidio || !cdsC.value(registro, campo).toBool();
    cdsC.setInternalValue(registro, campo, marcar);
    Alterado = true;
}

void TfrmReajusteSalarial::btnSelecionarTodosClick()
{
    MarcaTodos(true);
    Alterado = true;
}

void TfrmReajusteSalarial::btnRemoverClick()
{
    MarcaTodos(false);
    Alterado = true;
}

void TfrmReajusteSalarial::actSimularReajusteExecute()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja simular o reajuste?\r\rO reajuste só será aplicado nos "
                                           "colaboradores que estiverem selecionados."),
                            this))
        return;
    if (ContaSelecionados() == 0) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um colaborador.\r\rUtilize o duplo clique no colaborador "
                                         "para selecionar."),
                          this);
        return;
    }
    // An adjustment raises salaries: zero or less is no percentage to simulate.
    const auto p = LeNumeroDigitado(ui->txtReajuste->text(), false);
    if (!p || *p <= Money()) {
        Mensagem::atencao(QStringLiteral("Informe uma porcentagem de reajuste válida.\rUtilize vírgula para casas decimais. "
                                         "Exemplo: 5,5 ao invés de 5.5."),
                          this);
        ui->txtReajuste->setFocus();
        return;
    }
    platform::ui::CursorGuard ampulheta;
    const int atual = cdsC.currentRow();
    ui->rdgMotivoSimulado->setEnabled(false);
    ui->txtReajuste->setEnabled(false);
    const TotaisReajuste t = m_motor.Simula(linhasVisiveis(), *p, motivo(), opcaoDissidio());
    if (atual >= 0)
        cdsC.moveToRow(atual);
    const QString brancos(9, QLatin1Char(' '));
    ui->lblTotalReajuste->setText(QStringLiteral("Total de Reajuste: R$ ") + t.TotalReajuste.format(2) + brancos);
    ui->lblFolhaAnterior->setText(QStringLiteral("Folha de Pagamento Anterior: R$ ") + t.FolhaAnterior.format(2) + brancos);
    ui->lblFolhaNova->setText(QStringLiteral("Nova Folha de Pagamento: R$ ") + t.FolhaNova.format(2) + brancos);
    TotalReajuste = t.TotalReajuste;
    m_porcentagemSimulada = *p;
    m_motivoSimulado = motivo();
    Alterado = false;
    m_simulado = true;
    ui->rdgMotivoSimulado->setEnabled(true);
    ui->txtReajuste->setEnabled(true);
    ui->pnTotais->setVisible(true);
    habilitaPorMotivo();
    ui->dbgC->viewport()->update();
    ui->dbgC->adjustColumnWidths();
}

bool TfrmReajusteSalarial::VerificaSimulacao()
{
    if (!m_simulado) {
        Mensagem::atencao(QStringLiteral("Necessário aplicar uma simulação antes."), this);
        return false;
    }
    if (Alterado) {
        Mensagem::atencao(QStringLiteral("Necessário atualizar a simulação antes."), this);
        return false;
    }
    return true;
}

void TfrmReajusteSalarial::btnAplicarClick()
{
    if (!VerificaSimulacao())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja aplica o reajuste nos colaboradores selecionados?"), this))
        return;
    if (m_motivoSimulado == MotivoReajuste::Dissidio
        && !Mensagem::pergunta(QStringLiteral("Atenção"),
                               QStringLiteral("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de carreira "
                                              "serão afetados!\r\rTem certeza que deseja aplicar o dissísio de \"")
                                   + ui->txtReajuste->text() + QStringLiteral(" %\" ?"),
                               this))
        return;
    const int atual = cdsC.currentRow();
    try {
        platform::ui::CursorGuard ampulheta;
        // "Carregando..." while the adjustments are written, closed however the apply ends.
        struct Carregando {
            Carregando() { MostraCarregando(); }
            ~Carregando() { FechaCarregando(); }
        } carregando;
        QList<const ColaboradorReajuste*> linhas;
        for (int i = 0; i < cdsC.recordCount(); ++i)
            linhas.append(&linhaDe(cdsC.record(i)));
        m_motor.Aplica(linhas, m_porcentagemSimulada, m_motivoSimulado, dm->UsuarioID);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    {
        platform::ui::CursorGuard ampulheta;
        CarregaEquipes();
        MontaLista(SqlEquipe ? ui->cbEquipe->currentData().toLongLong() : 0);
    }
    Mensagem::atencao(QStringLiteral("Reajuste Aplicado com sucesso."), this);
    if (atual >= 0 && atual < cdsC.recordCount())
        cdsC.moveToRow(atual);
    if (m_motivoSimulado == MotivoReajuste::Dissidio)
        MostraUltimoDissidio();
}

void TfrmReajusteSalarial::actExportaExcelExecute()
{
    ExportarGradeParaExcel(ui->dbgC, &cdsC);
}

std::unique_ptr<platform::report::BandReport> TfrmReajusteSalarial::RelatorioSimulacao(const QImage& logo)
{
    using namespace platform::report;
    QList<QVariantList> linhas;
    const int campo = cdsC.fieldIndex(QStringLiteral("icalcSelecionado"));
    for (int i = 0; i < cdsC.recordCount(); ++i) {
        if (!cdsC.value(i, campo).toBool())
            continue;
        const ColaboradorReajuste& c = linhaDe(cdsC.record(i));
        linhas.append({c.Nome, emReaisColetivo(c.ValorReajuste), textoMotivoNovo(c.MotivoNovo), emReaisColetivo(c.Salario), c.TempoCasa(m_hoje),
                       c.UltimoReajusteData.isValid() ? c.UltimoReajusteData.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                       c.Equipes, emReaisColetivo(c.SalarioNovo), c.Cargo, c.Plano, c.ProximoPlano});
    }
    m_linhasRelatorio = std::make_unique<RowList>(
        QStringList{QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Motivo"), QStringLiteral("Atual"),
                    QStringLiteral("TempoCasa"), QStringLiteral("UltimoReajuste"), QStringLiteral("Equipes"),
                    QStringLiteral("Novo"), QStringLiteral("Cargo"), QStringLiteral("Plano"), QStringLiteral("Proximo")},
        linhas);

    auto r = std::make_unique<BandReport>();
    r->orientation = Orientation::Landscape;
    const double w = r->bodyWidth();
    r->params.insert(QStringLiteral("FolhaAntes"), QStringLiteral("+ R$ ") + SalarioTotal.format(2));
    r->params.insert(QStringLiteral("FolhaNova"), QStringLiteral("R$ ") + (SalarioTotal + TotalReajuste).format(2));
    r->params.insert(QStringLiteral("TotalReajuste"), QStringLiteral("R$ ") + TotalReajuste.format(2));
    r->pageHeader = BandReport::logoHeader(logo, QStringLiteral("Relatório de Reajuste"), w);
    r->pageFooter = BandReport::standardFooter(w);
    r->body.source = m_linhasRelatorio.get();

    // Arial 9: the amount columns take "R$ 1.234.567.890,12" and the time at the company
    // "40 Anos e 11 Meses"; each field stops a little before the next column.
    const TextStyle normal(arial(9));
    const TextStyle negrito(normal.font.withBold());
    const double col[] = {0, 5.8, 9.2, 11.1, 14.5, 17.6, 20.3, 24.5};
    const double folga = 0.25;
    const char* titulos[] = {"Nome", "Valor Reajuste", "Motivo", "Salário Atual", "Tempo de Casa", "Ultimo Reajuste", "Equipe(s)",
                             "Novo Salário"};
    const char* campos[] = {"Nome", "Valor", "Motivo", "Atual", "TempoCasa", "UltimoReajuste", "Equipes", "Novo"};
    r->body.columnHeader.height = 0.6;
    r->body.detail.height = 0.5;
    for (int i = 0; i < 8; ++i) {
        const double largura = (i + 1 < 8 ? col[i + 1] - folga : w) - col[i];
        r->body.columnHeader.text({col[i], 0, largura, 0.6}, QString::fromUtf8(titulos[i]), negrito);
        r->body.detail.field({col[i], 0, largura, 0.5}, QString::fromLatin1(campos[i]), normal);
    }
    if (ui->ckExibirCargo->isChecked()) {
        r->body.detail.height = 1.0;
        r->body.detail.text({0, 0.5, 2.2, 0.5}, QStringLiteral("Cargo Atual"), negrito)
            .field({2.2, 0.5, 6.05, 0.5}, QStringLiteral("Cargo"), normal)
            .text({8.5, 0.5, 4.3, 0.5}, QStringLiteral("Plano de Carreira Atual"), negrito)
            .field({12.8, 0.5, 4.95, 0.5}, QStringLiteral("Plano"), normal)
            .text({18, 0.5, 4.6, 0.5}, QStringLiteral("Próximo Plano de Carreira"), negrito)
            .field({22.6, 0.5, w - 22.6, 0.5}, QStringLiteral("Proximo"), normal);
    }
    r->summary.height = 2.4;
    r->summary.text({0, 0.2, w, 0.6}, QStringLiteral("Custos Totais da Folha de Pagamento"), negrito)
        .text({0, 0.8, 6, 0.5}, QStringLiteral("Folha de Pagamento Anterior:"))
        .value({6, 0.8, 6, 0.5}, [](const Context& c) { return c.param(QStringLiteral("FolhaAntes")); })
        .text({0, 1.3, 6, 0.5}, QStringLiteral("Nova Folha de Pagamento:"))
        .value({6, 1.3, 6, 0.5}, [](const Context& c) { return c.param(QStringLiteral("FolhaNova")); })
        .text({0, 1.8, 6, 0.5}, QStringLiteral("Total de Reajuste:"))
        .value({6, 1.8, 6, 0.5}, [](const Context& c) { return c.param(QStringLiteral("TotalReajuste")); });
    return r;
}

void TfrmReajusteSalarial::btnRelatorioSimulacaoClick()
{
    if (!VerificaSimulacao())
        return;
    QImage logo;
    try {
        const QByteArray dados = m_motor.Logotipo();
        if (!dados.isEmpty())
            logo.loadFromData(dados);
        if (logo.isNull())
            Mensagem::atencao(QStringLiteral("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\r\rPara "
                                             "adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\r\rEm caso de "
                                             "dúvidas entre em contato com o GrupoVelmo."),
                              this);
        platform::report::preview(*RelatorioSimulacao(logo), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
