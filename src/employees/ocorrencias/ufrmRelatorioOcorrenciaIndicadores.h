#pragma once
// The occurrence indicators (per month, the number of occurrences of each ticked type),
// made while the form is created: printed to the preview, or, with Excel, the detail
// (Qtd, Tipo, Mes, Ano) written to a spreadsheet. The caller releases it unshown.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>

class TfrmRelatorioOcorrenciaIndicadores;
extern TfrmRelatorioOcorrenciaIndicadores* frmRelatorioOcorrenciaIndicadores;

class TfrmRelatorioOcorrenciaIndicadores : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioOcorrenciaIndicadores> m_global{frmRelatorioOcorrenciaIndicadores, this};

public:
    TfrmRelatorioOcorrenciaIndicadores(QWidget* AOwner, const QDate& dtpDe, const QDate& dtpAte, const QList<qint64>& ListaO,
                                       bool Excel, bool ignorarData);
    ~TfrmRelatorioOcorrenciaIndicadores() override;

    // The detail: one row per type and month, counts as numbers.
    platform::db::DataSet cdsDetalhe;

    // The preview the report went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
