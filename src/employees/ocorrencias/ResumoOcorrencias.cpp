#include "employees/ocorrencias/ResumoOcorrencias.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

using platform::db::Database;
using platform::db::Params;

namespace ocorrencias {

std::vector<Opcao> FiliaisResumo(Database& db, qint64 EmpresaID)
{
    std::vector<Opcao> out;
    auto q = db.query(QStringLiteral("select EmpresaID, NomeFantasia from Empresa "
                                     "where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID "
                                     "order by EmpresaID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::vector<Opcao> EquipesResumo(Database& db, qint64 EmpresaID)
{
    std::vector<Opcao> out;
    auto q = db.query(QStringLiteral("select EquipeID, Nome from Equipe where EmpresaID = :EmpresaID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(out.begin(), out.end(), [&](const Opcao& a, const Opcao& b) { return collator.compare(a.Nome, b.Nome) < 0; });
    return out;
}

std::vector<TipoResumo> TiposResumo(Database& db, qint64 EmpresaID)
{
    std::vector<TipoResumo> out;
    auto q = db.query(QStringLiteral("select ColaboradorOcorrenciaTipoID, Tipo from ColaboradorOcorrenciaTipo where EmpresaID = :EmpresaID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(out.begin(), out.end(), [&](const TipoResumo& a, const TipoResumo& b) {
        const int c = collator.compare(a.Tipo, b.Tipo);
        return c != 0 ? c < 0 : a.ColaboradorOcorrenciaTipoID < b.ColaboradorOcorrenciaTipoID;
    });
    return out;
}

std::vector<LinhaResumo> Resumo(Database& db, qint64 EmpresaID, const std::vector<TipoResumo>& Tipos, const QDate& Inicio,
                                const QDate& Fim, qint64 FilialID, qint64 EquipeID)
{
    QHash<qint64, int> coluna;
    for (size_t i = 0; i < Tipos.size(); ++i)
        coluna.insert(Tipos[i].ColaboradorOcorrenciaTipoID, int(i));
    Params params{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Inicio"), Inicio}, {QStringLiteral("FimMais"), Fim.addDays(1)}};
    QString pessoas;
    if (FilialID > 0) {
        pessoas += QStringLiteral(" and coalesce(C.EmpresaIDFilial, C.EmpresaID) = :FilialID");
        params.insert(QStringLiteral("FilialID"), FilialID);
    }
    if (EquipeID > 0) {
        pessoas += QStringLiteral(" and C.ColaboradorID in (select EM.ColaboradorID from EquipeMembro EM where EM.EquipeID = :EquipeID)");
        params.insert(QStringLiteral("EquipeID"), EquipeID);
    }
    // Person -> counts of the period, for the people meeting the branch and the team.
    QHash<qint64, std::vector<int>> contagens;
    auto q = db.query(QStringLiteral("select CO.ColaboradorID, CO.ColaboradorOcorrenciaTipoID, count(*) from ColaboradorOcorrencia CO "
                                     "inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
                                     "where C.EmpresaID = :EmpresaID and CO.DataOcorrencia >= :Inicio and CO.DataOcorrencia < :FimMais")
                          + pessoas + QStringLiteral(" group by CO.ColaboradorID, CO.ColaboradorOcorrenciaTipoID"),
                      params);
    while (q.next()) {
        const auto c = coluna.constFind(q.value(1).toLongLong());
        const int n = q.value(2).toInt();
        if (c == coluna.constEnd() || n <= 0)
            continue;
        auto& linha = contagens[q.value(0).toLongLong()];
        if (linha.empty())
            linha.assign(Tipos.size(), 0);
        linha[size_t(*c)] = n;
    }
    std::vector<LinhaResumo> out;
    if (contagens.isEmpty())
        return out;
    // Only the hired: a dismissed person is never listed, whatever his occurrences.
    auto p = db.query(QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ")
                          + CondicaoSituacao(SituacaoColaborador::Contratados),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (p.next()) {
        const qint64 id = p.value(0).toLongLong();
        const auto it = contagens.constFind(id);
        if (it != contagens.constEnd())
            out.push_back({id, p.value(1).toString(), *it});
    }
    // One sort key per name: a company's thousands of names sort without the collator
    // comparing the same texts over and over.
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::vector<std::pair<QCollatorSortKey, size_t>> chaves;
    chaves.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        chaves.emplace_back(collator.sortKey(out[i].Nome), i);
    std::stable_sort(chaves.begin(), chaves.end(), [&](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : out[a.second].ColaboradorID < out[b.second].ColaboradorID;
    });
    std::vector<LinhaResumo> ordenadas;
    ordenadas.reserve(out.size());
    for (const auto& [chave, i] : chaves)
        ordenadas.push_back(std::move(out[i]));
    return ordenadas;
}

} // namespace ocorrencias
