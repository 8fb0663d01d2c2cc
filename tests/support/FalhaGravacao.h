#pragma once
// An injected failure: every later write of one kind on one table whose row meets a
// condition is refused by the database ("falha de teste") until the failure is removed, on
// SQLite and PostgreSQL alike, so a test can prove that a multi-step write leaves nothing
// behind when any step fails.
#include "platform/db/Database.h"

namespace kvtest {

inline QString NomeDaFalhaAoGravar(const QString& tabela)
{
    return QStringLiteral("kv_teste_falha_") + tabela.toLower();
}

// `operacao`: "INSERT", "UPDATE" or "DELETE". `condicao`: SQL over NEW written by the test
// (INSERT and UPDATE only); every row fails without it. One failure per table at a time.
inline void FalhaAoGravar(platform::db::Database& db, const QString& tabela, const QString& operacao,
                          const QString& condicao = QStringLiteral("1 = 1"))
{
    const QString nome = NomeDaFalhaAoGravar(tabela);
    if (db.backend() == platform::db::Backend::PostgreSQL) {
        // A row that passes goes on unchanged (a BEFORE DELETE trigger must answer OLD, or the
        // delete is silently skipped).
        db.execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'falha de teste'; "
                                  "END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(nome, condicao));
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(nome, operacao, tabela));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                       .arg(nome, operacao, tabela, condicao));
    }
}

// Puts the table back: the trigger, and on PostgreSQL its function too.
inline void RemoveFalhaAoGravar(platform::db::Database& db, const QString& tabela)
{
    const QString nome = NomeDaFalhaAoGravar(tabela);
    if (db.backend() == platform::db::Backend::PostgreSQL) {
        db.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela));
        db.execute(QStringLiteral("DROP FUNCTION %1()").arg(nome));
    } else {
        db.execute(QStringLiteral("DROP TRIGGER %1").arg(nome));
    }
}

} // namespace kvtest
