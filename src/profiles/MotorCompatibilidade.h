#pragma once
// Profile compatibility score engine: how well a person's behavioural profile fits one
// ideal option of a function, from 0 to 100.
//
// A profile is four signed whole factors, A, C, E and R. An ideal option gives four ideal
// values and, per factor, how much that factor counts (TipoFatorIdeal). The score weighs
// four sub-scores of 0 to 10 each:
//   S1 signs        (CalculaPontuacaoSinais)       same sign per factor
//   S2 types        (CalculaPontuacaoTipos)        same sign, weighted by the ideal types
//   S3 relations    (CalculaPontuacaoRelacoes)     the order of the pairs A–C, A–R, E–R
//   S4 proximity    (CalculaPontuacaoProximidade)  same side and distance per factor
//   score = (S1 × 0.03 + S2 × 0.93 + S3 × 0.01 + S4 × 0.03) × 10
//
// Everything here is a pure function over values: no state, no allocation, no database,
// safe from any thread. The profile data module (profiles/udmNexum.h) reads the profiles
// from the database and calls CalculaPontuacaoCompatibilidade once per ideal option.
//
//   const FatoresPerfil ideal{10, -5, 0, -8};
//   const TiposFatores tipos{TipoFatorIdeal::Fundamental, TipoFatorIdeal::Preferencial,
//                            TipoFatorIdeal::Opcional, TipoFatorIdeal::Fundamental};
//   const PontuacaoCompatibilidade p = CalculaPontuacaoCompatibilidade(ideal, tipos, {12, 3, -2, -6});
//   // p.sinais 6.25, p.tipos 9.4737, p.relacoes 10, p.proximidade 7.5, p.total 93.23…
//
// No value is rounded here; the data module's formatter shows two decimals.
#include <cstdint>

// How much a factor of an ideal option counts. The numbers are the stored codes.
enum class TipoFatorIdeal : std::uint8_t { Fundamental = 0, Preferencial = 1, Opcional = 2 };

// The four factors of a profile (a person's or an ideal option's).
struct FatoresPerfil {
    int A = 0;
    int C = 0;
    int E = 0;
    int R = 0;
    friend bool operator==(const FatoresPerfil&, const FatoresPerfil&) = default;
};

// The ideal type of each factor of an ideal option.
struct TiposFatores {
    TipoFatorIdeal A = TipoFatorIdeal::Fundamental;
    TipoFatorIdeal C = TipoFatorIdeal::Fundamental;
    TipoFatorIdeal E = TipoFatorIdeal::Fundamental;
    TipoFatorIdeal R = TipoFatorIdeal::Fundamental;
    friend bool operator==(const TiposFatores&, const TiposFatores&) = default;
};

// One score with the sub-scores it was made of.
struct PontuacaoCompatibilidade {
    double sinais = 0;        // S1, 0 to 10
    double tipos = 0;         // S2, 0 to 10 (0 when every factor is optional)
    double relacoes = 0;      // S3, 0 to 10
    double proximidade = 0;   // S4, 0 to 10
    // 0 to 100; -1 only when the computation could not be made (a type outside the three
    // codes, a result that is not a finite number).
    double total = -1;
};

// The distance between two factor values: |a − b|, zero included ((0, −10) gives 10).
int DistanciaFatores(int a, int b) noexcept;

double CalculaPontuacaoSinais(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept;
double CalculaPontuacaoTipos(const FatoresPerfil& ideal, const TiposFatores& tipos, const FatoresPerfil& pessoa) noexcept;
double CalculaPontuacaoRelacoes(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept;
double CalculaPontuacaoProximidade(const FatoresPerfil& ideal, const FatoresPerfil& pessoa) noexcept;

// The score of the person against one ideal option, with its four sub-scores.
PontuacaoCompatibilidade CalculaPontuacaoCompatibilidade(const FatoresPerfil& ideal, const TiposFatores& tipos,
                                                         const FatoresPerfil& pessoa) noexcept;
