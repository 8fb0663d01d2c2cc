#include "employees/ocorrencias/ufrmRelatorioOcorrenciasData.h"

TfrmRelatorioOcorrenciasData* frmRelatorioOcorrenciasData = nullptr;

TfrmRelatorioOcorrenciasData::TfrmRelatorioOcorrenciasData(QWidget* AOwner, int, bool cbData, const QDate& dtpDe,
    const QDate& dtpAte, const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem)
    : TfrmRelatorioOcorrenciasAgrupadas(AOwner, ocorrencias::Agrupamento::Data, cbData, dtpDe, dtpAte, ListaO, ListaC,
                                        IndexExibir, IndexOrdem)
{
    setObjectName(QStringLiteral("frmRelatorioOcorrenciasData"));
}
