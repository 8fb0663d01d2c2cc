#pragma once
// The rule every career-plan level (TituloPlanoCarreira) passes before it is saved: first
// the derivation that ties the start salary S, the end salary E and the maximum raise P
// (a percentage) together, then ten checks in a fixed order, the first failing one
// refusing the level with its message and the field the cursor goes to.
//
// Derivation (first matching case only; "given" = not empty):
//   P, S given, E empty: E := S × (P / 100 + 1), kept to 4 decimals;
//   E, S given (P given or not): P := round(E × 100 / S, 2) − 100, so both salaries given
//   always replace a typed percentage with the one they imply.
// A start salary of 0 or less derives nothing (it would divide by it); check 3 refuses it.
//
// Pure: values in, values and the refusal out, in exact money (platform::Money).
#include "platform/Money.h"

#include <QString>

#include <optional>

namespace carreira {

struct ValoresNivel {
    std::optional<int> Ordem;
    QString Titulo;
    std::optional<platform::Money> SalarioInicio; // S
    std::optional<platform::Money> SalarioFim;    // E
    std::optional<platform::Money> ReajusteMax;   // P, a percentage: 10 is 10 %
    std::optional<int> Mes;                       // minimum time in the level, months
    std::optional<int> MesFim;                    // maximum time in the level, months
};

struct RecusaNivel {
    int Regra = 0;    // 1 to 10, the check that failed
    QString Mensagem; // shown as is ("Atenção", information)
    QString Campo;    // the field the cursor goes to: Ordem, Titulo, SalarioInicio, …
};

struct ResultadoRegraNivel {
    ValoresNivel Valores;               // after the derivation
    std::optional<RecusaNivel> Recusa;  // none: the level may be saved
};

ResultadoRegraNivel RegraNivelPlanoCarreira(const ValoresNivel& Nivel);

// A value rounded to a whole number, a half going to the even neighbour (0,5 → 0;
// 1,5 → 2; 2,5 → 2).
qint64 ArredondaParaPar(platform::Money Valor);

} // namespace carreira
