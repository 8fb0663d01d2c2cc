#pragma once
// The e-mails the program hands to the mail jobs and their rules: a free e-mail request
// (EnviarEmail), the scheduled notifications of a training (TreinamentoEmail and the people
// who receive it, TreinamentoEmailColaborador) and the company's reminder settings
// (EmpresaNotificacaoConfig). No widgets: the forms TfrmEnviarEmail,
// TfrmConfigEnvioNotificacao and TfrmEmpresaNotificacaoConfig show, ask and call these.
// Lists of addresses are checked address by address and stored normalised
// (hosted/ListaEmails.h).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform::db {
class Database;
class DataSet;
}

// "O e-mail "<first invalid entry>" não é válido." for a list with an invalid address;
// empty when every address is valid (or the list is empty).
QString RecusaListaEmails(const QString& Lista);
// The addresses normalised, repeated ones once, joined by ", ".
QString NormalizaListaEmails(const QString& Lista);

// ---- A free e-mail --------------------------------------------------------------------------

// The company's own address (its copy goes there by default); empty when it has none.
QString EmailEmpresa(platform::db::Database& db, int EmpresaID);

enum class CampoEnvioEmail { Para, CC, CCO };
struct RecusaEnvioEmail {
    QString Motivo;
    CampoEnvioEmail Campo = CampoEnvioEmail::Para;
};
// A receiver is required; then each list, in the order Para, CC, CCO, must hold only valid
// addresses.
std::optional<RecusaEnvioEmail> ConfereEnvioEmail(const QString& Para, const QString& CC, const QString& CCO);
// Stores the request the mail jobs send: the lists normalised (an empty one as null), not
// sent yet, asked at DataPedido.
void PedeEnvioEmail(platform::db::Database& db, int EmpresaID, const QString& Para, const QString& CC, const QString& CCO,
                    const QDateTime& DataPedido);

// ---- The notifications of a training --------------------------------------------------------

// One notification of a training of the company (every column of TreinamentoEmail);
// parameters :TreinamentoEmailID and :EmpresaID. Update table TreinamentoEmail.
QString SqlNotificacaoTreinamento();
// The people who receive a notification; parameter :TreinamentoEmailID.
QString SqlDestinatariosNotificacao();
// The company's people with an e-mail: ColaboradorID, Nome, Email; parameter :EmpresaID.
QString SqlColaboradoresComEmail();
// Whether the training is the company's.
bool TreinamentoDaEmpresa(platform::db::Database& db, int EmpresaID, int TreinamentoID);

enum class CampoNotificacao { Assunto, Mensagem, CC, CCO };
struct RecusaNotificacao {
    QString Motivo;
    CampoNotificacao Campo = CampoNotificacao::Assunto;
};
// A subject, a message, then the copies (CC, then CCO) with valid addresses only. Each
// copy list that passes and is not empty is handed to Normalizada normalised, before the
// next one is checked.
std::optional<RecusaNotificacao> ConfereNotificacao(
    const QString& Assunto, const QString& Mensagem, const QString& CC, const QString& CCO,
    const std::function<void(CampoNotificacao, const QString&)>& Normalizada = {});
// Whether an edited notification already sent goes out again: its day or hour moved.
bool NotificacaoReenvia(bool Editando, int Enviado, const QVariant& Data, const QVariant& DataAntes, const QVariant& Hora,
                        const QVariant& HoraAntes);
// Writes the pending change of the notification held by the dataset (read with
// SqlNotificacaoTreinamento) and, when it goes out again, starts the mail jobs' own columns
// over (attempts, next attempt, error, date sent), in one transaction. Answers its key.
int GravaNotificacao(platform::db::Database& db, platform::db::DataSet& Notificacao, bool Reenvia);
// Adds the person to the receivers of the notification (Recebe) or takes him out.
void GravaDestinatarioNotificacao(platform::db::Database& db, int TreinamentoEmailID, int ColaboradorID, bool Recebe);
// The same for many people in one transaction (all or none): only those whose state
// (Atuais: the receivers now) differs are written.
void GravaDestinatariosNotificacao(platform::db::Database& db, int TreinamentoEmailID, const QList<int>& Colaboradores,
                                   const QSet<int>& Atuais, bool Recebe);

// ---- The company's reminder settings --------------------------------------------------------

// The reminders with a day count and a list ("Ferias", "CNH", "AniverCasa", "Aniver"),
// in the order the save checks them; the trial-period windows ("Exp1", "Exp2", "Exp3").
// Each names its columns: <n>, <n>DiasAntes, <n>Emails; <j>, <j>De, <j>Ate, <j>Emails.
QStringList AvisosNotificacao();
QStringList JanelasNotificacao();
// The company's settings row; parameter :EmpresaID. Update table EmpresaNotificacaoConfig.
QString SqlEmpresaNotificacaoConfig();
// Makes the company's row (every reminder off, the default windows); a row made at the
// same moment on another desktop is the one kept.
void CriaEmpresaNotificacaoConfig(platform::db::Database& db, int EmpresaID);

struct RecusaConfigNotificacao {
    QString Motivo;
    QString Campo; // the column the refusal points at
};
// The checks of the settings' save, reading the columns through Valor: each reminder on
// needs a day count above zero and a list; then every list, reminders first, must hold
// only valid addresses. Each list that passes is handed to Normalizada (column, the list
// normalised) before the next one is checked.
std::optional<RecusaConfigNotificacao>
ConfereConfigNotificacao(const std::function<QVariant(const QString&)>& Valor,
                         const std::function<void(const QString&, const QString&)>& Normalizada = {});

// A trial-period window after one end was typed: an end moved past the other drags it
// along (De above Ate, or Ate below De). Answers {De, Ate}.
std::pair<int, int> OrdenaJanela(int De, int Ate, int DeAntes, int AteAntes);
