#pragma once
// The occurrences grouped by occurrence type ("rptOcorrencia"), printed while the form is created.
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasAgrupadas.h"
#include "platform/GlobalInstance.h"

class TfrmRelatorioOcorrenciasSelecionadasOcorrencia;
extern TfrmRelatorioOcorrenciasSelecionadasOcorrencia* frmRelatorioOcorrenciasSelecionadasOcorrencia;

class TfrmRelatorioOcorrenciasSelecionadasOcorrencia : public TfrmRelatorioOcorrenciasAgrupadas {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioOcorrenciasSelecionadasOcorrencia> m_global{frmRelatorioOcorrenciasSelecionadasOcorrencia, this};

public:
    TfrmRelatorioOcorrenciasSelecionadasOcorrencia(QWidget* AOwner, int IndexAgrup, bool cbData, const QDate& dtpDe, const QDate& dtpAte,
        const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem);
};
