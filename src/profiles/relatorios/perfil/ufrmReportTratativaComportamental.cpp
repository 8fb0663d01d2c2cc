#include "ufrmReportTratativaComportamental.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "RelatorioTratativaComportamental.h"
#include "profiles/udmNexum.h"

#include <QFile>

TfrmReportTratativaComportamental* frmReportTratativaComportamental = nullptr;

TfrmReportTratativaComportamental::TfrmReportTratativaComportamental(QWidget* AOwner, bool Resumo, int ColaboradorID,
                                                                     int HistoricoAPRID, const QString& TCReferencia,
                                                                     int EmpresaID, int Email)
    : QDialog(AOwner), vResumo(Resumo), fColaboradorID(ColaboradorID), fHistoricoAPRID(HistoricoAPRID),
      fTCreferencia(TCReferencia), fEmpresaID(EmpresaID), fEmail(Email)
{
    setObjectName(QStringLiteral("frmReportTratativaComportamental"));
    setWindowTitle(QStringLiteral("Relatório de Tratativa Comportamental"));
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    std::unique_ptr<platform::report::Report> relatorio;
    tratativa::Dados dados;
    {
        platform::ui::CursorGuard ampulheta;
        dados = tratativa::Carrega(dm->sqlConnMSSQL(), fColaboradorID, fHistoricoAPRID, fTCreferencia, fEmpresaID);
        relatorio = tratativa::Relatorio(dados, vResumo);
    }
    if (fEmail != 0) {
        const QString arquivo = tratativa::NomeArquivoPdf(vResumo, dados.Nome);
        if (QFile::exists(arquivo) && !QFile::remove(arquivo))
            throw platform::Error(QStringLiteral("Não foi possível substituir o arquivo \"%1\".").arg(arquivo));
        platform::ui::CursorGuard ampulheta;
        platform::report::exportPdf(*relatorio, arquivo);
        m_arquivo = arquivo;
    } else {
        m_previa = platform::report::preview(*relatorio, AOwner);
    }
}

TfrmReportTratativaComportamental::~TfrmReportTratativaComportamental() = default;

TfrmReportTratativaComportamental* TfrmReportTratativaComportamental::DaAnalise(QWidget* dono, int HistoricoAPRID,
                                                                               bool Resumo, int Email)
{
    if (!dm)
        return nullptr;
    const tratativa::AnaliseDaEmpresa a = tratativa::LeAnaliseDaEmpresa(dm->sqlConnMSSQL(), dmNexum, dm->EmpresaID, HistoricoAPRID);
    return new TfrmReportTratativaComportamental(dono, Resumo, a.ColaboradorID, HistoricoAPRID, a.TCReferencia, dm->EmpresaID, Email);
}
