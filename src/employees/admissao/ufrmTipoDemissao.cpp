#include "employees/admissao/ufrmTipoDemissao.h"

#include "platform/ui/FieldBinder.h"
#include "ui_ufrmTipoDemissao.h"

TfrmTipoDemissao::TfrmTipoDemissao(QWidget* owner, platform::db::DataSet& Periodo)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmTipoDemissao>())
{
    ui->setupUi(this);
    auto* campos = new platform::ui::FieldBinder(Periodo, this);
    campos->bindRadioGroup({ui->rdbSemJustaCausa, ui->rdbJustaCausa, ui->rdbPediuConta, ui->rdbAcordo},
                           QStringLiteral("TipoDemissao"),
                           {QStringLiteral("S"), QStringLiteral("J"), QStringLiteral("P"), QStringLiteral("A")});
    connect(ui->btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmTipoDemissao::~TfrmTipoDemissao() = default;
