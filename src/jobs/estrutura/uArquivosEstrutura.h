#pragma once
// Job-structure content in and out of files: the functions of a family and the
// responsibilities of a function as plain text (written in Windows-1252, one item per line,
// CR LF; read as UTF-8 too and with LF; the export ends with the line "Fim"), and the
// workbook of one function's knowledge, skills and responsibilities.
//
// An import is one transaction: a line the database or a check refuses leaves the list as
// it was and the message names the line of the file.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace estrutura {

// The line the export writes after the last item; an import ignores it as the last line.
inline const QString kFimArquivo = QStringLiteral("Fim");

// Names proposed by the save dialogs, of safe characters only (accents dropped, blanks as "_").
QString NomeArquivoFuncoes(const QString& Familia);
QString NomeArquivoResponsabilidades(const QString& Funcao, const QString& Familia);
QString NomeArquivoPlanilhaFuncao(const QString& Funcao);

// Writes the items, then "Fim" (raises platform::Error when the file cannot be written).
void ExportaListaTexto(const QString& Arquivo, const QStringList& Itens);
// The lines of a file to import: every line, the last one too unless it is "Fim". A file
// with control bytes is refused with platform::Error naming the line.
QStringList LeListaTexto(const QString& Arquivo);

// The lines worth importing: not blank after trimming, not equal (exactly: case and blanks
// count) to an existing text or to an earlier line. Kept as read, leading blanks included.
// Each comes with its line number in the file (1 = the first).
struct LinhaImportada {
    int Linha = 0;
    QString Texto;
};
QList<LinhaImportada> LinhasNovas(const QStringList& Linhas, const QStringList& Existentes);

// Inserts the new lines as functions of the family, or as responsibilities of the
// function, all in one transaction, and answers how many. The family or function must be
// the company's; a text longer than its column is refused with its line number.
int ImportaFuncoes(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID, const QStringList& Linhas,
                   const QStringList& Existentes);
int ImportaResponsabilidades(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID,
                             const QStringList& Linhas, const QStringList& Existentes);

// What the workbook of a function holds: its name, the generic knowledge items and skills
// it demands (by description) and its responsibilities (by text).
struct PlanilhaFuncao {
    QString Funcao;
    QStringList Conhecimentos;
    QStringList Habilidades;
    QStringList Responsabilidades;
};
PlanilhaFuncao LePlanilhaFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID);
// Sheets "Conhecimentos", "Habilidades" and "Responsabilidades", each with A1 "Função: " +
// name (bold, 14 pt, thin border) and one item per row from row 2.
void ExportaPlanilhaFuncao(const QString& Arquivo, const PlanilhaFuncao& Dados);

} // namespace estrutura
