#pragma once
// Makes the test database refuse a write as a failing server would: every later `evento`
// ("INSERT", "UPDATE" or "DELETE") on `tabela` whose NEW row meets `condicao` (SQL over NEW,
// written by the test) raises 'falha de teste', on SQLite and on PostgreSQL alike.
// TiraFalhaAoGravar puts the table back.
#include "platform/db/Database.h"

namespace kvtest {

inline QString nomeDaFalha(const QString& tabela)
{
    return QStringLiteral("kv_teste_falha_") + tabela.toLower();
}

inline void FalhaAoGravar(platform::db::Database& db, const QString& tabela, const QString& evento,
                          const QString& condicao = QStringLiteral("1 = 1"))
{
    const QString nome = nomeDaFalha(tabela);
    if (db.backend() == platform::db::Backend::PostgreSQL) {
        db.execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION 'falha de teste'; "
                                  "END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                       .arg(nome, condicao));
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(nome, evento, tabela));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                       .arg(nome, evento, tabela, condicao));
    }
}

inline void TiraFalhaAoGravar(platform::db::Database& db, const QString& tabela)
{
    const QString nome = nomeDaFalha(tabela);
    if (db.backend() == platform::db::Backend::PostgreSQL)
        db.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela));
    else
        db.execute(QStringLiteral("DROP TRIGGER %1").arg(nome));
}

} // namespace kvtest
