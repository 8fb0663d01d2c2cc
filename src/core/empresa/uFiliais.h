#pragma once
// What the branch register writes outside its datasets. A branch is a row of Empresa whose
// EmpresaMatrizID is the head office (the session company); people work in a branch
// through Colaborador.EmpresaIDFilial.
#include <QString>

namespace platform::db {
class Database;
}

// People of the head office's company who work in the branch.
int ContaColaboradoresFilial(platform::db::Database& Db, int EmpresaMatrizID, int EmpresaIDFilial);

// Deletes a branch of the head office in one transaction: its people move to the head
// office (so that they stay in the company's lists and calendar), its bank accounts go
// with it, then the row itself. platform::Error when the row is no branch of that head
// office; a database refusal rolls everything back.
void ExcluiFilial(platform::db::Database& Db, int EmpresaMatrizID, int EmpresaIDFilial);
