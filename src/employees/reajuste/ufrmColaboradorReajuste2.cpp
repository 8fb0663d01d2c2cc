#include "employees/reajuste/ufrmColaboradorReajuste2.h"

#include "core/udm.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmColaboradorReajuste2.h"

#include <QEvent>

using platform::Money;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmColaboradorReajuste2* frmColaboradorReajuste2 = nullptr;

namespace {

QString emReais(Money valor)
{
    return QStringLiteral("R$ ") + valor.format(2);
}

QString nomeTipo(const QString& tipo)
{
    return tipo == QLatin1String("M") ? QStringLiteral("Mensalista") : QStringLiteral("Horista");
}

struct Estado {
    Glyph glyph;
    QColor cor;
    const char* dica;
};

Estado estadoDe(IndicadorPlano i)
{
    switch (i) {
    case IndicadorPlano::Verde:
        return {Glyph::Check, QColor(0x27ae60),
                "Reajuste OK | Com este reajuste o colaborador continua com o mesmo plano de carreira, ou seja, o reajuste "
                "não ultrapassou o salario final do plano de carreira."};
    case IndicadorPlano::Azul:
        return {Glyph::Star, QColor(0x2e86de),
                "Colaborador atingiu o topo do plano de carreira | Com este reajuste o colaborador atinge o topo do plano "
                "de carreira. Obs:(Talvez seja a hora de mudar de cargo)."};
    case IndicadorPlano::Vermelho:
        return {Glyph::ArrowUp, QColor(0xc0392b),
                "Colaborador mudando de plano de carreira | Com este reajuste o colaborador passará a outro plano de "
                "carreira, pois o seu salário ultrapassou o valor final do plano."};
    case IndicadorPlano::Cinza:
        break;
    }
    return {Glyph::Info, QColor(0x95a5a6),
            "Este reajuste não afetará o plano de carreira do colaborador ou o colaborador não tem nenhum plano vinculado."};
}

} // namespace

TfrmColaboradorReajuste2::TfrmColaboradorReajuste2(QWidget* owner, qint64 ColaboradorID)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmColaboradorReajuste2>()), vColaboradorID(ColaboradorID)
{
    platform::ui::CursorGuard ampulheta;
    ui->setupUi(this);
    auto& db = dm->sqlConnMSSQL();
    const ColaboradorReajusteIndividual p = LeColaboradorReajuste(db, dm->EmpresaID, ColaboradorID);
    m_nome = p.Nome;
    m_tituloID = p.TituloID;
    m_planoID = p.TituloPlanoCarreiraID;
    m_salario = p.Salario;
    m_tipo = p.Tipo;

    ui->dtpData->setDate(platform::sys::Clock::today());
    m_vPercent = Money::fromWhole(5);
    ui->lblSalarioAtual->setText(emReais(m_salario));
    ui->lblTipoAtual->setText(nomeTipo(m_tipo));
    (m_tipo == QLatin1String("M") ? ui->rbMensalista : ui->rbHorista)->setChecked(true);
    m_vSal = SalarioProposto(m_salario, m_tipo, m_tipo, m_vPercent);
    ui->edtPercent->setText(m_vPercent.format(2, false));
    mostraSalario();

    // The current job title and step.
    QString cargo = QStringLiteral("Nenhum");
    if (m_tituloID > 0) {
        if (const auto nome = NomeCargo(db, dm->EmpresaID, m_tituloID))
            cargo = *nome;
        else
            m_tituloID = 0;
    }
    QString plano = QStringLiteral("Nenhum");
    if (const auto atual = m_tituloID > 0 ? LePlanoCarreira(db, dm->EmpresaID, m_planoID) : std::nullopt) {
        plano = atual->Titulo;
        SalarioFinal = atual->SalarioFim.value_or(Money());
        Ordem = atual->Ordem;
    } else {
        m_planoID = 0;
    }
    ui->lblCargo->setText(cargo);
    ui->lblCargoAtual->setText(cargo);
    ui->lblPlano->setText(plano);
    ui->lblPlanoAtual->setText(plano);

    for (const auto& [legenda, estado] : {std::pair{ui->imgLegendaOk, IndicadorPlano::Verde},
                                          std::pair{ui->imgLegendaTopo, IndicadorPlano::Azul},
                                          std::pair{ui->imgLegendaMudando, IndicadorPlano::Vermelho}})
        legenda->setPixmap(platform::ui::renderIcon({estadoDe(estado).glyph, estadoDe(estado).cor}, 16));

    carregaCargos();
    connect(ui->dblkCargo, &QComboBox::currentIndexChanged, this, [this] {
        carregaPlanos(ui->dblkCargo->currentData().toLongLong());
        cbAlterarCargoClick();
    });
    if (m_tituloID > 0)
        ui->dblkCargo->setCurrentIndex(ui->dblkCargo->findData(m_tituloID));
    carregaPlanos(ui->dblkCargo->currentData().toLongLong());
    cbAlterarCargoClick();
    atualizaIndicador();

    connect(ui->edtPercent, &QLineEdit::editingFinished, this, &TfrmColaboradorReajuste2::edtPercentExit);
    connect(ui->edtSal, &QLineEdit::editingFinished, this, &TfrmColaboradorReajuste2::edtSalExit);
    ui->edtSal->installEventFilter(this);
    for (QRadioButton* b : {ui->rbMensalista, ui->rbHorista})
        connect(b, &QRadioButton::clicked, this, &TfrmColaboradorReajuste2::rgTipoNovoClick);
    for (QRadioButton* b : {ui->rbDissidio, ui->rbMeritismo, ui->rbOutros})
        connect(b, &QRadioButton::clicked, this, &TfrmColaboradorReajuste2::edtPercentExit);
    connect(ui->cbAlterarCargo, &QCheckBox::toggled, this, &TfrmColaboradorReajuste2::cbAlterarCargoClick);
    connect(ui->dblkPlano, &QComboBox::currentIndexChanged, this, &TfrmColaboradorReajuste2::ConfigInicioFim);
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmColaboradorReajuste2::btnAplicarClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmColaboradorReajuste2::~TfrmColaboradorReajuste2() = default;

bool TfrmColaboradorReajuste2::Executa(QWidget* owner, qint64 ColaboradorID)
{
    try {
        TfrmColaboradorReajuste2 f(owner, ColaboradorID);
        return f.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, owner);
        return false;
    }
}

QString TfrmColaboradorReajuste2::tipoNovo() const
{
    return ui->rbMensalista->isChecked() ? QStringLiteral("M") : QStringLiteral("H");
}

MotivoReajuste TfrmColaboradorReajuste2::motivo() const
{
    if (ui->rbMeritismo->isChecked())
        return MotivoReajuste::Meritismo;
    if (ui->rbOutros->isChecked())
        return MotivoReajuste::Outros;
    return MotivoReajuste::Dissidio;
}

void TfrmColaboradorReajuste2::carregaCargos()
{
    const auto cargos = CargosReajuste(dm->sqlConnMSSQL(), dm->EmpresaID);
    const QSignalBlocker bloqueio(ui->dblkCargo);
    ui->dblkCargo->clear();
    for (const auto& [nome, id] : cargos)
        ui->dblkCargo->addItem(nome, id);
    ui->dblkCargo->setCurrentIndex(-1);
}

void TfrmColaboradorReajuste2::carregaPlanos(qint64 TituloID)
{
    m_planos = TituloID > 0 ? PlanosCarreiraDoTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, TituloID) : QList<PlanoCarreira>();
    const QSignalBlocker bloqueio(ui->dblkPlano);
    ui->dblkPlano->clear();
    for (const PlanoCarreira& p : m_planos)
        ui->dblkPlano->addItem(p.Titulo, p.TituloPlanoCarreiraID);
    // On the current title, the next higher step (the current one at the top); on another
    // title, its lowest step.
    int indice = m_planos.isEmpty() ? -1 : 0;
    if (TituloID == m_tituloID && m_planoID > 0) {
        const auto proximo = ProximoPlanoCarreira(dm->sqlConnMSSQL(), dm->EmpresaID, TituloID, Ordem);
        const int achado = ui->dblkPlano->findData(proximo ? proximo->TituloPlanoCarreiraID : m_planoID);
        if (achado >= 0)
            indice = achado;
    }
    ui->dblkPlano->setCurrentIndex(indice);
    ConfigInicioFim();
}

std::optional<PlanoCarreira> TfrmColaboradorReajuste2::planoEscolhido() const
{
    const int i = ui->dblkPlano->currentIndex();
    if (i < 0 || i >= m_planos.size())
        return std::nullopt;
    return m_planos.at(i);
}

void TfrmColaboradorReajuste2::ConfigInicioFim()
{
    const auto p = planoEscolhido();
    const bool horista = tipoNovo() == QLatin1String("H");
    const auto limite = [&](const std::optional<Money>& v) {
        const Money m = v.value_or(Money());
        return emReais(horista ? m.scaled(1, HorasMes) : m);
    };
    ui->lblInicio->setText(p ? limite(p->SalarioInicio) : QString());
    ui->lblFim->setText(p ? limite(p->SalarioFim) : QString());
    const bool visivel = ui->cbAlterarCargo->isChecked() && p.has_value();
    ui->lblInicio->setVisible(visivel);
    ui->lblFim->setVisible(visivel);
}

void TfrmColaboradorReajuste2::mostraSalario()
{
    ui->edtSal->setText(emReais(m_vSal));
}

void TfrmColaboradorReajuste2::atualizaIndicador()
{
    m_indicador = IndicadorReajuste(m_vSal, tipoNovo(), m_planoID > 0, SalarioFinal, Ordem, motivo());
    const Estado e = estadoDe(m_indicador);
    ui->imgAviso->setPixmap(platform::ui::renderIcon({e.glyph, e.cor}, 20));
    ui->imgAviso->setToolTip(QString::fromUtf8(e.dica));
}

void TfrmColaboradorReajuste2::edtPercentExit()
{
    const auto p = LeNumeroDigitado(ui->edtPercent->text(), true);
    if (!p) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Informe uma Porcentagem válida."), Icone::Informacao, this);
        ui->edtPercent->setText(m_vPercent.format(2, false));
        ui->edtPercent->setFocus();
        return;
    }
    m_vPercent = p->rounded(2);
    ui->edtPercent->setText(m_vPercent.format(2, false));
    m_vSal = SalarioProposto(m_salario, m_tipo, tipoNovo(), m_vPercent);
    mostraSalario();
    atualizaIndicador();
}

void TfrmColaboradorReajuste2::edtSalEnter()
{
    ui->edtSal->setText(m_vSal.format(2, false));
}

void TfrmColaboradorReajuste2::edtSalExit()
{
    if (ui->edtSal->text() == emReais(m_vSal))
        return; // left without editing
    const auto s = LeNumeroDigitado(ui->edtSal->text(), true);
    if (!s) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Informe um sálario válido."), Icone::Informacao, this);
        mostraSalario();
        ui->edtSal->setFocus();
        return;
    }
    m_vSal = s->rounded(2);
    mostraSalario();
    m_vPercent = PorcentagemDoSalario(m_vSal, m_salario, m_tipo, tipoNovo());
    ui->edtPercent->setText(m_vPercent.format(2, false));
    atualizaIndicador();
}

bool TfrmColaboradorReajuste2::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->edtSal && evento->type() == QEvent::FocusIn)
        edtSalEnter();
    return QDialog::eventFilter(objeto, evento);
}

void TfrmColaboradorReajuste2::rgTipoNovoClick()
{
    if (tipoNovo() != m_tipo && !vMudar) {
        const bool sim = Mensagem::pergunta(QStringLiteral("Atualmente o colaborador esta cadastrado como '") + nomeTipo(m_tipo)
                                                + QStringLiteral("'\r\rDeseja mesmo torna-lo '") + nomeTipo(tipoNovo())
                                                + QStringLiteral("'?"),
                                            this);
        if (!sim)
            (m_tipo == QLatin1String("M") ? ui->rbMensalista : ui->rbHorista)->setChecked(true);
        else
            vMudar = true;
    }
    edtPercentExit();
    ConfigInicioFim();
}

void TfrmColaboradorReajuste2::cbAlterarCargoClick()
{
    const bool marcado = ui->cbAlterarCargo->isChecked();
    ui->dblkCargo->setEnabled(marcado);
    ui->dblkPlano->setEnabled(marcado && !m_planos.isEmpty());
    ConfigInicioFim();
}

bool TfrmColaboradorReajuste2::VerificaPlanoColaborador()
{
    NovoPlano = false;
    if (m_indicador == IndicadorPlano::Vermelho) {
        if (!Mensagem::pergunta(QStringLiteral("Com este reajuste o colaborador passará a outro plano de carreira,\rpois o seu "
                                               "salário ultrapassou o valor final do plano.\r\rDeseja mesmo aplicar o reajuste?"),
                                this))
            return false;
        NovoPlano = true;
    } else if (m_indicador == IndicadorPlano::Azul) {
        if (!Mensagem::pergunta(QStringLiteral("Com este reajuste o colaborador atinge o topo do plano de carreira.\r\rDeseja "
                                               "mesmo aplicar o reajuste?"),
                                this))
            return false;
    }
    return true;
}

qint64 TfrmColaboradorReajuste2::RetornaPlano() const
{
    if (ui->cbAlterarCargo->isChecked()) {
        const auto p = planoEscolhido();
        return p ? p->TituloPlanoCarreiraID : 0;
    }
    return PlanoSeguinte(dm->sqlConnMSSQL(), dm->EmpresaID, m_tituloID, Ordem, m_planoID);
}

void TfrmColaboradorReajuste2::btnAplicarClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que quer aplicar o reajuste no(a) \"") + m_nome + QStringLiteral("\"?"),
                            this))
        return;
    if (!VerificaPlanoColaborador())
        return;
    const bool mudaCargo = ui->cbAlterarCargo->isChecked();
    if (mudaCargo) {
        if (const auto p = planoEscolhido()) {
            const FaixaPlano faixa = FaixaPlanoCarreira(m_vSal, tipoNovo(), p->SalarioInicio, p->SalarioFim);
            if (faixa != FaixaPlano::Dentro && !Mensagem::pergunta(PerguntaFaixaPlano(faixa, p->Titulo), this)) {
                edtSalEnter();
                ui->edtSal->setFocus();
                return;
            }
        }
    }
    try {
        platform::ui::CursorGuard ampulheta;
        ReajusteIndividual r;
        r.ColaboradorID = vColaboradorID;
        r.SalarioNovo = m_vSal;
        r.TipoNovo = tipoNovo();
        r.Porcentagem = m_vPercent;
        r.Motivo = motivo();
        r.Data = ui->dtpData->date();
        r.Obs = ui->mmObs->toPlainText();
        r.MudaCargo = mudaCargo || NovoPlano;
        if (r.MudaCargo) {
            r.TituloIDPara = mudaCargo ? ui->dblkCargo->currentData().toLongLong() : m_tituloID;
            r.TituloPlanoCarreiraIDPara = RetornaPlano();
        }
        AplicaReajusteIndividual(dm->sqlConnMSSQL(), dm->EmpresaID, r);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Reajuste realizado com sucesso."), Icone::Informacao, this);
    accept();
}
