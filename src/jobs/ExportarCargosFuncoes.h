#pragma once
// The copy of a job family into a company: the family, its job titles and functions, the
// knowledge and skill items its functions use (copied into the company's catalogue once and
// reused by later copies), the functions' links to those items, the functions' ideal
// profiles, their responsibilities and, when asked, the career-plan levels of the titles with
// the functions, responsibilities and items chosen per level. Every copied row keeps the id
// of its source in its …IDPai column; a copy of a family whose Matriz is not set is unlinked
// from its source at the end. Used by the first-access set-up (template families) and by the
// job structure editor's family duplicate.
//
// No form: the whole copy is one call, in one transaction. A failure leaves the company as
// it was and reaches the caller as an exception.
#include "platform/db/Database.h"

// Copies family FamiliaID into company EmpresaID and answers the new family's id (the
// original's vFamiliaIDInserida). The source must be a template family (no company) or a
// family of EmpresaID itself; any other, or one that does not exist, copies nothing and
// answers 0. A responsibility the company already copied (in any of its functions) is
// reused; with ResponsabilidadesNovas every responsibility is copied anew under the new
// functions (a duplicate of a family the company already has).
qint64 ExportarCargosFuncoes(platform::db::Database& db, qint64 FamiliaID, qint64 EmpresaID, bool PlanoCarreira,
                             bool ResponsabilidadesNovas = false);
