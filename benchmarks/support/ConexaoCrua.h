#pragma once
// A baseline's own connection to the benchmark's database, below every layer of the program:
// SQLite's C API on the same file, or libpq on the same PostgreSQL schema. Statements are
// written in the benchmark itself with "?" for each value (numbered for PostgreSQL here),
// prepared once by their text and run with values given as texts; every row and column of
// an answer is read. What the program adds over it is what its layers cost.
//
//   kvbench::ConexaoCrua crua(ambiente.banco(QStringLiteral("empresa.db")));
//   crua.comando("BEGIN");
//   crua.executa("INSERT INTO T (A, B) VALUES (?, ?)", {"1", std::nullopt});
//   crua.comando("COMMIT");
#include "platform/db/Database.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace kvbench {

class ConexaoCrua {
public:
    explicit ConexaoCrua(const platform::db::ConnectionParams& banco);
    ~ConexaoCrua();
    ConexaoCrua(const ConexaoCrua&) = delete;
    ConexaoCrua& operator=(const ConexaoCrua&) = delete;

    using Valores = std::vector<std::optional<std::string>>;
    // Runs the statement with the values (nullopt: NULL); answers the rows read. Throws
    // std::runtime_error with the database's text when it refuses.
    int executa(const std::string& sql, const Valores& valores = {});
    // A statement without values, unprepared (BEGIN, COMMIT).
    void comando(const std::string& sql);
    // The first column of the first row the last statement answered (a key RETURNING gave).
    const std::string& primeiroValor() const { return m_primeiro; }

private:
    std::string m_primeiro;
    sqlite3* m_sqlite = nullptr;
    std::map<std::string, sqlite3_stmt*> m_preparados;
    pg_conn* m_pg = nullptr;
    std::map<std::string, std::string> m_nomes; // PostgreSQL: statement text → prepared name
};

} // namespace kvbench
