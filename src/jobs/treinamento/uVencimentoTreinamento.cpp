/*
 * Works out when course records with a validity fall due, words their state, and lists and filters
 * them for a company. CursosComValidade runs the statement of SqlCursosComValidade, dates each row
 * through DataVencimento and places it where OrdemCursos says. Vencimento turns a due date and a
 * moment into a state, while the two filters compare a due date with a day given by the caller. No
 * state is kept between calls.
 */
#include "jobs/treinamento/uVencimentoTreinamento.h"

#include "jobs/treinamento/uTreinamentos.h"

#include <QCollator>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

using platform::db::Database;

namespace treinamento {

namespace {

// The Portuguese rank of each distinct text (equal texts share one).
QHash<QString, int> ordemPortuguesa(const QList<QString>& textos)
{
    // The hash drops repeated texts first, so ranks run from 0 without gaps: "B", "A", "B" gives A
    // 0 and B 1.
    QHash<QString, int> rank;
    for (const QString& t : textos)
        rank.insert(t, 0);
    // A sort key is built once per text, so the sort compares ready keys instead of collating the
    // texts at each comparison.
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::vector<std::pair<QCollatorSortKey, QString>> chaves;
    chaves.reserve(size_t(rank.size()));
    for (auto it = rank.cbegin(); it != rank.cend(); ++it)
        chaves.emplace_back(collator.sortKey(it.key()), it.key());
    std::sort(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        // Texts the collation holds equal keep a fixed order.
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (size_t i = 0; i < chaves.size(); ++i)
        rank[chaves[i].second] = int(i);
    return rank;
}

} // namespace

// An invalid date answers a missing renewal or no validity. Months and years stop at the end of a
// shorter month: 31 January plus 1 "M" is the last day of February.
QDate DataVencimento(const QDate& DataRenovacao, const QVariant& Validade, const QString& TipoValidade)
{
    if (!DataRenovacao.isValid() || !TemValidade(Validade))
        return {};
    const int n = Validade.toInt();
    if (TipoValidade == QLatin1String("D"))
        return DataRenovacao.addDays(n);
    if (TipoValidade == QLatin1String("M"))
        return DataRenovacao.addMonths(n);
    // Any code other than "D" and "M", an empty one included, counts as years.
    return DataRenovacao.addYears(n);
}

QString SituacaoVencimento::Texto(const QString& PalavraVencido) const
{
    if (Vencido)
        return PalavraVencido;
    return QStringLiteral("Valido por ") + QString::number(Dias) + (Dias == 1 ? QStringLiteral(" dia") : QStringLiteral(" dias"));
}

SituacaoVencimento Vencimento(const QDate& DataVencimento, const QDateTime& Agora)
{
    SituacaoVencimento s;
    s.Data = DataVencimento;
    if (!DataVencimento.isValid())
        return s;
    // Due once the clock passes the due date's midnight.
    const QDate hoje = Agora.date();
    // At exactly 00:00 of the due day the record still holds, with 0 days left; at 00:01 it is
    // overdue. At 23:00 the day before, it has 1 day.
    const bool depoisDaMeiaNoite = Agora.time() > QTime(0, 0);
    s.Vencido = hoje > DataVencimento || (hoje == DataVencimento && depoisDaMeiaNoite);
    // The days left are calendar days, as for the other deadlines (a driving licence's):
    // whole days from now would leave a record due tomorrow with no days at all.
    if (!s.Vencido)
        s.Dias = int(hoje.daysTo(DataVencimento));
    return s;
}

SituacaoVencimento Vencimento(const QDate& DataRenovacao, const QVariant& Validade, const QString& TipoValidade,
                              const QDateTime& Agora)
{
    return Vencimento(DataVencimento(DataRenovacao, Validade, TipoValidade), Agora);
}

// CursosComValidade reads these columns by position, so their order must match there. Both the
// training and the person must be of the company, and the rows come unordered because the sorting
// is done in code.
QString SqlCursosComValidade()
{
    return QStringLiteral("select CC.ColaboradorCursosID, CC.ColaboradorID, CC.TreinamentoID, C.Nome, CC.Titulo, CC.DataRenovacao, "
                          "T.Validade as ValidadeTreinamento, T.TipoValidade from ColaboradorCursos CC "
                          "join Treinamento T on T.TreinamentoID = CC.TreinamentoID "
                          "join Colaborador C on C.ColaboradorID = CC.ColaboradorID "
                          "where T.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID and T.Validade > 0");
}

// The three lists run in parallel, one entry per record, and must have the same length. Answers
// each key's position in the list.
QHash<qint64, int> OrdemCursos(const QList<qint64>& Chaves, const QList<QString>& Titulos, const QList<QString>& Nomes)
{
    const QHash<QString, int> ordemNome = ordemPortuguesa(Nomes);
    const QHash<QString, int> ordemTitulo = ordemPortuguesa(Titulos);
    std::vector<std::pair<std::pair<int, int>, qsizetype>> ordem;
    ordem.reserve(size_t(Chaves.size()));
    for (qsizetype i = 0; i < Chaves.size(); ++i)
        ordem.push_back({{ordemTitulo.value(Titulos[i]), ordemNome.value(Nomes[i])}, i});
    // Pairs compare title rank first, then name rank, then the incoming index, so records with
    // equal title and name keep the order they came in.
    std::sort(ordem.begin(), ordem.end());
    QHash<qint64, int> out;
    out.reserve(Chaves.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        out.insert(Chaves[ordem[i].second], int(i));
    return out;
}

QList<CursoComValidade> CursosComValidade(Database& db, qint64 EmpresaID)
{
    QSqlQuery q = db.query(SqlCursosComValidade(), {{QStringLiteral("EmpresaID"), EmpresaID}});
    QList<CursoComValidade> out;
    QList<qint64> chaves;
    QList<QString> nomes, titulos;
    while (q.next()) {
        CursoComValidade c;
        c.ColaboradorCursosID = q.value(0).toLongLong();
        c.ColaboradorID = q.value(1).toLongLong();
        c.TreinamentoID = q.value(2).toLongLong();
        c.Nome = q.value(3).toString();
        c.Titulo = q.value(4).toString();
        c.DataRenovacao = Database::toDate(q.value(5));
        c.DataVencimento = DataVencimento(c.DataRenovacao, q.value(6), q.value(7).toString());
        chaves.append(c.ColaboradorCursosID);
        nomes.append(c.Nome);
        titulos.append(c.Titulo);
        // The move comes last, since the key and texts above are still read from c.
        out.append(std::move(c));
    }
    q.finish();
    const QHash<qint64, int> ordem = OrdemCursos(chaves, titulos, nomes);
    // Sized beforehand because the records are placed by position, not appended. Each key must
    // occur once for every place to be filled.
    QList<CursoComValidade> ordenados(out.size());
    for (CursoComValidade& c : out)
        ordenados[ordem.value(c.ColaboradorCursosID)] = std::move(c);
    return ordenados;
}

QStringList TitulosComValidade(Database& db, qint64 EmpresaID)
{
    QList<QString> titulos;
    for (const QSqlRecord& r : db.records(QStringLiteral("select distinct Titulo from Treinamento where EmpresaID = :EmpresaID "
                                                         "and Validade > 0"),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}}))
        titulos.append(r.value(0).toString());
    const QHash<QString, int> ordem = ordemPortuguesa(titulos);
    std::sort(titulos.begin(), titulos.end(), [&](const QString& a, const QString& b) { return ordem.value(a) < ordem.value(b); });
    return titulos;
}

bool FiltroRenovacao::passa(const CursoComValidade& c, const QDate& Hoje) const
{
    if (!Curso.isEmpty() && c.Titulo.compare(Curso, Qt::CaseInsensitive) != 0)
        return false;
    switch (Status) {
    case StatusRenovacao::Vencidos:
        if (!c.DataVencimento.isValid() || c.DataVencimento >= Hoje)
            return false;
        break;
    case StatusRenovacao::Vencendo:
        if (!c.DataVencimento.isValid() || c.DataVencimento <= Hoje)
            return false;
        break;
    case StatusRenovacao::Todos: break;
    }
    return Nome.isEmpty() || c.Nome.contains(Nome, Qt::CaseInsensitive);
}

bool FiltroRelatorioVencimento::passa(const QDate& Vencimento, const QDate& Hoje) const
{
    // The only choice that lets a record without a due date through.
    if (Vencidas && Vencendo && !AteDias)
        return true;
    if (!Vencimento.isValid())
        return false;
    const QDate limite = Hoje.addDays(Dias);
    // There is no lower bound, so overdue records of any age pass too. With Dias 30 on 1 March,
    // the last day accepted is 31 March.
    if (Vencidas && Vencendo)
        return Vencimento <= limite;
    if (Vencidas)
        return Vencimento < Hoje;
    // Here the current day counts as still falling due, and the limit applies only with AteDias.
    if (Vencendo)
        return Vencimento >= Hoje && (!AteDias || Vencimento <= limite);
    return false;
}

} // namespace treinamento
