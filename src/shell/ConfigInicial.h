#pragma once
// The first-access set-up of a company (the original's TfrmConfigInicial, which did its work
// unseen): the job families chosen by the program's module and the company's market are
// copied into the company, with their career plans, and the company's PrimeiroAcesso flag is
// cleared, all in one transaction. A failure leaves the company as it was, flag set, so the
// next login tries again; two desktops logging in at the same moment set it up once.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

// The template families for a company, in the order they are copied: module other than "T"
// 890; window-frame market ("E") and member of the association: 405 for standardised frames
// (MercadoTipo "P"), otherwise 406, then 560; window-frame market, not a member: 560; any
// other market: 791.
QList<qint64> FamiliasConfigInicial(const QString& TipoSistema, const QString& Mercado, const QString& MercadoTipo,
                                    bool AfiliadoUmbra);

// Copies the company's template families (reading Mercado, MercadoTipo and AfiliadoUmbra of
// the company), each shown (flag_Exibir), so their job titles are offered at once. All in one
// transaction (the caller's, when it has one): a failure copies none.
void ConfiguraCargosFuncoes(platform::db::Database& db, qint64 EmpresaID, const QString& TipoSistema);

// When the company's PrimeiroAcesso is set: ConfiguraCargosFuncoes and the flag cleared, in
// one transaction. Answers whether the set-up ran.
bool VerificaPrimeiroAcesso(platform::db::Database& db, qint64 EmpresaID, const QString& TipoSistema);
