#include "jobs/treinamento/ufrmConfigTreinamento.h"

#include "ui_ufrmConfigTreinamento.h"

#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using platform::ui::Mensagem;

namespace {

// A complete time typed as hh:mm; invalid while partly typed or out of range.
QTime horaDigitada(const QLineEdit* edit)
{
    return QTime::fromString(edit->text(), QStringLiteral("HH:mm"));
}

} // namespace

TfrmConfigTreinamento::TfrmConfigTreinamento(QWidget* owner, int Treinamento)
    : QDialog(owner), TreinamentoID(Treinamento), ui(std::make_unique<Ui::TfrmConfigTreinamento>())
{
    ui->setupUi(this);
    chkDomingo = ui->chkDomingo;
    chkSegunda = ui->chkSegunda;
    chkTerca = ui->chkTerca;
    chkQuarta = ui->chkQuarta;
    chkQuinta = ui->chkQuinta;
    chkSexta = ui->chkSexta;
    chkSabado = ui->chkSabado;
    dtpInicio = ui->dtpInicio;
    dtpTermino = ui->dtpTermino;
    txtHoraInicio = ui->txtHoraInicio;
    txtHoraTermino = ui->txtHoraTermino;
    txtIntervalo = ui->txtIntervalo;
    btnSalvar = ui->btnSalvar;
    btnCancelar = ui->btnCancelar;

    for (QLineEdit* e : {txtHoraInicio, txtHoraTermino, txtIntervalo})
        platform::ui::FieldBinder::applyMask(e, platform::ui::Mascara::Hora);
    const QDate hoje = platform::sys::Clock::today();
    dtpInicio->setDate(hoje);
    dtpTermino->setDate(hoje.addDays(30));
    txtHoraInicio->setText(QStringLiteral("07:00"));
    txtHoraTermino->setText(QStringLiteral("12:00"));
    txtIntervalo->setText(QStringLiteral("00:30"));

    connect(dtpInicio, &QDateEdit::dateChanged, this, [this] { dtpInicioChange(); });
    connect(dtpTermino, &QDateEdit::dateChanged, this, [this] { dtpTerminoChange(); });
    connect(txtHoraInicio, &QLineEdit::textEdited, this, [this] { txtHoraInicioChange(); });
    connect(txtHoraTermino, &QLineEdit::textEdited, this, [this] { txtHoraTerminoChange(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConfigTreinamento::~TfrmConfigTreinamento() = default;

// The period and the times stay in order: the other end follows the one changed.
void TfrmConfigTreinamento::dtpInicioChange()
{
    if (dtpInicio->date() > dtpTermino->date())
        dtpTermino->setDate(dtpInicio->date());
}

void TfrmConfigTreinamento::dtpTerminoChange()
{
    if (dtpTermino->date() < dtpInicio->date())
        dtpInicio->setDate(dtpTermino->date());
}

void TfrmConfigTreinamento::txtHoraInicioChange()
{
    const QTime inicio = horaDigitada(txtHoraInicio);
    const QTime termino = horaDigitada(txtHoraTermino);
    if (inicio.isValid() && termino.isValid() && inicio > termino)
        txtHoraTermino->setText(txtHoraInicio->text());
}

void TfrmConfigTreinamento::txtHoraTerminoChange()
{
    const QTime inicio = horaDigitada(txtHoraInicio);
    const QTime termino = horaDigitada(txtHoraTermino);
    if (inicio.isValid() && termino.isValid() && termino < inicio)
        txtHoraInicio->setText(txtHoraTermino->text());
}

void TfrmConfigTreinamento::btnSalvarClick()
{
    treinamento::GeradorDatas config;
    config.Inicio = dtpInicio->date();
    config.Fim = dtpTermino->date();
    const std::pair<QCheckBox*, int> dias[] = {{chkSegunda, Qt::Monday},    {chkTerca, Qt::Tuesday}, {chkQuarta, Qt::Wednesday},
                                               {chkQuinta, Qt::Thursday},   {chkSexta, Qt::Friday},  {chkSabado, Qt::Saturday},
                                               {chkDomingo, Qt::Sunday}};
    for (const auto& [caixa, dia] : dias)
        if (caixa->isChecked())
            config.DiasSemana.insert(dia);
    // Times are written as typed, but only whole times of the day reach the database.
    for (QLineEdit* e : {txtHoraInicio, txtHoraTermino, txtIntervalo}) {
        if (!horaDigitada(e).isValid()) {
            Mensagem::atencao(QStringLiteral("Necessário informar um horário válido no formato hh:mm."), this);
            e->setFocus();
            return;
        }
    }
    config.HoraInicio = horaDigitada(txtHoraInicio);
    config.HoraTermino = horaDigitada(txtHoraTermino);
    config.Intervalo = horaDigitada(txtIntervalo);
    try {
        platform::ui::CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        treinamento::GeraDatasTreinamento(dm->sqlConnMSSQL(), dm->EmpresaID, TreinamentoID, config);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        reject();
        return;
    }
    Mensagem::atencao(QStringLiteral("Configuração Realizada com Sucesso"), this);
    accept();
}
