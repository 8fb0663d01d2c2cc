#include "profiles/MotorCompatibilidade.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// One factor of both profiles, in the order A, C, E, R.
struct Par {
    int ideal;
    int pessoa;
};

struct Quatro {
    Par f[4];
};

Quatro pares(const FatoresPerfil& i, const FatoresPerfil& p) noexcept
{
    return {{{i.A, p.A}, {i.C, p.C}, {i.E, p.E}, {i.R, p.R}}};
}

bool mesmoSinal(const Par& x) noexcept
{
    return (x.ideal > 0 && x.pessoa > 0) || (x.ideal < 0 && x.pessoa < 0) || (x.ideal == 0 && x.pessoa == 0);
}

bool umZero(const Par& x) noexcept
{
    return (x.ideal == 0) != (x.pessoa == 0);
}

bool tipoValido(TipoFatorIdeal t) noexcept
{
    return t == TipoFatorIdeal::Fundamental || t == TipoFatorIdeal::Preferencial || t == TipoFatorIdeal::Opcional;
}

// The same strict order in the person and in the ideal (an ideal pair of equal values
// never has the person's order).
bool mesmaOrdem(int p1, int p2, int i1, int i2) noexcept
{
    return (p1 > p2 && i1 > i2) || (p1 < p2 && i1 < i2);
}

} // namespace

int DistanciaFatores(int a, int b) noexcept
{
    const long long d = std::llabs(static_cast<long long>(a) - static_cast<long long>(b));
    return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

double CalculaPontuacaoSinais(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept
{
    double s = 0;
    for (const Par& x : pares(ideal, pessoa).f) {
        if (mesmoSinal(x))
            s += 2.5;
        else if (umZero(x))
            s += 1.25;
    }
    return s;
}

double CalculaPontuacaoTipos(const FatoresPerfil& ideal, const TiposFatores& tipos, const FatoresPerfil& pessoa) noexcept
{
    const TipoFatorIdeal t[4] = {tipos.A, tipos.C, tipos.E, tipos.R};
    // Factors per type; a code outside the three counts nowhere.
    double n[3] = {0, 0, 0};
    for (TipoFatorIdeal x : t)
        if (tipoValido(x))
            n[static_cast<int>(x)] += 1;
    const double total = 0.9 * n[0] + 0.1 * n[1];
    // A type without factors, or no weight at all, has no share.
    const double parte[3] = {n[0] > 0 && total > 0 ? 0.9 / total : 0.0, n[1] > 0 && total > 0 ? 0.1 / total : 0.0, 0.0};

    double s = 0;
    const Quatro q = pares(ideal, pessoa);
    for (int k = 0; k < 4; ++k) {
        const double w = tipoValido(t[k]) ? parte[static_cast<int>(t[k])] : 0.0;
        if (mesmoSinal(q.f[k]))
            s += 10 * w;
        else if (umZero(q.f[k]))
            s += 10 * w / 2;
    }
    return s;
}

double CalculaPontuacaoRelacoes(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept
{
    const FatoresPerfil& p = pessoa;
    const FatoresPerfil& i = ideal;
    double s = 0;

    if (mesmaOrdem(p.A, p.C, i.A, i.C))
        s += (p.A == 0 || p.C == 0) ? 1.25 : 2.5;
    else if (p.A == p.C)
        s += 1.25;

    if (p.A == p.R)
        s += 1.75;
    else if (mesmaOrdem(p.A, p.R, i.A, i.R))
        s += DistanciaFatores(p.A, p.R) > 3 ? 3.5 : 1.75;

    if (p.E == p.R)
        s += 2.0;
    else if (mesmaOrdem(p.E, p.R, i.E, i.R))
        s += 4.0;

    return s;
}

double CalculaPontuacaoProximidade(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept
{
    double s = 0;
    for (const Par& x : pares(ideal, pessoa).f) {
        const bool mesmoLado = (x.ideal >= 0 && x.pessoa >= 0) || (x.ideal <= 0 && x.pessoa <= 0);
        if (mesmoLado)
            s += DistanciaFatores(x.ideal, x.pessoa) <= 2 ? 2.5 : 1.25;
    }
    return s;
}

PontuacaoCompatibilidade CalculaPontuacaoCompatibilidade(const FatoresPerfil& ideal, const TiposFatores& tipos,
                                                         const FatoresPerfil& pessoa) noexcept
{
    PontuacaoCompatibilidade r;
    r.sinais = CalculaPontuacaoSinais(ideal, pessoa);
    r.tipos = CalculaPontuacaoTipos(ideal, tipos, pessoa);
    r.relacoes = CalculaPontuacaoRelacoes(ideal, pessoa);
    r.proximidade = CalculaPontuacaoProximidade(ideal, pessoa);
    if (!tipoValido(tipos.A) || !tipoValido(tipos.C) || !tipoValido(tipos.E) || !tipoValido(tipos.R))
        return r;   // total stays -1: a type the engine does not know has no defined score
    const double total = (r.sinais * 0.03 + r.tipos * 0.93 + r.relacoes * 0.01 + r.proximidade * 0.03) * 100 / 10;
    if (std::isfinite(total))
        r.total = total;
    return r;
}
