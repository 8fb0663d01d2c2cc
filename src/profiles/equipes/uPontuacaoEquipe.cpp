/*
 * Scores people against functions from two caches: the latest analysis of a person and the ideal
 * options of a function. LeAnalises starts its cache afresh at each call, while LeFuncao and
 * LeFuncoes add to theirs. Pontua reads both and goes to no database, so people and functions must
 * be loaded first; a person who was not loaded looks like one without an analysis.
 */
#include "profiles/equipes/uPontuacaoEquipe.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSet>
#include <QSqlQuery>

using platform::db::Database;

namespace {

// Up to this many people are asked by key; more read the company's analyses whole.
constexpr int kPorChave = 500;

// The factors stay unconverted until the latest row is known, so a bad factor in an older analysis
// does no harm.
struct LinhaPontuacaoEquipe {
    int pessoa = 0;
    QDateTime realizado;
    qint64 id = 0;
    QVariant fatores[4];
};

} // namespace

bool AnaliseMaisRecente(const QDateTime& RealizadoA, qint64 IdA, const QDateTime& RealizadoB, qint64 IdB)
{
    if (RealizadoA.isValid() != RealizadoB.isValid())
        return RealizadoA.isValid();
    if (RealizadoA.isValid() && RealizadoA != RealizadoB)
        return RealizadoA > RealizadoB;
    // Reached with equal dates or with none on both sides.
    return IdA > IdB;
}

void PontuacoesEquipe::LeAnalises(const QList<int>& Pessoas)
{
    m_analises.clear();
    const QSet<int> pedidas(Pessoas.cbegin(), Pessoas.cend());
    if (pedidas.isEmpty())
        return;
    QString sql = QStringLiteral("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR "
                                 "where EmpresaID = :EmpresaID");
    platform::db::Params params{{QStringLiteral(":EmpresaID"), m_empresa}};
    // Counts distinct people: 500 give the markers :p0 to :p499, while 501 read the whole company
    // and leave the choice to the loop below.
    if (pedidas.size() <= kPorChave) {
        QStringList marcas;
        int i = 0;
        for (int p : pedidas) {
            const QString m = QStringLiteral(":p%1").arg(i++);
            marcas << m;
            params.insert(m, p);
        }
        sql += QStringLiteral(" and ColaboradorID in (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    QHash<int, LinhaPontuacaoEquipe> ultimas;
    QSqlQuery q = m_db.query(sql, params);
    while (q.next()) {
        LinhaPontuacaoEquipe l;
        l.pessoa = q.value(0).toInt();
        if (!pedidas.contains(l.pessoa))
            continue;
        l.realizado = q.value(1).isNull() ? QDateTime() : Database::toDateTime(q.value(1));
        l.id = q.value(2).toLongLong();
        for (int k = 0; k < 4; ++k)
            l.fatores[k] = q.value(3 + k);
        auto it = ultimas.find(l.pessoa);
        if (it == ultimas.end())
            ultimas.insert(l.pessoa, l);
        else if (AnaliseMaisRecente(l.realizado, l.id, it->realizado, it->id))
            *it = l;
    }
    q.finish();

    static const char* const letras[4] = {"A", "C", "E", "R"};
    for (auto it = ultimas.cbegin(); it != ultimas.cend(); ++it) {
        Analise a;
        int v[4];
        // Stops at the first bad factor, so v is complete only while Erro is empty.
        for (int k = 0; k < 4 && a.Erro.isEmpty(); ++k) {
            const std::optional<int> f = LeFatorPerfil(it->fatores[k]);
            if (!f)
                a.Erro = QStringLiteral("O fator %1 da análise de perfil não é um número inteiro: \"%2\".")
                             .arg(QLatin1String(letras[k]), it->fatores[k].toString());
            else
                v[k] = *f;
        }
        if (a.Erro.isEmpty())
            a.Fatores = FatoresPerfil{v[0], v[1], v[2], v[3]};
        m_analises.insert(it.key(), a);
    }
}

void PontuacoesEquipe::LeFuncao(int AreaAtividadeID)
{
    if (m_opcoes.contains(AreaAtividadeID))
        return;
    if (!dmNexum)
        throw platform::Error(QStringLiteral("O módulo de perfis não foi criado."));
    m_opcoes.insert(AreaAtividadeID, dmNexum->LeOpcoesPerfilIdeal(AreaAtividadeID, int(m_empresa)));
}

void PontuacoesEquipe::LeFuncoes(const QList<int>& Areas)
{
    // Duplicates and functions already read drop out: 7, 7, 9 with 9 in the cache asks for 7
    // alone.
    QList<int> faltam;
    for (int area : Areas)
        if (!m_opcoes.contains(area) && !faltam.contains(area))
            faltam.append(area);
    if (faltam.isEmpty())
        return;
    if (!dmNexum)
        throw platform::Error(QStringLiteral("O módulo de perfis não foi criado."));
    m_opcoes.insert(dmNexum->LeOpcoesPerfisIdeais(faltam, int(m_empresa)));
}

QList<double> PontuacoesEquipe::Pontua(int AreaAtividadeID, int ColaboradorID) const
{
    const auto a = m_analises.constFind(ColaboradorID);
    if (a == m_analises.cend())
        return {};
    // Thrown here and not while reading, so one person's bad factor does not keep the others from
    // being scored.
    if (!a->Erro.isEmpty())
        throw platform::Error(a->Erro);
    return PontuaOpcoes(m_opcoes.value(AreaAtividadeID), *a->Fatores);
}
