#pragma once
// The job description of a career-plan level (uDescricaoCargo.h): prints while it is
// created (to the preview) and is released unshown. Reached by the job structure editor's
// "Relatório do Plano de Carreira" and by the level chooser's "Gerar Relatório".
// Without a level it refuses with a message and prints nothing; a company without a logo
// gets it without the picture, the preview saying so.
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmRelDescCargo : public QDialog {
    Q_OBJECT
public:
    TfrmRelDescCargo(QWidget* AOwner, qint64 Plano);
    ~TfrmRelDescCargo() override;

    qint64 PlanoID = 0;
    // The preview the report went to (owned by the owner given); null when nothing printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};

// The report for any caller: errors in a box "Aviso". The preview, or null.
platform::report::PreviewWindow* ImprimeDescricaoCargo(QWidget* Dono, qint64 Plano);
