/*
 * Sends the mails that wait as rows in several tables and records on each row how it went. Every
 * sending method describes its table in a Fila, with a function that builds the message from a
 * row's id, and hands it to processa, the one loop that claims, sends, retries and gives up.
 * Executa runs the queues one after the other with the same time and adds up their results. The
 * state kept between passes lives in the database rows, so several runners can work on the same
 * tables, and a token written at the claim decides whose result counts. Building functions report
 * a hopeless row by throwing FalhaPermanente; other exceptions lead to a later attempt until the
 * policy's limit is reached.
 */
#include "hosted/ServicoEmails.h"

#include "hosted/EmailPedido.h"
#include "hosted/ListaEmails.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/Error.h"

#include <QRandomGenerator>
#include <QSqlRecord>
#include <QtDebug>

#include <cmath>

using platform::db::Database;
using platform::db::Params;
using platform::net::MailMessage;
using platform::net::SmtpAccount;

namespace hosted {

namespace {

// Sending states of a request row.
constexpr int Aguardando = 0;
// processa writes 0, 1 and 2 as plain digits in its SQL and binds only Aguardando and Desistido by
// name, so a value changed here must be changed there too.
constexpr int Enviado = 1;
// A claimed row becomes due again once its claim is older than the policy's reservaMinutos; that
// is how the work of a runner that died gets picked up.
constexpr int Reservado = 2;
// Final like Enviado: the due condition in processa picks only 0 and stale 2, so a row in this
// state is not tried again.
constexpr int Desistido = 3;

// A row that cannot give a message (no valid recipient, the row is gone): trying again
// would not help.
class FalhaPermanente : public platform::Error {
public:
    using platform::Error::Error;
};

// Only the test trims: a text of blanks gives the fallback, while " Ana " comes back with its
// spaces.
QString ou(const QString& texto, const QString& padrao = QStringLiteral("-"))
{
    return texto.trimmed().isEmpty() ? padrao : texto;
}

// A null or unreadable date prints as "-" instead of an empty value; 5 March 2024 prints as
// 05/03/2024.
QString data(const QVariant& v)
{
    const QDate d = Database::toDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// Plain text and the same lines in HTML, every value escaped.
struct Corpo {
    // One entry per line of the plain text; an empty entry makes a blank line once aplica joins
    // them. Each method must add to both texto and html, or the two versions of the mail would
    // differ.
    QStringList texto;
    QString html;
    void titulo(const QString& t)
    {
        texto << t << QString();
        html += QStringLiteral("<p><b>%1</b></p>").arg(TextoHtml(t));
    }
    void linha(const QString& rotulo, const QString& valor)
    {
        texto << rotulo + QStringLiteral(": ") + valor;
        // Both values go in through a single arg call, which replaces all places in one pass: a
        // "%2" typed inside a label or value stays as text.
        html += QStringLiteral("<p><b>%1:</b> %2</p>").arg(TextoHtml(rotulo), TextoHtml(valor));
    }
    void paragrafo(const QString& t)
    {
        texto << QString() << t;
        html += QStringLiteral("<p>%1</p>").arg(TextoHtml(t));
    }
    // Call it last: it replaces the text and html of the message with what was gathered so far,
    // and lines added afterwards do not reach it.
    void aplica(MailMessage& m) const
    {
        m.text = texto.join(QLatin1Char('\n')) + QLatin1Char('\n');
        m.html = QStringLiteral("<html><body style=\"font-family: Arial, sans-serif\">") + html + QStringLiteral("</body></html>");
    }
};

// The lenient reading of an address field: entries that EmailsInvalidos objects to are dropped
// without an error. The result may be empty, so callers check for that before sending.
QStringList validos(const QString& campo)
{
    QStringList out;
    for (const QString& e : SeparaEmails(campo))
        if (!EmailsInvalidos(e).isEmpty())
            continue;
        else
            out << e;
    return out;
}

// Every address of a field, or a refusal that names the malformed ones (`onde` says whose
// or which field): a message that names people is never sent silently to fewer of them.
QStringList todosValidos(const QString& campo, const QString& onde)
{
    const QStringList invalidos = EmailsInvalidos(campo);
    // `onde` completes the sentence shown to the user, so it must fit after the address, as in "de
    // Ana" or "em \"Para\"". The exception is permanent: the row is given up at the first attempt,
    // since the stored address would be just as wrong next time.
    if (!invalidos.isEmpty())
        throw FalhaPermanente(invalidos.size() == 1
                                  ? QStringLiteral("O e-mail \"%1\" %2 não é válido.").arg(invalidos.first(), onde)
                                  : QStringLiteral("Os e-mails \"%1\" %2 não são válidos.")
                                        .arg(invalidos.join(QStringLiteral("\", \"")), onde));
    // An empty field is not refused here; whether the message has a recipient at all is checked by
    // the caller once it has read its fields.
    return SeparaEmails(campo);
}

// Reads the one row a message is built from; the SQL must bind :id. The queries passed in use
// inner joins, so a request whose company or employee no longer exists counts as gone too and is
// given up.
QSqlRecord linha(Database& db, const QString& sql, qint64 id)
{
    const auto r = db.records(sql, {{QStringLiteral("id"), id}});
    if (r.isEmpty())
        throw FalhaPermanente(QStringLiteral("O pedido não existe mais."));
    return r.first();
}

} // namespace

// Escaping comes first, since the other order would escape the line breaks themselves: "a<b", a
// newline and "c" become "a&lt;b<br>c".
QString TextoHtml(const QString& texto)
{
    return texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Adds the counters and keeps the earliest failure reason: one already held on the left is not
// replaced, so the order in which results are added decides which one is reported.
ResultadoEnvio& ResultadoEnvio::operator+=(const ResultadoEnvio& o)
{
    enviados += o.enviados;
    falhas += o.falhas;
    desistencias += o.desistencias;
    if (!primeiraFalha)
        primeiraFalha = o.primeiraFalha;
    return *this;
}

// Describes one queue to processa: the table, its key, the names of its state columns and the
// functions that differ. The defaults suit tables made for sending; a table that keeps this state
// among other data sets its own names, as EnviaAvisosOcorrencia does. Names and condicao are
// pasted into the SQL, so they must come from code and never from user input. tabela, chave and
// monta have no usable default; depois and desistencia may stay empty.
struct ServicoEmails::Fila {
    QString tabela;
    QString chave;
    QString enviado = QStringLiteral("Enviado");
    QString tentativas = QStringLiteral("Tentativas");
    QString proxima = QStringLiteral("ProximaTentativa");
    QString erro = QStringLiteral("Erro");
    QString dataEnvio = QStringLiteral("DataEnvio");
    QString reservado = QStringLiteral("Reservado");
    QString reserva = QStringLiteral("Reserva");   // the claim's token
    QString condicao = QStringLiteral("1 = 1");   // written in code; values bound through params
    Params params;
    std::function<MailMessage(qint64)> monta;
    std::function<void(qint64)> depois;          // inside the transaction that marks the row sent
    std::function<void(qint64)> desistencia;     // inside the transaction that gives the row up
};

// m_envio wraps the SMTP call in a function object, and processa sends only through it. It returns
// nothing, so a failed delivery has to show itself as an exception.
ServicoEmails::ServicoEmails(Database& db, SmtpAccount conta, PoliticaEnvio politica)
    : m_db(db), m_conta(std::move(conta)), m_politica(politica),
      m_envio([](const SmtpAccount& c, const MailMessage& m) { platform::net::Smtp::send(c, m); })
{
}

// All queues get the same `agora`, so a pass that crosses midnight still works with one day.
// Exceptions that processa does not catch, such as a failing query for the due rows, leave from
// here, and the queues after that one wait for the next call.
ResultadoEnvio ServicoEmails::Executa(const QDateTime& agora)
{
    ResultadoEnvio r;
    r += EnviaLoginsAcesso(agora);
    r += EnviaPedidosEmail(agora);
    r += EnviaEmailPedidos(agora);
    r += EnviaNotificacoesTreinamento(agora);
    r += EnviaAvisosOcorrencia(agora);
    r += EnviaLembretesEmpresa(agora);
    return r;
}

namespace {

// The token of one claim: a runner writes its result only while the row still carries it.
QString novaFicha()
{
    // Four random 32-bit numbers, each padded to 8 hex digits (255 gives 000000ff), so the token
    // has 32 characters whatever the numbers are.
    QString ficha;
    for (int i = 0; i < 4; ++i)
        ficha += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return ficha;
}

} // namespace

// Takes each due row through three steps: the claim in a short transaction, building and sending
// with no transaction of its own open, then the result in a second transaction. A slow mail server
// therefore holds no transaction opened here. The price is that the row may change hands during
// the sending, which is why each write after the claim asks for the token again.
ResultadoEnvio ServicoEmails::processa(const Fila& f, const QDateTime& agora)
{
    // Identifiers come from this file only; every value is bound.
    const QString devido = QStringLiteral("((%1 = 0 and (%2 is null or %2 <= :agora)) or (%1 = 2 and %3 < :limite))")
                               .arg(f.enviado, f.proxima, f.reservado);
    // A copy, because the queue's own parameters are joined by two shared ones. With
    // reservaMinutos at 30 and `agora` at 10:00, limite is 09:30: a claim stamped 09:29 is taken
    // over, one stamped 09:30 is not.
    Params p = f.params;
    p.insert(QStringLiteral("agora"), agora);
    p.insert(QStringLiteral("limite"), agora.addSecs(-60 * m_politica.reservaMinutos));
    // Only the keys are read; the contents are fetched by monta after the claim. The queue's
    // condicao is tested here and not again at the claim, so monta must look for itself at
    // whatever may change in between, as EnviaLoginsAcesso does with the password.
    const auto candidatos = m_db.records(
        QStringLiteral("select %1 from %2 where %3 and %4 order by %1").arg(f.chave, f.tabela, devido, f.condicao), p);

    // What this runner writes about a row it claimed: only while its token is still there.
    const QString minha = QStringLiteral("%1 = :id and %2 = 2 and %3 = :ficha").arg(f.chave, f.enviado, f.reserva);

    // Covers this queue only; Executa adds it to the others.
    ResultadoEnvio r;
    for (const QSqlRecord& c : candidatos) {
        const qint64 id = c.value(0).toLongLong();
        const QString ficha = novaFicha();
        {
            // The claim: only one runner turns the row from due to claimed. It is stamped
            // with the database's clock of this moment, not of the start of the pass, so
            // a pass that runs long never leaves claims that already look abandoned.
            platform::db::Transaction t(m_db);
            const QDateTime reservadoEm = m_db.serverNow();
            // The where clause tests the state again, because the list above may be old by now. If
            // two runners hold the same id, the first update sets state 2 with a fresh stamp, the
            // second then matches no row, and its count of 0 makes it move on.
            const int tomadas = m_db.execute(
                QStringLiteral("update %1 set %2 = 2, %3 = :reservado, %4 = :ficha where %5 = :id and "
                               "(%2 = 0 or (%2 = 2 and %3 < :limite))")
                    .arg(f.tabela, f.enviado, f.reservado, f.reserva, f.chave),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("ficha"), ficha},
                 {QStringLiteral("reservado"), reservadoEm},
                 {QStringLiteral("limite"), reservadoEm.addSecs(-60 * m_politica.reservaMinutos)}});
            t.commit();
            if (tomadas != 1)
                continue;
        }
        // Used by each statement that writes or reads the row after the claim; together with
        // `minha` it matches nothing once another runner has put its own token there.
        const Params minhaLinha{{QStringLiteral("id"), id}, {QStringLiteral("ficha"), ficha}};
        QString motivo;
        bool permanente = false;
        try {
            // Building is inside the try as well, so a row with bad data is recorded on that row
            // and the loop goes on to the next one.
            const MailMessage m = f.monta(id);
            m_envio(m_conta, m);
        } catch (const FalhaPermanente& e) {
            // This handler must stay before the one for platform::Error: FalhaPermanente derives
            // from it and would otherwise be treated as a failure worth repeating.
            motivo = e.message();
            permanente = true;
        } catch (const platform::Error& e) {
            motivo = e.detail().isEmpty() ? e.message() : e.message() + QStringLiteral(" (") + e.detail() + QLatin1Char(')');
        } catch (const std::exception& e) {
            motivo = QString::fromLocal8Bit(e.what());
        }
        if (motivo.isEmpty()) {
            // Counted before the row is marked, because the mail has left even if the update below
            // finds that the row now belongs to another runner.
            ++r.enviados;
            platform::db::Transaction t(m_db);
            Params marca = minhaLinha;
            // The recorded sending date is the time of the pass, not the moment this message left,
            // so rows sent in one pass share it.
            marca.insert(QStringLiteral("agora"), agora);
            // Another runner took the row over meanwhile: its result stands.
            if (m_db.execute(QStringLiteral("update %1 set %2 = 1, %3 = :agora, %4 = null, %5 = null where %6")
                                 .arg(f.tabela, f.enviado, f.dataEnvio, f.erro, f.reserva, minha),
                             marca) != 1)
                continue;
            // Runs before the commit, so the sent mark and the queue's own follow-up are stored
            // together; if it throws, the commit is not reached.
            if (f.depois)
                f.depois(id);
            t.commit();
            continue;
        }
        // The full text is kept for the caller, while the row stores a shortened one below.
        if (!r.primeiraFalha)
            r.primeiraFalha = motivo;
        platform::db::Transaction t(m_db);
        // The count is read again under the token, which gives the current number of attempts and
        // also tells whether the row is still ours.
        const auto estado = m_db.records(QStringLiteral("select %1 from %2 where %3").arg(f.tentativas, f.tabela, minha), minhaLinha);
        if (estado.isEmpty())
            continue;   // taken over by another runner, whose result stands
        // Includes the attempt that has just failed: with maxTentativas at 5 and 4 stored, this
        // gives 5 and the row is given up.
        const int feitas = estado.first().value(0).toInt() + 1;
        const bool desiste = permanente || feitas >= m_politica.maxTentativas;
        // The wait doubles with each failure: with atrasoInicialMinutos at 5 it is 300 s after the
        // first, 600 s after the second and 1200 s after the third. The exponent stops at 20 so
        // that a large attempt limit cannot overflow the shift, and qint64 keeps the product from
        // being computed in int.
        const qint64 atraso = qint64(m_politica.atrasoInicialMinutos) * 60 * (qint64(1) << std::min(feitas - 1, 20));
        Params falha = minhaLinha;
        falha.insert(QStringLiteral("estado"), desiste ? Desistido : Aguardando);
        falha.insert(QStringLiteral("feitas"), feitas);
        // A row given up gets a null of date-time type rather than a next date. Otherwise the wait
        // counts from the start of the pass, as `agora` does.
        falha.insert(QStringLiteral("proxima"),
                     desiste ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(agora.addSecs(atraso)));
        falha.insert(QStringLiteral("motivo"), motivo.left(500));
        // Clearing the token ends the claim: from here on `minha` no longer matches, so this must
        // be the last statement that relies on it.
        m_db.execute(QStringLiteral("update %1 set %2 = :estado, %3 = :feitas, %4 = :proxima, %5 = :motivo, %6 = null where %7")
                         .arg(f.tabela, f.enviado, f.tentativas, f.proxima, f.erro, f.reserva, minha),
                     falha);
        // In the same transaction as the final state, so a row cannot be stored as given up
        // without its clean-up.
        if (desiste && f.desistencia)
            f.desistencia(id);
        t.commit();
        // A row counts in one of the two only: falhas are those that will be tried again.
        if (desiste)
            ++r.desistencias;
        else
            ++r.falhas;
    }
    return r;
}

// Mails a company's contact details to the addresses of the request. City and state are left
// joins, so a company without them still gives a message with those parts left out. Malformed
// addresses are skipped, but at least one valid entry in Para is needed.
ResultadoEnvio ServicoEmails::EnviaPedidosEmail(const QDateTime& agora)
{
    Fila f;
    f.tabela = QStringLiteral("EnviarEmail");
    f.chave = QStringLiteral("EnviarEmailID");
    f.monta = [this](qint64 id) {
        const QSqlRecord r = linha(m_db, QStringLiteral(
            "select P.Para, P.CC, P.CCO, E.RazaoSocial, E.NomeFantasia, E.CNPJ, E.Endereco, E.Numero, E.Bairro, E.CEP, "
            "E.Telefone, E.Email, E.WebSite, E.Contato, Ci.Cidade as Cidade, Es.Sigla as UF "
            "from EnviarEmail P inner join Empresa E on E.EmpresaID = P.EmpresaID "
            "left join Cidade Ci on Ci.CidadeID = E.CidadeID left join Estado Es on Es.EstadoID = E.EstadoID "
            "where P.EnviarEmailID = :id"), id);
        MailMessage m;
        m.to = validos(r.value(QStringLiteral("Para")).toString());
        m.cc = validos(r.value(QStringLiteral("CC")).toString());
        m.bcc = validos(r.value(QStringLiteral("CCO")).toString());
        if (m.to.isEmpty())
            throw FalhaPermanente(QStringLiteral("Nenhum e-mail válido para o destinatário."));
        // A blank trade name falls back to the legal name, and this one name serves both the
        // subject and the title.
        const QString nome = ou(r.value(QStringLiteral("NomeFantasia")).toString(), r.value(QStringLiteral("RazaoSocial")).toString());
        m.subject = QStringLiteral("Dados de contato - %1").arg(nome);
        Corpo c;
        c.titulo(QStringLiteral("Dados de contato da empresa %1").arg(nome));
        c.linha(QStringLiteral("Razão Social"), ou(r.value(QStringLiteral("RazaoSocial")).toString()));
        c.linha(QStringLiteral("Nome Fantasia"), ou(r.value(QStringLiteral("NomeFantasia")).toString()));
        c.linha(QStringLiteral("CNPJ"), ou(r.value(QStringLiteral("CNPJ")).toString()));
        QString endereco = r.value(QStringLiteral("Endereco")).toString();
        if (!r.value(QStringLiteral("Numero")).toString().trimmed().isEmpty())
            endereco += QStringLiteral(", ") + r.value(QStringLiteral("Numero")).toString();
        // Blank parts are skipped together with their separator: "Rua A", number 10, no district,
        // city Santos, state SP and no postal code give "Rua A, 10 - Santos - SP".
        for (const char* campo : {"Bairro", "Cidade", "UF", "CEP"})
            if (!r.value(QString::fromLatin1(campo)).toString().trimmed().isEmpty())
                endereco += QStringLiteral(" - ") + r.value(QString::fromLatin1(campo)).toString();
        c.linha(QStringLiteral("Endereço"), ou(endereco));
        c.linha(QStringLiteral("Telefone"), ou(r.value(QStringLiteral("Telefone")).toString()));
        c.linha(QStringLiteral("E-mail"), ou(r.value(QStringLiteral("Email")).toString()));
        c.linha(QStringLiteral("Site"), ou(r.value(QStringLiteral("WebSite")).toString()));
        c.linha(QStringLiteral("Responsável"), ou(r.value(QStringLiteral("Contato")).toString()));
        c.aplica(m);
        return m;
    };
    return processa(f, agora);
}

// Sends a message that was stored complete, with subject, bodies and attachments. Unlike
// EnviaPedidosEmail it refuses the whole message over one malformed address, so the row's error
// names what has to be corrected.
ResultadoEnvio ServicoEmails::EnviaEmailPedidos(const QDateTime& agora)
{
    Fila f;
    f.tabela = QStringLiteral("EmailPedido");
    f.chave = QStringLiteral("EmailPedidoID");
    f.monta = [this](qint64 id) {
        const QSqlRecord r = linha(m_db, QStringLiteral(
            "select Para, CC, CCO, Assunto, CorpoHtml, CorpoTexto from EmailPedido where EmailPedidoID = :id"), id);
        MailMessage m;
        m.to = todosValidos(r.value(QStringLiteral("Para")).toString(), QStringLiteral("em \"Para\""));
        m.cc = todosValidos(r.value(QStringLiteral("CC")).toString(), QStringLiteral("em \"Com Cópia\""));
        m.bcc = todosValidos(r.value(QStringLiteral("CCO")).toString(), QStringLiteral("em \"Com Cópia Oculta\""));
        // One recipient in any of the three fields is enough; a message with blind copies alone is
        // accepted.
        if (m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty())
            throw FalhaPermanente(QStringLiteral("Nenhum destinatário com e-mail válido."));
        m.subject = r.value(QStringLiteral("Assunto")).toString();
        m.html = r.value(QStringLiteral("CorpoHtml")).toString();
        m.text = r.value(QStringLiteral("CorpoTexto")).toString();
        // Gives readers without HTML something to show; a stored plain text takes precedence, and
        // a message that has no HTML keeps its text as it is.
        if (m.text.isEmpty() && !m.html.isEmpty())
            m.text = TextoDeHtml(m.html);
        // Attachments are read only after the recipients were accepted, so a refused message does
        // not load their contents. Ordem fixes their sequence in the mail.
        for (const QSqlRecord& a : m_db.records(QStringLiteral(
                 "select NomeArquivo, TipoConteudo, Arquivo from EmailPedidoAnexo where EmailPedidoID = :id order by Ordem"),
                 {{QStringLiteral("id"), id}})) {
            platform::net::MailAttachment anexo;
            anexo.fileName = a.value(0).toString();
            anexo.mimeType = a.value(1).toString().toLatin1();
            anexo.data = a.value(2).toByteArray();
            m.attachments << anexo;
        }
        return m;
    };
    return processa(f, agora);
}

// Mails a training notice to the employees linked to it, with copies to the addresses on the
// notice itself. It combines a planned day and hour with the usual retry date: both must have been
// reached.
ResultadoEnvio ServicoEmails::EnviaNotificacoesTreinamento(const QDateTime& agora)
{
    Fila f;
    f.tabela = QStringLiteral("TreinamentoEmail");
    f.chave = QStringLiteral("TreinamentoEmailID");
    // Due from its day and hour on (no hour: from the start of its day).
    f.condicao = QStringLiteral("(Data < :hoje or (Data = :hoje and (Hora is null or Hora <= :hora)))");
    // Day and hour are compared apart: a notice for today at 14:00 is passed over at 13:00 and
    // taken at 14:05, while one from yesterday is due whatever its hour.
    f.params = {{QStringLiteral("hoje"), agora.date()}, {QStringLiteral("hora"), agora.time()}};
    f.monta = [this](qint64 id) {
        const QSqlRecord r = linha(m_db, QStringLiteral("select Assunto, Mensagem, CC, CCO from TreinamentoEmail where TreinamentoEmailID = :id"), id);
        MailMessage m;
        // One employee with a malformed address stops the notice for all, and the reason names
        // that person. Two employees sharing an address get one copy; the comparison is by exact
        // text, and copies in CC or CCO are not compared with this list.
        for (const QSqlRecord& p : m_db.records(QStringLiteral(
                 "select C.Email, C.Nome from TreinamentoEmailColaborador T inner join Colaborador C on C.ColaboradorID = T.ColaboradorID "
                 "where T.TreinamentoEmailID = :id order by C.Nome"), {{QStringLiteral("id"), id}}))
            for (const QString& e : todosValidos(p.value(0).toString(), QStringLiteral("de ") + p.value(1).toString()))
                if (!m.to.contains(e))
                    m.to << e;
        m.cc = todosValidos(r.value(QStringLiteral("CC")).toString(), QStringLiteral("em \"Com Cópia\""));
        m.bcc = todosValidos(r.value(QStringLiteral("CCO")).toString(), QStringLiteral("em \"Com Cópia Oculta\""));
        if (m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty())
            throw FalhaPermanente(QStringLiteral("Nenhum destinatário com e-mail válido."));
        m.subject = r.value(QStringLiteral("Assunto")).toString();
        m.text = r.value(QStringLiteral("Mensagem")).toString() + QLatin1Char('\n');
        // The stored message is plain text, so it passes through TextoHtml to keep its line breaks
        // and to show characters such as "<" as typed.
        m.html = QStringLiteral("<html><body style=\"font-family: Arial, sans-serif\"><p>%1</p></body></html>")
                     .arg(TextoHtml(r.value(QStringLiteral("Mensagem")).toString()));
        return m;
    };
    return processa(f, agora);
}

// Mails a new user the login and initial password. The password stays in the row only as long as
// the mail may still need it, so both ways of finishing, sent or given up, have a follow-up
// function here.
ResultadoEnvio ServicoEmails::EnviaLoginsAcesso(const QDateTime& agora)
{
    Fila f;
    f.tabela = QStringLiteral("LoginAcessoLog");
    f.chave = QStringLiteral("LoginAcessoLogID");
    // A row whose password was already removed has nothing to send and is not even claimed.
    f.condicao = QStringLiteral("Senha is not null");
    f.monta = [this](qint64 id) {
        const QSqlRecord r = linha(m_db, QStringLiteral("select Login, Senha from LoginAcessoLog where LoginAcessoLogID = :id"), id);
        const QString login = r.value(0).toString();
        const QString senha = r.value(1).toString();
        // Looks again because the password may have gone after the row was selected; a mail
        // without it would be useless, so the row is given up.
        if (senha.isEmpty())
            throw FalhaPermanente(QStringLiteral("A senha inicial já foi trocada."));
        MailMessage m;
        m.to = validos(login);
        if (m.to.isEmpty())
            throw FalhaPermanente(QStringLiteral("O login não é um e-mail válido."));
        m.subject = QStringLiteral("Kavelta - seu login de acesso");
        Corpo c;
        c.titulo(QStringLiteral("Seu login de acesso é:"));
        c.linha(QStringLiteral("E-mail"), login);
        c.linha(QStringLiteral("Senha"), senha);
        c.paragrafo(QStringLiteral("Obs. A senha é temporaria, desta forma você poderá alterá-la a qualquer momento."));
        c.aplica(m);
        return m;
    };
    f.depois = [this](qint64 id) { MarcaLoginAcessoEnviado(m_db, id); };
    // A first login that will never be mailed keeps no password either.
    f.desistencia = [this](qint64 id) { EsqueceSenhaInicial(m_db, id); };
    return processa(f, agora);
}

// Reminds of an occurrence noted for an employee. The sending state sits in the occurrence row
// itself, hence the column names starting with Aviso, which must all be set here so that processa
// does not use the default ones.
ResultadoEnvio ServicoEmails::EnviaAvisosOcorrencia(const QDateTime& agora)
{
    Fila f;
    f.tabela = QStringLiteral("ColaboradorOcorrencia");
    f.chave = QStringLiteral("ColaboradorOcorrenciaID");
    f.enviado = QStringLiteral("AvisoEnviado");
    f.tentativas = QStringLiteral("AvisoTentativas");
    f.proxima = QStringLiteral("AvisoProximaTentativa");
    f.erro = QStringLiteral("AvisoErro");
    f.dataEnvio = QStringLiteral("AvisoDataEnvio");
    f.reservado = QStringLiteral("AvisoReservado");
    f.reserva = QStringLiteral("AvisoReserva");
    // On its day (or later, when no runner ran that day), never before.
    f.condicao = QStringLiteral("AviseMe = 1 and DataAviso is not null and DataAviso <= :hoje");
    f.params = {{QStringLiteral("hoje"), agora.date()}};
    f.monta = [this](qint64 id) {
        // The type is a left join because an occurrence may have none, shown as "-"; employee and
        // company have to exist.
        const QSqlRecord r = linha(m_db, QStringLiteral(
            "select O.Ocorrencia, O.DataOcorrencia, O.DataFim, O.DataAviso, O.EmailAviso, O.Obs, C.Nome, T.Tipo, E.NomeFantasia "
            "from ColaboradorOcorrencia O inner join Colaborador C on C.ColaboradorID = O.ColaboradorID "
            "inner join Empresa E on E.EmpresaID = C.EmpresaID "
            "left join ColaboradorOcorrenciaTipo T on T.ColaboradorOcorrenciaTipoID = O.ColaboradorOcorrenciaTipoID "
            "where O.ColaboradorOcorrenciaID = :id"), id);
        MailMessage m;
        m.to = validos(r.value(QStringLiteral("EmailAviso")).toString());
        if (m.to.isEmpty())
            throw FalhaPermanente(QStringLiteral("Nenhum e-mail válido para o aviso."));
        m.subject = QStringLiteral("Lembrete de ocorrência: %1").arg(r.value(QStringLiteral("Ocorrencia")).toString());
        Corpo c;
        c.titulo(QStringLiteral("Lembrete de ocorrência de %1").arg(r.value(QStringLiteral("Nome")).toString()));
        c.linha(QStringLiteral("Empresa"), ou(r.value(QStringLiteral("NomeFantasia")).toString()));
        c.linha(QStringLiteral("Colaborador"), r.value(QStringLiteral("Nome")).toString());
        c.linha(QStringLiteral("Ocorrência"), r.value(QStringLiteral("Ocorrencia")).toString());
        c.linha(QStringLiteral("Tipo"), ou(r.value(QStringLiteral("Tipo")).toString()));
        c.linha(QStringLiteral("Data da Ocorrência"), data(r.value(QStringLiteral("DataOcorrencia"))));
        c.linha(QStringLiteral("Data Término"), data(r.value(QStringLiteral("DataFim"))));
        c.linha(QStringLiteral("Data do Aviso"), data(r.value(QStringLiteral("DataAviso"))));
        // A blank note is left out altogether, where the other optional values show "-".
        if (!r.value(QStringLiteral("Obs")).toString().trimmed().isEmpty())
            c.linha(QStringLiteral("Observação"), r.value(QStringLiteral("Obs")).toString());
        c.aplica(m);
        return m;
    };
    return processa(f, agora);
}

namespace {

// A reminder of the company settings due for one person, with its occasion.
struct Lembrete {
    // Also the start of the column names in EmpresaNotificacaoConfig: "Exp1" leads to Exp1De and
    // Exp1Ate, "CNH" to CNHDiasAntes and CNHEmails. A new kind needs columns named to match.
    QString tipo;         // Aniver, AniverCasa, Exp1, Exp2, Exp3, Ferias, CNH
    qint64 colaborador;
    QDate referencia;     // the birthday, the anniversary, the admission of the trial window,
                          // the vacation period's due day, the licence's expiry
};

// The date of an anniversary of `origem` in `ano` (29 February falls on the 28th).
QDate aniversarioEm(const QDate& origem, int ano)
{
    // Only 29 February can be missing from a year, so the fallback is fixed: born on 29/02/1992,
    // the date in 2025 is 28/02/2025 and in 2028 again 29/02/2028.
    const QDate d(ano, origem.month(), origem.day());
    return d.isValid() ? d : QDate(ano, 2, 28);
}

// The first anniversary of `origem` on or after `hoje`.
QDate proximoAniversario(const QDate& origem, const QDate& hoje)
{
    // On 10/12/2024 a birthday of 5 January has passed for that year, so the answer is 05/01/2025.
    // The day itself still counts as the next one.
    const QDate d = aniversarioEm(origem, hoje.year());
    return d >= hoje ? d : aniversarioEm(origem, hoje.year() + 1);
}

} // namespace

// Works in two halves: it first queues a row for each reminder due in each company, then sends the
// table through processa. The second half runs even when nothing new was queued, since rows from
// earlier passes may be waiting for another attempt.
ResultadoEnvio ServicoEmails::EnviaLembretesEmpresa(const QDateTime& agora)
{
    // Each reminder becomes one row of NotificacaoEnviada (its unique key keeps a second
    // runner, or a later pass, from adding it again), which is then sent like any other
    // request. A reminder is due from its first day (so many days before its occasion, or
    // the window's first day) up to its occasion: a pass that finds it there sends it, so
    // days without a pass (the desktop closed) lose nothing and nothing goes twice.
    // The hired people only: an open employment period with its admission date.
    const QDate hoje = agora.date();
    for (const QSqlRecord& cfg : m_db.records(QStringLiteral("select * from EmpresaNotificacaoConfig"))) {
        const qint64 empresa = cfg.value(QStringLiteral("EmpresaID")).toLongLong();
        // A null setting reads as 0 and so counts as switched off; diasAntes likewise gives 0,
        // which the tests below treat as no reminder.
        const auto ligado = [&](const char* campo) { return cfg.value(QString::fromLatin1(campo)).toInt() == 1; };
        const auto diasAntes = [&](const char* tipo) {
            return cfg.value(QString::fromLatin1(tipo) + QStringLiteral("DiasAntes")).toInt();
        };
        QList<Lembrete> devidos;
        const Params daEmpresa{{QStringLiteral("e"), empresa}};
        // Made to be pasted into the queries given to porData: it expects Colaborador under the
        // alias C and :e bound. As a subquery it does not multiply rows when a person has several
        // open periods.
        const QString contratados = QStringLiteral(
            "C.EmpresaID = :e and (C.Rejeitado is null or C.Rejeitado = 0) and C.ColaboradorID in "
            "(select A.ColaboradorID from ColaboradorAdmissaoRescisao A where A.EmpresaID = :e "
            "and A.DataAdmissao is not null and A.DataRescisao is null)");
        // Spares the query over all employees when none of the reminders that need it is on. The
        // trial windows have no days ahead; their range is in De and Ate.
        const bool porPessoa = (ligado("Aniver") && diasAntes("Aniver") > 0) || (ligado("AniverCasa") && diasAntes("AniverCasa") > 0)
            || ligado("Exp1") || ligado("Exp2") || ligado("Exp3");
        // The admission date is needed here, hence a join: a person with two open periods comes
        // twice, and the insert below drops a reminder that is repeated.
        const auto pessoas = !porPessoa ? QList<QSqlRecord>() : m_db.records(QStringLiteral(
            "select C.ColaboradorID, C.DataNascimento, A.DataAdmissao from Colaborador C inner join ColaboradorAdmissaoRescisao A "
            "on A.ColaboradorID = C.ColaboradorID and A.EmpresaID = :e and A.DataAdmissao is not null and A.DataRescisao is null "
            "where C.EmpresaID = :e and (C.Rejeitado is null or C.Rejeitado = 0)"), daEmpresa);
        for (const QSqlRecord& p : pessoas) {
            const qint64 id = p.value(0).toLongLong();
            const QDate nascimento = Database::toDate(p.value(1));
            const QDate admissao = Database::toDate(p.value(2));
            if (ligado("Aniver") && nascimento.isValid() && diasAntes("Aniver") > 0) {
                const QDate alvo = proximoAniversario(nascimento, hoje);
                // With 5 days ahead and a birthday on 20/06, this holds from 15/06 to 20/06. On
                // 21/06 the target jumps to the next year, which closes the window without a
                // second test.
                if (hoje >= alvo.addDays(-diasAntes("Aniver")))
                    devidos.append({QStringLiteral("Aniver"), id, alvo});
            }
            if (!admissao.isValid())
                continue;
            if (ligado("AniverCasa") && diasAntes("AniverCasa") > 0) {
                const QDate alvo = proximoAniversario(admissao, hoje);
                // The year test leaves out the admission day itself: someone admitted on
                // 10/03/2024 is first due for 10/03/2025.
                if (alvo.year() > admissao.year() && hoje >= alvo.addDays(-diasAntes("AniverCasa")))
                    devidos.append({QStringLiteral("AniverCasa"), id, alvo});
            }
            for (const char* janela : {"Exp1", "Exp2", "Exp3"}) {
                const QString n = QString::fromLatin1(janela);
                if (!ligado(janela))
                    continue;
                const qint64 dias = admissao.daysTo(hoje);
                // Both ends count, and the admission day is day 0: with De 40 and Ate 45, an
                // admission on 01/03 is due from 10/04 to 15/04. The reference is the admission
                // date, so every day of the window leads to the same row and one mail.
                if (dias >= cfg.value(n + QStringLiteral("De")).toInt() && dias <= cfg.value(n + QStringLiteral("Ate")).toInt())
                    devidos.append({n, id, admissao});
            }
        }
        // Occasions read by their date, from today up to the days ahead the company chose:
        // the query gives the person and the date of the occasion (between :hoje and :ate).
        const auto porData = [&](const char* tipo, const QString& consulta) {
            if (!ligado(tipo) || diasAntes(tipo) <= 0)
                return;
            // Today and the last day are both included by the queries: 30 days ahead on 01/06
            // reach 01/07.
            Params p = daEmpresa;
            p.insert(QStringLiteral("hoje"), hoje);
            p.insert(QStringLiteral("ate"), hoje.addDays(diasAntes(tipo)));
            for (const QSqlRecord& v : m_db.records(consulta, p))
                devidos.append({QString::fromLatin1(tipo), v.value(0).toLongLong(), Database::toDate(v.value(1))});
        };
        // Vacation periods falling due (their DataSistema, as the dashboard counts them)
        // that still have days to take. The periods are brought up to today first (once a
        // day; nothing when a desktop did it already), so a runner beside a server with no
        // desktop open still sees the periods that began meanwhile.
        if (ligado("Ferias") && diasAntes("Ferias") > 0) {
            // A failure here is only logged, so the company's other reminders and the periods
            // already stored are still handled.
            try {
                AtualizaFeriasDoDia(m_db, int(empresa), hoje);
            } catch (const std::exception& e) {
                qWarning() << "lembretes de férias: períodos do dia:" << e.what();
            }
        }
        // A period drops out once its days add up to 30: DiasConceder 20 with DiasAbonoPecuniario
        // 10 is finished, 20 alone is still reported. The coalesce makes a period with nothing
        // taken count as 0 instead of null, which would fail the comparison.
        porData("Ferias", QStringLiteral("select CF.ColaboradorID, CF.DataSistema from ColaboradorFerias CF "
                                         "inner join Colaborador C on C.ColaboradorID = CF.ColaboradorID where ")
                              + contratados
                              + QStringLiteral(" and CF.DataSistema >= :hoje and CF.DataSistema <= :ate "
                                               "and coalesce((select sum(G.DiasConceder + G.DiasAbonoPecuniario + G.DiasDescontar) "
                                               "from ColaboradorFeriasGozo G where G.ColaboradorFeriasID = CF.ColaboradorFeriasID), 0) < 30"));
        // Driving licences expiring.
        porData("CNH", QStringLiteral("select D.ColaboradorID, D.CNHValidade from ColaboradorDocumento D "
                                      "inner join Colaborador C on C.ColaboradorID = D.ColaboradorID where ")
                           + contratados + QStringLiteral(" and D.CNHValidade >= :hoje and D.CNHValidade <= :ate"));
        for (const Lembrete& l : std::as_const(devidos)) {
            try {
                // The row stays after sending or giving up and so remembers that this occasion was
                // handled. If the date changes, as with a renewed licence, the reference differs
                // and a new reminder can be queued.
                m_db.execute(QStringLiteral(
                    "insert into NotificacaoEnviada (EmpresaID, Tipo, ColaboradorID, DataReferencia, Enviado, Tentativas) "
                    "select :e, :t, :c, :d, 0, 0 where not exists (select 1 from NotificacaoEnviada "
                    "where EmpresaID = :e and Tipo = :t and ColaboradorID = :c and DataReferencia = :d)"),
                    {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), l.tipo}, {QStringLiteral("c"), l.colaborador},
                     {QStringLiteral("d"), l.referencia}});
            } catch (const platform::db::DbError& e) {
                if (e.kind() != platform::db::DbError::Kind::Unique)
                    throw;   // another runner added it at the same moment
            }
        }
    }

    Fila f;
    f.tabela = QStringLiteral("NotificacaoEnviada");
    f.chave = QStringLiteral("NotificacaoEnviadaID");
    f.monta = [this, hoje](qint64 id) {
        // G.* stands last so that the positions 0 to 3 read below do not move when the settings
        // table gains columns. The inner join on the settings means that a reminder whose company
        // has lost them is given up.
        const QSqlRecord r = linha(m_db, QStringLiteral(
            "select N.Tipo, N.DataReferencia, C.Nome, E.NomeFantasia, N.ColaboradorID, G.* from NotificacaoEnviada N "
            "inner join Colaborador C on C.ColaboradorID = N.ColaboradorID inner join Empresa E on E.EmpresaID = N.EmpresaID "
            "inner join EmpresaNotificacaoConfig G on G.EmpresaID = N.EmpresaID where N.NotificacaoEnviadaID = :id"), id);
        const QString tipo = r.value(0).toString();
        const QDate referencia = Database::toDate(r.value(1));
        const QString nome = r.value(2).toString();
        MailMessage m;
        // The list is read at sending time, so a change made after the reminder was queued, or
        // between two attempts, takes effect.
        m.to = validos(r.value(tipo + QStringLiteral("Emails")).toString());
        if (m.to.isEmpty())
            throw FalhaPermanente(QStringLiteral("Nenhum e-mail válido na lista do aviso."));
        Corpo c;
        if (tipo == QLatin1String("Aniver")) {
            m.subject = QStringLiteral("Aniversário de %1 em %2").arg(nome, data(referencia));
            c.titulo(QStringLiteral("Aviso de aniversário"));
            c.linha(QStringLiteral("Empresa"), ou(r.value(3).toString()));
            c.linha(QStringLiteral("Colaborador"), nome);
            c.linha(QStringLiteral("Aniversário"), data(referencia));
        } else if (tipo == QLatin1String("AniverCasa")) {
            m.subject = QStringLiteral("Aniversário de empresa de %1 em %2").arg(nome, data(referencia));
            c.titulo(QStringLiteral("Aviso de aniversário de casa"));
            c.linha(QStringLiteral("Empresa"), ou(r.value(3).toString()));
            c.linha(QStringLiteral("Colaborador"), nome);
            c.linha(QStringLiteral("Data"), data(referencia));
        } else if (tipo == QLatin1String("Ferias")) {
            m.subject = QStringLiteral("Férias a vencer de %1 em %2").arg(nome, data(referencia));
            c.titulo(QStringLiteral("Aviso de férias a vencer"));
            c.linha(QStringLiteral("Empresa"), ou(r.value(3).toString()));
            c.linha(QStringLiteral("Colaborador"), nome);
            // The row stores only the due date, so the period is found again by person and date.
            // If it was changed or removed meanwhile, the mail goes without this line.
            const auto periodo = m_db.records(QStringLiteral(
                "select PeriodoAquisitivoInicio, PeriodoAquisitivoFim from ColaboradorFerias "
                "where ColaboradorID = :c and DataSistema = :d"),
                {{QStringLiteral("c"), r.value(QStringLiteral("ColaboradorID"))}, {QStringLiteral("d"), referencia}});
            if (!periodo.isEmpty())
                c.linha(QStringLiteral("Período aquisitivo"), QStringLiteral("de %1 a %2")
                                                                   .arg(data(periodo.first().value(0)), data(periodo.first().value(1))));
            c.linha(QStringLiteral("Vencimento"), data(referencia));
        } else if (tipo == QLatin1String("CNH")) {
            m.subject = QStringLiteral("Vencimento de CNH de %1 em %2").arg(nome, data(referencia));
            c.titulo(QStringLiteral("Aviso de vencimento de CNH"));
            c.linha(QStringLiteral("Empresa"), ou(r.value(3).toString()));
            c.linha(QStringLiteral("Colaborador"), nome);
            const auto cnh = m_db.records(QStringLiteral("select CNHNumero, CNHCategoria from ColaboradorDocumento where ColaboradorID = :c"),
                                          {{QStringLiteral("c"), r.value(QStringLiteral("ColaboradorID"))}});
            if (!cnh.isEmpty()) {
                c.linha(QStringLiteral("Número"), ou(cnh.first().value(0).toString()));
                c.linha(QStringLiteral("Categoria"), ou(cnh.first().value(1).toString()));
            }
            c.linha(QStringLiteral("Validade"), data(referencia));
        } else {
            // What remains are Exp1, Exp2 and Exp3, which share one text; the kind itself selects
            // the limits to show. Another kind queued without its own branch would end up here.
            const int de = r.value(tipo + QStringLiteral("De")).toInt();
            const int ate = r.value(tipo + QStringLiteral("Ate")).toInt();
            m.subject = QStringLiteral("Vencimento de experiência de %1").arg(nome);
            c.titulo(QStringLiteral("Aviso de vencimento de experiência"));
            c.linha(QStringLiteral("Empresa"), ou(r.value(3).toString()));
            c.linha(QStringLiteral("Colaborador"), nome);
            c.linha(QStringLiteral("Admissão"), data(referencia));
            // Counted to the day of this pass, so a reminder that needed a second attempt tomorrow
            // shows one day more than today.
            c.linha(QStringLiteral("Dias de registro"), QString::number(referencia.daysTo(hoje)));
            c.linha(QStringLiteral("Faixa"), QStringLiteral("de %1 a %2 dias de registro").arg(de).arg(ate));
        }
        c.aplica(m);
        return m;
    };
    return processa(f, agora);
}

} // namespace hosted
