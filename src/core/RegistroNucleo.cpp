#include "core/RegistroNucleo.h"

#include "core/empresa/ufrmEmpresa.h"
#include "core/empresa/ufrmEmpresaFilial.h"
#include "core/empresa/ufrmMVV.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"

void RegistraNucleo()
{
    RegistraFormulario<TfrmEmpresa>(QStringLiteral("actDadosEmpresa"));
    RegistraFormulario<TfrmMVV>(QStringLiteral("actMVV"));
    RegistraFormulario<TfrmEmpresaFilial>(QStringLiteral("actEmpresaFilial"));
    // A changed access group may take commands away from the logged user.
    RegistraPassoAposFechar(QStringLiteral("actGrupoAcesso"), [] {
        if (janelaPrincipal)
            janelaPrincipal->ComputaAcessoUsuario();
    });
}
