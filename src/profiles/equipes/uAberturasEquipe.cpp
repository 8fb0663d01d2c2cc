#include "profiles/equipes/uAberturasEquipe.h"

namespace {

RelatorioCompatibilidadePerfilFuncao& compatibilidadeAberturas()
{
    static RelatorioCompatibilidadePerfilFuncao r;
    return r;
}

RelatorioFeriasColaboradores& ferias()
{
    static RelatorioFeriasColaboradores r;
    return r;
}

} // namespace

void RegistraRelatorioCompatibilidadePerfilFuncao(RelatorioCompatibilidadePerfilFuncao Relatorio)
{
    compatibilidadeAberturas() = std::move(Relatorio);
}

const RelatorioCompatibilidadePerfilFuncao& RelatorioCompatibilidadePerfilFuncaoRegistrado()
{
    return compatibilidadeAberturas();
}

void RegistraRelatorioFeriasColaboradores(RelatorioFeriasColaboradores Relatorio)
{
    ferias() = std::move(Relatorio);
}

const RelatorioFeriasColaboradores& RelatorioFeriasColaboradoresRegistrado()
{
    return ferias();
}
