#include "jobs/cha/ufrmRelatorioColetaCH.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "jobs/cha/RelatoriosCHA.h"
#include "platform/report/Preview.h"
#include "platform/ui/CursorGuard.h"

TfrmRelatorioColetaCH* frmRelatorioColetaCH = nullptr;

TfrmRelatorioColetaCH::TfrmRelatorioColetaCH(QWidget* owner, qint64 GrupoCHAID) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioColetaCH"));
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
    platform::ui::CursorGuard ampulheta;
    const DadosColetaCH dados = CarregaColetaCH(dm->sqlConnMSSQL(), dm->EmpresaID, GrupoCHAID);
    const auto relatorio = RelatorioColetaCH(logo, dados);
    m_previa = platform::report::preview(*relatorio, owner);
}

TfrmRelatorioColetaCH::~TfrmRelatorioColetaCH() = default;
