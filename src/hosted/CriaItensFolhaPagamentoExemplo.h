#pragma once
// Three example pay items (union dues, a percentage deduction and an assistance
// contribution, each named "Exemplo …") created once per company, so that a new company sees
// how the pay-item catalogue is filled; Empresa.FolhaPagamentoItemExemplo marks them done.
// One transaction: a failure leaves the company as it was, flag unset, and is thrown to the
// caller (the main window shows it) so the next login tries again.
#include "platform/db/Database.h"

namespace hosted {

struct ItemFolhaExemplo {
    const char* Descricao;
    char TipoValor;    // 'N' amount, 'P' percentage
    char TipoDesconto; // 'D' deduction
    double ValorReferencia;
    int Codigo;
};

// The three items, in the order they are created.
QList<ItemFolhaExemplo> ItensFolhaPagamentoExemplo();

// Answers whether the items were created (false when the company already had them).
bool CriaItensFolhaPagamentoExemplo(platform::db::Database& db, qint64 EmpresaID);

} // namespace hosted
