#pragma once
// The salary of an employment period is monthly or hourly, by the code stored with it
// (ColaboradorAdmissaoRescisao.Tipo, "M" or "H"). Adjustments compare an hourly salary with
// monthly step limits, and payroll pays it, for the same monthly hours: both take them here.
#include "platform/Money.h"

#include <QString>

// Codes of the salary type.
inline const QString TipoSalarioMensal = QStringLiteral("M");
inline const QString TipoSalarioHorista = QStringLiteral("H");
// Whether a stored type code is hourly; any other code is monthly.
inline bool SalarioHorista(const QString& tipo)
{
    return tipo == TipoSalarioHorista;
}

// An hourly salary counts 220 hours a month.
constexpr int HorasMes = 220;

// The monthly equivalent of a salary of the given type.
inline platform::Money SalarioMensal(platform::Money salario, const QString& tipo)
{
    return SalarioHorista(tipo) ? salario * HorasMes : salario;
}
