#pragma once
// Deleting a person of a company: the rules that refuse it, and the deletion of the person
// with every row of his own, in one transaction.
//
//   switch (VerificaExclusaoColaborador(db, dm->EmpresaID, id)) { ... }   // the form's messages
//   ExcluiColaborador(db, dm->EmpresaID, id);   // checks again inside the transaction
//
// Every table that names a person is listed in TabelasDaPessoa() with what a deletion does
// to its rows; a table added later that names a person is added there too (a test of the
// schema finds any table left out).
#include <QString>

#include <vector>

namespace platform::db {
class Database;
}

enum class RecusaExclusaoColaborador {
    Nenhuma,
    Curriculo,       // an attached curriculum
    AnalisePerfil,   // profile analyses (HistoricoAPR)
    Periodos,        // employment periods
    NaoEncontrado,   // no such person in the company
};

struct TabelaDaPessoa {
    enum class Destino {
        Apaga,    // the person's own rows go with him
        Desliga,  // the row stays; its link to the person is cleared
        Impede,   // a row there refuses the deletion
    };
    const char* Tabela;
    const char* Coluna;
    Destino destino;
};

// In the order they are deleted (children before the rows they name).
const std::vector<TabelaDaPessoa>& TabelasDaPessoa();

// The first rule that refuses the deletion, in the order the record form asks them.
RecusaExclusaoColaborador VerificaExclusaoColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// The message of a refusal, as the record form shows it.
QString MensagemRecusaExclusao(RecusaExclusaoColaborador Recusa);

// Deletes the person and his own rows in one transaction; a refusal (platform::Error with
// its message) or any database error leaves everything as it was.
void ExcluiColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
