#pragma once
// Publishing one PDF report of a profile analysis on the profile-file repository (FTP
// repository "perfil" of the installation) and recording it in HistoricoAprArquivo:
//
//   root/ColaboradorID/HistoricoAPRID/RC2024_03_01_14_03_59_k3x9….pdf
//
// The file's name is the type's two letters, the local time and a part from the secure
// random generator, so its web address cannot be guessed. Only the PDF goes to the server
// (the server keeps its own index page). The row is written only for an analysis of that
// person in the company, one file per analysis and type; when the row cannot be written
// the uploaded file is removed again.
#include "platform/Error.h"
#include "platform/net/Ftp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform::db {
class Database;
}

namespace publicacao {

// The six types of file, as the drop-down list shows and the row keeps them.
const QStringList& TiposArquivo();

// The repository's account: settings "ftp/perfil/…", TLS required unless the setting
// "ftp/perfil/tls" says 0.
platform::net::FtpAccount ContaRepositorio();

// Whether the analysis is one of that person in the company.
bool AnaliseDaPessoa(platform::db::Database& banco, int EmpresaID, int ColaboradorID, int HistoricoAPRID);
// Whether the analysis already has a file of that type.
bool TipoPublicado(platform::db::Database& banco, int HistoricoAPRID, const QString& Tipo);
// "RC" + "yyyy_MM_dd_hh_mm_ss" + "_" + Aleatorio + ".pdf".
QString NomeArquivoRemoto(const QString& Tipo, const QDateTime& Quando, const QString& Aleatorio);

struct Pedido {
    int EmpresaID = 0;
    int ColaboradorID = 0;
    int HistoricoAPRID = 0;
    QString ArquivoLocal;   // the chosen PDF
    QString Tipo;           // one of TiposArquivo()
    bool Liberado = false;
};

struct Resultado {
    qint64 HistoricoAprArquivoID = 0;
    QString Arquivo;              // the web path recorded
    QString Remoto;               // the file's path on the FTP server
    QStringList PastasCriadas;    // folders this publication had to make
};

// Where a publication stopped: making sure of the folders, sending the file, or recording
// it (the file was then removed from the server again when it could be).
enum class Etapa { Pastas, Envio, Registro };
class FalhaPublicacao : public platform::Error {
public:
    FalhaPublicacao(Etapa etapa, const QString& detalhe, const QString& mensagem = {});
    Etapa etapa;
};

// Progress: the step (1 to 4) and what is being done.
using Progresso = std::function<void(int passo, const QString& texto)>;

// Publishes and records. Raises FalhaPublicacao; the checks of the request (analysis of the
// person, type not yet published, a PDF chosen) raise platform::Error before any transfer.
Resultado Publica(platform::db::Database& banco, const platform::net::FtpAccount& conta, const Pedido& pedido,
                  const QDateTime& Quando, const Progresso& progresso = {});

// ---- A candidate's analysis on the recruitment site (table apr) ---------------------------

// The embedded site database (SQLite) is the program's own: it gets the site's table of
// analyses when missing. A real site database (MariaDB) owns its schema and is never altered.
void GaranteTabelaApr(platform::db::Database& site);
// The candidate's first analysis (every column), or nothing without one.
std::optional<QSqlRecord> AnaliseCandidato(platform::db::Database& site, qint64 idUsuario);

// What the analysis form checks before it saves, in this order: the date typed (mask
// "dd/MM/yyyy", blanks "_") is filled and valid, then each factor (name, text typed, in the
// order given) is a non-zero whole number. Campo -1 points at the date, otherwise at the
// factor's index; nothing when the analysis can be saved.
struct RecusaAnalise {
    int Campo = -1;
    QString Texto;
};
std::optional<RecusaAnalise> ConfereAnaliseCandidato(const QString& DataDigitada,
                                                     const QList<QPair<QString, QString>>& Fatores);

// Writes the analysis's columns (names written in code) in one transaction: an update of
// idApr when it is set, refused with "A análise foi excluída no site por outro usuário.
// Feche e abra novamente." when the row is gone; otherwise an insert. Answers the row's key.
qint64 GravaAnaliseCandidato(platform::db::Database& site, qint64 idApr, const QVariantMap& Valores);

} // namespace publicacao
