#pragma once
// The payslips of a list of keys printed one after the other, then a "Resumo" page: the
// report runs while the form is created and goes to the preview; the caller releases the
// form without showing it.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class TfrmRelatorioFolhaPagamentoHolerite;
extern TfrmRelatorioFolhaPagamentoHolerite* frmRelatorioFolhaPagamentoHolerite;

class TfrmRelatorioFolhaPagamentoHolerite : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioFolhaPagamentoHolerite> m_global{frmRelatorioFolhaPagamentoHolerite, this};

public:
    TfrmRelatorioFolhaPagamentoHolerite(QWidget* owner, const QList<qint64>& FolhaPagamentoIDs);
    ~TfrmRelatorioFolhaPagamentoHolerite() override;

    // The preview the report went to (owned by the owner given, or top-level); null when
    // nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
