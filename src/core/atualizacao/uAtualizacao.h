#pragma once
// The update check and the hand-off to the installation's updater.
//
// New builds are published outside the program as rows of Atualizacao; the program only
// decides whether a newer build than its own exists and hands the work to the updater the
// installation names (setting update/command: the absolute path of a program; nothing is
// ever looked up on the search path, and the program never downloads or runs a package
// itself). The updater is started as
//   <update/command> d|a <program file name> <UsuarioID> <EmpresaID> <module word>
// ("d" download, "a" apply), unless a process of that executable name runs already. It
// leaves its download in the update folder, <data folder>/UpdateFiles/<module word>: the
// package (its file name is the setting update/package) and, when complete, the marker
// ConfigLiveOK.pll.
//
// The package is handed over for applying only when its SHA-256 equals the digest
// published with the build (Atualizacao.Sha256); an empty package or another digest is a
// failed download: package and marker are removed and one AtualizacaoErroLog row of the
// session company is written, so the next login downloads again.
#include "core/uSistema.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

// The update channel of a module code.
struct ModuloAtualizacao {
    QString Modulo;         // Atualizacao.modulo: "T" this program, "R" recruitment
    int VersaoEmbutida = 0; // the running build's number on that channel
    QString Palavra;        // the module word: the updater's last argument and the folder's name
};
// "CV" is the recruitment module ("R", VersaoUpdateCV, "Recrutamento"); every other code
// is this program ("T", VersaoUpdateT, "Rovodidu").
ModuloAtualizacao ModuloAtualizacaoDoSistema(const QString& Tipo = TipoSistema);

// The newest published build of the module (Atualizar 'true', highest versao); Versao 0
// when nothing is published.
struct VersaoPublicada {
    int Versao = 0;
    QString Sha256; // lower-case hexadecimal; empty when none was published
};
VersaoPublicada LeVersaoPublicada(platform::db::Database& Db, const ModuloAtualizacao& Modulo);
inline bool ExisteVersaoNova(const VersaoPublicada& Publicada, const ModuloAtualizacao& Modulo)
{
    return Publicada.Versao > Modulo.VersaoEmbutida;
}

// The update folder and its files (the folder is not created here).
QString PastaAtualizacao(const ModuloAtualizacao& Modulo);
QString ArquivoMarcadorAtualizacao(const ModuloAtualizacao& Modulo);
// The package file; empty when update/package names none (or names more than a file name).
QString ArquivoPacoteAtualizacao(const ModuloAtualizacao& Modulo);

// The updater named by update/command when it is an absolute path of an executable file;
// empty otherwise (none named, a bare or relative name, a missing file).
QString ProgramaAtualizador();

// The updater's arguments: the mode, the program's own file name (without folder), the
// user, the company and the module word.
QStringList ArgumentosAtualizador(QChar Modo, const ModuloAtualizacao& Modulo, int UsuarioID, int EmpresaID);

// True when some running process's executable has the file name Nome, letter case ignored.
bool VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(const QString& Nome);

// Starts the named updater detached in mode 'd' or 'a' unless one of its executable name
// runs already. Answers whether it was started; raises platform::Error when it cannot start.
bool IniciaAtualizador(QChar Modo, const ModuloAtualizacao& Modulo, int UsuarioID, int EmpresaID);

// The SHA-256 of a file's contents in lower-case hexadecimal; empty when it cannot be read.
QString Sha256Arquivo(const QString& Caminho);

// What the login hand-off did.
enum class EntregaAtualizacao {
    NadaNovo,        // nothing newer is published
    SemAtualizador,  // newer, but the installation names no updater: nothing started
    Baixando,        // newer, no marker: the updater downloads (started now or running)
    PacoteAusente,   // marker present without package: nothing done
    Aplicando,       // the package matches the published digest: handed over in mode "a"
    PacoteRecusado,  // empty or another digest: files removed, error row written
};
// The hand-off after a successful login, for the session's user and company. Never shows
// anything; errors reach the caller (the login swallows them).
EntregaAtualizacao EntregaAtualizacaoAposLogin(platform::db::Database& Db, const ModuloAtualizacao& Modulo, int UsuarioID,
                                               int EmpresaID);
// The same with the session of `dm` and this program's module; any failure is swallowed.
void VerificaAtualizacaoLogin();

// What the status bar tells about updates, read without starting anything:
// "Atualização: Nenhuma" when nothing newer is published, "Atualização: Download
// Concluido." when the marker is present, "Atualização: Baixando..." while the named
// updater runs, "Atualização: Nova Vesão Disponivel" otherwise (no updater named, or not
// running).
QString TextoPainelAtualizacao(platform::db::Database& Db, const ModuloAtualizacao& Modulo);

// The status texts the update window writes.
inline const QString TextoAtualizacaoNenhuma = QStringLiteral("Atualização: Nenhuma");
inline const QString TextoAtualizacaoBaixando = QStringLiteral("Atualização: Baixando...");
inline const QString TextoAtualizacaoConcluida = QStringLiteral("Atualização: Download Concluido.");
inline const QString TextoAtualizacaoDisponivel = QStringLiteral("Atualização: Nova Vesão Disponivel");
