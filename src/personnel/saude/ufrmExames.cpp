/*
 * Keeps the register of exam types, with their days of validity, notes and the mark for a change
 * of job title. The list query brings whole rows and the detail page is filled from the current
 * one. Default types are recognised by title: padraoProtegido decides which inputs habilitaCampos
 * may open, and a deletion is refused by title before the user is asked. Because protection
 * depends on the row, the inputs are set again each time a row is shown.
 */
#include "personnel/saude/ufrmExames.h"

#include "core/udm.h"
#include "personnel/saude/Ocupacional.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mensagem;

TfrmExames* frmExames = nullptr;

TfrmExames::TfrmExames(QWidget* owner)
    : TCadastroOcupacional(owner, QStringLiteral("Cadastro de Exames"), QStringLiteral("  Listagem de Exames"))
{
    setObjectName(QStringLiteral("frmExames"));
    edtTitulo = new QLineEdit(pnlDetalhe);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(100);
    memObs = new QPlainTextEdit(pnlDetalhe);
    memObs->setObjectName(QStringLiteral("memObs"));
    edtDias = new QLineEdit(pnlDetalhe);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    // Accepts an optional minus sign and up to six digits, so the value fits an int. A negative
    // number can be typed; whether it is accepted is decided by VerificaTipoExame when saving.
    edtDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), edtDias));
    edtDias->setMaximumWidth(120);
    auto* lblDica = new QLabel(QStringLiteral("(Informe 0 para deixar sem validade)"), pnlDetalhe);
    chkMudaCargo = new QCheckBox(QStringLiteral("Exame com mudança de Cargo"), pnlDetalhe);
    chkMudaCargo->setObjectName(QStringLiteral("chkMudaCargo"));
    lblSemValidade = new QLabel(QStringLiteral("Exame sem período de validade"), pnlDetalhe);
    lblSemValidade->setObjectName(QStringLiteral("lblSemValidade"));
    lblSemValidade->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    lblPadrao = new QLabel(QStringLiteral("Impossível editar este exame padrão"), pnlDetalhe);
    lblPadrao->setObjectName(QStringLiteral("lblPadrao"));
    lblPadrao->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* form = new QFormLayout(pnlDetalhe);
    form->addRow(QStringLiteral("Titulo"), edtTitulo);
    form->addRow(QStringLiteral("Observação:"), memObs);
    form->addRow(QStringLiteral("Nº Dias de Validade:"), edtDias);
    form->addRow(QString(), lblDica);
    form->addRow(QString(), chkMudaCargo);
    form->addRow(QString(), lblSemValidade);
    form->addRow(QString(), lblPadrao);
    // Shows the red note as the user types: "0" shows it, "30" hides it, and an empty field hides
    // it too, although toInt gives 0 there.
    connect(edtDias, &QLineEdit::textChanged, this,
            [this](const QString& t) { lblSemValidade->setVisible(t.trimmed().toInt() == 0 && !t.trimmed().isEmpty()); });

    cdsLista.setCommandText(ocupacional::SqlTiposExame());
    cdsLista.addField(QStringLiteral("MedicinaOcupacionalID"), FieldType::Integer).visible = false;
    cdsLista.addField(QStringLiteral("Titulo"), FieldType::String).label = QStringLiteral("Exame");
    // Built from DiasValidade for the grid: 0 or null reads "Sem validade", 365 reads "365 dias".
    cdsLista.addCalculatedField(QStringLiteral("calcValidade"), FieldType::String, [](const Record& r) -> QVariant {
        const int dias = r.value(QStringLiteral("DiasValidade")).toInt();
        return dias == 0 ? QStringLiteral("Sem validade") : QString::number(dias) + QStringLiteral(" dias");
    }).label = QStringLiteral("Validade");
    // Not shown in the grid, but read by the calculated column and by mostraDetalhe.
    cdsLista.addField(QStringLiteral("DiasValidade"), FieldType::Integer).visible = false;
    cdsLista.addField(QStringLiteral("MudaCargo"), FieldType::Integer).visible = false;
    cdsLista.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    cdsLista.sortBy(QStringLiteral("Titulo"));
    grdLista->setDataSet(&cdsLista);
    grdLista->setTitleSort(false);
    carregaLista();
    resize(640, 480);
}

// True when the current row is titled exactly as the admission or the dismissal exam. While
// inserting, the current row is not the one being typed, so its title must not lock the new one.
bool TfrmExames::padraoProtegido() const
{
    if (inserindo() || cdsLista.isEmpty())
        return false;
    const QString t = cdsLista.value(QStringLiteral("Titulo")).toString();
    return t == ocupacional::ExameAdmissional() || t == ocupacional::ExameDemissional();
}

void TfrmExames::mostraDetalhe(bool novo)
{
    if (novo || cdsLista.isEmpty()) {
        edtTitulo->clear();
        memObs->clear();
        // Zero means no expiry, the starting value for a new type.
        edtDias->setText(QStringLiteral("0"));
        chkMudaCargo->setChecked(false);
    } else {
        edtTitulo->setText(cdsLista.value(QStringLiteral("Titulo")).toString());
        memObs->setPlainText(cdsLista.value(QStringLiteral("Obs")).toString());
        edtDias->setText(QString::number(cdsLista.value(QStringLiteral("DiasValidade")).toInt()));
        chkMudaCargo->setChecked(cdsLista.value(QStringLiteral("MudaCargo")).toInt() != 0);
    }
    // Repeated for each row shown, since moving from a default type to another changes which
    // inputs are open and whether lblPadrao appears.
    habilitaCampos(editando());
    if (novo)
        edtTitulo->setFocus();
}

// On a protected type the title and the days stay closed even in edit mode, while the notes and
// the job-change mark can still be edited.
void TfrmExames::habilitaCampos(bool editavel)
{
    const bool protegido = padraoProtegido();
    lblPadrao->setVisible(protegido);
    edtTitulo->setEnabled(editavel && !protegido);
    edtDias->setEnabled(editavel && !protegido);
    // Read-only instead of disabled, so long notes can still be scrolled and copied while
    // browsing.
    memObs->setReadOnly(!editavel);
    chkMudaCargo->setEnabled(editavel);
}

qint64 TfrmExames::grava(qint64 id)
{
    // The result holds either a refusal or the number of days already converted. The refusal
    // branch returns, so std::get<int> below finds the number.
    const auto verificado = ocupacional::VerificaTipoExame(edtTitulo->text(), edtDias->text());
    if (const auto* r = std::get_if<ocupacional::RecusaTipoExame>(&verificado)) {
        Mensagem::atencao(r->texto, this);
        if (r->campo == ocupacional::CampoTipoExame::Titulo)
            edtTitulo->setFocus();
        else
            edtDias->setFocus();
        return 0;
    }
    try {
        return ocupacional::GravaTipoExame(dm->sqlConnMSSQL(), dm->EmpresaID, id, edtTitulo->text(), memObs->toPlainText(),
                                           std::get<int>(verificado), chkMudaCargo->isChecked());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return 0;
    }
}

bool TfrmExames::exclui(qint64 id)
{
    // The title comes from the list row, not from the edit field, so the refusal concerns the
    // stored type. It is checked before the question, so the user does not confirm a deletion that
    // would then be refused.
    const QString titulo = cdsLista.value(QStringLiteral("Titulo")).toString();
    if (const auto recusa = ocupacional::RecusaExclusaoTipoExame(titulo)) {
        Mensagem::atencao(*recusa, this);
        return false;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir?"), this))
        return false;
    try {
        // A false result means that exams of this type exist; a database failure arrives as an
        // exception and gets its own message.
        if (!ocupacional::ExcluiTipoExame(dm->sqlConnMSSQL(), dm->EmpresaID, id)) {
            Mensagem::atencao(QStringLiteral("Existem exames registrados deste tipo. Não é possível excluí-lo."), this);
            return false;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}
