#include "ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"

#include "ui_ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "RelatorioCompatibilidadePerfilFuncao.h"

#include <QHeaderView>
#include <QShowEvent>


using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar* frmRelatorioCompatibilidadePerfilFuncaoSelecionar = nullptr;

TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(QWidget* owner,
                                                                                                     int ColaboradorID,
                                                                                                     int EmpresaID)
    : QDialog(owner), vColaboradorID(ColaboradorID), vEmpresaID(EmpresaID), cdsAreaAtividadePerfilIdeal(this),
      ui(std::make_unique<Ui::TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadePerfilFuncaoSelecionar"));
    lblColaborador = ui->lblColaborador;
    lblEMpresa = ui->lblEMpresa;
    lblAreas = ui->lblAreas;
    grdAreas = ui->grdAreas;
    btnGerarRelatorio = ui->btnGerarRelatorio;

    cdsAreaAtividadePerfilIdeal.setObjectName(QStringLiteral("cdsAreaAtividadePerfilIdeal"));
    if (dm)
        cdsAreaAtividadePerfilIdeal.setDatabase(dm->sqlConnMSSQL());
    cdsAreaAtividadePerfilIdeal.setCommandText(SqlFuncoesValidadas());
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área");
    cdsAreaAtividadePerfilIdeal.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsAreaAtividadePerfilIdeal.setReadOnly(true);
    cdsAreaAtividadePerfilIdeal.sortBy(QStringLiteral("Area"));

    grdAreas->setDataSet(&cdsAreaAtividadePerfilIdeal);
    grdAreas->dataSetModel()->setColumns({QStringLiteral("Area")});
    grdAreas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAreas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAreas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAreas->horizontalHeader()->setStretchLastSection(true);

    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(grdAreas, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnGerarRelatorio->isEnabled())
            btnGerarRelatorioClick();
    });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::~TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar()
{
    platform::ui::deleteChildrenExcept(this, {&cdsAreaAtividadePerfilIdeal});
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::FormShow()
{
    try {
        {
            CursorGuard ampulheta;
            cdsAreaAtividadePerfilIdeal.close();
            AbreDataSetEmpresa(cdsAreaAtividadePerfilIdeal, vEmpresaID);
        }
        const int linhas = cdsAreaAtividadePerfilIdeal.recordCount();
        lblAreas->setText(linhas == 1 ? QStringLiteral("Área de Atividade Mapeada") : QStringLiteral("Áreas de Atividades Mapeadas"));
        btnGerarRelatorio->setEnabled(linhas > 0);
        if (linhas == 0)
            Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Não há nenhuma Área de Atividade Mapeada."),
                             Icone::Informacao, this);
    } catch (const std::exception& e) {
        btnGerarRelatorio->setEnabled(false);
        Mensagem::aviso(e, this);
    }
}

void TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar::btnGerarRelatorioClick()
{
    if (!dm || !cdsAreaAtividadePerfilIdeal.isOpen() || cdsAreaAtividadePerfilIdeal.isEmpty())
        return;
    try {
        int analises = 0;
        {
            CursorGuard ampulheta;
            // The analyses the report reads: the person's in the session company.
            analises = QtdAnalisesColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID);
        }
        if (analises == 0) {
            Mensagem::mostra(QStringLiteral("Atenção"),
                             QStringLiteral("Impossível Gerar o Relatório de Compatibilidade\r\rO Colaborador ") + lblColaborador->text()
                                 + QStringLiteral(" não possui nenhum Historico de Mapeamento.") + QStringLiteral("\r\r")
                                 + QStringLiteral("Em caso de dúvidas entre em contato com o GrupoVelmo."),
                             Icone::Informacao, this);
            return;
        }
        m_previa = ImprimeCompatibilidadePerfilFuncao(this, vColaboradorID,
                                                      cdsAreaAtividadePerfilIdeal.value(QStringLiteral("AreaAtividadeID")).toInt());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
