#pragma once
// The blank exit-interview questionnaire: the company's report header, the title
// "Entrevista de Desligamento" and fifteen numbered questions with room to answer. It
// prints while it is created (to the preview) and its caller releases it unshown; a
// company without a logo gets it without the picture (the preview says so).
//
// Opened by the ribbon's "Desligamento do Colaborador" and by the employee record's
// "Relatório de Desligamento".
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

class TfrmRelDesligamento;
extern TfrmRelDesligamento* frmRelDesligamento;

class TfrmRelDesligamento : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelDesligamento> m_global{frmRelDesligamento, this};

public:
    explicit TfrmRelDesligamento(QWidget* owner = nullptr);
    ~TfrmRelDesligamento() override;

    // The questions in order, each one or two printed lines.
    static const QList<QStringList>& Questoes();
    // The questionnaire under the given logo.
    static std::unique_ptr<platform::report::Report> Relatorio(const QImage& Logo);

    // The preview the questionnaire went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
