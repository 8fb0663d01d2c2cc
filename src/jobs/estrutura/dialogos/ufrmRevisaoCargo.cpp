/*
 * Asks for a revision code and its date and writes both to the current row of a title list that
 * belongs to the caller. The dialog has no query of its own: it reads the old code from that row
 * on opening, and on confirm runs edit, setValue and post on it, so the list must stay alive and
 * on the same title meanwhile.
 */
#include "ufrmRevisaoCargo.h"

#include "ui_ufrmRevisaoCargo.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmRevisaoCargo::TfrmRevisaoCargo(QWidget* owner, platform::db::DataSet& Titulo)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRevisaoCargo>()), m_titulo(Titulo)
{
    ui->setupUi(this);
    lblRevisaoAnteriorValor = ui->lblRevisaoAnteriorValor;
    edtNovaRevisao = ui->edtNovaRevisao;
    dtpDataAplicacao = ui->dtpDataAplicacao;
    btnConfirmar = ui->btnConfirmar;
    btnFechar = ui->btnFechar;

    const QString anterior = m_titulo.value(QStringLiteral("Revisao")).toString().trimmed();
    lblRevisaoAnteriorValor->setText(anterior.isEmpty() ? QStringLiteral("Nenhuma") : anterior);
    // A title without a code is offered "01"; with one, such as "03", the field starts empty and
    // the old code shows only in the label.
    edtNovaRevisao->setText(anterior.isEmpty() ? QStringLiteral("01") : QString());
    const QDateTime agora = dm ? dm->DataHoraServidor() : platform::sys::Clock::local();
    dtpDataAplicacao->setDate(agora.date());
    // The date field gives back just a day, so the time is kept apart: a dialog opened at 14:30
    // and set to 5 March stores 5 March 14:30.
    m_hora = agora.time();
    edtNovaRevisao->setFocus();

    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRevisaoCargo::~TfrmRevisaoCargo() = default;

void TfrmRevisaoCargo::btnConfirmarClick()
{
    try {
        // Spaces go first and the cut to 10 characters comes after, so leading blanks don't use up
        // the length. A blank code is stored as null below.
        const QString revisao = edtNovaRevisao->text().trimmed().left(10);
        m_titulo.edit();
        m_titulo.setValue(QStringLiteral("Revisao"), revisao.isEmpty() ? QVariant() : QVariant(revisao));
        m_titulo.setValue(QStringLiteral("DataUltimaRevisao"), QDateTime(dtpDataAplicacao->date(), m_hora));
        m_titulo.post();
        // Reached only when post did not throw. An Abort from the list's own checks keeps the
        // dialog open without a further message; other errors are shown.
        accept();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
