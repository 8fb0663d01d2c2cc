#include "jobs/treinamento/ufrmValidadeTreinamento.h"

#include "ui_ufrmValidadeTreinamento.h"

#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmValidadeTreinamento::TfrmValidadeTreinamento(TfrmGestaoTreinamento* Formulario)
    : QDialog(Formulario), m_form(Formulario), ui(std::make_unique<Ui::TfrmValidadeTreinamento>())
{
    ui->setupUi(this);
    rbDias = ui->rbDias;
    rbMeses = ui->rbMeses;
    rbAnos = ui->rbAnos;
    edtValidade = ui->edtValidade;
    lblUnidade = ui->lblUnidade;
    btnConfirmar = ui->btnConfirmar;
    btnFechar = ui->btnFechar;
    edtValidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtValidade));

    // A training that has a validity opens with it.
    const auto& ds = m_form->cdsTreinamento;
    if (ds.isOpen() && !ds.isEmpty() && treinamento::TemValidade(ds.value(QStringLiteral("Validade")))) {
        const QString tipo = ds.value(QStringLiteral("TipoValidade")).toString();
        (tipo == QLatin1String("A") ? rbAnos : tipo == QLatin1String("M") ? rbMeses : rbDias)->setChecked(true);
        edtValidade->setText(QString::number(ds.value(QStringLiteral("Validade")).toLongLong()));
    }
    rgTipoValidadeClick();

    for (QRadioButton* rb : {rbDias, rbMeses, rbAnos})
        connect(rb, &QRadioButton::toggled, this, [this] { rgTipoValidadeClick(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmValidadeTreinamento::~TfrmValidadeTreinamento() = default;

void TfrmValidadeTreinamento::rgTipoValidadeClick()
{
    lblUnidade->setText(rbAnos->isChecked() ? QStringLiteral("Anos") : rbMeses->isChecked() ? QStringLiteral("Meses") : QStringLiteral("Dias"));
}

void TfrmValidadeTreinamento::btnConfirmarClick()
{
    const QString texto = edtValidade->text().trimmed();
    if (texto.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessário informar a validade."), Icone::Informacao, this);
        edtValidade->setFocus();
        return;
    }
    const int validade = texto.toInt();
    if (validade == 0) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("A validade não pode ser \"0\"."), Icone::Informacao, this);
        edtValidade->setFocus();
        return;
    }
    auto& ds = m_form->cdsTreinamento;
    try {
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("TipoValidade"), rbAnos->isChecked() ? QStringLiteral("A") : rbMeses->isChecked() ? QStringLiteral("M") : QStringLiteral("D"));
        ds.setValue(QStringLiteral("Validade"), validade);
        ds.post();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ajuste realizado com sucesso."), Icone::Informacao, this);
    accept();
}
