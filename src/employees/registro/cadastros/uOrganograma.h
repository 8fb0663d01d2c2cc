#pragma once
// The job-title org chart of a company (TituloOrganograma: one row per edge, the root the
// row whose parent and child are the same title). Titles are told apart by their keys,
// never by their names, so two titles of one name each keep their own place.
//
//   auto raiz = organograma::Carrega(db, EmpresaID);            // nullopt: no chart yet
//   organograma::Adiciona(db, EmpresaID, 0, TituloID);          // the first title: the root
//   organograma::Adiciona(db, EmpresaID, PaiID, TituloID);      // under a title of the chart
//   organograma::Remove(db, EmpresaID, TituloID);               // with everything below it
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Database;
}

namespace organograma {

struct No {
    qint64 TituloID = 0;
    QString Titulo;
    std::vector<No> Filhos;   // in the order they were added
};

// The company's titles that may enter the chart: not in it, not hidden, of a family that is
// shown; with their codes and family (:EmpresaID).
QString SqlCargosForaDoOrganograma();

// The company's chart from its root; nullopt when the company has none.
std::optional<No> Carrega(platform::db::Database& db, qint64 EmpresaID);

// Adds a title of the company (not hidden, of a family that is shown, not yet in the
// chart) under TituloIDPai, a title already in the chart; TituloIDPai 0 makes it the
// root of an empty chart. One transaction; platform::Error with a Portuguese reason when
// refused (another desktop may have changed the chart meanwhile).
void Adiciona(platform::db::Database& db, qint64 EmpresaID, qint64 TituloIDPai, qint64 TituloID);

// Removes the title and every title below it from the chart in one transaction and
// answers the keys of the titles removed (the title first).
QList<qint64> Remove(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID);

} // namespace organograma
