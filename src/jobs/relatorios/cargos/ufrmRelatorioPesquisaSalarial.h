#pragma once
// The salary survey report of a family (TfrmRelatorioPesquisaSalarial): prints while it is
// created (to the preview) and is released unshown. ImprimePesquisaSalarial is the editor's
// "Imprimir resultado da pesquisa salarial": it first checks the company is in a survey group.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmRelatorioPesquisaSalarial;
extern TfrmRelatorioPesquisaSalarial* frmRelatorioPesquisaSalarial;

class TfrmRelatorioPesquisaSalarial : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioPesquisaSalarial> m_global{frmRelatorioPesquisaSalarial, this};

public:
    // Without a company logo it prints without the picture (the preview says so).
    TfrmRelatorioPesquisaSalarial(QWidget* owner, qint64 FamiliaID);
    ~TfrmRelatorioPesquisaSalarial() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};

// "Sua empresa ainda não possui acesso a pesquisa salárial. …" when the company belongs to no
// survey group (null then); otherwise the report's preview.
platform::report::PreviewWindow* ImprimePesquisaSalarial(QWidget* owner, qint64 FamiliaID);
