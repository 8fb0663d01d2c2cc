#pragma once
// Files attached to a training (table Arquivos, the contents in the row) and the rules for
// files that come from outside: which types are shown inside the program, which a desktop
// would run (never added, never offered to be opened), and how a stored name becomes a path.
//
// Every routine is limited to the company given: a file or training of another company is
// neither read nor written.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

// Largest file attached: 10 MB (exactly 10 MB passes).
constexpr qint64 TamanhoMaximoArquivo = 10LL * 1024 * 1024;
// Longest file name (Arquivos.NomeArquivo, and Titulo, which starts as the name).
constexpr int TamanhoMaximoNomeArquivo = 100;

// Shown inside the program: PDF, or a picture (jpg, jpeg, jpe, bmp, gif, png), in any
// letter case; anything else is handed to the desktop.
enum class TipoDocumento { Pdf, Imagem, Outro };
TipoDocumento TipoDocumentoDoNome(const QString& NomeArquivo);

// A type a desktop would run (exe, msi, bat, sh, desktop, AppImage, run, jar, deb, …), in
// any letter case; the extension without its dot. Such a file is never attached or opened.
bool ExtensaoExecutavel(const QString& Extensao);
// The same for a file name (false for a name without extension).
bool ArquivoExecutavel(const QString& NomeArquivo);

// A stored or downloaded name as one file name: folders and separators removed (the text
// after the last "/" or "\"), control characters dropped; never empty, "." or "..".
QString NomeArquivoSeguro(const QString& NomeArquivo);
// A new path in the private temporary folder for a copy of the file: the safe name in a
// new folder named by a unique code.
QString CaminhoTemporarioArquivo(const QString& NomeArquivo);
// Writes the bytes to a new private file (0600); raises platform::Error when it cannot.
void GravaArquivoPrivado(const QString& Caminho, const QByteArray& Conteudo);

// Attaches a file to a training of the company and answers its key. Title and name are
// the file name; raises platform::Error when the training is not the company's or the
// name is longer than its column (the message of RecusaArquivoNovo).
qint64 InsereArquivo(platform::db::Database& Db, int EmpresaID, int UsuarioID, int TreinamentoID, const QString& NomeArquivo,
                     const QByteArray& Conteudo, const QDateTime& DataHora);
// The contents of one of the company's files; raises platform::Error when there is none.
QByteArray LeConteudoArquivo(platform::db::Database& Db, int EmpresaID, qint64 ArquivosID);
// Deletes one of the company's files; answers whether a row went.
bool ExcluiArquivo(platform::db::Database& Db, int EmpresaID, qint64 ArquivosID);

// ---- What the file manager of a training shows -----------------------------------------

// The files of a training of the company, without their contents, by key; parameters
// :TreinamentoID and :EmpresaID. Update table Arquivos, key ArquivosID.
QString SqlArquivos();
// The company's users with their person's nickname and name (the user's own name when
// there is no person): UsuarioID, Apelido, Nome; parameter :EmpresaID.
QString SqlUsuariosArquivos();
// The name a list shows for who added a file: the nickname, else the name.
QString NomeQuemInseriu(const QString& Apelido, const QString& Nome);
// The title of a training of the company; empty when there is none.
QString TituloTreinamento(platform::db::Database& Db, int EmpresaID, int TreinamentoID);
// Why a chosen file is not added ("Impossível adicionar <name> a lista, …"): a type a
// desktop would run, larger than TamanhoMaximoArquivo, or a name longer than
// TamanhoMaximoNomeArquivo (the stored name and title). Empty when it may be added.
QString RecusaArquivoNovo(const QString& NomeArquivo, qint64 Tamanho);
// The summary after adding files: the saved ones, the failed ones, or both, each name
// followed by "\r".
QString ResumoArquivosAdicionados(const QStringList& Salvos, const QStringList& Erros);
