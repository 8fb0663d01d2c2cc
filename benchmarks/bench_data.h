/*
 * Builds the benchmark table and supplies the query that reads it back. createPessoa must run
 * first, on a database without a Pessoa table, since its CREATE TABLE doesn't tolerate an existing
 * one. It derives each value from the row index alone, so the same row count gives the same people
 * on either database. Because all rows belong to company 1, binding 1 to the select of
 * pessoaSelect returns the whole table.
 */
#pragma once
// The benchmarks' data: a company of N people in one table "Pessoa" (10 columns: keys,
// names and cities with accents, e-mail, a birth date, an admission date-time, a salary,
// a flag, a remark), written with bound values in batches, on SQLite or PostgreSQL.
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace kvbench {

inline const QString& pessoaSelect()
{
    static const QString s = QStringLiteral(
        "SELECT PessoaID, EmpresaID, Nome, Cidade, Email, Nascimento, Admissao, Salario, Ativo, Observacao "
        "FROM Pessoa WHERE EmpresaID = :EmpresaID");
    return s;
}

// Creates Pessoa and fills it with `rows` people of company 1.
inline void createPessoa(platform::db::Database& db, int rows)
{
    using platform::db::Database;
    db.execute(db.dialect().expand(QStringLiteral(
        "CREATE TABLE Pessoa (PessoaID {{KEY}}, EmpresaID INTEGER, Nome VARCHAR(80), Cidade VARCHAR(80), "
        "Email VARCHAR(120), Nascimento {{DATETIME}}, Admissao {{DATETIME}}, Salario {{FLOAT}}, Ativo SMALLINT, "
        "Observacao VARCHAR(200))")));
    const QStringList first = {"João", "Maria", "José", "Ana", "Álvaro", "Luísa", "Pedro", "Cecília", "Márcio", "Beatriz"};
    const QStringList last = {"Silva", "Souza", "Conceição", "Araújo", "Pereira", "Gonçalves", "Lima", "Ribeiro"};
    const QStringList cities = {"São Paulo", "Maringá", "Curitiba", "Belém", "Goiânia", "Florianópolis"};
    // With 8 bound values per person, a full statement carries 1,600 parameters, so a larger batch
    // must still fit the database's parameter limit.
    constexpr int kBatch = 200;
    auto statement = [](int count) {
        QStringList tuples;
        for (int i = 0; i < count; ++i)
            tuples << QStringLiteral("(1, ?, ?, ?, ?, ?, ?, ?, ?)");
        return QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade, Email, Nascimento, Admissao, Salario, "
                              "Ativo, Observacao) VALUES ")
            + tuples.join(QLatin1String(", "));
    };
    platform::db::Transaction tx(db);
    QSqlQuery full(db.connection());
    if (!full.prepare(statement(kBatch)))
        throw std::runtime_error(full.lastError().text().toStdString());
    for (int start = 0; start < rows; start += kBatch) {
        const int count = std::min(kBatch, rows - start);
        QSqlQuery tail(db.connection());
        // The full statement is prepared once and reused, and only a shorter last batch prepares
        // its own. For 450 rows the counts are 200, 200 and 50.
        QSqlQuery& q = count == kBatch ? full : tail;
        if (count != kBatch && !q.prepare(statement(count)))
            throw std::runtime_error(q.lastError().text().toStdString());
        // Runs on across the tuples of a batch, so the binds below must keep the column order of
        // the INSERT.
        int p = 0;
        for (int i = start; i < start + count; ++i) {
            // For i = 37 this gives first[7] and last[3], "Cecília Araújo 37". The name pairs
            // repeat after 80 rows, and the index keeps the names distinct.
            q.bindValue(p++, QStringLiteral("%1 %2 %3").arg(first[i % 10], last[(i / 10) % 8]).arg(i));
            q.bindValue(p++, cities[i % 6]);
            q.bindValue(p++, QStringLiteral("pessoa%1@empresa.com.br").arg(i));
            q.bindValue(p++, Database::bindable(QDate(1960, 1, 1).addDays(i % 15000)));
            q.bindValue(p++, Database::bindable(QDateTime(QDate(2010, 1, 1).addDays(i % 5000), QTime(8, 0))));
            // Ranges from 1500.0 to 8970.0 and repeats after 997 rows.
            q.bindValue(p++, 1500.0 + (i % 997) * 7.5);
            q.bindValue(p++, i % 5 ? 1 : 0);
            q.bindValue(p++, QStringLiteral("Observação da pessoa %1").arg(i));
        }
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    tx.commit();
}

} // namespace kvbench
