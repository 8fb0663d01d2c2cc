#include "employees/ocorrencias/ufrmRelatorioOcorrenciaIndicadores.h"

#include "core/UtilsRelatorio.h"
#include "core/uExportarGridParaExcel.h"
#include "core/udm.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <optional>

TfrmRelatorioOcorrenciaIndicadores* frmRelatorioOcorrenciaIndicadores = nullptr;

using platform::db::FieldType;

TfrmRelatorioOcorrenciaIndicadores::TfrmRelatorioOcorrenciaIndicadores(QWidget* AOwner, const QDate& dtpDe, const QDate& dtpAte,
                                                                       const QList<qint64>& ListaO, bool Excel, bool ignorarData)
    : QDialog(AOwner), cdsDetalhe(this)
{
    setObjectName(QStringLiteral("frmRelatorioOcorrenciaIndicadores"));
    cdsDetalhe.setObjectName(QStringLiteral("cdsDetalhe"));
    for (const char* campo : {"Qtd", "Tipo", "Mes", "Ano"})
        cdsDetalhe.addField(QString::fromLatin1(campo), qstrcmp(campo, "Tipo") == 0 ? FieldType::String : FieldType::Integer);
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        ocorrencias::Filtro filtro;
        filtro.SemPeriodo = ignorarData;
        filtro.De = dtpDe;
        filtro.Ate = dtpAte;
        filtro.Tipos = ListaO;
        const std::vector<ocorrencias::Indicador> linhas = ocorrencias::CarregaIndicadores(dm->sqlConnMSSQL(), dm->EmpresaID, filtro);
        cdsDetalhe.createDataSet();
        for (const ocorrencias::Indicador& l : linhas) {
            cdsDetalhe.append();
            cdsDetalhe.setValue(QStringLiteral("Qtd"), l.Qtd);
            cdsDetalhe.setValue(QStringLiteral("Tipo"), l.Tipo);
            cdsDetalhe.setValue(QStringLiteral("Mes"), l.Mes);
            cdsDetalhe.setValue(QStringLiteral("Ano"), l.Ano);
            cdsDetalhe.post();
        }
        cdsDetalhe.mergeChangeLog();
        cdsDetalhe.first();
        ampulheta.reset();
        if (linhas.empty()) {
            platform::ui::Mensagem::atencao(ocorrencias::kSemRegistros, AOwner);
            return;
        }
        if (Excel) {
            auto* grade = new platform::ui::Grid(this);
            grade->hide();
            grade->setDataSet(&cdsDetalhe);
            ExportarGradeParaExcel(grade, &cdsDetalhe);
            return;
        }
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
        m_previa = platform::report::preview(*ocorrencias::RelatorioIndicadores(linhas, logo), AOwner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        ampulheta.reset();
        platform::ui::Mensagem::aviso(e, AOwner);
    }
}

TfrmRelatorioOcorrenciaIndicadores::~TfrmRelatorioOcorrenciaIndicadores()
{
    platform::ui::deleteChildrenExcept(this, &cdsDetalhe);
}
