#pragma once
// The trial evaluation form of one employee ("Análise  de  Funcionário  em  Experiência"),
// printed while the form is created (to the preview); the caller releases it unshown.
// Without a company logo the form prints without it (the preview says so).
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmRelatorioExperienciaAnaliseRave;
extern TfrmRelatorioExperienciaAnaliseRave* frmRelatorioExperienciaAnaliseRave;

class TfrmRelatorioExperienciaAnaliseRave : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioExperienciaAnaliseRave> m_global{frmRelatorioExperienciaAnaliseRave, this};

public:
    TfrmRelatorioExperienciaAnaliseRave(QWidget* owner, qint64 ColaboradorID);
    ~TfrmRelatorioExperienciaAnaliseRave() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
