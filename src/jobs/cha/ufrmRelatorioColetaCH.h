#pragma once
// The collection form of one group of knowledge and skills ("Coleta de C.H.", report
// rvpColetaCH): prints while it is created (to the preview) and is released unshown.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>


class TfrmRelatorioColetaCH;
extern TfrmRelatorioColetaCH* frmRelatorioColetaCH;

class TfrmRelatorioColetaCH : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioColetaCH> m_global{frmRelatorioColetaCH, this};

public:
    TfrmRelatorioColetaCH(QWidget* owner, qint64 GrupoCHAID);
    ~TfrmRelatorioColetaCH() override;

    // The preview the form went to (owned by the owner given, or top-level).
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
