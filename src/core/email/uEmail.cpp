/*
 * Checks and stores what the mail jobs later send: free e-mails, training notifications with their
 * recipients, and the company's reminder settings. Nothing is sent from here. Each kind has a
 * check that returns the first refusal with the field to bring forward, or nothing when the values
 * may be stored; the writing functions do not repeat it, so the caller runs the check first. All
 * address lists go through the same two helpers, one refusing invalid addresses and one giving the
 * stored form, joined by ", ". Multi-step writes run in a transaction.
 */
#include "core/email/uEmail.h"

#include "hosted/ListaEmails.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

using platform::db::Params;

QString RecusaListaEmails(const QString& Lista)
{
    const QStringList invalidos = hosted::EmailsInvalidos(Lista);
    // Only the first invalid address is named; an empty result means the list is accepted.
    return invalidos.isEmpty() ? QString() : QStringLiteral("O e-mail \"%1\" não é válido.").arg(invalidos.first());
}

QString NormalizaListaEmails(const QString& Lista)
{
    return hosted::SeparaEmails(Lista).join(QStringLiteral(", "));
}

// ---- a free e-mail ------------------------------------------------------------------------------

QString EmailEmpresa(platform::db::Database& db, int EmpresaID)
{
    return db.scalar(QStringLiteral("select Email from Empresa where EmpresaID = :EmpresaID"), {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

std::optional<RecusaEnvioEmail> ConfereEnvioEmail(const QString& Para, const QString& CC, const QString& CCO)
{
    // Only the main recipient is required; CC and CCO may stay empty.
    if (Para.trimmed().isEmpty())
        return RecusaEnvioEmail{QStringLiteral("Necessario Informar um e-mail para o Destinatario"), CampoEnvioEmail::Para};
    // Every address is checked before the request is stored (the jobs could only drop it).
    const std::pair<const QString&, CampoEnvioEmail> listas[] = {
        {Para, CampoEnvioEmail::Para}, {CC, CampoEnvioEmail::CC}, {CCO, CampoEnvioEmail::CCO}};
    // The order of the lists decides which field is reported when several hold invalid addresses:
    // Para, then CC, then CCO.
    for (const auto& [lista, campo] : listas) {
        if (const QString motivo = RecusaListaEmails(lista); !motivo.isEmpty())
            return RecusaEnvioEmail{motivo, campo};
    }
    return std::nullopt;
}

void PedeEnvioEmail(platform::db::Database& db, int EmpresaID, const QString& Para, const QString& CC, const QString& CCO,
                    const QDateTime& DataPedido)
{
    const auto normaliza = [](const QString& texto) -> QVariant {
        const QString lista = NormalizaListaEmails(texto);
        // A list without addresses is stored as a null typed as text, not as an empty string.
        return lista.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lista);
    };
    // The request is recorded with Enviado 0 and its sending is left to the jobs.
    db.execute(QStringLiteral("insert into EnviarEmail (EmpresaID, Para, CC, CCO, Enviado, DataPedido) "
                              "values (:EmpresaID, :Para, :CC, :CCO, 0, :DataPedido)"),
               {{QStringLiteral("EmpresaID"), EmpresaID},
                {QStringLiteral("Para"), normaliza(Para)},
                {QStringLiteral("CC"), normaliza(CC)},
                {QStringLiteral("CCO"), normaliza(CCO)},
                {QStringLiteral("DataPedido"), DataPedido}});
}

// ---- the notifications of a training ------------------------------------------------------------

QString SqlNotificacaoTreinamento()
{
    // Only of the company's trainings.
    return QStringLiteral("select E.* from TreinamentoEmail E join Treinamento T on T.TreinamentoID = E.TreinamentoID "
                          "where E.TreinamentoEmailID = :TreinamentoEmailID and T.EmpresaID = :EmpresaID");
}

QString SqlDestinatariosNotificacao()
{
    // This text has no company test of its own; the key should come from a notification read
    // through SqlNotificacaoTreinamento, which has it.
    return QStringLiteral("select * from TreinamentoEmailColaborador where TreinamentoEmailID = :TreinamentoEmailID");
}

QString SqlColaboradoresComEmail()
{
    return QStringLiteral(
        "select ColaboradorID, Nome, Email from Colaborador where EmpresaID = :EmpresaID and Email is not null and Email <> ''");
}

bool TreinamentoDaEmpresa(platform::db::Database& db, int EmpresaID, int TreinamentoID)
{
    // Gives 0 both when the training does not exist and when it belongs to another company, so the
    // caller cannot tell the two apart.
    return db.scalar(QStringLiteral("select count(*) from Treinamento where TreinamentoID = :t and EmpresaID = :e"),
                     {{QStringLiteral("t"), TreinamentoID}, {QStringLiteral("e"), EmpresaID}})
               .toInt()
        != 0;
}

std::optional<RecusaNotificacao> ConfereNotificacao(const QString& Assunto, const QString& Mensagem, const QString& CC,
                                                    const QString& CCO,
                                                    const std::function<void(CampoNotificacao, const QString&)>& Normalizada)
{
    // Subject, message and copies are tested in this order and the first failure ends the check.
    if (Assunto.trimmed().isEmpty())
        return RecusaNotificacao{QStringLiteral("Necessario Informar um Assunto"), CampoNotificacao::Assunto};
    if (Mensagem.trimmed().isEmpty())
        return RecusaNotificacao{QStringLiteral("Necessario Informar uma Mensagem"), CampoNotificacao::Mensagem};
    // The copies are checked address by address and kept normalised.
    for (const auto& [texto, campo] : {std::pair{CC, CampoNotificacao::CC}, std::pair{CCO, CampoNotificacao::CCO}}) {
        if (const QString motivo = RecusaListaEmails(texto); !motivo.isEmpty())
            return RecusaNotificacao{motivo, campo};
        // CC is handed back before CCO is examined, so the caller may already have received a
        // normalised CC when CCO is refused. Empty lists are not reported, and the callback itself
        // may be empty.
        if (!texto.isEmpty() && Normalizada)
            Normalizada(campo, NormalizaListaEmails(texto));
    }
    return std::nullopt;
}

bool NotificacaoReenvia(bool Editando, int Enviado, const QVariant& Data, const QVariant& DataAntes, const QVariant& Hora,
                        const QVariant& HoraAntes)
{
    // Only a moved date or time of a notification already sent asks for a new sending. With
    // Enviado 1, changing Hora from 08:00 to 09:00 gives true; changing just the text gives false,
    // and so does any change while Enviado is 0.
    return Editando && Enviado != 0 && (Data != DataAntes || Hora != HoraAntes);
}

int GravaNotificacao(platform::db::Database& db, platform::db::DataSet& Notificacao, bool Reenvia)
{
    // The save and the reset share one transaction, so a moved date is not stored with the
    // attempts and error of the earlier sending.
    platform::db::Transaction t(db);
    Notificacao.applyUpdates(-1);
    // The key is read after the save, so that the key of a new row can be returned too.
    const int id = Notificacao.value(QStringLiteral("TreinamentoEmailID")).toInt();
    if (Reenvia) {
        // Enviado is not part of this reset: it keeps the value the dataset has just saved. The
        // update goes straight to the database, and the dataset in memory still shows the old
        // columns.
        db.execute(QStringLiteral("update TreinamentoEmail set Tentativas = 0, ProximaTentativa = null, Erro = null, "
                                  "DataEnvio = null where TreinamentoEmailID = :t"),
                   {{QStringLiteral("t"), id}});
    }
    t.commit();
    return id;
}

void GravaDestinatarioNotificacao(platform::db::Database& db, int TreinamentoEmailID, int ColaboradorID, bool Recebe)
{
    // Neither statement looks at the current state first; GravaDestinatariosNotificacao filters
    // out the people who need no change.
    const Params p{{QStringLiteral("t"), TreinamentoEmailID}, {QStringLiteral("c"), ColaboradorID}};
    if (Recebe)
        db.execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) values (:t, :c)"), p);
    else
        db.execute(QStringLiteral("delete from TreinamentoEmailColaborador where TreinamentoEmailID = :t and ColaboradorID = :c"), p);
}

void GravaDestinatariosNotificacao(platform::db::Database& db, int TreinamentoEmailID, const QList<int>& Colaboradores,
                                   const QSet<int>& Atuais, bool Recebe)
{
    platform::db::Transaction t(db);
    for (int pessoa : Colaboradores) {
        // Skips whoever is already in the wanted state. With Atuais {3, 5} and Colaboradores {3,
        // 7}, Recebe true inserts only 7 and Recebe false deletes only 3. Atuais is not updated
        // during the loop, so a person listed twice would be written twice; the list should hold
        // each one once.
        if (Atuais.contains(pessoa) != Recebe)
            GravaDestinatarioNotificacao(db, TreinamentoEmailID, pessoa, Recebe);
    }
    t.commit();
}

// ---- the company's reminder settings ------------------------------------------------------------

QStringList AvisosNotificacao()
{
    // These names are both columns and prefixes: "Ferias" is the switch, "FeriasDiasAntes" the
    // days and "FeriasEmails" the addresses. A name added here is checked for all three.
    return {QStringLiteral("Ferias"), QStringLiteral("CNH"), QStringLiteral("AniverCasa"), QStringLiteral("Aniver")};
}

QStringList JanelasNotificacao()
{
    // Of these prefixes only the Emails column is checked below; they need no switch or number of
    // days.
    return {QStringLiteral("Exp1"), QStringLiteral("Exp2"), QStringLiteral("Exp3")};
}

QString SqlEmpresaNotificacaoConfig()
{
    return QStringLiteral("select * from EmpresaNotificacaoConfig where EmpresaID = :EmpresaID");
}

void CriaEmpresaNotificacaoConfig(platform::db::Database& db, int EmpresaID)
{
    try {
        // Only the key is given; the other columns take the defaults of the table.
        db.execute(QStringLiteral("insert into EmpresaNotificacaoConfig (EmpresaID) values (:EmpresaID)"),
                   {{QStringLiteral("EmpresaID"), EmpresaID}});
    } catch (const platform::db::DbError& e) {
        if (e.kind() != platform::db::DbError::Kind::Unique)
            throw; // made at the same moment on another desktop: that row is the one
    }
}

std::optional<RecusaConfigNotificacao>
ConfereConfigNotificacao(const std::function<QVariant(const QString&)>& Valor,
                         const std::function<void(const QString&, const QString&)>& Normalizada)
{
    const QStringList avisos = AvisosNotificacao();
    for (const QString& n : avisos) {
        // A reminder that is switched off may lack its days and addresses.
        if (!Valor(n).toBool())
            continue;
        // An empty or non-numeric value reads as 0 and is refused with it.
        if (Valor(n + QStringLiteral("DiasAntes")).toInt() <= 0)
            return RecusaConfigNotificacao{QStringLiteral("Necessário preencher a quantidade de dias maior que zero."),
                                           n + QStringLiteral("DiasAntes")};
        if (Valor(n + QStringLiteral("Emails")).toString().trimmed().isEmpty())
            return RecusaConfigNotificacao{QStringLiteral("Necessário preencher ao menos um e-mail."), n + QStringLiteral("Emails")};
    }
    // The second pass also covers reminders switched off and the windows, so an invalid address is
    // refused even where nothing is required. It starts only after every active reminder is
    // complete, which means a missing number of days is reported before a wrong address.
    for (const QString& n : avisos + JanelasNotificacao()) {
        const QString campo = n + QStringLiteral("Emails");
        const QString texto = Valor(campo).toString();
        if (const QString motivo = RecusaListaEmails(texto); !motivo.isEmpty())
            return RecusaConfigNotificacao{motivo, campo};
        // Lists are handed back one by one, empty ones included, so those before a refused list
        // have already been passed on.
        if (Normalizada)
            Normalizada(campo, NormalizaListaEmails(texto));
    }
    return std::nullopt;
}

std::pair<int, int> OrdenaJanela(int De, int Ate, int DeAntes, int AteAntes)
{
    // The end just changed wins and pulls the other along. From 30 to 45, setting Ate to 20 gives
    // {20, 20}, and setting De to 50 gives {50, 50}. When both changed and are out of order, Ate
    // is tested first and wins.
    if (Ate != AteAntes && Ate < De)
        return {Ate, Ate};
    if (De != DeAntes && De > Ate)
        return {De, De};
    // Values that did not change are returned as they came, even if De is above Ate.
    return {De, Ate};
}
