#include "profiles/perfil/ufrmPerfilIdealFuncaoDetalheFator.h"

#include "ui_ufrmPerfilIdealFuncaoDetalheFator.h"

#include "core/udm.h"
#include "profiles/perfil/uPerfilIdeal.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/RichText.h"

#include <QShowEvent>

using platform::db::FieldType;

TfrmPerfilIdealFuncaoDetalheFator* frmPerfilIdealFuncaoDetalheFator = nullptr;

TfrmPerfilIdealFuncaoDetalheFator::TfrmPerfilIdealFuncaoDetalheFator(QWidget* owner, const QString& Fator,
                                                                   const QString& Titulo, const QString& Cabecalho)
    : QDialog(owner), vFator(Fator), cdsFatorPIF(this), ui(std::make_unique<Ui::TfrmPerfilIdealFuncaoDetalheFator>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPerfilIdealFuncaoDetalheFator"));
    setWindowTitle(Titulo);
    ui->lblFator->setText(Cabecalho);
    QFont negrito = ui->lblFator->font();
    negrito.setBold(true);
    ui->lblFator->setFont(negrito);
    cdsFatorPIF.setObjectName(QStringLiteral("cdsFatorPIF"));
    if (dm)
        cdsFatorPIF.setDatabase(dm->sqlConnMSSQL());
    cdsFatorPIF.setCommandText(SqlTextosFator());
    cdsFatorPIF.addField(QStringLiteral("Resumo"), FieldType::Memo);
    cdsFatorPIF.addField(QStringLiteral("Descritivo"), FieldType::Memo);
    cdsFatorPIF.setReadOnly(true);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmPerfilIdealFuncaoDetalheFator::~TfrmPerfilIdealFuncaoDetalheFator() = default;

void TfrmPerfilIdealFuncaoDetalheFator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmPerfilIdealFuncaoDetalheFator::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    try {
        if (!dm)
            return;
        cdsFatorPIF.close();
        cdsFatorPIF.setParam(QStringLiteral("Fator"), vFator);
        cdsFatorPIF.open();
        const bool linha = !cdsFatorPIF.isEmpty();
        platform::ui::setRichText(*ui->txtResumo->document(), linha ? cdsFatorPIF.value(QStringLiteral("Resumo")).toString() : QString());
        platform::ui::setRichText(*ui->txtDescritivo->document(),
                                  linha ? cdsFatorPIF.value(QStringLiteral("Descritivo")).toString() : QString());
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

QString TfrmPerfilIdealFuncaoDetalheFator::Resumo() const
{
    return ui->txtResumo->toPlainText();
}

QString TfrmPerfilIdealFuncaoDetalheFator::Descritivo() const
{
    return ui->txtDescritivo->toPlainText();
}
