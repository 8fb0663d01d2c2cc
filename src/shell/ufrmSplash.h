#pragma once
// Splash window shown while the program loads: borderless, centred, one picture.
#include "platform/GlobalInstance.h"

#include <QWidget>

class TfrmSplash;
extern TfrmSplash* frmSplash;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    ~TfrmSplash() override;

    // The picture it shows (drawn once; 504 by 399 pixels).
    static QPixmap imagem();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::GlobalInstance<TfrmSplash> m_global{frmSplash, this};
};

