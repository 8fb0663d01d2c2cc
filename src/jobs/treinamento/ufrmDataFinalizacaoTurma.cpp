#include "jobs/treinamento/ufrmDataFinalizacaoTurma.h"

#include "ui_ufrmDataFinalizacaoTurma.h"

#include "jobs/treinamento/ufraTreinamentoTurmas.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/sys/Clock.h"

#include <QDateTimeEdit>
#include <QPropertyAnimation>
#include <QPushButton>

TfrmDataFinalizacaoTurma::TfrmDataFinalizacaoTurma(TfrmGestaoTreinamento& Formulario)
    : QDialog(&Formulario), m_form(Formulario), ui(std::make_unique<Ui::TfrmDataFinalizacaoTurma>())
{
    ui->setupUi(this);
    dtpDataConclusao = ui->dtpDataConclusao;
    btnConfirmar = ui->btnConfirmar;
    btnCancelar = ui->btnCancelar;
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmDataFinalizacaoTurma::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmDataFinalizacaoTurma::btnCancelarClick);
}

TfrmDataFinalizacaoTurma::~TfrmDataFinalizacaoTurma() = default;

void TfrmDataFinalizacaoTurma::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmDataFinalizacaoTurma::FormShow()
{
    dtpDataConclusao->setDateTime(platform::sys::Clock::local());
    dtpDataConclusao->setFocus();
    // Grows from its centre to its size.
    const QRect fim = geometry();
    // The layout's minimum size would hold it whole meanwhile.
    setMinimumSize(1, 1);
    auto* animacao = new QPropertyAnimation(this, "geometry", this);
    animacao->setDuration(kAnimacaoMs);
    animacao->setStartValue(QRect(fim.center(), QSize(1, 1)));
    animacao->setEndValue(fim);
    connect(animacao, &QPropertyAnimation::finished, this, [this] { setMinimumSize(0, 0); });
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

void TfrmDataFinalizacaoTurma::btnConfirmarClick()
{
    m_form.fraTurmas->cdsTurma.setValue(QStringLiteral("DataConclusao"), dtpDataConclusao->dateTime());
    accept();
}

void TfrmDataFinalizacaoTurma::btnCancelarClick()
{
    reject();
}

void TfrmDataFinalizacaoTurma::done(int resultado)
{
    // However it closes, a class without its date stays open.
    auto& turma = m_form.fraTurmas->cdsTurma;
    if (turma.isEditing() && turma.value(QStringLiteral("DataConclusao")).isNull())
        turma.setValue(QStringLiteral("Concluido"), 0);
    QDialog::done(resultado);
}
