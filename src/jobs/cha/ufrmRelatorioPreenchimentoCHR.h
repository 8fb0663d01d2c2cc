#pragma once
// The blank C.H.R filling form ("Preenchimento de C.H.R", report rpvPreenchimentoCH): prints
// while it is created (to the preview) and is released unshown.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>


class TfrmRelatorioPreenchimentoCHR;
extern TfrmRelatorioPreenchimentoCHR* frmRelatorioPreenchimentoCHR;

class TfrmRelatorioPreenchimentoCHR : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioPreenchimentoCHR> m_global{frmRelatorioPreenchimentoCHR, this};

public:
    explicit TfrmRelatorioPreenchimentoCHR(QWidget* owner = nullptr);
    ~TfrmRelatorioPreenchimentoCHR() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
