/*
 * Lists the experiences a career-plan level does not require yet, lets the user tick some, and
 * links the ticked ones on confirmation. The constructor sets up the dataset, ties the grid to it
 * and only then opens it; the confirm handler reads the ticks back from that dataset and passes
 * the keys to VinculaExperiencias. The dialog is accepted only after the links are written.
 */
#include "recruitment/ufrmSelectBaseExperiencia.h"

#include "ui_ufrmSelectBaseExperiencia.h"

#include "core/udm.h"
#include "recruitment/Recrutamento.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPushButton>

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmSelectBaseExperiencia::TfrmSelectBaseExperiencia(QWidget* owner, qint64 /*CriterioAvaliacaoID*/, qint64 PlanoID)
    : QDialog(owner), cdsBaseExperiencia(this), ui(std::make_unique<Ui::TfrmSelectBaseExperiencia>()), m_plano(PlanoID)
{
    cdsBaseExperiencia.setObjectName(QStringLiteral("cdsBaseExperiencia"));
    if (dm)
        cdsBaseExperiencia.setDatabase(dm->sqlConnMSSQL());
    cdsBaseExperiencia.setCommandText(SqlExperienciasDisponiveis());
    // The tick is not a column of the SELECT; it lives in the dataset and holds the user's choice
    // until confirmation.
    cdsBaseExperiencia.addInternalField(DataSetModel::tickField());
    // Hidden from the user but needed as the key that confirmation collects.
    cdsBaseExperiencia.addField(QStringLiteral("BaseExperienciaID"), FieldType::Integer).visible = false;
    cdsBaseExperiencia.addField(QStringLiteral("Experiencia"), FieldType::String, 200).label = QStringLiteral("Experiência");
    cdsBaseExperiencia.sortBy(QStringLiteral("Experiencia"));

    ui->setupUi(this);
    dbgExperiencia = ui->dbgExperiencia;
    btnConfirmar = ui->btnConfirmar;
    btnFechar = ui->btnFechar;
    dbgExperiencia->setDataSet(&cdsBaseExperiencia);
    dbgExperiencia->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Experiencia")});
    dbgExperiencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgExperiencia->setTickOnRowClick(true);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // If opening fails, the message is shown and the dialog still appears, with no rows to tick.
    try {
        if (dm) {
            cdsBaseExperiencia.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsBaseExperiencia.setParam(QStringLiteral("TituloPlanoCarreiraID"), m_plano);
            cdsBaseExperiencia.open();
            dbgExperiencia->adjustColumnWidths();
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmSelectBaseExperiencia::~TfrmSelectBaseExperiencia()
{
    // The widgets must go while the dataset they show still exists: members are destroyed before
    // the base class deletes the remaining children. The dataset is excluded because it is a
    // member, not a heap object, and its own destructor runs afterwards.
    platform::ui::deleteChildrenExcept(this, &cdsBaseExperiencia);
}

void TfrmSelectBaseExperiencia::btnConfirmarClick()
{
    QList<QVariant> marcadas;
    if (cdsBaseExperiencia.isOpen()) {
        const int marca = cdsBaseExperiencia.fieldIndex(DataSetModel::tickField());
        const int chave = cdsBaseExperiencia.fieldIndex(QStringLiteral("BaseExperienciaID"));
        for (int r = 0; r < cdsBaseExperiencia.recordCount(); ++r)
            if (cdsBaseExperiencia.value(r, marca).toBool())
                marcadas << cdsBaseExperiencia.value(r, chave);
    }
    // This also covers a dataset that never opened, so the code below runs only when rows were
    // loaded, which required dm.
    if (marcadas.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessário selecionar pelo menos uma experiência"),
                         Icone::Informacao, this);
        return;
    }
    try {
        VinculaExperiencias(dm->sqlConnMSSQL(), dm->EmpresaID, m_plano, marcadas);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        // The dialog stays open with its ticks, so the user can try again.
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Experiência(s) adicionada(s) com sucesso."), Icone::Informacao,
                     this);
    accept();
}
