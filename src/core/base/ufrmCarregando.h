#pragma once
// The "loading" window shown during long operations: borderless, on top, white, one
// centred caption. MostraCarregando shows the one instance (kept in frmCarregando) and
// paints it before the long work starts; FechaCarregando closes and releases it.
#include "platform/GlobalInstance.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmCarregando;
}

class TfrmCarregando;
extern TfrmCarregando* frmCarregando;

class TfrmCarregando : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCarregando(QWidget* parent = nullptr);
    ~TfrmCarregando() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::GlobalInstance<TfrmCarregando> m_global{frmCarregando, this};

    std::unique_ptr<Ui::TfrmCarregando> ui;
};

// The instance while it exists; set by its constructor, cleared by its destructor.

// Creates the window when there is none, shows it without waiting and lets it paint.
void MostraCarregando();
// Closes and releases the window when there is one.
void FechaCarregando();
