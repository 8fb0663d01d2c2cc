#pragma once
// The company's categories (courses and formations, budgets, events) and occurrence types,
// without widgets: the statements the register binds, how many rows use a category or a
// type, and the deletion of a type's occurrences. Every statement binds :EmpresaID.
#include <QString>

namespace platform::db {
class Database;
}

// Every category of the company, by title (:EmpresaID).
QString SqlCategorias();

// What a category is used by.
enum class UsoCategoria {
    CursoColaborador,   // people's courses (ColaboradorCursos)
    Budget,             // budget lines (BudgetCategoria)
};
// How many rows use a category of the company; 0 while the using table does not exist (it
// comes with its own register).
int UsosCategoria(platform::db::Database& db, qint64 EmpresaID, qint64 CategoriaID, UsoCategoria Uso);

// How many occurrences of people are of a type of the company.
int OcorrenciasDoTipo(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorOcorrenciaTipoID);
// Deletes the occurrences of a type of the company; inside the caller's transaction when
// there is one (the type goes in the same one), else in its own.
void ExcluiOcorrenciasDoTipo(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorOcorrenciaTipoID);
