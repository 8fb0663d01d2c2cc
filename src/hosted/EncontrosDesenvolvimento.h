#pragma once
// The writes of a team-development meeting that touch the company's product balance:
// effecting, reversing and deleting a meeting. The desktop never writes EmpresaProdutoSaldo
// or EmpresaPlanoPedido itself; each function here is one transaction that first checks
// the meeting belongs to a package of the company and is in the state the change needs,
// then writes the flags and the balance together, so a meeting is debited at most once
// and credited back at most once, whatever stale form asks.
//
// Effecting sets Efetivado 1 and Preparar 0 and, when the package names a balance row of
// its company (EmpresaProdutoSaldoID), debits the meeting's QtdProduto from Saldo and
// records the debit as one EmpresaPlanoPedido row (package, meeting number, balance,
// quantity, user). Reversing and deleting credit back what that meeting's order rows
// recorded and delete them; reversing clears Efetivado (Preparar stays as it is),
// deleting removes the meeting with its tasks and lessons and is allowed only for the
// package's last meeting.
//
// A refusal is a platform::Error with a Portuguese message; a database failure a DbError.
// Either way nothing is written.
#include "platform/db/Database.h"

namespace hosted {

void EfetivaEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 UsuarioID, qint64 GestaoEncontroEncontroID);
void EstornaEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID);
void ExcluiEncontro(platform::db::Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID);

} // namespace hosted
