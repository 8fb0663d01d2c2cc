#include "personnel/beneficios/ufrmBeneficioExportar.h"

#include "core/udm.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::ui::Mensagem;

TfrmBeneficioExportar::TfrmBeneficioExportar(QWidget* owner)
    : QDialog(owner)
    , cdsEmpresa(this)
    , cdsTipos(this)
{
    setObjectName(QStringLiteral("frmBeneficioExportar"));
    setWindowTitle(QStringLiteral("Exportar Tipo de Benefício"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Exportando para:"), this), 0, 0);
    dblkEmpresa = new QComboBox(this);
    dblkEmpresa->setObjectName(QStringLiteral("dblkEmpresa"));
    l->addWidget(dblkEmpresa, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Exportar Tipo(s):"), this), 1, 0, 1, 2);
    chklTipos = new QListWidget(this);
    chklTipos->setObjectName(QStringLiteral("chklTipos"));
    l->addWidget(chklTipos, 2, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(QStringLiteral("&Selecionar Todos"), this);
    btnRemoverSelecao = new QPushButton(QStringLiteral("Remover Seleção de Todos"), this);
    btnExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverSelecao, btnExportar, btnFechar})
        botoes->addWidget(b);
    l->addLayout(botoes, 3, 0, 1, 2);
    const auto marcaTodos = [this](bool marca) {
        for (int i = 0; i < chklTipos->count(); ++i)
            chklTipos->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    };
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(true); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [marcaTodos] { marcaTodos(false); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    if (dm) {
        cdsEmpresa.setDatabase(dm->sqlConnMSSQL());
        cdsTipos.setDatabase(dm->sqlConnMSSQL());
    }
    cdsEmpresa.setCommandText(QStringLiteral("select EmpresaID, RazaoSocial from Empresa order by RazaoSocial"));
    cdsTipos.setCommandText(QStringLiteral("select * from BeneficioTipo where EmpresaID is null order by Titulo"));
}

TfrmBeneficioExportar::~TfrmBeneficioExportar()
{
    platform::ui::deleteChildrenExcept(this, {&cdsEmpresa, &cdsTipos});
}

bool TfrmBeneficioExportar::prepara()
{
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
        auto* item = new QListWidgetItem(rec.value(QStringLiteral("Titulo")).toString(), chklTipos);
        item->setData(Qt::UserRole, rec.value(QStringLiteral("BeneficioTipoID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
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
        platform::ui::CursorGuard ampulheta;
        auto& db = dm->sqlConnMSSQL();
        platform::db::Transaction t(db);
        for (int id : marcados)
            db.execute(QStringLiteral("insert into BeneficioTipo (EmpresaID, Titulo, Obs) "
                                      "select :EmpresaID, Titulo, Obs from BeneficioTipo where BeneficioTipoID = :id and EmpresaID is null"),
                       {{QStringLiteral("EmpresaID"), dblkEmpresa->currentData()}, {QStringLiteral("id"), id}});
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Exportação realizada com sucesso.\r\rDeseja exportar para outra empresa?"), this))
        accept();
}
