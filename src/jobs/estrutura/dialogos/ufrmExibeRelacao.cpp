#include "ufrmExibeRelacao.h"

#include "ui_ufrmExibeRelacao.h"

#include "platform/ui/Grid.h"
#include "platform/ui/Teardown.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using platform::db::FieldType;

TFrmExibeRelacao* FrmExibeRelacao = nullptr;

TFrmExibeRelacao::TFrmExibeRelacao(QWidget* owner)
    : QDialog(owner), cdsRelacao(this), ui(std::make_unique<Ui::TFrmExibeRelacao>())
{
    cdsRelacao.setObjectName(QStringLiteral("cdsRelacao"));
    ui->setupUi(this);
    lblTexto = ui->lblTexto;
    dbgRelacao = ui->dbgRelacao;
    btnFechar = ui->btnFechar;
    dbgRelacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmExibeRelacao::~TFrmExibeRelacao()
{
    platform::ui::deleteChildrenExcept(this, &cdsRelacao);
}

void TFrmExibeRelacao::Preenche(const QString& texto, const QStringList& colunas, const QList<QStringList>& linhas)
{
    lblTexto->setText(texto);
    dbgRelacao->setDataSet(nullptr);
    cdsRelacao.close();
    // The columns are declared once; a dialog filled again keeps their number.
    if (cdsRelacao.fieldCount() == 0)
        for (int c = 0; c < colunas.size(); ++c)
            cdsRelacao.addField(QStringLiteral("Coluna%1").arg(c), FieldType::String, 1000);
    for (int c = 0; c < cdsRelacao.fieldCount(); ++c)
        cdsRelacao.field(QStringLiteral("Coluna%1").arg(c)).label = colunas.value(c);
    cdsRelacao.setReadOnly(false);
    cdsRelacao.createDataSet();
    for (const QStringList& linha : linhas) {
        cdsRelacao.append();
        for (int c = 0; c < cdsRelacao.fieldCount(); ++c)
            cdsRelacao.setValue(c, linha.value(c));
        cdsRelacao.post();
    }
    cdsRelacao.setReadOnly(true);
    cdsRelacao.first();
    dbgRelacao->setDataSet(&cdsRelacao);
}

void TFrmExibeRelacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmExibeRelacao::FormShow()
{
    const int colunas = cdsRelacao.fieldCount();
    for (int c = 0; c < colunas; ++c)
        dbgRelacao->setColumnWidth(c, colunas == 1 ? 600 : 200);
}

void TFrmExibeRelacao::Exibe(const QString& texto, const QStringList& colunas, const QList<QStringList>& linhas)
{
    if (!FrmExibeRelacao)
        new TFrmExibeRelacao(QApplication::activeWindow());
    TFrmExibeRelacao* dialogo = FrmExibeRelacao;
    dialogo->Preenche(texto, colunas, linhas);
    dialogo->exec();
    delete dialogo; // closing frees it (and clears FrmExibeRelacao)
}
