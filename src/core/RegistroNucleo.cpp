#include "core/RegistroNucleo.h"

#include "core/email/ufrmEmpresaNotificacaoConfig.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"

void RegistraNucleo()
{
    // A changed access group may take commands away from the logged user.
    RegistraPassoAposFechar(QStringLiteral("actGrupoAcesso"), [] {
        if (janelaPrincipal)
            janelaPrincipal->ComputaAcessoUsuario();
    });
    RegistraFormulario<TfrmEmpresaNotificacaoConfig>(QStringLiteral("actNotificacaoConf"));
}
