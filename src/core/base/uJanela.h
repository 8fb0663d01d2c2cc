#pragma once
// Forms that open maximised: on their screen's available area, and with a normal size (the
// one the user gets by restoring the window, or where a window manager declines to
// maximise a dialog) of at least `minimo` where the screen allows it, centred.
//   AbreMaximizado(this, QSize(1200, 640));
#include <QSize>

class QWidget;

void AbreMaximizado(QWidget* Form, QSize minimo = {});
