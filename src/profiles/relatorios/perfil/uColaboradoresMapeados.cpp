/*
 * Builds the list behind the mapped-people report: employed people, each marked by whether the
 * company holds a profile analysis of them. Carrega joins the shared employment condition with the
 * option's filter into one statement, then sorts and totals in memory. Titulo supplies the heading
 * for the same option, so both must get the same value.
 */
#include "uColaboradoresMapeados.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include <QCollator>
#include "platform/db/Database.h"

#include <QSqlRecord>

#include <algorithm>

namespace mapeados {

QString Titulo(Opcao opcao)
{
    switch (opcao) {
    case Opcao::Mapeados: return QStringLiteral("Colaboradores Mapeados");
    case Opcao::NaoMapeados: return QStringLiteral("Colaboradores Não Mapeados");
    case Opcao::Ambos: return QStringLiteral("Colaboradores da Empresa");
    }
    return {};
}

Lista Carrega(platform::db::Database& db, int EmpresaID, Opcao opcao)
{
    // The mark comes from the company's analyses, read once as a set (no query per person).
    QString sql = QStringLiteral(
                      "select C.ColaboradorID, C.Nome, C.Telefone, C.Celular, C.Email, "
                      "case when C.ColaboradorID in (select H.ColaboradorID from HistoricoAPR H "
                      "where H.EmpresaID = :EmpresaID and H.ColaboradorID is not null) then 1 else 0 end as Mapeado "
                      "from Colaborador C where ")
        + CondicaoColaboradorEmpregado(QStringLiteral("C"));
    // Same test as the mark in the select list. The "is not null" matters for the negated form:
    // one null in the set would make "not in" unknown and empty the list.
    const QString analises = QStringLiteral(
        " C.ColaboradorID in (select H2.ColaboradorID from HistoricoAPR H2 where H2.EmpresaID = :EmpresaID "
        "and H2.ColaboradorID is not null)");
    if (opcao == Opcao::Mapeados)
        sql += QStringLiteral(" and") + analises;
    else if (opcao == Opcao::NaoMapeados)
        sql += QStringLiteral(" and not") + analises;

    Lista lista;
    int mapeados = 0;
    for (const QSqlRecord& r : db.records(sql, {{QStringLiteral("EmpresaID"), EmpresaID}})) {
        Pessoa p;
        p.ColaboradorID = r.value(0).toInt();
        p.Nome = r.value(1).toString();
        p.Telefone = r.value(2).toString();
        p.Celular = r.value(3).toString();
        p.Email = r.value(4).toString();
        p.Mapeado = r.value(5).toInt() == 1;
        mapeados += p.Mapeado ? 1 : 0;
        lista.Pessoas.append(std::move(p));
    }
    const QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    // Sorted here by Brazilian Portuguese collation, which places accented names among their plain
    // letters.
    std::stable_sort(lista.Pessoas.begin(), lista.Pessoas.end(),
                     [&](const Pessoa& a, const Pessoa& b) { return collator.compare(a.Nome, b.Nome) < 0; });
    const int total = int(lista.Pessoas.size());
    // A filtered list has a single kind of person, so its size is the total and the other stays
    // -1. For Ambos, 10 people with 4 marks give Map 4 and NaoMap 6.
    switch (opcao) {
    case Opcao::Mapeados: lista.Map = total; break;
    case Opcao::NaoMapeados: lista.NaoMap = total; break;
    case Opcao::Ambos:
        lista.Map = mapeados;
        lista.NaoMap = total - mapeados;
        break;
    }
    return lista;
}

} // namespace mapeados
