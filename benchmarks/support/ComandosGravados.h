#pragma once
// The baseline of a figure that is "the database's own work": the statements a piece of the
// program runs on a SQLite connection are recorded as they run, with their bound values
// (SQLite's trace hook and expanded text), and replayed through SQLite's C API on a
// connection of their own, every row stepped and every column read. What the replay does
// not cost is what the program's layers add.
//
//   kvbench::ComandosGravados gravacao(db);
//   janela.AtualizarInformacoes();
//   kvbench::Reexecucao bare(arquivo, gravacao.comandos());
//   … bare.executa() …
#include "platform/db/Database.h"

#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace kvbench {

class ComandosGravados {
public:
    // Records from now on, until destroyed or `para`.
    explicit ComandosGravados(platform::db::Database& db);
    ~ComandosGravados();
    ComandosGravados(const ComandosGravados&) = delete;
    ComandosGravados& operator=(const ComandosGravados&) = delete;

    void para();
    // The statements run, in order, values written in (triggers' own statements left out).
    const QStringList& comandos() const { return m_comandos; }

private:
    static int rastro(unsigned tipo, void* contexto, void* p, void* x);
    sqlite3* m_conexao = nullptr;
    QStringList m_comandos;
};

class Reexecucao {
public:
    // Opens the database file and prepares the statements once.
    Reexecucao(const QString& arquivo, const QStringList& comandos);
    ~Reexecucao();
    Reexecucao(const Reexecucao&) = delete;
    Reexecucao& operator=(const Reexecucao&) = delete;

    // Runs every statement to its end, reading every column; answers the rows read.
    int executa();

private:
    sqlite3* m_conexao = nullptr;
    QList<sqlite3_stmt*> m_comandos;
};

} // namespace kvbench
