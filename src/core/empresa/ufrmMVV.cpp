#include "core/empresa/ufrmMVV.h"

#include "ui_ufrmMVV.h"

#include "core/Utils.h"
#include "core/empresa/uFiliais.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QAction>
#include <QShowEvent>

using platform::db::DataSet;
using platform::ui::Mensagem;

TfrmMVV::TfrmMVV(QWidget* owner) : QDialog(owner), cdsEmpresa(this), ui(std::make_unique<Ui::TfrmMVV>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMVV"));
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    pgcMVV = ui->pgcMVV;
    cdsEmpresa.setObjectName(QStringLiteral("cdsEmpresa"));
    if (dm)
        cdsEmpresa.setDatabase(dm->sqlConnMSSQL());
    cdsEmpresa.setCommandText(SqlMissaoVisaoValores());
    cdsEmpresa.addField(QStringLiteral("EmpresaID"), platform::db::FieldType::Integer);
    cdsEmpresa.setUpdateTable(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"));
    cdsEmpresa.beforePost = [](DataSet&) {
        if (!TemConexaoInternet())
            throw platform::Abort{};
    };

    auto* campos = new platform::ui::FieldBinder(cdsEmpresa, this);
    campos->bindMemo(ui->dbmMissao, QStringLiteral("Missao"));
    campos->bindMemo(ui->dbmVisao, QStringLiteral("Visao"));
    campos->bindMemo(ui->dbmValores, QStringLiteral("Valores"));

    ui->btnSalvar->setText(actSalvar->text());
    ui->btnCancelar->setText(actCancelar->text());
    connect(ui->btnSalvar, &QPushButton::clicked, actSalvar, &QAction::trigger);
    connect(ui->btnCancelar, &QPushButton::clicked, actCancelar, &QAction::trigger);
    connect(actSalvar, &QAction::triggered, this, [this] { actSalvarExecute(); });
    connect(actCancelar, &QAction::triggered, this, [this] { reject(); });
}

TfrmMVV::~TfrmMVV()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa});
}

void TfrmMVV::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmMVV::FormShow()
{
    pgcMVV->setCurrentWidget(ui->tabMissao);
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        AbreDataSetEmpresa(cdsEmpresa);
        if (cdsEmpresa.isEmpty())
            throw platform::Error(QStringLiteral("A empresa da sessão não foi encontrada."));
        cdsEmpresa.edit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmMVV::actSalvarExecute()
{
    if (!cdsEmpresa.isOpen() || cdsEmpresa.isEmpty())
        return;
    try {
        if (cdsEmpresa.isEditing())
            cdsEmpresa.post();
        cdsEmpresa.applyUpdates();
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        if (!cdsEmpresa.isEditing())
            cdsEmpresa.edit();
        return;
    }
    accept();
}

void TfrmMVV::reject()
{
    if (cdsEmpresa.isEditing())
        cdsEmpresa.cancel();
    if (cdsEmpresa.isOpen())
        cdsEmpresa.cancelUpdates();
    QDialog::reject();
}
