#include "profiles/equipes/uAberturasEquipe.h"

namespace {

RelatorioCompatibilidadePerfilFuncao& compatibilidade()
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
    compatibilidade() = std::move(Relatorio);
}

const RelatorioCompatibilidadePerfilFuncao& RelatorioCompatibilidadePerfilFuncaoRegistrado()
{
    return compatibilidade();
}

void RegistraRelatorioFeriasColaboradores(RelatorioFeriasColaboradores Relatorio)
{
    ferias() = std::move(Relatorio);
}

const RelatorioFeriasColaboradores& RelatorioFeriasColaboradoresRegistrado()
{
    return ferias();
}
