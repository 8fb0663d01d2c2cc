/*
 * Shows and removes a single centred notice window around long work; the two free functions share
 * the instance through frmCarregando.
 */
#include "core/base/ufrmCarregando.h"

#include "ui_ufrmCarregando.h"

#include <QCoreApplication>
#include <QScreen>

TfrmCarregando* frmCarregando = nullptr;

TfrmCarregando::TfrmCarregando(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::TfrmCarregando>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(534, 164);
    QFont fonte = ui->Label1->font();
    fonte.setPixelSize(21);
    ui->Label1->setFont(fonte);
}

TfrmCarregando::~TfrmCarregando()
{
}

void TfrmCarregando::showEvent(QShowEvent* event)
{
    // On an available area of 1920 by 1040 at the origin, the centre (959, 519) less the window's
    // own (266, 81) puts the corner at (693, 438).
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void MostraCarregando()
{
    // The result is not assigned because the m_global member registers the new window in
    // frmCarregando.
    if (!frmCarregando)
        new TfrmCarregando();
    frmCarregando->show();
    frmCarregando->raise();
    // Paint now: the long work that follows keeps the event loop busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FechaCarregando()
{
    if (!frmCarregando)
        return;
    frmCarregando->close();
    // Destruction also clears frmCarregando, so a later MostraCarregando builds a new window.
    delete frmCarregando;
}
