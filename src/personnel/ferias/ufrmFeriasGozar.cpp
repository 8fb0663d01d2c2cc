#include "personnel/ferias/ufrmFeriasGozar.h"

#include "ui_ufrmFeriasGozar.h"

#include "core/udm.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QButtonGroup>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using platform::Money;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmFeriasGozar::TfrmFeriasGozar(QWidget* owner, int ColaboradorID, int ColaboradorFeriasID, int ColaboradorFeriasGozoID)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmFeriasGozar>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmFeriasGozar"));
    vColaboradorID = ColaboradorID;
    vColaboradorFeriasID = ColaboradorFeriasID;
    vColaboradorFeriasGozoID = ColaboradorFeriasGozoID;

    auto* grupo = new QButtonGroup(this);
    grupo->addButton(ui->rdbSemAbono, int(Abono::Sem));
    grupo->addButton(ui->rdbNoFinal, int(Abono::NoFinal));
    grupo->addButton(ui->rdbNoInicio, int(Abono::NoInicio));
    for (QDateEdit* d : {ui->dtpPeriodoGozoInicio, ui->dtpPeriodoGozoFim, ui->dtpAbonoInicio, ui->dtpAbonoFim, ui->dtpDataRetorno,
                         ui->dtpDataEmissao, ui->dtpDataPagamento}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    ui->edtDiasDescontarFerias->setValidator(new QRegularExpressionValidator(digitos, this));
    ui->edtDiasAConceder->setValidator(new QRegularExpressionValidator(digitos, this));
    // The Saturday option is kept hidden, as the screen always had it.
    ui->cbPodeRetornarSabado->setVisible(false);
    ui->imgSaldoNegativo->setVisible(false);

    // The person and the period, of the session company only.
    auto& db = dm->sqlConnMSSQL();
    const auto periodo = LePeriodoFeriasGozo(db, dm->EmpresaID, ColaboradorFeriasID, ColaboradorID);
    if (!periodo)
        throw platform::Error(QStringLiteral("Necessário selecionar uma férias."));
    const QDate inicio = periodo->Inicio;
    const QDate fim = periodo->Fim;

    ui->edtDiasLegislacao->setText(QString::number(TdmFerias::DiasPorPeriodo));
    ui->rdbSemAbono->setChecked(true);
    ui->edtDiasDescontarFerias->setText(QStringLiteral("0"));
    ui->lblPeriodoAquisitivo->setText(TdmFerias::formataPeriodoAquisitivo(inicio, fim));
    ui->lblNome->setText(periodo->Nome);
    if (vColaboradorFeriasGozoID == 0) {
        const QDate hoje = platform::sys::Clock::today();
        ui->dtpDataEmissao->setDate(hoje);
        ui->dtpDataPagamento->setDate(hoje);
        // The balance now, from the database: what every desktop has granted so far.
        const int usados = DiasUsadosPeriodo(db, dm->EmpresaID, ColaboradorFeriasID);
        SaldoOriginal = TdmFerias::DiasPorPeriodo - usados;
        ui->edtDiasAConceder->setText(QStringLiteral("0"));
        ui->dtpPeriodoGozoInicio->setDate(InicioGozoSugerido(fim, hoje));
    }
    ui->edtValor->setText(QStringLiteral("0,00"));
    rdgAbonoClick();
    sugerePeriodoGozo();

    connect(grupo, &QButtonGroup::idClicked, this, [this] { rdgAbonoClick(); });
    for (QLineEdit* e : {ui->edtDiasDescontarFerias, ui->edtDiasAConceder}) {
        connect(e, &QLineEdit::textChanged, this, [this] { atualizaSaldo(); });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty())
                atualizaSaldo();
        });
    }
    connect(ui->dtpPeriodoGozoInicio, &QDateEdit::dateChanged, this, [this] { calculaPeriodoGozo(); });
    connect(ui->dtpAbonoInicio, &QDateEdit::dateChanged, this, [this] { dtpAbonoInicioChange(); });
    connect(ui->cbPodeRetornarSabado, &QCheckBox::clicked, this, [this] { calculaPeriodoGozo(); });
    connect(ui->edtValor, &QLineEdit::editingFinished, this, [this] { edtValorExit(); });
    connect(ui->btnEfetivar, &QPushButton::clicked, this, [this] { btnEfetivarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->imgInfoSaldo, &QToolButton::clicked, this, [this] {
        Mensagem::mostra(QStringLiteral("Saldo Disponível"),
                         QStringLiteral("O saldo disponível representa os dias restantes que o funcionário tem para gozar.\r\r"
                                        "Conforme Dias de Abono Pecuniário, Dias a Descontar das Férias e Dias de Férias a Conceder "
                                        "são alterados, o saldo disponível é automáticamente atualizado.\r\rO Objetivo é deixar o saldo sempre 0."),
                         Icone::Informacao, this);
    });
    connect(ui->imgSaldoNegativo, &QToolButton::clicked, this, [this] {
        Mensagem::mostra(QStringLiteral("Saldo Errado"),
                         QStringLiteral("O Saldo de Férias Disponíveis não pode ser negativo.\r\rAlterere os Dias de Férias a Conceder, "
                                        "Dias a Descontar das Férias ou Dias de Abono Pecuniário para \ralterar o saldo disponível."),
                         Icone::Alerta, this);
    });
}

TfrmFeriasGozar::~TfrmFeriasGozar() = default;

int TfrmFeriasGozar::dias(const QString& texto) const
{
    return texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt();
}

Abono TfrmFeriasGozar::abono() const
{
    if (ui->rdbNoFinal->isChecked())
        return Abono::NoFinal;
    if (ui->rdbNoInicio->isChecked())
        return Abono::NoInicio;
    return Abono::Sem;
}

int TfrmFeriasGozar::saldo() const
{
    return ui->edtSaldoFerias->text().toInt();
}

void TfrmFeriasGozar::sugerePeriodoGozo()
{
    calculaPeriodoGozo();
}

void TfrmFeriasGozar::atualizaSaldo()
{
    const int conceder = dias(ui->edtDiasAConceder->text());
    const int saldo = SaldoGozo(SaldoOriginal, dias(ui->edtDiasDescontarFerias->text()), conceder, dias(ui->edtDiasAbono->text()));
    ui->edtSaldoFerias->setText(QString::number(saldo));
    ui->imgSaldoNegativo->setVisible(saldo < 0);
    const bool comGozo = conceder != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->dtpPeriodoGozoInicio, ui->dtpPeriodoGozoFim, ui->lblGozoA, ui->dtpDataRetorno})
        w->setVisible(comGozo);
    ui->lblConcedaDia->setVisible(!comGozo);
    if (saldo >= 0)
        calculaPeriodoGozo();
    ui->dtpAbonoInicio->setReadOnly(!(!comGozo && abono() != Abono::Sem));
}

void TfrmFeriasGozar::calculaPeriodoGozo()
{
    if (m_calculando)
        return;
    bool ok = false;
    const QString texto = ui->edtDiasAConceder->text().trimmed();
    const int conceder = texto.isEmpty() ? 0 : texto.toInt(&ok);
    if (!texto.isEmpty() && !ok)
        return;
    m_calculando = true;
    const DatasGozo d = CalculaPeriodoGozo(ui->dtpPeriodoGozoInicio->date(), conceder, abono(),
                                           ui->cbPodeRetornarSabado->isChecked(), ui->dtpAbonoInicio->date());
    ui->dtpPeriodoGozoFim->setDate(d.GozoFim);
    if (d.AbonoInicio.isValid())
        ui->dtpAbonoInicio->setDate(d.AbonoInicio);
    if (d.AbonoFim.isValid())
        ui->dtpAbonoFim->setDate(d.AbonoFim);
    if (d.Retorno.isValid())
        ui->dtpDataRetorno->setDate(d.Retorno);
    m_calculando = false;
}

void TfrmFeriasGozar::dtpAbonoInicioChange()
{
    if (m_calculando)
        return;
    m_calculando = true;
    const QDate fim = CalculaAbonoFim(ui->dtpAbonoInicio->date(), abono(), dias(ui->edtDiasAConceder->text()),
                                      ui->dtpPeriodoGozoInicio->date());
    if (fim.isValid())
        ui->dtpAbonoFim->setDate(fim);
    m_calculando = false;
}

void TfrmFeriasGozar::rdgAbonoClick()
{
    const bool comAbono = abono() != Abono::Sem;
    ui->edtDiasAbono->setText(comAbono ? QString::number(DiasAbono) : QStringLiteral("0"));
    ui->lblAbono->setText(comAbono ? QStringLiteral("Abono Pecuniário:") : QStringLiteral("Abono Pecuniário Desativado"));
    ui->lblAbono->setEnabled(comAbono);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->dtpAbonoInicio, ui->lblAbonoA, ui->dtpAbonoFim})
        w->setVisible(comAbono);
    atualizaSaldo();
    calculaPeriodoGozo();
}

void TfrmFeriasGozar::edtValorExit()
{
    const std::optional<Money> valor = Money::parse(ui->edtValor->text());
    ui->edtValor->setText((valor ? *valor : Money()).format(2));
}

void TfrmFeriasGozar::btnCancelarClick()
{
    if (Mensagem::pergunta(QStringLiteral("Tem certeza que deseja cancelar?"), this))
        reject();
}

void TfrmFeriasGozar::btnEfetivarClick()
{
    for (QLineEdit* e : {ui->edtDiasDescontarFerias, ui->edtDiasAConceder})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    atualizaSaldo();
    if (saldo() < 0) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Impossível efetivar férias:\r\r - O saldo de férias precisa ser maior ou igual a zero."),
                         Icone::Informacao, this);
        return;
    }
    GozoFerias g;
    g.ColaboradorFeriasID = vColaboradorFeriasID;
    g.DiasConceder = dias(ui->edtDiasAConceder->text());
    g.DiasDescontar = dias(ui->edtDiasDescontarFerias->text());
    g.abono = abono();
    if (g.DiasConceder == 0 && g.DiasDescontar == 0 && g.diasAbono() == 0) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Impossível efetivar férias:\r\r- É preciso informar Dias de Férias a Conceder, Dias de Férias a "
                                        "Descontar ou Dias de Abono Pecuniário."),
                         Icone::Informacao, this);
        return;
    }
    g.GozoInicio = ui->dtpPeriodoGozoInicio->date();
    g.GozoFim = ui->dtpPeriodoGozoFim->date();
    g.Retorno = ui->dtpDataRetorno->date();
    g.AbonoInicio = ui->dtpAbonoInicio->date();
    g.AbonoFim = ui->dtpAbonoFim->date();
    g.DataEmissao = ui->dtpDataEmissao->date();
    g.DataPagamento = ui->dtpDataPagamento->date();
    g.Valor = Money::parse(ui->edtValor->text()).value_or(Money());
    g.Obs = ui->mObs->toPlainText();
    // A start before today is asked for: "Não" leaves the form as it is.
    if (g.DiasConceder > 0) {
        const QString passado = TextoInicioGozoNoPassado(g.GozoInicio, platform::sys::Clock::today());
        if (!passado.isEmpty() && !Mensagem::pergunta(passado, this))
            return;
    }
    try {
        auto& db = dm->sqlConnMSSQL();
        if (g.DiasConceder > 0) {
            const QString conflito = TextoConflitoEquipe(ConflitosEquipe(db, dm->EmpresaID, vColaboradorID, g.GozoInicio, g.GozoFim));
            if (!conflito.isEmpty() && !Mensagem::pergunta(conflito, this))
                return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (!Mensagem::pergunta(TextoConfirmacaoGozo(g, saldo()), this))
        return;
    try {
        InsereGozoFerias(dm->sqlConnMSSQL(), dm->EmpresaID, g);
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Erro ao lançar férias.\rEntre em contato com a TI.\r\r\r") + platform::errorText(e),
                         Icone::Erro, this, platform::errorDetail(e));
        return;
    }
    Mensagem::atencao(QStringLiteral("Gozo de Férias Efetivado com Sucesso!"), this);
    accept();
}
