#pragma once
// An injected failure: every later write of one kind on one table is refused by the
// database ("falha de teste") until the failure is removed, on SQLite and PostgreSQL alike,
// so a test can prove that a multi-step write leaves nothing behind when any step fails.
#include "platform/db/Database.h"

namespace kvtest {

// `operacao`: "INSERT", "UPDATE" or "DELETE". One failure per table at a time.
inline void FalhaAoGravar(platform::db::Database& db, const QString& tabela, const QString& operacao)
{
    if (db.backend() == platform::db::Backend::PostgreSQL) {
        db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION kv_teste_falha() RETURNS trigger AS $$ "
                                  "BEGIN RAISE EXCEPTION 'falha de teste'; END $$ LANGUAGE plpgsql"));
        db.execute(QStringLiteral("CREATE TRIGGER kv_teste_falha_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION kv_teste_falha()")
                       .arg(tabela, operacao));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER kv_teste_falha_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                       .arg(tabela, operacao));
    }
}

inline void RemoveFalhaAoGravar(platform::db::Database& db, const QString& tabela)
{
    db.execute(QStringLiteral("DROP TRIGGER kv_teste_falha_%1%2")
                   .arg(tabela, db.backend() == platform::db::Backend::PostgreSQL ? QStringLiteral(" ON ") + tabela : QString()));
}

} // namespace kvtest
