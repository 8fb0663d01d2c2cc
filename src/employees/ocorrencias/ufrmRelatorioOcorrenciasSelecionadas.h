#pragma once
// The occurrences grouped by employee ("rptColaborador"), printed while the form is created.
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasAgrupadas.h"
#include "platform/GlobalInstance.h"

class TfrmRelatorioOcorrenciasSelecionadas;
extern TfrmRelatorioOcorrenciasSelecionadas* frmRelatorioOcorrenciasSelecionadas;

class TfrmRelatorioOcorrenciasSelecionadas : public TfrmRelatorioOcorrenciasAgrupadas {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioOcorrenciasSelecionadas> m_global{frmRelatorioOcorrenciasSelecionadas, this};

public:
    TfrmRelatorioOcorrenciasSelecionadas(QWidget* AOwner, int IndexAgrup, bool cbData, const QDate& dtpDe, const QDate& dtpAte,
        const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem);
};
