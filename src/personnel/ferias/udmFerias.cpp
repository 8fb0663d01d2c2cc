/*
 * Keeps the current company's acquisition periods and vacation portions in memory and answers
 * balances, counts and dates from them. refreshFerias compares the version and company it holds
 * with the current ones and calls carrega when either differs; carrega builds the sorted vectors,
 * the summary of each period, the range of each person and the due dates. The lookups by period
 * and by person do not refresh, so they answer from the last load. The sets refer to each other by
 * position and must be rebuilt together. Company counts use the sorted due dates or query the
 * database.
 */
#include "personnel/ferias/udmFerias.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <limits>

using platform::db::Database;
using platform::sys::Clock;

TdmFerias* dmFerias = nullptr;

namespace {

// Whole days from the first vacation day (at midnight) to now, the fraction dropped: the
// days from that date to today once it has passed, 0 or less for a portion that starts
// today or later (what the rules test). A portion without a start counts as started long ago.
qint64 diasDesdeInicio(const QDate& inicio, const QDate& hoje)
{
    // In diasGozados this value is never below DiasConceder, so a portion without a start is
    // counted in full.
    if (!inicio.isValid())
        return std::numeric_limits<int>::max();
    // daysTo is negative for a date still ahead, and that becomes 0. For a start on the 10th, the
    // 8th and the 10th both give 0 and the 12th gives 2.
    const qint64 d = inicio.daysTo(hoje);
    return d > 0 ? d : 0;
}

} // namespace

TdmFerias::TdmFerias(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFerias"));
    // An exception leaving the constructor would leave no object at all. refreshFerias has already
    // emptied the sets when it throws, so the lookups find nothing rather than half a load.
    try {
        refreshFerias();
    } catch (const std::exception& e) {
        // The module stays empty; the next refresh tries again.
        qWarning() << "dmFerias:" << e.what();
    }
}

TdmFerias::~TdmFerias() = default;

// --- loading -------------------------------------------------------------------------

void TdmFerias::limpa()
{
    // The company key 0 set below cannot equal a real one, which is above 0, so the next refresh
    // with a company open is bound to load.
    m_versao = -1;
    m_empresa = 0;
    m_hojeServidor = QDate();
    m_periodos.clear();
    m_resumos.clear();
    m_parcelas.clear();
    m_indicePeriodo.clear();
    m_porColaborador.clear();
    m_faixaColaborador.clear();
    m_vencimentos.clear();
}

void TdmFerias::refreshFerias()
{
    // Without a company the old rows must go too, or the lookups would go on answering for the
    // company that was open before.
    if (!dm || dm->EmpresaID <= 0) {
        limpa();
        return;
    }
    Database& db = dm->sqlConnMSSQL();
    const int empresa = dm->EmpresaID;
    try {
        // Read before the rows: a write that lands meanwhile moves it again for the next refresh.
        const qint64 versao = db.scalar(QStringLiteral("select Versao from FeriasVersao where EmpresaID = :EmpresaID"),
                                        {{QStringLiteral("EmpresaID"), empresa}})
                                  .toLongLong();
        const QDate hojeServidor = db.serverNow().date();
        // The version alone is not enough: two companies can stand at the same number.
        if (versao == m_versao && empresa == m_empresa) {
            // The rows are still good, but the distance to each due date changes with the day.
            // Without this step a program left open past midnight would keep yesterday's
            // distances.
            if (hojeServidor != m_hojeServidor) {
                for (Periodo& p : m_periodos)
                    p.QtdDiasVencido = p.DataSistema.isValid() ? int(hojeServidor.daysTo(p.DataSistema)) : 0;
                m_hojeServidor = hojeServidor;
            }
            return;
        }
        // carrega appends to the vectors, so they must be empty first. Version, company and date
        // are set after it returns, so that an interrupted load cannot pass for a current one.
        limpa();
        carrega(empresa, hojeServidor);
        m_versao = versao;
        m_empresa = empresa;
        m_hojeServidor = hojeServidor;
    } catch (...) {
        // A failure at any step, even in reading the version, drops the rows held before as well,
        // and the caller gets the exception.
        limpa();
        throw;
    }
}

// The steps build on each other: sort periods and portions, index the periods by position, sum up
// the portions, group by person, then collect the due dates. Expects empty sets, as limpa leaves
// them.
void TdmFerias::carrega(int EmpresaID, const QDate& hojeServidor)
{
    Database& db = dm->sqlConnMSSQL();
    const platform::db::Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    {
        // Only the columns the rules read, periods and their portions in one pass: the
        // grids call the rules per row, and a reload follows every write. Rows come in the
        // database's order and are put in key order here.
        QSqlQuery q = db.query(QStringLiteral("select CF.ColaboradorFeriasID, CF.ColaboradorID, CF.PeriodoAquisitivoInicio, "
                                              "CF.PeriodoAquisitivoFim, CF.DataSistema, G.ColaboradorFeriasGozoID, "
                                              "G.DiasAbonoPecuniario, G.DiasDescontar, G.DiasConceder, G.PeriodoGozoInicio, "
                                              "G.DataRetorno from Colaborador C "
                                              "join ColaboradorFerias CF on CF.ColaboradorID = C.ColaboradorID "
                                              "left join ColaboradorFeriasGozo G on G.ColaboradorFeriasID = CF.ColaboradorFeriasID "
                                              "where C.EmpresaID = :EmpresaID"),
                               empresa);
        // These stay true while the rows arrive in key order, which spares both sorts.
        bool periodosOrdenados = true;
        bool parcelasOrdenadas = true;
        int ultimoPeriodo = 0;
        while (q.next()) {
            const int id = q.value(0).toInt();
            // The left join repeats a period on the row of each of its portions, so rows with keys
            // 5, 5, 7 make two periods. The empty test covers the first row, where ultimoPeriodo
            // holds no real key yet.
            if (m_periodos.empty() || id != ultimoPeriodo) {
                Periodo p;
                p.ColaboradorFeriasID = id;
                p.ColaboradorID = q.value(1).toInt();
                p.PeriodoAquisitivoInicio = Database::toDate(q.value(2));
                p.PeriodoAquisitivoFim = Database::toDate(q.value(3));
                p.DataSistema = Database::toDate(q.value(4));
                // Positive while the due date is ahead and negative once it has passed: for 10
                // June it is 2 on 8 June and −3 on 13 June. Without a due date it is 0, which
                // neither the overdue count nor the count of periods still to fall due accepts.
                p.QtdDiasVencido = p.DataSistema.isValid() ? int(hojeServidor.daysTo(p.DataSistema)) : 0;
                if (!m_periodos.empty() && m_periodos.back().ColaboradorFeriasID > id)
                    periodosOrdenados = false;
                m_periodos.push_back(p);
                ultimoPeriodo = id;
            }
            // Null here means a period without portions: it stays in m_periodos and adds nothing
            // to m_parcelas.
            const QVariant gozo = q.value(5);
            if (gozo.isNull())
                continue;
            Parcela p;
            p.ColaboradorFeriasGozoID = gozo.toInt();
            p.ColaboradorFeriasID = id;
            p.DiasAbonoPecuniario = InteiroDe(q.value(6));
            p.DiasDescontar = InteiroDe(q.value(7));
            p.DiasConceder = InteiroDe(q.value(8));
            p.PeriodoGozoInicio = Database::toDate(q.value(9));
            p.DataRetorno = Database::toDate(q.value(10));
            // Pairs compare by period first and by portion second, so (5, 9) comes before (7, 2).
            if (!m_parcelas.empty()
                && std::pair(m_parcelas.back().ColaboradorFeriasID, m_parcelas.back().ColaboradorFeriasGozoID)
                    > std::pair(p.ColaboradorFeriasID, p.ColaboradorFeriasGozoID))
                parcelasOrdenadas = false;
            m_parcelas.push_back(p);
        }
        // A period pushed twice, as with keys 5, 7, 5, needs a step down somewhere, so this flag
        // catches it. The sort brings the copies together, which unique requires.
        if (!periodosOrdenados) {
            std::sort(m_periodos.begin(), m_periodos.end(),
                      [](const Periodo& a, const Periodo& b) { return a.ColaboradorFeriasID < b.ColaboradorFeriasID; });
            // A period's portions may have come apart from it: one copy each.
            m_periodos.erase(std::unique(m_periodos.begin(), m_periodos.end(),
                                         [](const Periodo& a, const Periodo& b) {
                                             return a.ColaboradorFeriasID == b.ColaboradorFeriasID;
                                         }),
                             m_periodos.end());
        }
        // Each period's portions must lie side by side, because a summary describes them as one
        // range.
        if (!parcelasOrdenadas)
            std::sort(m_parcelas.begin(), m_parcelas.end(), [](const Parcela& a, const Parcela& b) {
                return std::pair(a.ColaboradorFeriasID, a.ColaboradorFeriasGozoID)
                    < std::pair(b.ColaboradorFeriasID, b.ColaboradorFeriasGozoID);
            });
        // Done after the sort and the erase, as both change positions.
        m_indicePeriodo.reserve(qsizetype(m_periodos.size()));
        for (size_t i = 0; i < m_periodos.size(); ++i)
            m_indicePeriodo.insert(m_periodos[i].ColaboradorFeriasID, int(i));
    }

    // What the counts need of each period's portions.
    m_resumos.assign(m_periodos.size(), Resumo());
    // m_resumos runs parallel to m_periodos, one entry at the same position. Portions at positions
    // 3, 4 and 5 give their period primeira 3 and fim 6, so fim is one past the last.
    for (size_t i = 0; i < m_parcelas.size(); ++i) {
        const Parcela& p = m_parcelas[i];
        const auto indice = m_indicePeriodo.constFind(p.ColaboradorFeriasID);
        if (indice == m_indicePeriodo.constEnd())
            continue;
        Resumo& r = m_resumos[size_t(*indice)];
        if (!r.temParcela())
            r.primeira = int(i);
        r.fim = int(i) + 1;
        r.total += p.diasUsados();
        r.descontar += p.DiasDescontar;
        // Keeps the latest valid return. It stays invalid when no portion has one, and the counts
        // below rely on that.
        if (p.DataRetorno.isValid() && (!r.ultimoRetorno.isValid() || p.DataRetorno > r.ultimoRetorno))
            r.ultimoRetorno = p.DataRetorno;
    }

    // Each person's periods, in key order.
    m_porColaborador.resize(m_periodos.size());
    for (size_t i = 0; i < m_periodos.size(); ++i)
        m_porColaborador[i] = int(i);
    // The positions start in period key order and a stable sort keeps that order within each
    // person. retornaUltimaFeriasAVencer depends on it when it takes the last entry.
    std::stable_sort(m_porColaborador.begin(), m_porColaborador.end(), [this](int a, int b) {
        return m_periodos[size_t(a)].ColaboradorID < m_periodos[size_t(b)].ColaboradorID;
    });
    // Cuts the sorted positions into one run per person: people 4, 4, 9 give the ranges {0, 2} and
    // {2, 3}, the second number being one past the end.
    for (size_t i = 0; i < m_porColaborador.size();) {
        const int pessoa = m_periodos[size_t(m_porColaborador[i])].ColaboradorID;
        size_t fim = i + 1;
        while (fim < m_porColaborador.size() && m_periodos[size_t(m_porColaborador[fim])].ColaboradorID == pessoa)
            ++fim;
        m_faixaColaborador.insert(pessoa, {int(i), int(fim)});
        i = fim;
    }
    carregaVencimentos(EmpresaID);
}

void TdmFerias::carregaVencimentos(int EmpresaID)
{
    // The hired people (the status rule), whose periods count. Who is hired moves
    // FeriasVersao too (admissions and terminations), so this holds until the next load.
    QSet<int> contratados;
    {
        QSqlQuery q = dm->sqlConnMSSQL().query(
            QStringLiteral("select C.ColaboradorID from Colaborador C where ") + CondicaoSituacao(SituacaoColaborador::Contratados),
            {{QStringLiteral("EmpresaID"), EmpresaID}});
        while (q.next())
            contratados.insert(q.value(0).toInt());
    }
    m_vencimentos.clear();
    for (size_t i = 0; i < m_periodos.size(); ++i) {
        const Periodo& p = m_periodos[i];
        // A period counts while its portions use fewer than DiasPorPeriodo days, it has a due date
        // and its person is hired. contagemEmpresaSql states the same conditions in SQL, so a
        // change to one must be made in the other.
        if (m_resumos[i].total < DiasPorPeriodo && p.DataSistema.isValid() && contratados.contains(p.ColaboradorID))
            m_vencimentos.push_back(p.DataSistema);
    }
    // retornaQtdFeriasEmpresa searches this vector by halves, which works on sorted dates only.
    std::sort(m_vencimentos.begin(), m_vencimentos.end());
}

void TdmFerias::geraFerias()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    // The routine works through the connection, not on the sets here, so a refresh has to follow.
    // That refresh reloads the rows just when the stored version has moved.
    hosted::prcAtualizaFeriasEmpresa(dm->sqlConnMSSQL(), dm->EmpresaID);
    refreshFerias();
}

void TdmFerias::geraFeriasColaborador(qint64 ColaboradorID)
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    hosted::prcAtualizaFeriasColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID);
    refreshFerias();
}

void TdmFerias::atualizaFeriasDoDia()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    hosted::AtualizaFeriasDoDia(dm->sqlConnMSSQL(), dm->EmpresaID);
    refreshFerias();
}

// --- the sets ------------------------------------------------------------------------

const TdmFerias::Periodo* TdmFerias::periodo(int ColaboradorFeriasID) const
{
    // The pointer leads into m_periodos and dangles after a reload, so it must not be kept across
    // a refreshFerias. An unknown key gives null.
    const auto i = m_indicePeriodo.constFind(ColaboradorFeriasID);
    return i == m_indicePeriodo.constEnd() ? nullptr : &m_periodos[size_t(*i)];
}

const TdmFerias::Resumo* TdmFerias::resumo(int ColaboradorFeriasID) const
{
    // The same position serves both vectors because carrega gives them equal length.
    const auto i = m_indicePeriodo.constFind(ColaboradorFeriasID);
    return i == m_indicePeriodo.constEnd() ? nullptr : &m_resumos[size_t(*i)];
}

std::span<const TdmFerias::Parcela> TdmFerias::parcelas(int ColaboradorFeriasID) const
{
    const Resumo* r = resumo(ColaboradorFeriasID);
    if (!r || !r->temParcela())
        return {};
    // A view into m_parcelas, in portion key order; like the pointers above, it does not survive a
    // reload.
    return std::span<const Parcela>(m_parcelas.data() + r->primeira, size_t(r->fim - r->primeira));
}

std::span<const int> TdmFerias::indicesDoColaborador(int ColaboradorID) const
{
    const auto i = m_faixaColaborador.constFind(ColaboradorID);
    if (i == m_faixaColaborador.constEnd())
        return {};
    // These are positions in m_periodos, not period keys.
    return std::span<const int>(m_porColaborador.data() + i->first, size_t(i->second - i->first));
}

std::vector<const TdmFerias::Periodo*> TdmFerias::periodosDoColaborador(int ColaboradorID) const
{
    std::vector<const Periodo*> out;
    for (int indice : indicesDoColaborador(ColaboradorID))
        out.push_back(&m_periodos[size_t(indice)]);
    return out;
}

// --- per period ----------------------------------------------------------------------

QString TdmFerias::formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim)
{
    return QStringLiteral("de ") + DataParaTexto(DataInicio) + QStringLiteral(" a ") + DataParaTexto(DataFim);
}

QString TdmFerias::retornaPeriodoAquisitivo(int ColaboradorFeriasID) const
{
    const Periodo* p = periodo(ColaboradorFeriasID);
    // An unknown period gives an empty text, while the two date lookups below answer an invalid
    // date.
    return p ? formataPeriodoAquisitivo(p->PeriodoAquisitivoInicio, p->PeriodoAquisitivoFim) : QString();
}

QDate TdmFerias::retornaPeriodoAquisitivoInicio(int ColaboradorFeriasID) const
{
    const Periodo* p = periodo(ColaboradorFeriasID);
    return p ? p->PeriodoAquisitivoInicio : QDate();
}

QDate TdmFerias::retornaPeriodoAquisitivoFim(int ColaboradorFeriasID) const
{
    const Periodo* p = periodo(ColaboradorFeriasID);
    return p ? p->PeriodoAquisitivoFim : QDate();
}

QDate TdmFerias::retornaDataLimite(const QDate& PeriodoAquisitivoFim)
{
    // QDate::addMonths lands on the month's last day when the day does not exist there.
    return PeriodoAquisitivoFim.addMonths(12).addDays(-31);
}

int TdmFerias::retornaSaldoFeriasInteiro(int ColaboradorFeriasID) const
{
    const Resumo* r = resumo(ColaboradorFeriasID);
    // Portions using 20 days leave 10, and more than DiasPorPeriodo days give a negative balance.
    // A period that is not loaded answers the full DiasPorPeriodo.
    return DiasPorPeriodo - (r ? r->total : 0);
}

int TdmFerias::diasGozados(const Resumo& r, const QDate& hoje) const
{
    // Goes through the portions in key order. A finished one using 10 days followed by a 20-day
    // one begun 5 days ago gives 15. If the last one is still to start, or starts today, the
    // result is −1 whatever came before.
    int dias = 0;
    for (int i = r.primeira; i < r.fim; ++i) {
        const Parcela& p = m_parcelas[size_t(i)];
        const qint64 e = diasDesdeInicio(p.PeriodoGozoInicio, hoje);
        if (e <= 0)
            dias = -1; // still to start: what was counted is dropped
        else if (e < p.DiasConceder)
            dias += int(e); // under way
        else
            dias += p.diasUsados();
    }
    return dias;
}

int TdmFerias::retornaDiasGozados(int ColaboradorFeriasID) const
{
    const Resumo* r = resumo(ColaboradorFeriasID);
    return r ? diasGozados(*r, Clock::today()) : 0;
}

bool TdmFerias::verificaFeriasEstaVencida(int ColaboradorFeriasID) const
{
    const Periodo* p = periodo(ColaboradorFeriasID);
    // Zero or more means the due date is today, ahead or absent, so the period is not overdue.
    if (!p || p->QtdDiasVencido >= 0)
        return false;
    // A negative count, left by a portion still to start, keeps the period from being reported as
    // overdue.
    const int gozados = retornaDiasGozados(ColaboradorFeriasID);
    return gozados >= 0 && gozados < DiasPorPeriodo;
}

// --- per employee --------------------------------------------------------------------
// In the two counts where the portions use exactly 30 days, a period whose people are still
// away (latest return after today) is not used yet; one without any return date is.

int TdmFerias::retornaQtdFeriasVencidas(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    int n = 0;
    for (int i : indicesDoColaborador(ColaboradorID)) {
        if (m_periodos[size_t(i)].QtdDiasVencido >= 0)
            continue;
        // With 30 days used and the latest return tomorrow the period still counts as overdue;
        // with the return today it no longer does. An invalid return compares below today, so it
        // does not count either. Deducted days that reach DiasPorPeriodo on their own take the
        // period out.
        const Resumo& r = m_resumos[size_t(i)];
        if (!r.temParcela()
            || (r.descontar < DiasPorPeriodo
                && (r.total < DiasPorPeriodo || (r.total == DiasPorPeriodo && r.ultimoRetorno > hoje))))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasAVencer(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    int n = 0;
    for (int i : indicesDoColaborador(ColaboradorID)) {
        // A period due today has distance 0 and falls in neither this count nor the overdue one.
        if (m_periodos[size_t(i)].QtdDiasVencido <= 0)
            continue;
        // Unlike the overdue count, this one has no separate test on the deducted days, which
        // enter only through the total.
        const Resumo& r = m_resumos[size_t(i)];
        if (!r.temParcela() || r.total < DiasPorPeriodo || (r.total == DiasPorPeriodo && r.ultimoRetorno > hoje))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasGozadas(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    int n = 0;
    for (int i : indicesDoColaborador(ColaboradorID)) {
        const Resumo& r = m_resumos[size_t(i)];
        // The total must be exact: a period whose portions exceed DiasPorPeriodo is not counted.
        // The negated comparison lets a period without any return date through.
        if (r.temParcela() && r.total == DiasPorPeriodo && !(r.ultimoRetorno > hoje))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasProgramadas(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    int n = 0;
    for (int i : indicesDoColaborador(ColaboradorID)) {
        const Resumo& r = m_resumos[size_t(i)];
        // Leaving at the first future start counts periods, not portions: two portions ahead in
        // one period add 1. An invalid start is not after today and is passed over.
        for (int g = r.primeira; g < r.fim; ++g)
            if (m_parcelas[size_t(g)].PeriodoGozoInicio > hoje) {
                ++n;
                break;
            }
    }
    return n;
}

QDate TdmFerias::retornaUltimaFeriasAVencer(int ColaboradorID) const
{
    const auto indices = indicesDoColaborador(ColaboradorID);
    // Takes the period with the highest key, whether or not its days are used and whether its due
    // date is ahead or past. A person without periods gets an invalid date.
    return indices.empty() ? QDate() : m_periodos[size_t(indices.back())].DataSistema;
}

QString TdmFerias::retornaDatasProgramadas(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    QStringList datas;
    for (int i : indicesDoColaborador(ColaboradorID)) {
        const Resumo& r = m_resumos[size_t(i)];
        for (int g = r.primeira; g < r.fim; ++g) {
            const Parcela& p = m_parcelas[size_t(g)];
            // A start today is listed here, while retornaQtdFeriasProgramadas wants a later one.
            // Portions without granted days are left out. The dates come in period and portion key
            // order, not by date.
            if (p.DiasConceder > 0 && p.PeriodoGozoInicio.isValid() && diasDesdeInicio(p.PeriodoGozoInicio, hoje) <= 0)
                datas << DataParaTexto(p.PeriodoGozoInicio);
        }
    }
    return datas.join(QStringLiteral(", "));
}

// --- company counts ------------------------------------------------------------------

namespace {

// Calendar months apart from 1 to 6: from the first day of next month to the last day of
// the sixth month ahead.
std::pair<QDate, QDate> seisMeses(const QDate& hoje)
{
    // On 15 March this gives 1 April to 30 September. Starting from the 1st keeps addMonths from
    // shortening a 31st, and the day before the seventh month's 1st is the sixth month's end
    // whatever its length.
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    return {inicioMes.addMonths(1), inicioMes.addMonths(7).addDays(-1)};
}

} // namespace

TdmFerias::ContagemEmpresa TdmFerias::retornaQtdFeriasEmpresa(int EmpresaID)
{
    // The sets hold the open company alone; another one has to be counted in the database.
    if (!dm || EmpresaID != dm->EmpresaID)
        return contagemEmpresaSql(EmpresaID);
    refreshFerias();
    if (m_empresa != EmpresaID)
        return contagemEmpresaSql(EmpresaID);
    // The server's date, as in contagemEmpresaSql, so both ways place a due date on the same side
    // of today.
    const QDate hoje = m_hojeServidor;
    const auto [de6, ate6] = seisMeses(hoje);
    // Periods due in [de, ate]: a range of the sorted due days.
    const auto entre = [this](const QDate& de, const QDate& ate) {
        if (ate < de)
            return 0;
        // Both ends are included: with due days 1, 5, 5, 9 the range 5 to 9 gives 4 − 1 = 3.
        return int(std::upper_bound(m_vencimentos.begin(), m_vencimentos.end(), ate)
                   - std::lower_bound(m_vencimentos.begin(), m_vencimentos.end(), de));
    };
    ContagemEmpresa c;
    // Positions before the first due day not earlier than today, so a period due today is not
    // overdue but falls in the 30 days.
    c.vencidas = int(std::lower_bound(m_vencimentos.begin(), m_vencimentos.end(), hoje) - m_vencimentos.begin());
    c.vence30Dias = entre(hoje, hoje.addDays(30));
    // The two windows overlap: on 15 March a due date of 10 April is in both, so the counts must
    // not be added up.
    c.vence6Meses = entre(de6, ate6);
    return c;
}

// Counts from the database without reading or changing the sets, which lets it serve a company
// that is not loaded. Throws when there is no dm.
TdmFerias::ContagemEmpresa TdmFerias::contagemEmpresaSql(int EmpresaID) const
{
    if (!dm)
        throw platform::Error(QStringLiteral("Sem conexão com o banco de dados."));
    Database& db = dm->sqlConnMSSQL();
    const QDate hoje = db.serverNow().date();
    const auto [de6, ate6] = seisMeses(hoje);
    // One pass over the acquisition periods of the hired people. The status rule's sub-query
    // is not correlated: SQLite would otherwise walk the company's open periods (its index
    // on EmpresaID) once for every acquisition period.
    const QList<QSqlRecord> r = db.records(
        QStringLiteral("select sum(case when CF.DataSistema <= :Ontem then 1 else 0 end), "
                       "sum(case when CF.DataSistema >= :Hoje and CF.DataSistema <= :Mais30 then 1 else 0 end), "
                       "sum(case when CF.DataSistema >= :De6 and CF.DataSistema <= :Ate6 then 1 else 0 end) "
                       "from ColaboradorFerias CF "
                       "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
                       "where ")
            + CondicaoSituacao(SituacaoColaborador::Contratados)
            + QStringLiteral(" and CF.DataSistema <= :Ate "
                       "and coalesce((select sum(G.DiasConceder + G.DiasAbonoPecuniario + G.DiasDescontar) "
                       "from ColaboradorFeriasGozo G where G.ColaboradorFeriasID = CF.ColaboradorFeriasID), 0) < 30"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Ontem"), hoje.addDays(-1)},
         {QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Mais30"), hoje.addDays(30)},
         {QStringLiteral("De6"), de6},
         {QStringLiteral("Ate6"), ate6},
         {QStringLiteral("Ate"), std::max(hoje.addDays(30), ate6)}});
    ContagemEmpresa c;
    if (!r.isEmpty()) {
        c.vencidas = InteiroDe(r.first().value(0));
        c.vence30Dias = InteiroDe(r.first().value(1));
        c.vence6Meses = InteiroDe(r.first().value(2));
    }
    return c;
}

namespace {

// A count of the company, 0 on any error (the old answers of the three counts).
template <class F>
int contagemOuZero(F&& f)
{
    // Zero can therefore mean a failed query as well as an empty count; the log tells them apart.
    try {
        return f();
    } catch (const std::exception& e) {
        qWarning() << "dmFerias: contagem da empresa:" << e.what();
        return 0;
    }
}

} // namespace

int TdmFerias::retornaQtdFeriasVencidasEmpresa(int EmpresaID) const
{
    // Each of these three runs the whole query and keeps one of its numbers. Code that needs all
    // three gets them at once from retornaQtdFeriasEmpresa, which lets errors through instead of
    // answering 0.
    return contagemOuZero([&] { return contagemEmpresaSql(EmpresaID).vencidas; });
}

int TdmFerias::retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID) const
{
    return contagemOuZero([&] { return contagemEmpresaSql(EmpresaID).vence30Dias; });
}

int TdmFerias::retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID) const
{
    return contagemOuZero([&] { return contagemEmpresaSql(EmpresaID).vence6Meses; });
}
