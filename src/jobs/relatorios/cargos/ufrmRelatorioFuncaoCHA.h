#pragma once
// The function report (RelatorioFuncaoCHA.h): prints while it is created (to the preview)
// and is released unshown. Tipo 1 the full report, Tipo 2 the responsibility form; any
// other prints nothing. EmpresaID > 0 heads it with the logo of that company, which must
// be the session's (a company without a logo gets the report without it, the preview
// saying so); 0 prints no logo (a shared-catalogue function).
//
// Any form prints it for a function by its key with ImprimeRelatorioFuncaoCHA below, behind
// the report's access gate (refused, nothing prints and no preview comes back). A
// function that is neither the session company's nor of the shared catalogue raises
// platform::Error with "A função selecionada não foi encontrada." from the constructor.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmRelatorioFuncaoCHA;
extern TfrmRelatorioFuncaoCHA* frmRelatorioFuncaoCHA;

class TfrmRelatorioFuncaoCHA : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioFuncaoCHA> m_global{frmRelatorioFuncaoCHA, this};

public:
    TfrmRelatorioFuncaoCHA(QWidget* AOwner, qint64 AreaAtividadeID, int Tipo, qint64 EmpresaID);
    ~TfrmRelatorioFuncaoCHA() override;

    // The preview the report went to (owned by the owner given, or top-level); null when
    // nothing printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};

// The report for any caller: prints it (the form lives for the call only) and shows what
// went wrong in a box "Aviso" with the error icon. The preview it went to (owned by Dono),
// or null when nothing printed.
platform::report::PreviewWindow* ImprimeRelatorioFuncaoCHA(QWidget* Dono, qint64 AreaAtividadeID, int Tipo, qint64 EmpresaID);
