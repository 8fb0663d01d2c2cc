#pragma once
// The offline copy of a company: a local SQLite file holding the session company's rows of
// a fixed set of tables (and the reference tables they name), brought in line with the main
// database table by table. Each table is described once (its key, the rows read, the
// columns written and their forms, what goes before a row's deletion); one routine copies
// any of them and the same descriptions make the file's schema.
#include "platform/db/Database.h"

#include <QStringList>
#include <QVector>

#include <functional>

namespace offline {

// How a value is written to the file, and so the precision at which it is compared.
enum class Forma {
    Texto,        // text; an empty or null text is ''
    Numero,       // integer; empty is NULL
    Decimal,      // decimal number; empty is NULL
    DecimalZero,  // decimal number; empty is 0
    Booleano,     // 0 or 1
    Data,         // 'yyyy-MM-dd' (the day only); empty is NULL
    DataHora,     // 'yyyy-MM-dd HH:mm:ss'
    DataHoraMs,   // 'yyyy-MM-dd HH:mm:ss.zzz'
    Binario,      // bytes
};

struct Coluna {
    const char* nome;
    Forma forma;
};

struct TabelaOffline {
    const char* nome;
    QStringList chave;          // one column, or the pair of a membership
    QVector<Coluna> colunas;    // written on insert and update, the key included
    // Rows read from the main database: empty for a whole reference table; otherwise a
    // condition that may name :EmpresaID.
    const char* filtro;
    // Run on the file, with the key bound to "?", before an absent row is deleted.
    QStringList antesDeExcluir;
    QStringList indices;        // columns indexed in the file
    bool copiada = true;        // false: only made in the file (the projects module's own)
};

// The copied tables, in the order of the copy run; then the tables only made in the file.
const QVector<TabelaOffline>& TabelasOffline();
const TabelaOffline* ProcuraTabelaOffline(const QString& nome);

struct ResultadoCopia {
    int inseridas = 0;
    int atualizadas = 0;
    int excluidas = 0;
    bool operator==(const ResultadoCopia&) const = default;
};

// Brings one table of the file in line with the main database for the company: rows the
// file lacks are inserted with their keys, rows whose written columns differ are updated,
// rows the main database no longer has are deleted after their dependants. One transaction
// on the file: a failure leaves the table as it was. A table missing from the file shows
// "Impossível atualizar tabelas, poís a tabela "T" não foi encontrada." and throws
// platform::Abort.
ResultadoCopia CopiaTabela(platform::db::Database& principal, platform::db::Database& offline, int empresaID,
                           const TabelaOffline& tabela);

// Refuses, with platform::Error, a file the copy must never take as its own, before
// anything opens it: a database file of the program (ArquivosDoPrograma) or one of its
// companions ("-wal", "-shm", "-journal"), by any path that leads to it (a symbolic link,
// "..", a hard link); a dangling link; and an existing file that is neither empty nor an
// SQLite file holding only tables of the copy. A file that does not exist yet passes.
void VerificaArquivoOffline(const QString& caminho, const QStringList& ArquivosDoPrograma);

// The stages of the schema's creation, with their captions.
enum class EtapaEsquema { Tabelas, TabelasProjetos, Relacionamentos };
QString TextoEtapa(EtapaEsquema etapa);

// True when the file holds any table.
bool TemTabelas(platform::db::Database& offline);
// Makes every table and index of the file in one transaction (nothing is left on a
// failure). The callback hears each stage's start and each statement run (done of total).
void CriaEsquemaOffline(platform::db::Database& offline,
                        const std::function<void(EtapaEsquema etapa, int feitos, int total)>& progresso = {});
// Drops every table of the file, in one transaction.
void ExcluiTabelasOffline(platform::db::Database& offline);

} // namespace offline
