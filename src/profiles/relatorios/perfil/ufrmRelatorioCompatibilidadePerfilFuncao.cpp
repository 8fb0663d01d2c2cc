#include "ufrmRelatorioCompatibilidadePerfilFuncao.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/udmNexum.h"

TfrmRelatorioCompatibilidadePerfilFuncao* frmRelatorioCompatibilidadePerfilFuncao = nullptr;

TfrmRelatorioCompatibilidadePerfilFuncao::TfrmRelatorioCompatibilidadePerfilFuncao(QWidget* owner, int ColaboradorID,
                                                                                 int EmpresaID, int AreaAtividadeID)
    : QDialog(owner), vColaboradorID(ColaboradorID), vEmpresaID(EmpresaID), vAreaAtividadeID(AreaAtividadeID)
{
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadePerfilFuncao"));
    setWindowTitle(QStringLiteral("Compatibilidade Perfil com Função"));
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        std::unique_ptr<platform::report::Report> relatorio;
        {
            platform::ui::CursorGuard ampulheta;
            const std::optional<compatibilidade::Dados> dados =
                compatibilidade::Carrega(dm->sqlConnMSSQL(), dmNexum, vEmpresaID, vColaboradorID, vAreaAtividadeID);
            if (!dados)
                throw platform::Error(QStringLiteral("Colaborador ou Área de Atividade não encontrados nesta empresa."));
            relatorio = compatibilidade::Relatorio(*dados);
        }
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioCompatibilidadePerfilFuncao::~TfrmRelatorioCompatibilidadePerfilFuncao() = default;
