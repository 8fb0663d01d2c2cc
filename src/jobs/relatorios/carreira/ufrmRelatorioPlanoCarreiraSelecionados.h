#pragma once
// Prints the career-plan detail of the chosen job titles while it is created (to the
// preview) and is released unseen: "rptPlanoCarreira" (a title per page) or, grouped,
// "rptPlanoCarreiraAgrupado". A company without a logo gets it without the picture (the
// preview says so); an error on the way is shown.
#include "RelatorioPlanoCarreira.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class TfrmRelatorioPlanoCarreiraSelecionados : public QDialog {
    Q_OBJECT
public:
    TfrmRelatorioPlanoCarreiraSelecionados(QWidget* owner, const QList<qint64>& Titulos, const carreira::OpcoesDetalhePlano& Opcoes,
                                           bool Agrupado);
    ~TfrmRelatorioPlanoCarreiraSelecionados() override;

    // The preview the report went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
