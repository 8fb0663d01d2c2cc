#include "profiles/publicacao/ufrmCandidatoApr.h"

#include "ui_ufrmCandidatoApr.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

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
const Fator kFatores[] = {{"A", &Ui::TfrmCandidatoApr::edtA},
                          {"C", &Ui::TfrmCandidatoApr::edtC},
                          {"R", &Ui::TfrmCandidatoApr::edtR},
                          {"E", &Ui::TfrmCandidatoApr::edtE}};

// The date as typed in the mask, without its separators and blanks.
QString digitos(const QString& texto)
{
    QString d = texto;
    d.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return d.trimmed();
}

// The embedded site database (SQLite) is the program's own: it gets the site's table of
// analyses when missing. A real site database (MariaDB) owns its schema and is never altered.
void GaranteTabelaApr(platform::db::Database& site)
{
    if (site.backend() != platform::db::Backend::SQLite)
        return;
    site.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS apr (idApr INTEGER PRIMARY KEY AUTOINCREMENT, resumo_geral TEXT, estilo_lideranca TEXT, "
        "motivadores TEXT, produzir_melhor TEXT, aspectos_risco TEXT, informacoes TEXT, idUsuario INTEGER, A INTEGER, "
        "C INTEGER, R INTEGER, E INTEGER, data_realizado DATE, estilo_descisao TEXT)"));
}

} // namespace

TfrmCandidatoApr::TfrmCandidatoApr(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCandidatoApr>())
{
    ui->setupUi(this);
    lblNome = ui->lblNome;
    lblSobreNome = ui->lblSobreNome;
    for (const Fator& f : kFatores)
        (ui.get()->*f.editor)->setValidator(new QIntValidator(-999, 999, this));
    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCandidatoApr::~TfrmCandidatoApr() = default;

void TfrmCandidatoApr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_lido) {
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
        GaranteTabelaApr(dm->sqlConnMySQL());
        if (vEditar != 1)
            return;   // a new analysis starts empty
        const QList<QSqlRecord> linhas = dm->sqlConnMySQL().records(
            QStringLiteral("select * from apr where idUsuario = :idUsuario order by idApr"),
            {{QStringLiteral("idUsuario"), vidUsuario}});
        if (linhas.isEmpty())
            return;
        const QSqlRecord& r = linhas.first();
        m_idApr = r.value(QStringLiteral("idApr")).toLongLong();
        for (const Texto& t : kTextos)
            (ui.get()->*t.editor)->setPlainText(r.value(QLatin1String(t.coluna)).toString());
        for (const Fator& f : kFatores) {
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
    const QString data = ui->edtDataRealizado->text();
    if (digitos(data).isEmpty())
        return recusa(ui->edtDataRealizado, QStringLiteral("Data da Realização não pode ser vazia."));
    if (!ValidaData(data))
        return recusa(ui->edtDataRealizado, QStringLiteral("Data da Realização Inválida."));
    for (const Fator& f : kFatores) {
        QLineEdit* editor = ui.get()->*f.editor;
        if (editor->text().trimmed().toInt() == 0)
            return recusa(editor, QStringLiteral("Informe um valor para o Fator %1.").arg(QLatin1String(f.coluna)));
    }
    return true;
}

void TfrmCandidatoApr::btnSalvarClick()
{
    ui->btnSalvar->setFocus();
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
        for (const Fator& f : kFatores)
            valores.insert(QLatin1String(f.coluna), (ui.get()->*f.editor)->text().trimmed().toInt());
        platform::db::Database& site = dm->sqlConnMySQL();
        if (m_idApr > 0) {
            QStringList sets;
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                sets << it.key() + QStringLiteral(" = :") + it.key();
            valores.insert(QStringLiteral("idApr"), m_idApr);
            // A row deleted on the site meanwhile is said so rather than left unsaved quietly.
            if (site.scalar(QStringLiteral("select count(*) from apr where idApr = :idApr"),
                            {{QStringLiteral("idApr"), m_idApr}}).toInt() == 0)
                throw platform::Error(QStringLiteral("A análise foi excluída no site por outro usuário. Feche e abra novamente."));
            site.execute(QStringLiteral("update apr set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where idApr = :idApr"),
                         valores);
        } else {
            m_idApr = site.insertReturningId(QStringLiteral("apr"), QStringLiteral("idApr"), valores);
        }
        accept();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
