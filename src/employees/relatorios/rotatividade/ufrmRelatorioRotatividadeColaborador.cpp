/*
 * Turns a period and a branch into a turnover report and sends it to the preview, all inside the
 * constructor. One call to Carrega supplies the movements, and vLista decides whether Lista or
 * PorMes lays them out. Once the constructor returns, the object only holds its arguments and the
 * pointer behind previa().
 */
#include "ufrmRelatorioRotatividadeColaborador.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "Rotatividade.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioRotatividadeColaborador* frmRelatorioRotatividadeColaborador = nullptr;

TfrmRelatorioRotatividadeColaborador::TfrmRelatorioRotatividadeColaborador(QWidget* owner, const QDate& DataInicio, const QDate& DataTermino,
                                                                           bool Lista, qint64 FilialID)
    : QDialog(owner), vDataInicio(DataInicio), vDataTermino(DataTermino), vLista(Lista), vFilialID(FilialID)
{
    setObjectName(QStringLiteral("frmRelatorioRotatividadeColaborador"));
    // Exceptions derived from std::exception are shown over owner and do not leave the
    // constructor, so the caller still gets an object to delete. In that case previa() stays null.
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const QImage logo = vLista ? CarregaLogotipoEmpresaOuNenhum(owner) : CarregaLogotipoEmpresa(owner);
        std::unique_ptr<platform::report::Report> relatorio;
        {
            platform::ui::CursorGuard ampulheta;
            const auto m = rotatividade::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, vFilialID, vDataInicio, vDataTermino);
            relatorio = vLista ? rotatividade::Lista(m, vDataInicio, vDataTermino, logo) : rotatividade::PorMes(m, vDataInicio, vDataTermino, logo);
        }
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioRotatividadeColaborador::~TfrmRelatorioRotatividadeColaborador() = default;
