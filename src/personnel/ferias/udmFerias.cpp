#include "personnel/ferias/udmFerias.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/sys/Clock.h"

#include <QSqlQuery>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <limits>

using platform::Money;
using platform::db::Database;
using platform::sys::Clock;

TdmFerias* dmFerias = nullptr;

namespace {

// Whole days from the first vacation day to now (local clock), the fraction dropped: 0 or
// less for a portion that starts today or later. A portion without a start counts as
// started long ago.
qint64 diasDesdeInicio(const QDate& inicio)
{
    if (!inicio.isValid())
        return std::numeric_limits<int>::max();
    return RetornaDiasEntreDatas(inicio.startOfDay(), Clock::local());
}

int inteiro(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

TdmFerias::TdmFerias(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFerias"));
    try {
        refreshFerias();
    } catch (const std::exception& e) {
        // The module stays empty; the next refresh tries again.
        qWarning() << "dmFerias:" << e.what();
    }
}

TdmFerias::~TdmFerias() = default;

// --- loading -------------------------------------------------------------------------

void TdmFerias::refreshFerias()
{
    m_periodos.clear();
    m_parcelas.clear();
    m_indicePeriodo.clear();
    m_faixaParcelas.clear();
    m_periodosPessoa.clear();
    if (!dm || dm->EmpresaID <= 0)
        return;

    Database& db = dm->sqlConnMSSQL();
    const platform::db::Params empresa{{QStringLiteral("EmpresaID"), dm->EmpresaID}};
    const QDate hojeServidor = db.serverNow().date();
    try {
        QSqlQuery q = db.query(QStringLiteral("select CF.ColaboradorFeriasID, CF.ColaboradorID, CF.PeriodoAquisitivoInicio, "
                                              "CF.PeriodoAquisitivoFim, CF.DataSistema, CF.DataPrevista, "
                                              "CF.ColaboradorFeriasColetivaID from ColaboradorFerias CF "
                                              "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
                                              "where C.EmpresaID = :EmpresaID order by CF.ColaboradorFeriasID"),
                               empresa);
        while (q.next()) {
            Periodo p;
            p.ColaboradorFeriasID = q.value(0).toInt();
            p.ColaboradorID = q.value(1).toInt();
            p.PeriodoAquisitivoInicio = Database::toDate(q.value(2));
            p.PeriodoAquisitivoFim = Database::toDate(q.value(3));
            p.DataSistema = Database::toDate(q.value(4));
            p.DataPrevista = Database::toDate(q.value(5));
            p.ColaboradorFeriasColetivaID = inteiro(q.value(6));
            p.QtdDiasVencido = p.DataSistema.isValid() ? int(hojeServidor.daysTo(p.DataSistema)) : 0;
            m_indicePeriodo.insert(p.ColaboradorFeriasID, int(m_periodos.size()));
            m_periodosPessoa[p.ColaboradorID].push_back(int(m_periodos.size()));
            m_periodos.push_back(p);
        }

        QSqlQuery g = db.query(QStringLiteral("select G.ColaboradorFeriasGozoID, G.ColaboradorFeriasID, CF.ColaboradorID, "
                                              "G.DiasAbonoPecuniario, G.AbonoPecuniario, G.DiasDescontar, G.DiasConceder, "
                                              "G.PeriodoGozoInicio, G.PeriodoGozoFim, G.AbonoPecuniarioInicio, "
                                              "G.AbonoPecuniarioFim, G.DataRetorno, G.DataEmissao, G.DataPagamento, "
                                              "G.ValorPagamento, G.ColaboradorFeriasColetivaID from ColaboradorFeriasGozo G "
                                              "join ColaboradorFerias CF on CF.ColaboradorFeriasID = G.ColaboradorFeriasID "
                                              "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
                                              "where C.EmpresaID = :EmpresaID "
                                              "order by G.ColaboradorFeriasID, G.ColaboradorFeriasGozoID"),
                               empresa);
        while (g.next()) {
            Parcela p;
            p.ColaboradorFeriasGozoID = g.value(0).toInt();
            p.ColaboradorFeriasID = g.value(1).toInt();
            p.ColaboradorID = g.value(2).toInt();
            p.DiasAbonoPecuniario = inteiro(g.value(3));
            p.AbonoPecuniario = inteiro(g.value(4));
            p.DiasDescontar = inteiro(g.value(5));
            p.DiasConceder = inteiro(g.value(6));
            p.PeriodoGozoInicio = Database::toDate(g.value(7));
            p.PeriodoGozoFim = Database::toDate(g.value(8));
            p.AbonoPecuniarioInicio = Database::toDate(g.value(9));
            p.AbonoPecuniarioFim = Database::toDate(g.value(10));
            p.DataRetorno = Database::toDate(g.value(11));
            p.DataEmissao = Database::toDate(g.value(12));
            p.DataPagamento = Database::toDate(g.value(13));
            p.ValorPagamento = Money::fromDatabase(g.value(14));
            p.ColaboradorFeriasColetivaID = inteiro(g.value(15));
            auto faixa = m_faixaParcelas.find(p.ColaboradorFeriasID);
            if (faixa == m_faixaParcelas.end())
                m_faixaParcelas.insert(p.ColaboradorFeriasID, {int(m_parcelas.size()), int(m_parcelas.size()) + 1});
            else
                faixa->second = int(m_parcelas.size()) + 1;
            m_parcelas.push_back(p);
        }
    } catch (...) {
        m_periodos.clear();
        m_parcelas.clear();
        m_indicePeriodo.clear();
        m_faixaParcelas.clear();
        m_periodosPessoa.clear();
        throw;
    }
}

void TdmFerias::geraFerias()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    hosted::prcAtualizaFeriasEmpresa(dm->sqlConnMSSQL(), dm->EmpresaID);
    refreshFerias();
}

// --- the sets ------------------------------------------------------------------------

const TdmFerias::Periodo* TdmFerias::periodo(int ColaboradorFeriasID) const
{
    const auto i = m_indicePeriodo.constFind(ColaboradorFeriasID);
    return i == m_indicePeriodo.constEnd() ? nullptr : &m_periodos[size_t(*i)];
}

std::span<const TdmFerias::Parcela> TdmFerias::parcelas(int ColaboradorFeriasID) const
{
    const auto i = m_faixaParcelas.constFind(ColaboradorFeriasID);
    if (i == m_faixaParcelas.constEnd())
        return {};
    return std::span<const Parcela>(m_parcelas.data() + i->first, size_t(i->second - i->first));
}

std::vector<const TdmFerias::Periodo*> TdmFerias::periodosDoColaborador(int ColaboradorID) const
{
    std::vector<const Periodo*> out;
    const auto i = m_periodosPessoa.constFind(ColaboradorID);
    if (i != m_periodosPessoa.constEnd())
        for (int indice : *i)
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
    int usados = 0;
    for (const Parcela& p : parcelas(ColaboradorFeriasID))
        usados += p.diasUsados();
    return DiasPorPeriodo - usados;
}

int TdmFerias::retornaDiasGozados(int ColaboradorFeriasID) const
{
    int dias = 0;
    for (const Parcela& p : parcelas(ColaboradorFeriasID)) {
        const qint64 e = diasDesdeInicio(p.PeriodoGozoInicio);
        if (e <= 0)
            dias = -1; // still to start: what was counted is dropped
        else if (e < p.DiasConceder)
            dias += int(e); // under way
        else
            dias += p.diasUsados();
    }
    return dias;
}

bool TdmFerias::verificaFeriasEstaVencida(int ColaboradorFeriasID) const
{
    const Periodo* p = periodo(ColaboradorFeriasID);
    if (!p || p->QtdDiasVencido >= 0)
        return false;
    const int gozados = retornaDiasGozados(ColaboradorFeriasID);
    return gozados >= 0 && gozados < DiasPorPeriodo;
}

// --- per employee --------------------------------------------------------------------

TdmFerias::Resumo TdmFerias::resumo(const Periodo& periodo) const
{
    Resumo r;
    for (const Parcela& p : parcelas(periodo.ColaboradorFeriasID)) {
        r.temParcela = true;
        r.total += p.diasUsados();
        r.descontar += p.DiasDescontar;
        if (p.DataRetorno.isValid() && (!r.ultimoRetorno.isValid() || p.DataRetorno > r.ultimoRetorno))
            r.ultimoRetorno = p.DataRetorno;
    }
    return r;
}

bool TdmFerias::retornoDepoisDeHoje(const Resumo& r) const
{
    return r.ultimoRetorno.isValid() && r.ultimoRetorno > Clock::today();
}

int TdmFerias::retornaQtdFeriasVencidas(int ColaboradorID) const
{
    int n = 0;
    for (const Periodo* p : periodosDoColaborador(ColaboradorID)) {
        if (p->QtdDiasVencido >= 0)
            continue;
        const Resumo r = resumo(*p);
        if (!r.temParcela
            || (r.descontar < DiasPorPeriodo
                && (r.total < DiasPorPeriodo || (r.total == DiasPorPeriodo && retornoDepoisDeHoje(r)))))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasAVencer(int ColaboradorID) const
{
    int n = 0;
    for (const Periodo* p : periodosDoColaborador(ColaboradorID)) {
        if (p->QtdDiasVencido <= 0)
            continue;
        const Resumo r = resumo(*p);
        if (!r.temParcela || r.total < DiasPorPeriodo || (r.total == DiasPorPeriodo && retornoDepoisDeHoje(r)))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasGozadas(int ColaboradorID) const
{
    int n = 0;
    for (const Periodo* p : periodosDoColaborador(ColaboradorID)) {
        const Resumo r = resumo(*p);
        if (r.temParcela && r.total == DiasPorPeriodo && !retornoDepoisDeHoje(r))
            ++n;
    }
    return n;
}

int TdmFerias::retornaQtdFeriasProgramadas(int ColaboradorID) const
{
    const QDate hoje = Clock::today();
    int n = 0;
    for (const Periodo* p : periodosDoColaborador(ColaboradorID)) {
        const auto lista = parcelas(p->ColaboradorFeriasID);
        if (std::any_of(lista.begin(), lista.end(), [&](const Parcela& g) {
                return g.PeriodoGozoInicio.isValid() && g.PeriodoGozoInicio > hoje;
            }))
            ++n;
    }
    return n;
}

QDate TdmFerias::retornaUltimaFeriasAVencer(int ColaboradorID) const
{
    const auto lista = periodosDoColaborador(ColaboradorID);
    return lista.empty() ? QDate() : lista.back()->DataSistema;
}

QString TdmFerias::retornaDatasProgramadas(int ColaboradorID) const
{
    QStringList datas;
    for (const Periodo* p : periodosDoColaborador(ColaboradorID))
        for (const Parcela& g : parcelas(p->ColaboradorFeriasID))
            if (g.DiasConceder > 0 && g.PeriodoGozoInicio.isValid() && diasDesdeInicio(g.PeriodoGozoInicio) <= 0)
                datas << DataParaTexto(g.PeriodoGozoInicio);
    return datas.join(QStringLiteral(", "));
}

// --- company counts ------------------------------------------------------------------

int TdmFerias::contaEmpresa(int EmpresaID, const QDate& de, const QDate& ate) const
{
    if (!dm)
        return 0;
    try {
        Database& db = dm->sqlConnMSSQL();
        platform::db::Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Ate"), ate}};
        QString sql = QStringLiteral(
            "select count(*) from ColaboradorFerias CF "
            "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
            "where C.EmpresaID = :EmpresaID "
            "and exists (select 1 from ColaboradorAdmissaoRescisao CAR where CAR.ColaboradorID = CF.ColaboradorID "
            "and CAR.EmpresaID = :EmpresaID and CAR.DataRescisao is null) "
            "and coalesce((select sum(G.DiasConceder + G.DiasAbonoPecuniario + G.DiasDescontar) "
            "from ColaboradorFeriasGozo G where G.ColaboradorFeriasID = CF.ColaboradorFeriasID), 0) < 30 "
            "and CF.DataSistema <= :Ate");
        if (de.isValid()) {
            sql += QStringLiteral(" and CF.DataSistema >= :De");
            p.insert(QStringLiteral("De"), de);
        }
        return db.scalar(sql, p).toInt();
    } catch (const std::exception& e) {
        qWarning() << "dmFerias: contagem da empresa:" << e.what();
        return 0;
    }
}

int TdmFerias::retornaQtdFeriasVencidasEmpresa(int EmpresaID) const
{
    if (!dm)
        return 0;
    QDate hoje;
    try {
        hoje = dm->sqlConnMSSQL().serverNow().date();
    } catch (const std::exception&) {
        return 0;
    }
    return contaEmpresa(EmpresaID, QDate(), hoje.addDays(-1));
}

int TdmFerias::retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID) const
{
    if (!dm)
        return 0;
    QDate hoje;
    try {
        hoje = dm->sqlConnMSSQL().serverNow().date();
    } catch (const std::exception&) {
        return 0;
    }
    return contaEmpresa(EmpresaID, hoje, hoje.addDays(30));
}

int TdmFerias::retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID) const
{
    if (!dm)
        return 0;
    QDate hoje;
    try {
        hoje = dm->sqlConnMSSQL().serverNow().date();
    } catch (const std::exception&) {
        return 0;
    }
    // Calendar months apart from 1 to 6: from the first day of next month to the last day
    // of the sixth month ahead.
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    const QDate de = inicioMes.addMonths(1);
    const QDate ate = inicioMes.addMonths(7).addDays(-1);
    return contaEmpresa(EmpresaID, de, ate);
}
