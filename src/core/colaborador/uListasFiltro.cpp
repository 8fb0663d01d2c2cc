/*
 * Fills combo boxes from two-column queries (key, name) and reads the chosen key back. The loaders
 * differ only in their query and first-entry text; one helper does the rest. It reads and sorts
 * the rows before it touches the combo, so a failed read leaves the old list in place.
 */
#include "uListasFiltro.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "platform/Error.h"

#include <QCollator>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlRecord>

#include <algorithm>

namespace {

void preenche(QComboBox* combo, const QString& primeira, const QString& sql)
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    struct Linha {
        int id;
        QString nome;
    };
    QList<Linha> linhas;
    for (const QSqlRecord& r : dm->sqlConnMSSQL().records(sql, {{QStringLiteral("EmpresaID"), dm->EmpresaID}}))
        linhas.append({r.value(0).toInt(), r.value(1).toString()});
    // Neither SQLite nor a server without locale orders names the Portuguese way.
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare equal and keep the order in which the database
    // returned them.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const Linha& a, const Linha& b) { return collator.compare(a.nome, b.nome) < 0; });
    // Handlers of the combo do not run while the list is rebuilt, nor for the final selection: a
    // caller that filters by it must apply the filter itself after loading.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    if (!primeira.isEmpty())
        combo->addItem(primeira, 0);
    for (const Linha& l : std::as_const(linhas))
        combo->addItem(l.nome, l.id);
    combo->setCurrentIndex(0);
}

} // namespace

void CarregaFiliais(QComboBox* Combo)
{
    preenche(Combo, QStringLiteral("Selecione uma Filial"),
             QStringLiteral("select EmpresaID, NomeFantasia from Empresa where EmpresaMatrizID = :EmpresaID"));
}

void CarregaEquipes(QComboBox* Combo)
{
    preenche(Combo, QStringLiteral("Selecione uma Equipe"),
             QStringLiteral("select E.EquipeID, E.Nome from Equipe E where E.EmpresaID = :EmpresaID "
                            "and exists (select 1 from EquipeMembro M where M.EquipeID = E.EquipeID)"));
}

void CarregaEquipesComMembrosAdmitidos(QComboBox* Combo)
{
    // The condition is written for its default alias, so the sub-query has to name the table
    // Colaborador C.
    preenche(Combo, QString(),
             QStringLiteral("select E.EquipeID, E.Nome from Equipe E where E.EmpresaID = :EmpresaID "
                            "and exists (select 1 from EquipeMembro M join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                            "where M.EquipeID = E.EquipeID and ")
                 + CondicaoColaboradorEmpregado() + QStringLiteral(")"));
}

int IdSelecionado(const QComboBox* Combo)
{
    // Tests the position, not the item data: a null combo, index -1 and index 0 all give 0, and
    // from index 1 on the item's key is returned.
    return Combo && Combo->currentIndex() > 0 ? Combo->currentData().toInt() : 0;
}
