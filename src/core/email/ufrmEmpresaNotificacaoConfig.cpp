#include "core/email/ufrmEmpresaNotificacaoConfig.h"

#include "ui_ufrmEmpresaNotificacaoConfig.h"

#include "core/Utils.h"
#include "core/email/uEmail.h"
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
// The reminders with a day count and a list; the trial-period windows (core/email/uEmail.h).
const QStringList kAvisos = AvisosNotificacao();
const QStringList kJanelas = JanelasNotificacao();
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
    for (const QString& n : kAvisos) {
        cdsENC.addField(n, FieldType::Boolean);
        cdsENC.addField(n + QStringLiteral("DiasAntes"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Emails"), FieldType::Memo);
    }
    for (const QString& n : kJanelas) {
        cdsENC.addField(n, FieldType::Boolean);
        cdsENC.addField(n + QStringLiteral("De"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Ate"), FieldType::Integer);
        cdsENC.addField(n + QStringLiteral("Emails"), FieldType::Memo);
    }
    cdsENC.setCommandText(SqlEmpresaNotificacaoConfig());
    cdsENC.setUpdateTable(QStringLiteral("EmpresaNotificacaoConfig"), QStringLiteral("EmpresaNotificacaoConfigID"));
    cdsENC.beforePost = [this](DataSet& ds) { cdsENCBeforePost(ds); };

    m_campos = new platform::ui::FieldBinder(cdsENC, this);
    for (const QString& n : kAvisos) {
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
        CriaEmpresaNotificacaoConfig(dm->sqlConnMSSQL(), dm->EmpresaID);
        AbreDataSetEmpresa(cdsENC);
    }
    m_janelas.clear();
    for (const QString& n : kJanelas) {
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
    for (const QString& n : kJanelas) {
        if (cdsENC.isNull(n + QStringLiteral("De")) || cdsENC.isNull(n + QStringLiteral("Ate")))
            continue;
        const int de = cdsENC.value(n + QStringLiteral("De")).toInt();
        const int ate = cdsENC.value(n + QStringLiteral("Ate")).toInt();
        const auto antes = m_janelas.value(n);
        const auto [novoDe, novoAte] = OrdenaJanela(de, ate, antes.first, antes.second);
        if (novoDe != de)
            cdsENC.setValue(n + QStringLiteral("De"), novoDe);
        else if (novoAte != ate)
            cdsENC.setValue(n + QStringLiteral("Ate"), novoAte);
        m_janelas.insert(n, {cdsENC.value(n + QStringLiteral("De")).toInt(), cdsENC.value(n + QStringLiteral("Ate")).toInt()});
    }
    m_ordenando = false;
    m_campos->refresh();
}

void TfrmEmpresaNotificacaoConfig::cdsENCBeforePost(DataSet& DataSet)
{
    const auto r = ConfereConfigNotificacao([&DataSet](const QString& c) { return DataSet.value(c); },
                                            [&DataSet](const QString& c, const QString& normalizado) {
                                                if (!DataSet.isNull(c) && normalizado != DataSet.value(c).toString())
                                                    DataSet.setValue(c, normalizado);
                                            });
    if (r) {
        Mensagem::atencao(r->Motivo, this);
        // The day counts are typed in "edt…", the lists in "mem…".
        const QString editor = (r->Campo.endsWith(QLatin1String("Emails")) ? QStringLiteral("mem") : QStringLiteral("edt")) + r->Campo;
        if (QWidget* w = campo(editor))
            w->setFocus();
        throw platform::Abort{};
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
