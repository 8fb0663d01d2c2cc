#include "uOrganograma.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

using platform::Error;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Transaction;

namespace organograma {

namespace {

struct Aresta {
    qint64 Pai = 0;
    qint64 Filho = 0;
    QString Titulo;   // the child's
};

// Every edge of the company's chart, in the order written.
std::vector<Aresta> arestas(Database& db, qint64 EmpresaID)
{
    std::vector<Aresta> out;
    auto q = db.query(QStringLiteral("select O.TituloIDPai, O.TituloIDFilho, T.Titulo from TituloOrganograma O "
                                     "inner join Titulo T on T.TituloID = O.TituloIDFilho "
                                     "where O.EmpresaID = :EmpresaID order by O.TituloOrganogramaID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return out;
}

QHash<qint64, QList<const Aresta*>> filhosPorPai(const std::vector<Aresta>& todas)
{
    QHash<qint64, QList<const Aresta*>> filhos;
    for (const Aresta& a : todas)
        if (a.Pai != a.Filho)
            filhos[a.Pai].append(&a);
    return filhos;
}

// A chart written wrongly elsewhere (a title under itself through others) ends where it
// meets a title already placed.
void montaFilhos(No& no, const QHash<qint64, QList<const Aresta*>>& filhos, QSet<qint64>& vistos)
{
    for (const Aresta* a : filhos.value(no.TituloID)) {
        if (vistos.contains(a->Filho))
            continue;
        vistos.insert(a->Filho);
        no.Filhos.push_back({a->Filho, a->Titulo, {}});
        montaFilhos(no.Filhos.back(), filhos, vistos);
    }
}

} // namespace

std::optional<No> Carrega(Database& db, qint64 EmpresaID)
{
    const std::vector<Aresta> todas = arestas(db, EmpresaID);
    for (const Aresta& a : todas) {
        if (a.Pai != a.Filho)
            continue;
        No raiz{a.Filho, a.Titulo, {}};
        QSet<qint64> vistos{raiz.TituloID};
        montaFilhos(raiz, filhosPorPai(todas), vistos);
        return raiz;
    }
    return std::nullopt;
}

void Adiciona(Database& db, qint64 EmpresaID, qint64 TituloIDPai, qint64 TituloID)
{
    Transaction t(db);
    const platform::db::Params chaves{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("TituloID"), TituloID}};
    const QList<QSqlRecord> titulo = db.records(
        QStringLiteral("select T.Titulo from Titulo T inner join Familia F on F.FamiliaID = T.FamiliaID "
                       "where T.TituloID = :TituloID and T.EmpresaID = :EmpresaID "
                       "and coalesce(T.Ocultar, 0) = 0 and coalesce(F.flag_Exibir, 0) = 1"),
        chaves);
    if (titulo.isEmpty())
        throw Error(QStringLiteral("O cargo selecionado não pode ser adicionado ao organograma."));
    const QString nome = titulo.first().value(0).toString();
    const std::vector<Aresta> todas = arestas(db, EmpresaID);
    QSet<qint64> noOrganograma;
    for (const Aresta& a : todas)
        noOrganograma << a.Pai << a.Filho;
    if (noOrganograma.contains(TituloID))
        throw Error(QStringLiteral("O cargo \"%1\" já está no organograma.").arg(nome));
    if (TituloIDPai == 0 && !todas.empty())
        throw Error(QStringLiteral("O organograma já tem um cargo principal; selecione o cargo pai no organograma."));
    if (TituloIDPai != 0 && !noOrganograma.contains(TituloIDPai))
        throw Error(QStringLiteral("O cargo pai não está mais no organograma."));
    try {
        db.execute(QStringLiteral("insert into TituloOrganograma (TituloIDPai, TituloIDFilho, EmpresaID) "
                                  "values (:Pai, :Filho, :EmpresaID)"),
                   {{QStringLiteral("Pai"), TituloIDPai == 0 ? TituloID : TituloIDPai},
                    {QStringLiteral("Filho"), TituloID},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
    } catch (const DbError& e) {
        // Another desktop placed the title a moment ago.
        if (e.kind() == DbError::Kind::Unique)
            throw Error(QStringLiteral("O cargo \"%1\" já está no organograma.").arg(nome), e.detail());
        throw;
    }
    t.commit();
}

QList<qint64> Remove(Database& db, qint64 EmpresaID, qint64 TituloID)
{
    Transaction t(db);
    const std::vector<Aresta> todas = arestas(db, EmpresaID);
    const auto filhos = filhosPorPai(todas);
    QList<qint64> removidos{TituloID};
    QSet<qint64> vistos{TituloID};
    for (int i = 0; i < removidos.size(); ++i)
        for (const Aresta* a : filhos.value(removidos.at(i)))
            if (!vistos.contains(a->Filho)) {
                vistos.insert(a->Filho);
                removidos.append(a->Filho);
            }
    for (qint64 id : removidos)
        db.execute(QStringLiteral("delete from TituloOrganograma where EmpresaID = :EmpresaID "
                                  "and (TituloIDPai = :TituloID or TituloIDFilho = :TituloID)"),
                   {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("TituloID"), id}});
    t.commit();
    return removidos;
}

QString SqlCargosForaDoOrganograma()
{
    return QStringLiteral(
        "select T.TituloID, T.Titulo, T.Codigo as CodigoCargo, F.FamiliaID, F.Codigo as CodigoFamilia, F.Familia "
        "from Titulo T inner join Familia F on F.FamiliaID = T.FamiliaID where T.EmpresaID = :EmpresaID "
        "and T.TituloID not in (select O.TituloIDPai from TituloOrganograma O where O.EmpresaID = :EmpresaID) "
        "and T.TituloID not in (select O.TituloIDFilho from TituloOrganograma O where O.EmpresaID = :EmpresaID) "
        "and coalesce(T.Ocultar, 0) = 0 and coalesce(F.flag_Exibir, 0) = 1");
}

} // namespace organograma
