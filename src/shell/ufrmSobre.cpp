/*
 * Fills its labels once, in the constructor, and the three getters read the text back from those
 * labels, so they answer exactly what is on display.
 */
#include "shell/ufrmSobre.h"

#include "core/udm.h"
#include "shell/ufrmPrincipal.h"
#include "shell/uSessao.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "core/UtilsRelatorio.h"
#include "ui_ufrmSobre.h"

TfrmSobre* frmSobre = nullptr;

TfrmSobre::TfrmSobre(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmSobre>())
{
    platform::ui::CursorGuard ampulheta;
    ui->setupUi(this);
    ui->imgLogo->setPixmap(platform::ui::renderIcon({platform::ui::Glyph::Info, QColor(0x2980b9)}, 64));
    ui->lblProduto->setText(TituloProduto());
    ui->lblVersao->setText(RetornaVersaoPrograma());
    // Without the data module or a company id above zero no query runs, and the label keeps
    // whatever text the form design gave it.
    if (dm && dm->EmpresaID > 0)
        ui->lblRazaoSocial->setText(RazaoSocialEmpresa(dm->sqlConnMSSQL(), dm->EmpresaID));
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmSobre::~TfrmSobre()
{
}

QString TfrmSobre::produto() const
{
    return ui->lblProduto->text();
}

QString TfrmSobre::versao() const
{
    return ui->lblVersao->text();
}

QString TfrmSobre::razaoSocial() const
{
    return ui->lblRazaoSocial->text();
}
