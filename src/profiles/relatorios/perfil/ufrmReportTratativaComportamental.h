#pragma once
// "Relatório de Tratativa Comportamental": runs, while it is created, the treatment report
// of one analysis (RelatorioTratativaComportamental.h): the full report or the profile
// summary (Resumo), to the report preview, or, in mailing mode (Email non-zero), to the PDF
// ArquivoPdf() in the private temporary folder (an older file of that name replaced). It
// is never shown; the caller releases it. Database and file errors pass to the caller.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmReportTratativaComportamental;
extern TfrmReportTratativaComportamental* frmReportTratativaComportamental;

class TfrmReportTratativaComportamental : public QDialog {
    Q_OBJECT
    // Read by callers of other subsystems, which make it through the registry.
    Q_PROPERTY(QString ArquivoPdf READ ArquivoPdf)
    platform::GlobalInstance<TfrmReportTratativaComportamental> m_global{frmReportTratativaComportamental, this};

public:
    TfrmReportTratativaComportamental(QWidget* AOwner, bool Resumo, int ColaboradorID, int HistoricoAPRID,
                                      const QString& TCReferencia, int EmpresaID, int Email);
    ~TfrmReportTratativaComportamental() override;

    const bool vResumo;
    const int fColaboradorID;
    const int fHistoricoAPRID;
    const QString fTCreferencia;
    const int fEmpresaID;
    const int fEmail;

    // Mailing mode: the PDF written. Preview mode: the preview (null when none).
    QString ArquivoPdf() const { return m_arquivo; }
    platform::report::PreviewWindow* previa() const { return m_previa; }

    // The employee record's commands: the analysis' person and team key read from the
    // session company's analysis; nothing prints for an analysis of another company.
    static TfrmReportTratativaComportamental* DaAnalise(QWidget* dono, int HistoricoAPRID, bool Resumo, int Email = 0);

private:
    QString m_arquivo;
    QPointer<platform::report::PreviewWindow> m_previa;
};
