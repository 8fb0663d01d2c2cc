/*
 * Binds the uniform size editors and the clothing notes to the person row of the employee record,
 * with no copy of its own. Saving posts that row if it is being edited and closes only when no
 * change is left pending; closing by the other button reverts the row first, since it lives on
 * after the dialog.
 */
#include "ufrmColaboradoresTamanhoUniforme.h"

#include "ui_ufrmColaboradoresTamanhoUniforme.h"

#include "core/Utils.h"
#include "uRegistroColaborador.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

TfrmColaboradoresTamanhoUniforme::TfrmColaboradoresTamanhoUniforme(QWidget* owner, IRegistroColaborador& Registro)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmColaboradoresTamanhoUniforme>()), m_registro(Registro)
{
    ui->setupUi(this);
    // The dialog is the parent and deletes the binder. No explicit delete is needed, as the bound
    // row belongs to the record and not to a member of this class.
    auto* campos = new platform::ui::FieldBinder(Registro.Pessoa(), this);
    campos->bindLineEdit(ui->edtTamanhoCamisa, QStringLiteral("TamanhoCamisa"));
    campos->bindLineEdit(ui->edtTamanhoCalca, QStringLiteral("TamanhoCalca"));
    campos->bindLineEdit(ui->edtTamanhoTenis, QStringLiteral("TamanhoTenis"));
    campos->bindLineEdit(ui->edtTamanhoLuvas, QStringLiteral("TamanhoLuvas"));
    campos->bindMemo(ui->memVestimentaObs, QStringLiteral("VestimentaObs"));
    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

TfrmColaboradoresTamanhoUniforme::~TfrmColaboradoresTamanhoUniforme() = default;

void TfrmColaboradoresTamanhoUniforme::btnSalvarClick()
{
    try {
        GravaSeEditando(m_registro.Pessoa());
        if (m_registro.Pessoa().hasPendingChanges())
            return;   // refused by the database and shown by the record
        accept();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TfrmColaboradoresTamanhoUniforme::btnFecharClick()
{
    m_registro.Pessoa().cancel();
    reject();
}
