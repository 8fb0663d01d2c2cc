#include "jobs/carreira/RegraNivelPlano.h"

using platform::Money;

namespace carreira {

qint64 ArredondaParaPar(Money Valor)
{
    const qint64 u = Valor.units();
    qint64 inteiro = u / Money::Scale; // towards zero
    const qint64 resto = u % Money::Scale;
    const qint64 metade = Money::Scale / 2;
    const qint64 r = resto < 0 ? -resto : resto;
    const qint64 passo = u < 0 ? -1 : 1;
    if (r > metade || (r == metade && inteiro % 2 != 0))
        inteiro += passo;
    return inteiro;
}

namespace {

// (E × 100 / S rounded to two decimals) − 100, for S > 0.
Money PercentualImplicito(Money S, Money E)
{
    // E × 100 / S in hundredths: E.units × 10000 / S.units, rounded half away from zero.
    const Money centesimos = E.scaled(100 * 100, S.units());
    return Money::fromUnits(centesimos.units() * 100) - Money::fromWhole(100);
}

void Deriva(ValoresNivel& v)
{
    const auto& S = v.SalarioInicio;
    // No division by a start salary of 0 or less: check 3 refuses such a level.
    if (!S || S->units() <= 0)
        return;
    if (v.ReajusteMax && !v.SalarioFim) {
        // S × (1 + P / 100) = S × (1 000 000 + P.units) / 1 000 000, to 4 decimals.
        v.SalarioFim = S->scaled(100 * Money::Scale + v.ReajusteMax->units(), 100 * Money::Scale);
        return;
    }
    if (v.SalarioFim)
        v.ReajusteMax = PercentualImplicito(*S, *v.SalarioFim);
}

} // namespace

ResultadoRegraNivel RegraNivelPlanoCarreira(const ValoresNivel& Nivel)
{
    ResultadoRegraNivel resultado{Nivel, std::nullopt};
    ValoresNivel& v = resultado.Valores;
    Deriva(v);

    const auto recusa = [&](int regra, const QString& mensagem, const char* campo) {
        resultado.Recusa = RecusaNivel{regra, mensagem, QString::fromLatin1(campo)};
        return resultado;
    };
    const Money S = v.SalarioInicio.value_or(Money());
    const Money E = v.SalarioFim.value_or(Money());
    if (!v.Ordem)
        return recusa(1, QStringLiteral("Necessário informar uma ordem."), "Ordem");
    if (v.Titulo.trimmed().isEmpty())
        return recusa(2, QStringLiteral("Necessário informar um título."), "Titulo");
    if (ArredondaParaPar(S) < 1)
        return recusa(3, QStringLiteral("Necessário informar um salário mínimo maior que zero."), "SalarioInicio");
    if (E <= Money())
        return recusa(4, QStringLiteral("Necessário informar um salário máximo maior que zero."), "SalarioFim");
    if (E <= S)
        return recusa(5, QStringLiteral("Necessário informar um salário mínimo menor que o salário máximo."), "SalarioInicio");
    if (!v.Mes)
        return recusa(6, QStringLiteral("Necessário informar um tempo de cargo mínimo."), "Mes");
    if (*v.Mes < 0)
        return recusa(7, QStringLiteral("Necessário informar um tempo de cargo mínimo maior que zero."), "Mes");
    if (!v.MesFim)
        return recusa(8, QStringLiteral("Necessário informar um tempo de cargo máximo."), "MesFim");
    if (*v.MesFim < 1)
        return recusa(9, QStringLiteral("Necessário informar um tempo de cargo máximo maior que zero."), "MesFim");
    if (*v.Mes >= *v.MesFim)
        return recusa(10, QStringLiteral("Necessário informar um tempo de cargo mínimo menor que o tempo de cargo máximo."),
                      "Mes");
    return resultado;
}

} // namespace carreira
