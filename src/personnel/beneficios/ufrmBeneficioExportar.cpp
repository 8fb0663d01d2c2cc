/*
 * Copies the ticked benefit types into the company picked in the combo box. The constructor only
 * connects the buttons and gives both data sets their SQL, so prepara() has to run before the
 * dialog is shown: it opens the data sets and fills the combo box and the list. From then on
 * btnExportarClick() works from the ids stored in the widget items and no longer reads the data
 * sets.
 */
#include "personnel/beneficios/ufrmBeneficioExportar.h"

#include "ui_ufrmBeneficioExportar.h"

#include "core/udm.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::ui::Mensagem;

TfrmBeneficioExportar::TfrmBeneficioExportar(QWidget* owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TfrmBeneficioExportar>())
    , cdsEmpresa(this)
    , cdsTipos(this)
{
    ui->setupUi(this);
    dblkEmpresa = ui->dblkEmpresa;
    chklTipos = ui->chklTipos;
    btnSelecionarTodos = ui->btnSelecionarTodos;
    btnRemoverSelecao = ui->btnRemoverSelecao;
    btnExportar = ui->btnExportar;
    btnFechar = ui->btnFechar;
    const auto marcaTodos = [this](bool marca) {
        for (int i = 0; i < chklTipos->count(); ++i)
            chklTipos->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    };
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(true); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(false); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // With dm null the dialog can still be built, but its data sets get no connection.
    if (dm) {
        cdsEmpresa.setDatabase(dm->sqlConnMSSQL());
        cdsTipos.setDatabase(dm->sqlConnMSSQL());
    }
    cdsEmpresa.setCommandText(beneficio::SqlEmpresas());
    cdsTipos.setCommandText(beneficio::SqlTiposBeneficio(true));
}

TfrmBeneficioExportar::~TfrmBeneficioExportar()
{
    // Both data sets are members that also have this dialog as parent. They are left out because
    // deleting them as children would destroy them a second time along with the members.
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa, &cdsTipos});
}

bool TfrmBeneficioExportar::prepara()
{
    // Closing first makes a repeated call read the rows again; the widgets are cleared for the
    // same reason.
    cdsEmpresa.close();
    cdsEmpresa.open();
    cdsTipos.close();
    cdsTipos.open();
    dblkEmpresa->clear();
    for (int r = 0; r < cdsEmpresa.recordCount(); ++r) {
        const auto rec = cdsEmpresa.record(r);
        dblkEmpresa->addItem(rec.value(QStringLiteral("RazaoSocial")).toString(), rec.value(QStringLiteral("EmpresaID")));
    }
    chklTipos->clear();
    for (int r = 0; r < cdsTipos.recordCount(); ++r) {
        const auto rec = cdsTipos.record(r);
        // Giving chklTipos as the parent already inserts the item into the list.
        auto* item = new QListWidgetItem(rec.value(QStringLiteral("Titulo")).toString(), chklTipos);
        item->setData(Qt::UserRole, rec.value(QStringLiteral("BeneficioTipoID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box is drawn only once a check state has been set, so this first value is
        // needed.
        item->setCheckState(Qt::Unchecked);
    }
    if (cdsTipos.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Impossível exportar, poís não há nenhum tipo de benefício cadastrado."), this);
        return false;
    }
    dblkEmpresa->setCurrentIndex(0);
    dblkEmpresa->setFocus();
    return true;
}

void TfrmBeneficioExportar::btnExportarClick()
{
    QList<int> marcados;
    for (int i = 0; i < chklTipos->count(); ++i)
        if (chklTipos->item(i)->checkState() == Qt::Checked)
            marcados << chklTipos->item(i)->data(Qt::UserRole).toInt();
    if (marcados.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Impossível exportar, poís não há nenhum tipo de benefício selecionado."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja exportas os tipos de benefícios selecionados para a empresa ")
                                + dblkEmpresa->currentText() + QStringLiteral("?"),
                            this))
        return;
    try {
        // The guard ends with the try block, so the wait cursor is gone before either message
        // below appears.
        platform::ui::CursorGuard ampulheta;
        beneficio::ExportaTiposBeneficio(dm->sqlConnMSSQL(), dblkEmpresa->currentData(), marcados);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // Answering yes leaves the dialog open with the same ticks, so only the company has to be
    // changed.
    if (!Mensagem::pergunta(QStringLiteral("Exportação realizada com sucesso.\r\rDeseja exportar para outra empresa?"), this))
        accept();
}
