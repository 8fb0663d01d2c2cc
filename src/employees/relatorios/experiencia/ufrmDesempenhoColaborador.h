#pragma once
// The blank end-of-trial evaluation sheet for an internal reassignment ("Término e
// Avaliação de Experiência por Reaproveitamento  Interno"), drawn in code and printed while
// the form is created (to the preview); the caller releases it unshown. Without a company
// logo it prints without the picture (the preview says so).
//
// Opened by the ribbon's "Avaliação de Desempenho do Colaborador" (actDesempenhoColaborador).
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmDesempenhoColaborador;
extern TfrmDesempenhoColaborador* frmDesempenhoColaborador;

class TfrmDesempenhoColaborador : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmDesempenhoColaborador> m_global{frmDesempenhoColaborador, this};

public:
    explicit TfrmDesempenhoColaborador(QWidget* owner = nullptr);
    ~TfrmDesempenhoColaborador() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
