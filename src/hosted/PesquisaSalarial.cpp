#include "hosted/PesquisaSalarial.h"

#include <QCollator>
#include <QLocale>
#include <QMap>
#include <QSqlRecord>

#include <algorithm>

using platform::Money;
using platform::db::Database;
using platform::db::Params;

namespace hosted {

namespace {

// The survey groups of the session company: its own memberships and those of its companies.
const QString kGruposDaEmpresa = QStringLiteral(
    "select g0.PesquisaSalarioGrupoID from PesquisaSalarioGrupoEmpresa g0 "
    "where g0.EmpresaID = :EmpresaID or g0.EmpresaID in (select e0.EmpresaID from Empresa e0 where e0.EmpresaIDPai = :EmpresaID)");

// The companies of those groups.
const QString kEmpresasDoGrupo = QStringLiteral("select g1.EmpresaID from PesquisaSalarioGrupoEmpresa g1 "
                                                "where g1.PesquisaSalarioGrupoID in (")
    + kGruposDaEmpresa + QStringLiteral(")");

const QString kConcluiu =
    QStringLiteral("exists (select 1 from UsuarioPCWeb u where u.EmpresaID = %1 and u.Etapa = 4)");

// The monthly average of a sum over j rows: 0 unless the sum is above 0; a fraction raises it
// to the next whole unit.
Money mediaArredondada(Money soma, qint64 j)
{
    if (soma.units() <= 0 || j <= 0)
        return Money();
    const qint64 divisor = j * Money::Scale;
    qint64 inteiro = soma.units() / divisor;
    if (soma.units() % divisor != 0)
        ++inteiro;
    return Money::fromWhole(inteiro);
}

// A monthly pay of whole units per hour, to the cent (half away from zero).
Money porHora(Money mensal)
{
    const qint64 centavos = mensal.units() / (Money::Scale / 100);
    const qint64 porHora = (2 * centavos + HorasMesPesquisa) / (2 * HorasMesPesquisa);
    return Money::fromUnits(porHora * (Money::Scale / 100));
}

} // namespace

QList<NivelPesquisaSalarial> CalculaResultadosPesquisa(const QList<LinhaPesquisaSalarial>& linhas)
{
    QMap<int, QList<const LinhaPesquisaSalarial*>> porOrdem;
    for (const LinhaPesquisaSalarial& l : linhas)
        porOrdem[l.Ordem].append(&l);
    QList<NivelPesquisaSalarial> resultado;
    if (linhas.isEmpty())
        return resultado;
    for (int n = 1;; ++n) {
        const auto& doNivel = porOrdem.value(n);
        if (!doNivel.isEmpty()) {
            Money inicio, fim;
            for (const LinhaPesquisaSalarial* l : doNivel) {
                const QString tipo = l->Tipo.trimmed().toUpper();
                if (tipo == QLatin1String("M")) {
                    inicio += l->SalarioInicio;
                    fim += l->SalarioFim;
                } else if (tipo == QLatin1String("H")) {
                    inicio += l->SalarioInicio * HorasMesPesquisa;
                    fim += l->SalarioFim * HorasMesPesquisa;
                }
            }
            NivelPesquisaSalarial nivel;
            nivel.Ordem = n;
            nivel.SalarioInicio = mediaArredondada(inicio, doNivel.size());
            nivel.SalarioFim = mediaArredondada(fim, doNivel.size());
            nivel.SalarioInicioH = porHora(nivel.SalarioInicio);
            nivel.SalarioFimH = porHora(nivel.SalarioFim);
            if (!nivel.SalarioInicio.isZero() || !nivel.SalarioFim.isZero())
                resultado.append(nivel);
        }
        if (porOrdem.value(n + 1).isEmpty() && n + 1 >= 3)
            break;
    }
    std::stable_sort(resultado.begin(), resultado.end(),
                     [](const NivelPesquisaSalarial& a, const NivelPesquisaSalarial& b) {
                         return a.SalarioInicio > b.SalarioInicio;
                     });
    for (int i = 0; i < resultado.size(); ++i) {
        resultado[i].Ordem = i + 1;
        resultado[i].Titulo = QStringLiteral("Nivel %1").arg(i + 1);
    }
    return resultado;
}

QHash<qint64, ResultadoPesquisaSalarial> ResultadosPesquisaSalarial(Database& db, qint64 EmpresaID,
                                                                    const QList<qint64>& TitulosIDPai)
{
    QHash<qint64, ResultadoPesquisaSalarial> resultados;
    QStringList marcas;
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    for (qint64 t : TitulosIDPai) {
        if (t <= 0 || resultados.contains(t))
            continue;
        resultados.insert(t, {});
        const QString nome = QStringLiteral("T%1").arg(marcas.size());
        marcas << QLatin1Char(':') + nome;
        p.insert(nome, t);
    }
    if (marcas.isEmpty())
        return resultados;

    const QString sql = QStringLiteral(
        "select t.TituloIDPai, n.Ordem, n.Tipo, n.SalarioInicio, n.SalarioFim, ps.Referente "
        "from TituloPlanoCarreira n "
        "inner join Titulo t on t.TituloID = n.TituloID "
        "inner join Familia f on f.FamiliaID = t.FamiliaID "
        "inner join Empresa e on e.EmpresaID = f.EmpresaID "
        "left join PesquisaSalario ps on ps.PesquisaSalarioID = e.PesquisaSalarioID "
        "where n.SalarioInicio is not null and t.Visible = 1 and t.EmpresaID = f.EmpresaID "
        "and f.EmpresaID <> :EmpresaID and e.TipoPesquisaSalario = 'P' and ")
        + kConcluiu.arg(QStringLiteral("e.EmpresaID"))
        + QStringLiteral(" and f.EmpresaID in (") + kEmpresasDoGrupo + QStringLiteral(") and t.TituloIDPai in (")
        + marcas.join(QLatin1Char(',')) + QStringLiteral(") order by e.EmpresaID, n.Ordem, n.TituloPlanoCarreiraID");

    QHash<qint64, QList<LinhaPesquisaSalarial>> linhas;
    for (const QSqlRecord& r : db.records(sql, p)) {
        const qint64 pai = r.value(0).toLongLong();
        LinhaPesquisaSalarial l;
        l.Ordem = r.value(1).toInt();
        l.Tipo = r.value(2).toString();
        l.SalarioInicio = Money::fromDatabase(r.value(3)).value_or(Money());
        l.SalarioFim = Money::fromDatabase(r.value(4)).value_or(Money());
        if (!linhas.contains(pai))
            resultados[pai].Pesquisa = r.value(5).toString();
        linhas[pai].append(l);
    }
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        resultados[it.key()].Niveis = CalculaResultadosPesquisa(it.value());
    return resultados;
}

ResultadoPesquisaSalarial ResultadoPesquisaSalarialTitulo(Database& db, qint64 EmpresaID, qint64 TituloIDPai)
{
    if (TituloIDPai <= 0)
        return {};
    return ResultadosPesquisaSalarial(db, EmpresaID, {TituloIDPai}).value(TituloIDPai);
}

bool EmpresaNaPesquisaSalarial(Database& db, qint64 EmpresaID)
{
    return db.scalar(QStringLiteral("select count(*) from (") + kGruposDaEmpresa + QStringLiteral(") x"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
               .toLongLong()
        > 0;
}

QList<BeneficioPesquisaSalarial> BeneficiosPesquisaSalarial(Database& db, qint64 EmpresaID)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    // The finished answers of the group's companies (the session company's own included).
    const qint64 concluidas =
        db.scalar(QStringLiteral("select count(*) from UsuarioPCWeb u where u.Etapa = 4 and u.EmpresaID in (")
                      + kEmpresasDoGrupo + QStringLiteral(")"),
                  p)
            .toLongLong();
    const QString sql = QStringLiteral(
        "select c.PesquisaSalarioBeneficioID, c.Beneficio, c.BeneficioAcento, "
        "(select count(*) from PesquisaSalarioBeneficio r where r.EmpresaID is not null and r.Beneficio = c.Beneficio "
        "and r.Visible = 1 and ") + kConcluiu.arg(QStringLiteral("r.EmpresaID"))
        + QStringLiteral(" and r.EmpresaID in (") + kEmpresasDoGrupo
        + QStringLiteral(")) from PesquisaSalarioBeneficio c where c.EmpresaID is null and c.PesquisaSalarioBeneficioID <> 17");
    QList<BeneficioPesquisaSalarial> beneficios;
    for (const QSqlRecord& r : db.records(sql, p)) {
        BeneficioPesquisaSalarial b;
        b.Beneficio = r.value(2).toString().isEmpty() ? r.value(1).toString() : r.value(2).toString();
        // Whole percent, truncated; nobody finished: 0 % instead of a division by zero.
        b.Resultado = concluidas > 0 ? int(r.value(3).toLongLong() * 100 / concluidas) : 0;
        beneficios.append(b);
    }
    QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(beneficios.begin(), beneficios.end(),
                     [&](const BeneficioPesquisaSalarial& a, const BeneficioPesquisaSalarial& b) {
                         if (a.Resultado != b.Resultado)
                             return a.Resultado > b.Resultado;
                         return portugues.compare(a.Beneficio, b.Beneficio) < 0;
                     });
    return beneficios;
}

} // namespace hosted
