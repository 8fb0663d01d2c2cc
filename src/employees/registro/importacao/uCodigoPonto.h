#pragma once
// Time-clock codes bound to the people of a company from the file a time clock exports:
// one person per line, the clock code, ";", the name (UTF-8 text, or Windows-1252 when it
// is not valid UTF-8).
//
//   auto linhas = codigoponto::LeArquivo(caminho);        // refuses what is no such file
//   auto pessoas = codigoponto::CarregaPessoas(db, EmpresaID);
//   int i = codigoponto::Casa(pessoas, linhas[0]);         // -1: nobody
//   codigoponto::Grava(db, EmpresaID, {{pessoas[i].ColaboradorID, linhas[0].Codigo}});
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {
class Database;
}

namespace codigoponto {

// Colaborador.CodigoPonto holds 15 characters.
inline constexpr int TamanhoMaximoCodigo = 15;
// A time clock's list of a large company is a few hundred kilobytes.
inline constexpr qint64 TamanhoMaximoArquivo = 2 * 1024 * 1024;

struct LinhaArquivo {
    int Linha = 0;      // in the file, from 1
    QString Codigo;     // every character before the first ";", as written
    QString Nome;       // the rest without any ";", trimmed
};

// The rows of the lines: a line without ";", with nothing before it or nothing after it
// (further ";" left out) makes none. A code longer than TamanhoMaximoCodigo refuses the
// whole list with platform::Error naming its line.
std::vector<LinhaArquivo> LeLinhas(const QStringList& Linhas);
// The file read whole (every line, the last one too, whatever its line ends). Refused with
// platform::Error: a file that cannot be read, one larger than TamanhoMaximoArquivo, one
// that is not text (NUL or other control bytes: the message names the line), and a code
// too long.
std::vector<LinhaArquivo> LeArquivo(const QString& Caminho);

struct Pessoa {
    qint64 ColaboradorID = 0;
    QString Nome;
    QString CodigoPonto;
};

// The company's hired people with the trade name of the branch they work at (the company's
// own when none): ColaboradorID, Nome, Filial (:EmpresaID).
QString SqlContratadosComFilial();

// Every person of the company (employees, former employees and candidates), in
// Portuguese alphabetical order.
std::vector<Pessoa> CarregaPessoas(platform::db::Database& db, qint64 EmpresaID);

// The person a row names: the first (in the list's order) whose code equals the row's;
// else the first whose name holds the row's name as plain text, letter case ignored; a
// row whose name is empty names nobody by name. -1 when nobody.
int Casa(const std::vector<Pessoa>& Pessoas, const LinhaArquivo& Linha);

struct Vinculo {
    qint64 ColaboradorID = 0;
    QString Codigo;
};

// Writes the codes in one transaction, in order (a person bound twice keeps the later
// code); every person must be of the company. platform::Error when refused, nothing written.
void Grava(platform::db::Database& db, qint64 EmpresaID, const std::vector<Vinculo>& Vinculos);

} // namespace codigoponto
