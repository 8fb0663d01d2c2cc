/*
 * Lets the user pick the title that a given title reports to and stores the link. The constructor
 * sets up the query, binds the grid to it and opens it with the company, the family and the title
 * as parameters; typing then narrows the rows already read. Double click and the select button
 * share one path, which asks, inserts the link and accepts the dialog. The global data module
 * supplies the connection and the company, and without it the list stays closed.
 */
#include "ufrmReporte.h"

#include "ui_ufrmReporte.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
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
    cdsCargo.setCommandText(SqlCargosParaReporte());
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

    // Typing before the list is open, or after a failed read, does nothing, since there are no
    // rows to narrow.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (cdsCargo.isOpen())
            FiltraDataSetPorTexto(cdsCargo, texto, QStringLiteral("Titulo"));
    });
    connect(dbgCargo, &QAbstractItemView::doubleClicked, this, [this] { btnSelecionarClick(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // A failed read is shown here and not thrown on, so the dialog still opens; its list is then
    // closed and btnSelecionarClick refuses to insert.
    try {
        if (dm) {
            const platform::db::Params p{{QStringLiteral("EmpresaID"), dm->EmpresaID},
                                         {QStringLiteral("FamiliaID"), FamiliaID},
                                         {QStringLiteral("TituloID"), m_titulo}};
            lblCargo->setText(QStringLiteral("  Cargo: ") + NomeTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, m_titulo));
            // Every parameter has to be set before open, which runs the query with them.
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
    // cdsCargo is a member whose parent is this dialog. The other children, the grid among them,
    // are deleted while it still lives, and it is left out because its own destructor runs with
    // the members.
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
        // A refused insert returns below without accept, so the dialog stays open and another
        // title can be chosen.
        InsereReporte(dm->sqlConnMSSQL(), dm->EmpresaID, m_titulo, cdsCargo.value(QStringLiteral("TituloID")).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Reporte adicionado com sucesso."), this);
    accept();
}
