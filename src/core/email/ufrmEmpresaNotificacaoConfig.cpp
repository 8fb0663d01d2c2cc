#include "core/email/ufrmEmpresaNotificacaoConfig.h"

#include "ui_ufrmEmpresaNotificacaoConfig.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "hosted/ListaEmails.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

namespace {
// The reminders with a day count and a list the save checks, in this order.
const char* const kAvisos[] = {"Ferias", "CNH", "AniverCasa", "Aniver"};
const char* const kJanelas[] = {"Exp1", "Exp2", "Exp3"};
} // namespace

TfrmEmpresaNotificacaoConfig::TfrmEmpresaNotificacaoConfig(QWidget* owner)
    : QDialog(owner), cdsENC(this), ui(std::make_unique<Ui::TfrmEmpresaNotificacaoConfig>())
{
    ui->setupUi(this);
    btnSalvar = ui->btnSalvar;
    btnFechar = ui->btnFechar;
    cdsENC.setObjectName(QStringLiteral("cdsENC"));
    if (dm)
        cdsENC.setDatabase(dm->sqlConnMSSQL());
    cdsENC.addField(QStringLiteral("EmpresaNotificacaoConfigID"), FieldType::Integer);
    cdsENC.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    for (const char* a : kAvisos) {
        const QString n = QString::fromLatin1(a);
        cdsENC.addField(n, FieldType::Boolean);
        cdsENC.addField(n + QStringLiteral("DiasAntes"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Emails"), FieldType::Memo);
    }
    for (const char* j : kJanelas) {
        const QString n = QString::fromLatin1(j);
        cdsENC.addField(n, FieldType::Boolean);
        cdsENC.addField(n + QStringLiteral("De"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Ate"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Emails"), FieldType::Memo);
    }
    cdsENC.setCommandText(QStringLiteral("select * from EmpresaNotificacaoConfig where EmpresaID = :EmpresaID"));
    cdsENC.setUpdateTable(QStringLiteral("EmpresaNotificacaoConfig"), QStringLiteral("EmpresaNotificacaoConfigID"));
    cdsENC.beforePost = [this](DataSet& ds) { cdsENCBeforePost(ds); };

    m_campos = new platform::ui::FieldBinder(cdsENC, this);
    for (const char* a : kAvisos) {
        const QString n = QString::fromLatin1(a);
        m_campos->bindCheckBox(qobject_cast<QCheckBox*>(campo(QStringLiteral("cb") + n)), n, true, false);
        m_campos->bindNumber(qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n + QStringLiteral("DiasAntes"))),
                             n + QStringLiteral("DiasAntes"), 0);
        m_campos->bindMemo(qobject_cast<QPlainTextEdit*>(campo(QStringLiteral("mem") + n + QStringLiteral("Emails"))),
                           n + QStringLiteral("Emails"));
    }
    // The third window keeps its defaults: it has no controls.
    for (const char* j : {"Exp1", "Exp2"}) {
        const QString n = QString::fromLatin1(j);
        m_campos->bindCheckBox(qobject_cast<QCheckBox*>(campo(QStringLiteral("cb") + n)), n, true, false);
        m_campos->bindNumber(qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n + QStringLiteral("De"))), n + QStringLiteral("De"), 0);
        m_campos->bindNumber(qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n + QStringLiteral("Ate"))), n + QStringLiteral("Ate"), 0);
        m_campos->bindMemo(qobject_cast<QPlainTextEdit*>(campo(QStringLiteral("mem") + n + QStringLiteral("Emails"))),
                           n + QStringLiteral("Emails"));
        // A day typed is taken when the field is left, as the original's field change did,
        // so that a number half typed does not move the other end.
        for (const QString& fim : {QStringLiteral("De"), QStringLiteral("Ate")})
            connect(qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n + fim)), &QLineEdit::editingFinished, this,
                    [this] { ordenaJanelas(); });
    }
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEmpresaNotificacaoConfig::~TfrmEmpresaNotificacaoConfig()
{
    platform::ui::deleteChildrenExcept(this, &cdsENC);
}

QWidget* TfrmEmpresaNotificacaoConfig::campo(const QString& nome) const
{
    return findChild<QWidget*>(nome);
}

void TfrmEmpresaNotificacaoConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmEmpresaNotificacaoConfig::FormShow()
{
    CursorGuard ampulheta;
    try {
        abre();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEmpresaNotificacaoConfig::abre()
{
    AbreDataSetEmpresa(cdsENC);
    if (cdsENC.isEmpty()) {
        // The company's first visit: its row with every reminder off and the default windows.
        try {
            dm->sqlConnMSSQL().execute(QStringLiteral("insert into EmpresaNotificacaoConfig (EmpresaID) values (:EmpresaID)"),
                                       {{QStringLiteral("EmpresaID"), dm->EmpresaID}});
        } catch (const platform::db::DbError& e) {
            if (e.kind() != platform::db::DbError::Kind::Unique)
                throw; // made at the same moment on another desktop: that row is the one
        }
        AbreDataSetEmpresa(cdsENC);
    }
    m_janelas.clear();
    for (const char* j : kJanelas) {
        const QString n = QString::fromLatin1(j);
        m_janelas.insert(n, {cdsENC.value(n + QStringLiteral("De")).toInt(), cdsENC.value(n + QStringLiteral("Ate")).toInt()});
    }
    if (!cdsENC.isEmpty())
        cdsENC.edit();
}

void TfrmEmpresaNotificacaoConfig::ordenaJanelas()
{
    if (m_ordenando || !cdsENC.isEditing())
        return;
    m_ordenando = true;
    for (const char* j : kJanelas) {
        const QString n = QString::fromLatin1(j);
        if (cdsENC.isNull(n + QStringLiteral("De")) || cdsENC.isNull(n + QStringLiteral("Ate")))
            continue;
        const int de = cdsENC.value(n + QStringLiteral("De")).toInt();
        const int ate = cdsENC.value(n + QStringLiteral("Ate")).toInt();
        const auto antes = m_janelas.value(n);
        if (ate != antes.second && ate < de)
            cdsENC.setValue(n + QStringLiteral("De"), ate);
        else if (de != antes.first && de > ate)
            cdsENC.setValue(n + QStringLiteral("Ate"), de);
        m_janelas.insert(n, {cdsENC.value(n + QStringLiteral("De")).toInt(), cdsENC.value(n + QStringLiteral("Ate")).toInt()});
    }
    m_ordenando = false;
    m_campos->refresh();
}

void TfrmEmpresaNotificacaoConfig::cdsENCBeforePost(DataSet& DataSet)
{
    const auto recusa = [this](const QString& mensagem, const QString& nomeCampo) {
        Mensagem::atencao(mensagem, this);
        if (QWidget* w = campo(nomeCampo))
            w->setFocus();
        throw platform::Abort{};
    };
    for (const char* a : kAvisos) {
        const QString n = QString::fromLatin1(a);
        if (!DataSet.value(n).toBool())
            continue;
        if (DataSet.value(n + QStringLiteral("DiasAntes")).toInt() <= 0)
            recusa(QStringLiteral("Necessário preencher a quantidade de dias maior que zero."), QStringLiteral("edt") + n + QStringLiteral("DiasAntes"));
        if (DataSet.value(n + QStringLiteral("Emails")).toString().trimmed().isEmpty())
            recusa(QStringLiteral("Necessário preencher ao menos um e-mail."), QStringLiteral("mem") + n + QStringLiteral("Emails"));
    }
    // Every list typed is checked address by address and stored normalised.
    QStringList listas;
    for (const char* a : kAvisos)
        listas << QString::fromLatin1(a);
    for (const char* j : kJanelas)
        listas << QString::fromLatin1(j);
    for (const QString& n : listas) {
        const QString campoEmails = n + QStringLiteral("Emails");
        const QString texto = DataSet.value(campoEmails).toString();
        const QStringList invalidos = hosted::EmailsInvalidos(texto);
        if (!invalidos.isEmpty())
            recusa(QStringLiteral("O e-mail \"%1\" não é válido.").arg(invalidos.first()), QStringLiteral("mem") + campoEmails);
        const QString normalizado = hosted::SeparaEmails(texto).join(QStringLiteral(", "));
        if (!DataSet.isNull(campoEmails) && normalizado != texto)
            DataSet.setValue(campoEmails, normalizado);
    }
}

void TfrmEmpresaNotificacaoConfig::btnSalvarClick()
{
    CursorGuard ampulheta;
    try {
        if (cdsENC.isOpen() && cdsENC.isEditing())
            cdsENC.post();
        cdsENC.applyUpdates(-1);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    accept();
}
