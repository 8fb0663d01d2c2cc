#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadasOcorrencia.h"

TfrmRelatorioOcorrenciasSelecionadasOcorrencia* frmRelatorioOcorrenciasSelecionadasOcorrencia = nullptr;

TfrmRelatorioOcorrenciasSelecionadasOcorrencia::TfrmRelatorioOcorrenciasSelecionadasOcorrencia(QWidget* AOwner, int, bool cbData, const QDate& dtpDe,
    const QDate& dtpAte, const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem)
    : TfrmRelatorioOcorrenciasAgrupadas(AOwner, ocorrencias::Agrupamento::Tipo, cbData, dtpDe, dtpAte, ListaO, ListaC,
                                        IndexExibir, IndexOrdem)
{
    setObjectName(QStringLiteral("frmRelatorioOcorrenciasSelecionadasOcorrencia"));
}
