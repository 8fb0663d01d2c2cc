/*
 * Fills a dialog from one row of the candidate's analysis and writes the same columns back. Two
 * constant tables pair each column name with its editor, and loading, checking and saving all walk
 * them, so a field added there takes part in each. The first show runs FormShow, which leaves the
 * row's key in m_idApr, or 0 when there is no row to edit. Saving goes through valida, the
 * connection test and a question before GravaAnaliseCandidato, where that key decides between
 * update and insert.
 */
#include "profiles/publicacao/ufrmCandidatoApr.h"

#include "ui_ufrmCandidatoApr.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/publicacao/uPublicaArquivoPerfil.h"

#include <QIntValidator>
#include <QSqlRecord>

using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmCandidatoApr* frmCandidatoApr = nullptr;

namespace {

// The texts of the analysis: column and editor.
struct Texto {
    const char* coluna;
    // Pointer to a member of the generated form class: it names an editor without any dialog
    // existing, and each dialog applies it to its own ui with ->*.
    QPlainTextEdit* Ui::TfrmCandidatoApr::*editor;
};
const Texto kTextos[] = {{"resumo_geral", &Ui::TfrmCandidatoApr::memResumoGeral},
                         {"estilo_lideranca", &Ui::TfrmCandidatoApr::memEstiloLideranca},
                         {"motivadores", &Ui::TfrmCandidatoApr::memMotivadores},
                         {"produzir_melhor", &Ui::TfrmCandidatoApr::memProduzirMelhor},
                         {"aspectos_risco", &Ui::TfrmCandidatoApr::memAspectosRisco}};

// The factors in the order they are checked.
struct Fator {
    const char* coluna;
    QLineEdit* Ui::TfrmCandidatoApr::*editor;
};
// The position counts too: valida passes the factors in this order and uses the refusal's index on
// this same array, so index 2 leads back to edtR.
const Fator kFatoresCandidatoApr[] = {{"A", &Ui::TfrmCandidatoApr::edtA},
                          {"C", &Ui::TfrmCandidatoApr::edtC},
                          {"R", &Ui::TfrmCandidatoApr::edtR},
                          {"E", &Ui::TfrmCandidatoApr::edtE}};

} // namespace

TfrmCandidatoApr::TfrmCandidatoApr(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCandidatoApr>())
{
    ui->setupUi(this);
    lblNome = ui->lblNome;
    lblSobreNome = ui->lblSobreNome;
    // The validator limits typing to whole numbers from -999 to 999, but an empty field, a lone
    // minus sign or 0 can still stand in the editor; valida is what stops those.
    for (const Fator& f : kFatoresCandidatoApr)
        (ui.get()->*f.editor)->setValidator(new QIntValidator(-999, 999, this));
    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCandidatoApr::~TfrmCandidatoApr() = default;

void TfrmCandidatoApr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_lido) {
        // Set before the read, because a dialog hidden and shown again gets another show event,
        // and a second FormShow would overwrite what the user has typed.
        m_lido = true;
        FormShow();
    }
}

void TfrmCandidatoApr::FormShow()
{
    try {
        CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        m_idApr = 0;
        // Runs before the return for a new analysis, since the later insert needs the table as
        // well.
        publicacao::GaranteTabelaApr(dm->sqlConnMySQL());
        if (vEditar != 1)
            return;   // a new analysis starts empty
        // When editing was asked for but the candidate has no analysis, the fields stay empty and
        // m_idApr stays 0, so saving inserts a row.
        const std::optional<QSqlRecord> linha = publicacao::AnaliseCandidato(dm->sqlConnMySQL(), vidUsuario);
        if (!linha)
            return;
        const QSqlRecord& r = *linha;
        m_idApr = r.value(QStringLiteral("idApr")).toLongLong();
        for (const Texto& t : kTextos)
            (ui.get()->*t.editor)->setPlainText(r.value(QLatin1String(t.coluna)).toString());
        for (const Fator& f : kFatoresCandidatoApr) {
            // A NULL factor is shown as an empty field; toInt alone would turn it into a 0 that
            // looks typed.
            const QVariant v = r.value(QLatin1String(f.coluna));
            (ui.get()->*f.editor)->setText(v.isNull() ? QString() : QString::number(v.toInt()));
        }
        const QDate data = platform::db::Database::toDateTime(r.value(QStringLiteral("data_realizado"))).date();
        ui->edtDataRealizado->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmCandidatoApr::valida()
{
    const auto recusa = [this](QWidget* campo, const QString& texto) {
        Mensagem::atencao(texto, this);
        campo->setFocus();
        return false;
    };
    QList<QPair<QString, QString>> fatores;
    for (const Fator& f : kFatoresCandidatoApr)
        fatores.append({QLatin1String(f.coluna), (ui.get()->*f.editor)->text()});
    // A negative Campo focuses the date and any other value the factor at that index, so Campo 0
    // goes to edtA. The cast gives both branches one widget type.
    if (const auto r = publicacao::ConfereAnaliseCandidato(ui->edtDataRealizado->text(), fatores))
        return recusa(r->Campo < 0 ? static_cast<QWidget*>(ui->edtDataRealizado) : ui.get()->*kFatoresCandidatoApr[r->Campo].editor, r->Texto);
    return true;
}

void TfrmCandidatoApr::btnSalvarClick()
{
    // Taking the focus away from the current editor ends its editing before the texts are read.
    ui->btnSalvar->setFocus();
    // The form is checked first, so the connection is tested only once the input is acceptable,
    // and the user is asked only when both succeed.
    if (!valida() || !TestaConexaoBanco())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja salvar?"), this))
        return;
    try {
        CursorGuard ampulheta;
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        platform::db::Params valores{{QStringLiteral("idUsuario"), vidUsuario},
                                     {QStringLiteral("data_realizado"), TextoParaData(ui->edtDataRealizado->text())}};
        for (const Texto& t : kTextos)
            valores.insert(QLatin1String(t.coluna), (ui.get()->*t.editor)->toPlainText());
        for (const Fator& f : kFatoresCandidatoApr)
            valores.insert(QLatin1String(f.coluna), (ui.get()->*f.editor)->text().trimmed().toInt());
        // If the write throws, m_idApr keeps its old value and the dialog stays open with the
        // typed text; on success the caller can read the key through idApr().
        m_idApr = publicacao::GravaAnaliseCandidato(dm->sqlConnMySQL(), m_idApr, valores);
        accept();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
