#pragma once
// The default occupational-health exam types of a company ("Exame Admissional", due on a
// change of job; "Exame Demissional"; "Exame Periódico", valid 365 days), each inserted when
// the company has no type of that title, checked at every login and after the exam register
// closes; then the company's exam records without a date (scheduled, never taken) are
// deleted. Other companies' records are never touched. One transaction.
#include "platform/db/Database.h"

namespace hosted {

struct ExamePadrao {
    const char* Titulo;
    int DiasValidade;
    bool MudaCargo;
};

// The three default types, in the order they are created.
QList<ExamePadrao> ExamesPadrao();

// Answers how many types were inserted.
int CriaExamesPadrao(platform::db::Database& db, qint64 EmpresaID);

} // namespace hosted
