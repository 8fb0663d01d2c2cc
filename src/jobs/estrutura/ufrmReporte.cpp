#include "jobs/estrutura/ufrmReporte.h"

#include "ui_ufrmReporte.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::db::FieldType;
using platform::ui::Mensagem;

TfrmReporte::TfrmReporte(QWidget* owner, qint64 FamiliaID, qint64 TituloID)
    : QDialog(owner), cdsCargo(this), ui(std::make_unique<Ui::TfrmReporte>()), m_titulo(TituloID)
{
    cdsCargo.setObjectName(QStringLiteral("cdsCargo"));
    if (dm)
        cdsCargo.setDatabase(dm->sqlConnMSSQL());
    cdsCargo.setCommandText(QStringLiteral(
        "select TituloID, Titulo from Titulo where EmpresaID = :EmpresaID and FamiliaID = :FamiliaID "
        "and TituloID <> :TituloID "
        "and TituloID not in (select TituloIDReporte from TituloReporte where TituloID = :TituloID) order by Titulo"));
    cdsCargo.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsCargo.addField(QStringLiteral("Titulo"), FieldType::String, 120).label = QStringLiteral("Cargo");
    cdsCargo.setReadOnly(true);
    cdsCargo.sortBy(QStringLiteral("Titulo"));

    ui->setupUi(this);
    lblCargo = ui->lblCargo;
    edtFiltro = ui->edtFiltro;
    dbgCargo = ui->dbgCargo;
    btnSelecionar = ui->btnSelecionar;
    btnCancelar = ui->btnCancelar;
    dbgCargo->setDataSet(&cdsCargo);
    dbgCargo->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (cdsCargo.isOpen())
            FiltraDataSetPorTexto(cdsCargo, texto, QStringLiteral("Titulo"));
    });
    connect(dbgCargo, &QAbstractItemView::doubleClicked, this, [this] { btnSelecionarClick(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    try {
        if (dm) {
            const platform::db::Params p{{QStringLiteral("EmpresaID"), dm->EmpresaID},
                                         {QStringLiteral("FamiliaID"), FamiliaID},
                                         {QStringLiteral("TituloID"), m_titulo}};
            lblCargo->setText(QStringLiteral("  Cargo: ")
                              + dm->sqlConnMSSQL()
                                    .scalar(QStringLiteral("select Titulo from Titulo where TituloID = :TituloID "
                                                           "and EmpresaID = :EmpresaID"),
                                            p)
                                    .toString());
            for (auto it = p.begin(); it != p.end(); ++it)
                cdsCargo.setParam(it.key(), it.value());
            cdsCargo.open();
            dbgCargo->adjustColumnWidths();
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    edtFiltro->setFocus();
}

TfrmReporte::~TfrmReporte()
{
    platform::ui::deleteChildrenExcept(this, &cdsCargo);
}

void TfrmReporte::btnSelecionarClick()
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza?"), this))
        return;
    if (!cdsCargo.isOpen() || cdsCargo.isEmpty() || !dm) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar um cargo."), this);
        return;
    }
    try {
        // Both titles must be the company's; a pair already there is not written twice.
        dm->sqlConnMSSQL().execute(
            QStringLiteral("insert into TituloReporte (TituloID, TituloIDReporte) "
                           "select t.TituloID, r.TituloID from Titulo t, Titulo r "
                           "where t.TituloID = :TituloID and t.EmpresaID = :EmpresaID "
                           "and r.TituloID = :TituloIDReporte and r.EmpresaID = :EmpresaID and r.FamiliaID = t.FamiliaID "
                           "and not exists (select 1 from TituloReporte x "
                           "where x.TituloID = t.TituloID and x.TituloIDReporte = r.TituloID)"),
            {{QStringLiteral("TituloID"), m_titulo},
             {QStringLiteral("TituloIDReporte"), cdsCargo.value(QStringLiteral("TituloID"))},
             {QStringLiteral("EmpresaID"), dm->EmpresaID}});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Reporte adicionado com sucesso."), this);
    accept();
}
