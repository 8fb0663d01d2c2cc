#pragma once
// The salary survey as a company sees it: what the other companies of its survey group pay,
// averaged per career-plan level of the same catalogue job title, and how many of the
// group's companies grant each benefit. Only averages and percentages leave this unit: no
// pay row of another company ever reaches the desktop.
//
// The session company's groups are the survey groups (PesquisaSalarioGrupoEmpresa) of which
// the company itself, or a company whose EmpresaIDPai is the session company, is a member.
// A pay row counts when its level has a SalarioInicio, its title is Visible, and the title's
// family belongs to another company of one of those groups that feeds the survey
// (TipoPesquisaSalario 'P') and finished it (a UsuarioPCWeb row with Etapa 4). The session
// company's own levels never count.
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>

namespace hosted {

inline constexpr int HorasMesPesquisa = 220;

// One level of the survey as read: its order, pay unit ('M' monthly, 'H' hourly, other
// units count in the divisor and add nothing) and pays.
struct LinhaPesquisaSalarial {
    int Ordem = 0;
    QString Tipo;
    platform::Money SalarioInicio;
    platform::Money SalarioFim;
};

// One level of the result: monthly averages raised to the next whole unit, hourly values
// the monthly ones / 220 to the cent.
struct NivelPesquisaSalarial {
    int Ordem = 0;
    QString Titulo; // "Nivel " + Ordem
    platform::Money SalarioInicio;
    platform::Money SalarioFim;
    platform::Money SalarioInicioH;
    platform::Money SalarioFimH;
};

// The averaging of the levels of one catalogue title: orders 1 and 2 are always looked at,
// from order 3 it stops at the first order without rows; a level whose two averages are 0
// is dropped; the result is ordered by start pay, highest first, and renumbered 1, 2, 3, …
QList<NivelPesquisaSalarial> CalculaResultadosPesquisa(const QList<LinhaPesquisaSalarial>& linhas);

struct ResultadoPesquisaSalarial {
    QString Pesquisa; // Referente of the survey of the first matching company ("" when none)
    QList<NivelPesquisaSalarial> Niveis;
    bool vazio() const { return Niveis.isEmpty(); }
};

// The result for the catalogue title TituloIDPai as the company EmpresaID sees it. A title
// without a catalogue source (TituloIDPai ≤ 0) has no result.
ResultadoPesquisaSalarial ResultadoPesquisaSalarialTitulo(platform::db::Database& db, qint64 EmpresaID,
                                                          qint64 TituloIDPai);
// The same for several catalogue titles at once (one read of the survey rows).
QHash<qint64, ResultadoPesquisaSalarial> ResultadosPesquisaSalarial(platform::db::Database& db, qint64 EmpresaID,
                                                                    const QList<qint64>& TitulosIDPai);

// Whether the company belongs to a survey group (itself or through a company of its own).
bool EmpresaNaPesquisaSalarial(platform::db::Database& db, qint64 EmpresaID);

struct BeneficioPesquisaSalarial {
    QString Beneficio;  // BeneficioAcento (Beneficio when it has none)
    int Resultado = 0;  // % of the group's finished answers that grant it, truncated
};

// Every catalogue benefit (no company) but id 17 with the share of the group's finished
// companies' answers (Visible, the company's own included) that grant it, highest first.
// A group in which no company finished the survey gives 0 % to every benefit.
QList<BeneficioPesquisaSalarial> BeneficiosPesquisaSalarial(platform::db::Database& db, qint64 EmpresaID);

} // namespace hosted
