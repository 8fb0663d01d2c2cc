#include "jobs/cha/ufrmRelatorioPreenchimentoCHR.h"

#include "core/UtilsRelatorio.h"
#include "jobs/cha/RelatoriosCHA.h"
#include "platform/report/Preview.h"
#include "platform/ui/CursorGuard.h"

TfrmRelatorioPreenchimentoCHR* frmRelatorioPreenchimentoCHR = nullptr;

TfrmRelatorioPreenchimentoCHR::TfrmRelatorioPreenchimentoCHR(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioPreenchimentoCHR"));
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
    platform::ui::CursorGuard ampulheta;
    const auto relatorio = RelatorioPreenchimentoCHR(logo);
    m_previa = platform::report::preview(*relatorio, owner);
}

TfrmRelatorioPreenchimentoCHR::~TfrmRelatorioPreenchimentoCHR() = default;
