#include "employees/ocorrencias/ufrmRelatorioOcorrenciasAgrupadas.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioOcorrenciasAgrupadas::TfrmRelatorioOcorrenciasAgrupadas(QWidget* AOwner, ocorrencias::Agrupamento Agrupamento,
                                                                     bool cbData, const QDate& dtpDe, const QDate& dtpAte,
                                                                     const QList<qint64>& ListaO, const QList<qint64>& ListaC,
                                                                     int IndexExibir, int IndexOrdem)
    : QDialog(AOwner), vData(cbData), vDe(dtpDe), vAte(dtpAte), vExibir(IndexExibir), vOcorrencias(ListaO),
      vColaboradores(ListaC), Ordem(IndexOrdem == 0 ? QStringLiteral("Asc") : QStringLiteral("Desc"))
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    ocorrencias::Filtro filtro;
    filtro.SemPeriodo = vData;
    filtro.De = vDe;
    filtro.Ate = vAte;
    filtro.Tipos = vOcorrencias;
    filtro.Colaboradores = vColaboradores;
    filtro.Validacao = vExibir == 1 ? ocorrencias::Exibir::Validadas
                     : vExibir == 2 ? ocorrencias::Exibir::NaoValidadas
                                    : ocorrencias::Exibir::Todas;
    filtro.Decrescente = Ordem == QLatin1String("Desc");
    std::vector<ocorrencias::Ocorrencia> linhas;
    {
        platform::ui::CursorGuard ampulheta;
        linhas = ocorrencias::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, filtro);
    }
    if (linhas.empty()) {
        platform::ui::Mensagem::atencao(ocorrencias::kSemRegistros, AOwner);
        return;
    }
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
    m_previa = platform::report::preview(*ocorrencias::Relatorio(Agrupamento, linhas, logo), AOwner);
}

TfrmRelatorioOcorrenciasAgrupadas::~TfrmRelatorioOcorrenciasAgrupadas() = default;
