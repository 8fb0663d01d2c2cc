/*
 * Creates or edits one dependant of a person in a dataset of its own, which is written to the
 * database only on saving. ColaboradorID and ColaboradorDependenteID must be set before the first
 * show, when FormShow uses the latter to choose between appending and editing. Most editors are
 * tied to the row by a FieldBinder, while the pension amount is parsed and formatted by hand
 * through platform::Money. Relationship and check box together decide whether the pension panel
 * shows. Saving validates the name in beforePost, posts the row and then applies it.
 */
#include "ufrmDependentes.h"

#include "ui_ufrmDependentes.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "employees/registro/ficha/uDadosColaborador.h"
#include "uFuncoesColaborador.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

#include <QShowEvent>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mascara;
using platform::ui::Mensagem;

TfrmDependentes::TfrmDependentes(QWidget* owner)
    : QDialog(owner), cdsDependente(this), ui(std::make_unique<Ui::TfrmDependentes>())
{
    ui->setupUi(this);
    // accept() and reject() also trigger this deletion, so the dialog must be created with new and
    // its pointer not used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    cdsDependente.setObjectName(QStringLiteral("cdsDependente"));
    if (dm)
        cdsDependente.setDatabase(dm->sqlConnMSSQL());
    // Only a dependant of one of the company's people is read.
    cdsDependente.setCommandText(dadoscolaborador::SqlDependente());
    const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"ColaboradorDependenteID", FieldType::Integer, 0}, {"ColaboradorID", FieldType::Integer, 0},
        {"Nome", FieldType::String, 150},                  {"Parentesco", FieldType::String, 30},
        {"DataNascimento", FieldType::Date, 0},            {"Sexo", FieldType::String, 20},
        {"TelefoneFixo", FieldType::String, 20},           {"Celular", FieldType::String, 20},
        {"CPF", FieldType::String, 15},                    {"RG", FieldType::String, 100},
        {"DeclaracaoNascidosVivos", FieldType::String, 100}, {"Filiacao", FieldType::Integer, 0},
        {"flag_PagaPensao", FieldType::Boolean, 0},
        // The exact decimal text of the amount (platform::Money), never a double.
        {"ValorPensao", FieldType::String, 40},
        {"PensaoFavorecido", FieldType::String, 300},      {"PensaoBanco", FieldType::String, 100},
        {"PensaoAgencia", FieldType::String, 100},         {"PensaoConta", FieldType::String, 100},
        {"PensaoFavorecidoCPF", FieldType::String, 100},   {"Observacoes", FieldType::Memo, 0},
        {"Altura", FieldType::Float, 0},                   {"Peso", FieldType::Float, 0},
    };
    for (const auto& c : campos)
        cdsDependente.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // Names the table and the key column that applyUpdates works with.
    cdsDependente.setUpdateTable(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"));
    cdsDependente.onNewRecord = [this](DataSet& ds) { cdsDependenteNewRecord(ds); };
    cdsDependente.beforePost = [this](DataSet& ds) { cdsDependenteBeforePost(ds); };

    m_campos = new platform::ui::FieldBinder(cdsDependente, this);
    m_campos->bindLineEdit(ui->edtNome, QStringLiteral("Nome"));
    m_campos->bindLineEdit(ui->edtDataNascimento, QStringLiteral("DataNascimento"), Mascara::Data);
    m_campos->bindComboBox(ui->DBComboBox1, QStringLiteral("Parentesco"));
    m_campos->bindComboBox(ui->cmbSexo, QStringLiteral("Sexo"));
    m_campos->bindLineEdit(ui->edtCPF, QStringLiteral("CPF"), Mascara::Cpf);
    m_campos->bindLineEdit(ui->edtRG, QStringLiteral("RG"));
    // Landlines and 9-digit mobiles alike.
    m_campos->bindLineEdit(ui->edtTelefoneFixo, QStringLiteral("TelefoneFixo"), Mascara::Telefone);
    m_campos->bindLineEdit(ui->edtCelular, QStringLiteral("Celular"), Mascara::Telefone);
    m_campos->bindMemo(ui->memObservacoes, QStringLiteral("Observacoes"));
    m_campos->bindNumber(ui->edtPeso, QStringLiteral("Peso"), 1);
    m_campos->bindNumber(ui->edtAltura, QStringLiteral("Altura"), 2);
    m_campos->bindCheckBox(ui->ckbPagaPensao, QStringLiteral("flag_PagaPensao"), true, false);
    m_campos->bindLineEdit(ui->edtPensaoFavorecido, QStringLiteral("PensaoFavorecido"));
    m_campos->bindLineEdit(ui->edtPensaoFavorecidoCPF, QStringLiteral("PensaoFavorecidoCPF"));
    m_campos->bindLineEdit(ui->edtPensaoBanco, QStringLiteral("PensaoBanco"));
    m_campos->bindLineEdit(ui->edtPensaoAgencia, QStringLiteral("PensaoAgencia"));
    m_campos->bindLineEdit(ui->edtPensaoConta, QStringLiteral("PensaoConta"));

    // The buttons only trigger the actions, so a click and any other trigger of an action run the
    // same code.
    connect(ui->btnSalvar, &QPushButton::clicked, ui->actSalvar, &QAction::trigger);
    connect(ui->btnCancelar, &QPushButton::clicked, ui->actCancelar, &QAction::trigger);
    connect(ui->actSalvar, &QAction::triggered, this, [this] { actSalvarExecute(); });
    connect(ui->actCancelar, &QAction::triggered, this, [this] { actCancelarExecute(); });
    connect(ui->DBComboBox1, &QComboBox::currentTextChanged, this, [this] { DBComboBox1Exit(); });
    connect(ui->ckbPagaPensao, &QCheckBox::toggled, this, [this] { ckbPagaPensaoClick(); });
    // The amount is left out of the binder: its text carries a currency prefix and must pass
    // through Money, so edtValorPensaoExit stores it and mostraValorPensao displays it.
    connect(ui->edtValorPensao, &QLineEdit::editingFinished, this, [this] { edtValorPensaoExit(); });
    ui->pdAlturaMais->setArrowType(Qt::UpArrow);
    ui->pdAlturaMenos->setArrowType(Qt::DownArrow);
    ui->pdPesoMais->setArrowType(Qt::UpArrow);
    ui->pdPesoMenos->setArrowType(Qt::DownArrow);
    connect(ui->pdAlturaMais, &QToolButton::clicked, this, [this] { pdAlturaChangingEx(true); });
    connect(ui->pdAlturaMenos, &QToolButton::clicked, this, [this] { pdAlturaChangingEx(false); });
    connect(ui->pdPesoMais, &QToolButton::clicked, this, [this] { pdPesoChangingEx(true); });
    connect(ui->pdPesoMenos, &QToolButton::clicked, this, [this] { pdPesoChangingEx(false); });
}

TfrmDependentes::~TfrmDependentes() = default;

void TfrmDependentes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading again on a later show would close the dataset and lose what was typed, so it happens
    // only once and never for shows sent by the window system.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDependentes::FormShow()
{
    CursorGuard ampulheta;
    try {
        cdsDependente.close();
        // Any id below 1 means a new dependant. Id 0 is queried as -1, which should find nothing
        // but still opens the dataset, so a row can be appended; id 42 is queried as 42 and its
        // row is put into editing.
        cdsDependente.setParam(QStringLiteral("ColaboradorDependenteID"), ColaboradorDependenteID > 0 ? ColaboradorDependenteID : -1);
        AbreDataSetEmpresa(cdsDependente);
        if (ColaboradorDependenteID < 1) {
            cdsDependente.append();
        } else {
            // Thrown to the catch below, which shows the message and leaves the dialog open
            // without a row; the amount and arrow handlers test for that state.
            if (cdsDependente.isEmpty())
                throw platform::Error(QStringLiteral("O dependente não foi encontrado: ele pode ter sido excluído por outro usuário."));
            cdsDependente.edit();
        }
        ui->edtNome->setFocus();
        // Run after the row is loaded, so that the panel and the height match its values even if
        // loading changed neither the combo nor the check box.
        DBComboBox1Exit();
        mostraValorPensao();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmDependentes::cdsDependenteNewRecord(DataSet& DataSet)
{
    // Ties the new row to its person. The pension flag starts as a definite false instead of null.
    DataSet.setValue(QStringLiteral("ColaboradorID"), ColaboradorID);
    DataSet.setValue(QStringLiteral("flag_PagaPensao"), false);
}

void TfrmDependentes::ValidaDependente()
{
    // A name made only of spaces counts as missing. The Abort stops the post after the message has
    // been shown, and actSalvarExecute swallows it, so the user sees no second box and the dialog
    // stays open.
    if (cdsDependente.value(QStringLiteral("Nome")).toString().trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Campo Nome deve ser informado."), Icone::Informacao, this);
        ui->edtNome->setFocus();
        throw platform::Abort{};
    }
}

void TfrmDependentes::cdsDependenteBeforePost(DataSet&)
{
    ValidaDependente();
}

void TfrmDependentes::actSalvarExecute()
{
    CursorGuard ampulheta;
    try {
        // editingFinished comes when the field loses focus or Enter is pressed. A save triggered
        // while the cursor is still in the amount would otherwise miss the text just typed.
        if (ui->edtValorPensao->hasFocus())
            edtValorPensaoExit();
        // Posting runs the name check through beforePost and changes only the local dataset; the
        // database is written by applyUpdates below.
        GravaSeEditando(cdsDependente);
        // A refusal of the database throws here and leaves the row pending, as typed.
        cdsDependente.applyUpdates();
        accept();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        // Back into editing, so that the user can correct what was refused.
        if (cdsDependente.isOpen() && !cdsDependente.isEmpty() && !cdsDependente.isEditing())
            cdsDependente.edit();
    }
}

void TfrmDependentes::actCancelarExecute()
{
    // Two levels are undone: cancel() drops the edit in progress, and cancelUpdates() drops a row
    // that was posted but whose write was refused.
    cdsDependente.cancel();
    cdsDependente.cancelUpdates();
    reject();
}

void TfrmDependentes::DBComboBox1Exit()
{
    // Compared with the exact combo text, accent included, so renaming that item in the form would
    // hide the pension fields for everyone.
    const bool conjuge = ui->DBComboBox1->currentText() == QStringLiteral("Cônjuge");
    ui->ckbPagaPensao->setVisible(conjuge);
    ckbPagaPensaoClick();
}

void TfrmDependentes::ckbPagaPensaoClick()
{
    // isVisibleTo gives the box's own state even while the dialog is not yet on screen, when
    // isVisible would be false. A row with the flag set but another relationship hides the box, so
    // the panel stays hidden and the smaller height applies; the stored flag is not touched.
    const bool pensao = ui->ckbPagaPensao->isVisibleTo(this) && ui->ckbPagaPensao->isChecked();
    ui->pnlPensao->setVisible(pensao);
    setFixedHeight(pensao ? AlturaComPensao : AlturaSemPensao);
}

void TfrmDependentes::mostraValorPensao()
{
    // No row, no amount, zero and a negative amount are all displayed as "R$ 0,00". The displayed
    // text goes back through Money::parse when the field is left, so the prefix and format must
    // stay readable to it.
    const std::optional<platform::Money> valor = platform::Money::fromDatabase(cdsDependente.isOpen() && !cdsDependente.isEmpty()
                                                                                   ? cdsDependente.value(QStringLiteral("ValorPensao"))
                                                                                   : QVariant());
    ui->edtValorPensao->setText(QStringLiteral("R$ ")
                                + (valor && *valor > platform::Money() ? valor->format(2) : QStringLiteral("0,00")));
}

void TfrmDependentes::edtValorPensaoExit()
{
    if (!cdsDependente.isOpen() || cdsDependente.isEmpty())
        return;
    const QString texto = ui->edtValorPensao->text().trimmed();
    const std::optional<platform::Money> valor = platform::Money::parse(texto);
    // Unreadable text never reaches the row: the user is told and the field returns to the stored
    // amount.
    if (!valor) {
        Mensagem::atencao(QStringLiteral("\"%1\" não é um valor válido.").arg(texto), this);
        mostraValorPensao();
        return;
    }
    try {
        // The row may have left the editing state, so it is reopened before the value is set.
        if (!cdsDependente.isEditing())
            cdsDependente.edit();
        cdsDependente.setValue(QStringLiteral("ValorPensao"), valor->toDatabase());
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Redraws from the row, so the field shows the normalised amount after success and the
    // previous one if storing failed.
    mostraValorPensao();
}

void TfrmDependentes::pdAlturaChangingEx(bool Sobe)
{
    // Without a loaded row the arrows do nothing. An empty measure reads as 0, so the first step
    // starts from there.
    if (!cdsDependente.isOpen() || cdsDependente.isEmpty())
        return;
    if (!cdsDependente.isEditing())
        cdsDependente.edit();
    cdsDependente.setValue(QStringLiteral("Peso"), PassoPeso(cdsDependente.value(QStringLiteral("Peso")).toDouble(), Sobe));
}

void TfrmDependentes::pdPesoChangingEx(bool Sobe)
{
    if (!cdsDependente.isOpen() || cdsDependente.isEmpty())
        return;
    if (!cdsDependente.isEditing())
        cdsDependente.edit();
    cdsDependente.setValue(QStringLiteral("Altura"), PassoAltura(cdsDependente.value(QStringLiteral("Altura")).toDouble(), Sobe));
}
