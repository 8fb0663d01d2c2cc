#include "jobs/carreira/ufrmAddGrauInstrucao.h"

#include "ui_ufrmAddGrauInstrucao.h"

#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPushButton>
#include <QRadioButton>

using platform::db::FieldType;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmAddGrauInstrucao::TfrmAddGrauInstrucao(QWidget* owner, qint64 TituloPlanoCarreiraID)
    : QDialog(owner), cdsCategoria(this), ui(std::make_unique<Ui::TfrmAddGrauInstrucao>()), m_plano(TituloPlanoCarreiraID)
{
    cdsCategoria.setObjectName(QStringLiteral("cdsCategoria"));
    if (dm)
        cdsCategoria.setDatabase(dm->sqlConnMSSQL());
    cdsCategoria.setCommandText(carreira::SqlCategoriasCurso());
    cdsCategoria.addField(QStringLiteral("CategoriaID"), FieldType::Integer).visible = false;
    cdsCategoria.addField(QStringLiteral("Titulo"), FieldType::String, 150).label = QStringLiteral("Categoria");
    cdsCategoria.setReadOnly(true);
    cdsCategoria.sortBy(QStringLiteral("Titulo"));

    ui->setupUi(this);
    dbgCategoria = ui->dbgCategoria;
    rdbCompleto = ui->rdbCompleto;
    rdbIncompleto = ui->rdbIncompleto;
    rdbParado = ui->rdbParado;
    btnSalvar = ui->btnSalvar;
    btnCancelar = ui->btnCancelar;
    dbgCategoria->setDataSet(&cdsCategoria);
    dbgCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    try {
        if (dm) {
            cdsCategoria.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsCategoria.open();
            dbgCategoria->adjustColumnWidths();
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmAddGrauInstrucao::~TfrmAddGrauInstrucao()
{
    platform::ui::deleteChildrenExcept(this, &cdsCategoria);
}

QString TfrmAddGrauInstrucao::Status() const
{
    if (rdbIncompleto->isChecked())
        return QStringLiteral("Incompleto");
    if (rdbParado->isChecked())
        return QStringLiteral("Parado");
    return QStringLiteral("Completo");
}

void TfrmAddGrauInstrucao::btnSalvarClick()
{
    if (!dm || !cdsCategoria.isOpen() || cdsCategoria.isEmpty()) {
        // Without a category there is nothing to require; say so instead of failing.
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Necessário selecionar uma categoria."), Icone::Informacao,
                         this);
        return;
    }
    try {
        carreira::InsereInstrucaoNivel(dm->sqlConnMSSQL(), dm->EmpresaID, m_plano,
                                       cdsCategoria.value(QStringLiteral("CategoriaID")).toLongLong(), Status());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Salvo com sucesso."), Icone::Informacao, this);
    accept();
}
