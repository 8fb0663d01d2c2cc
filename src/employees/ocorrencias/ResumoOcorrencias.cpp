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
    // One read: every occurrence of the period of the hired people meeting the branch and the
    // team, through each person's own (ColaboradorID, DataOcorrencia) index, counted here. A
    // grouped count would walk the date index over every company, look each person up and
    // sort all the pairs; a dismissed person is never listed, whatever his occurrences.
    std::vector<LinhaResumo> out;
    QHash<qint64, size_t> linhaDe;
    auto q = db.query(QStringLiteral("select C.ColaboradorID, CO.ColaboradorOcorrenciaTipoID, C.Nome "
                                     "from Colaborador C cross join ColaboradorOcorrencia CO "
                                     "where CO.ColaboradorID = C.ColaboradorID and CO.DataOcorrencia >= :Inicio "
                                     "and CO.DataOcorrencia < :FimMais and ")
                          + CondicaoSituacao(SituacaoColaborador::Contratados) + pessoas,
                      params);
    qint64 anterior = -1;
    size_t linha = 0;
    while (q.next()) {
        const auto c = coluna.constFind(q.value(1).toLongLong());
        if (c == coluna.constEnd())
            continue;
        const qint64 id = q.value(0).toLongLong();
        if (id != anterior) {
            anterior = id;
            const auto it = linhaDe.constFind(id);
            if (it != linhaDe.constEnd()) {
                linha = *it;
            } else {
                linha = out.size();
                linhaDe.insert(id, linha);
                out.push_back({id, q.value(2).toString(), std::vector<int>(Tipos.size(), 0)});
            }
        }
        ++out[linha].Qtd[size_t(*c)];
    }
    q.finish();
    if (out.empty())
        return out;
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
