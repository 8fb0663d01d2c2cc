#pragma once
// The occurrences grouped by date ("rptData"), printed while the form is created.
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasAgrupadas.h"
#include "platform/GlobalInstance.h"

class TfrmRelatorioOcorrenciasData;
extern TfrmRelatorioOcorrenciasData* frmRelatorioOcorrenciasData;

class TfrmRelatorioOcorrenciasData : public TfrmRelatorioOcorrenciasAgrupadas {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioOcorrenciasData> m_global{frmRelatorioOcorrenciasData, this};

public:
    TfrmRelatorioOcorrenciasData(QWidget* AOwner, int IndexAgrup, bool cbData, const QDate& dtpDe, const QDate& dtpAte,
        const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem);
};
