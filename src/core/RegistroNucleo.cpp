#include "core/RegistroNucleo.h"

#include "core/acesso/ufrmAlterarSenha.h"
#include "core/acesso/ufrmCadastroUsuario.h"
#include "core/acesso/ufrmGrupoAcesso.h"
#include "core/arquivos/ufrmGerenciadorArquivos.h"
#include "core/atualizacao/ufrmVerificaAtualizacao.h"
#include "core/calendario/ufrmCalendario.h"
#include "core/email/ufrmEmpresaNotificacaoConfig.h"
#include "core/empresa/ufrmEmpresa.h"
#include "core/empresa/ufrmEmpresaFilial.h"
#include "core/empresa/ufrmMVV.h"
#include "core/feriados/ufrmFeriado.h"
#include "core/offline/ufrmConfigurarBancoOffline.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "core/udmUtils.h"

void RegistraNucleo()
{
    RegistraFormulario<TfrmEmpresa>(QStringLiteral("actDadosEmpresa"));
    RegistraFormulario<TfrmMVV>(QStringLiteral("actMVV"));
    RegistraFormulario<TfrmEmpresaFilial>(QStringLiteral("actEmpresaFilial"));
    RegistraFormulario<TfrmCalendario>(QStringLiteral("actCalendario"));
    RegistraFormulario<TfrmFeriado>(QStringLiteral("actFeriado"));
    RegistraFormulario<TfrmConfigurarBancoOffline>(QStringLiteral("actDataBaseConfig"));

    const auto recomputaAcesso = [] {
        if (janelaPrincipal)
            janelaPrincipal->ComputaAcessoUsuario();
    };
    // A changed access group may take commands away from the logged user.
    RegistraFormulario<TfrmGrupoAcesso>(
        QStringLiteral("actGrupoAcesso"),
        [](QWidget* dono) {
            auto* form = new TfrmGrupoAcesso(dono);
            form->TipoSys = QStringLiteral("T");
            return form;
        },
        recomputaAcesso);
    // So may a new group given to the logged user himself.
    RegistraFormulario<TfrmCadastroUsuario>(QStringLiteral("actCadastrarUsuario"), recomputaAcesso);
    RegistraFormulario<TfrmAlterarSenha>(QStringLiteral("actTrocarSenha"));
    RegistraFormulario<TfrmEmpresaNotificacaoConfig>(QStringLiteral("actNotificacaoConf"));
    // Works unseen and releases itself (the command leaves it to run).
    RegistraFormulario<TfrmVerificaAtualizacao>(QStringLiteral("actVerificaAtualizacao"));
    // The files of a training, opened by the training form with the training's id.
    RegistraFormularioComOpcao(QStringLiteral("TfrmGerenciadorArquivos"), [](QWidget* dono, int treinamento) -> QDialog* {
        return new TfrmGerenciadorArquivos(dono, treinamento);
    });

    // The text-list import lives for the session.
    RegistraModuloSessao([](QObject* dono) {
        if (!dmUtils)
            new TdmUtils(dono);
    });
}
