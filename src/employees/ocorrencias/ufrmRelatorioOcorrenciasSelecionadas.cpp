#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadas.h"

TfrmRelatorioOcorrenciasSelecionadas* frmRelatorioOcorrenciasSelecionadas = nullptr;

TfrmRelatorioOcorrenciasSelecionadas::TfrmRelatorioOcorrenciasSelecionadas(QWidget* AOwner, int, bool cbData, const QDate& dtpDe,
    const QDate& dtpAte, const QList<qint64>& ListaO, const QList<qint64>& ListaC, int IndexExibir, int IndexOrdem)
    : TfrmRelatorioOcorrenciasAgrupadas(AOwner, ocorrencias::Agrupamento::Colaborador, cbData, dtpDe, dtpAte, ListaO, ListaC,
                                        IndexExibir, IndexOrdem)
{
    setObjectName(QStringLiteral("frmRelatorioOcorrenciasSelecionadas"));
}
