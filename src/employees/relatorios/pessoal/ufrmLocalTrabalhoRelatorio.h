#pragma once
// A work-place report printed while the form is created (to the preview); the caller
// releases it unshown. Index 0: the places of the person ColaboradorID; 1: the hired
// people of the place LocalTrabalhoID. A company without a logo gets the report without
// it (the preview says so); any other failure is shown and nothing prints.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmLocalTrabalhoRelatorio;
extern TfrmLocalTrabalhoRelatorio* frmLocalTrabalhoRelatorio;

class TfrmLocalTrabalhoRelatorio : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmLocalTrabalhoRelatorio> m_global{frmLocalTrabalhoRelatorio, this};

public:
    TfrmLocalTrabalhoRelatorio(QWidget* owner, int Index, qint64 ColaboradorID, qint64 LocalTrabalhoID);
    ~TfrmLocalTrabalhoRelatorio() override;

    const int vIndex;
    const qint64 vColaboradorID;
    const qint64 vLocalTrabalhoID;

    // The preview the report went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
