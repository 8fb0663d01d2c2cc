// The mail jobs: each kind of request sent once with its recipients and text (HTML values
// escaped), a reminder on its day and not before, a refused recipient retried with a
// growing delay and then given up with its reason, a first login's password forgotten
// once sent, and two runners on one database sending every row once.
#include "support/TestDatabase.h"
#include "support/TestServices.h"

#include "hosted/ExecutorEmails.h"
#include "hosted/ServicoEmails.h"
#include "support/Ambiente.h"
#include "platform/db/Database.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSqlRecord>
#include <QTest>

#include <atomic>
#include <thread>

using kvtest::DatabaseTest;
using platform::net::MailMessage;
using platform::net::SmtpAccount;

namespace {

// Fixture for passes of the mail service at times the tests choose. The helpers insert rows as the
// program would queue them, a pass is run with an explicit moment, and the result is read from the
// rows and from the mails. Mails either land in enviadas through capturando or go to the test
// server through conta. It starts with one company, two hired people and one occurrence type.
class ServicoEmailsTest : public DatabaseTest {
protected:
    // A file, because several tests open a second connection with the same parameters. A plain
    // in-memory SQLite database belongs to its own connection, and the second runner would find it
    // empty.
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Set before the people are inserted, because endereco puts it into their addresses.
        marca = QString::number(QDateTime::currentMSecsSinceEpoch());
        // The trade name carries markup on purpose: if a value reached the HTML unescaped, the
        // tags would show up in the mail.
        empresa = db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                         {{"NomeFantasia", QStringLiteral("Vidros <b>&</b> Cia")},
                                          {"RazaoSocial", QStringLiteral("Vidros e Cia Ltda")},
                                          {"Telefone", QStringLiteral("(31) 3456-7890")}});
        ana = pessoa(QStringLiteral("Ana Souza"), endereco("ana"), QDate(1990, 3, 12));
        bia = pessoa(QStringLiteral("Bia Lima"), endereco("bia"), QDate(1985, 7, 1));
        tipo = db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                      {{"EmpresaID", empresa}, {"Tipo", QStringLiteral("Saúde")}, {"Padrao", 1}});
        // Without a server the account stays empty. That is enough for the tests that replace the
        // send function; those that really send ask for the service first.
        if (!qEnvironmentVariableIsEmpty("KV_TEST_SMTP")) {
            conta.host = kvtest::serviceHost("KV_TEST_SMTP");
            conta.port = kvtest::servicePort("KV_TEST_SMTP");
            conta.user = kvtest::service("KV_TEST_SMTP_USER");
            conta.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
            conta.caFile = kvtest::service("KV_TEST_SMTP_CA");
            conta.timeoutSeconds = 20;
        }
    }

    // An address unique to this run (the test server's spool is shared).
    QString endereco(const char* nome) const { return QStringLiteral("%1-%2@kavelta.test").arg(QString::fromLatin1(nome), marca); }

    // Makes the person and the employment row together, because the reminders depend on both: the
    // birth date is in one, the admission and the dismissal in the other. With contratada false
    // the contract ended on 06/01/2021, which takes the person out of the company reminders.
    qint64 pessoa(const QString& nome, const QString& email, const QDate& nascimento, bool contratada = true,
                  const QDate& admissao = QDate(2020, 1, 6))
    {
        const qint64 id = db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                 {{"EmpresaID", empresa}, {"Nome", nome}, {"Email", email},
                                                  {"DataNascimento", nascimento}, {"Rejeitado", 0}, {"Deficiente", 0}});
        // For someone still employed DataRescisao is bound as a null that keeps its date type,
        // instead of an untyped null.
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", id}, {"DataAdmissao", admissao},
                                {"DataRescisao", contratada ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate(2021, 1, 6))},
                                {"Tipo", QStringLiteral("M")}, {"DataInicioFerias", QDate(2020, 1, 6)}});
        return id;
    }

    // A contact request holds just its recipients; the mail's text is made from the company's
    // data. Each of the three fields may list several addresses separated by commas.
    qint64 pedido(const QString& para, const QString& cc = {}, const QString& cco = {})
    {
        return db().insertReturningId(QStringLiteral("EnviarEmail"), QStringLiteral("EnviarEmailID"),
                                      {{"EmpresaID", empresa}, {"Para", para}, {"CC", cc}, {"CCO", cco}, {"Enviado", 0}});
    }

    // The occurrence is about Ana and asks for a reminder. The two dates of the event are fixed,
    // so a test moves the day of sending through aviso alone.
    qint64 ocorrencia(const QString& titulo, const QDate& aviso, const QString& emails)
    {
        return db().insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                                      {{"ColaboradorID", ana}, {"ColaboradorOcorrenciaTipoID", tipo}, {"Ocorrencia", titulo},
                                       {"DataOcorrencia", QDate(2026, 3, 1)}, {"DataFim", QDate(2026, 3, 2)}, {"Validado", 0},
                                       {"AviseMe", 1}, {"DataAviso", aviso}, {"EmailAviso", emails}});
    }

    // Queues a training notice for a day and an hour. The message contains a line break and angle
    // brackets, so the tests can follow both into the HTML.
    qint64 notificacao(const QDate& dia, const QTime& hora, const QList<qint64>& pessoas, const QString& cco = {})
    {
        const qint64 id = db().insertReturningId(
            QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
            {{"TreinamentoID", 7}, {"Data", dia}, {"Hora", hora.toString(QStringLiteral("HH:mm:ss"))}, {"CCO", cco},
             {"Assunto", QStringLiteral("Treinamento de NR-35")},
             {"Mensagem", QStringLiteral("Compareça às 8h.\nLeve EPI <obrigatório>.")}, {"Enviado", 0}});
        // The main recipients are linked by key and not written as addresses, so their e-mails
        // come from the people's own rows.
        for (qint64 p : pessoas)
            db().execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) values (:t, :c)"),
                         {{"t", id}, {"c", p}});
        return id;
    }

    // Reads one column of one row. Table and column names cannot be bound and are written into the
    // SQL, so they must be literals; the id is bound.
    QVariant coluna(const char* tabela, const char* coluna, const char* chave, qint64 id)
    {
        return db().scalar(QStringLiteral("select %2 from %1 where %3 = :id")
                               .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave)),
                           {{"id", id}});
    }

    // A runner whose sends are kept here instead of going to a server.
    hosted::ServicoEmails capturando(platform::db::Database& base)
    {
        // The account can be empty because the replaced send function ignores it. The function
        // keeps a pointer to the fixture, so the returned service must not outlive the test.
        hosted::ServicoEmails s(base, SmtpAccount{});
        s.defineEnvio([this](const SmtpAccount&, const MailMessage& m) {
            QMutexLocker trava(&m_trava);
            enviadas << m;
        });
        return s;
    }

    // Envelopes the test server accepted for an address: the message texts.
    QStringList recebidos(const QString& para)
    {
        QStringList out;
        const QDir spool(kvtest::service("KV_TEST_SMTP_SPOOL"));
        // The server writes an envelope and a text for a mail; the loop goes by the envelopes and
        // derives the other name from them.
        for (const QString& nome : spool.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile envelope(spool.filePath(nome));
            QFile mensagem(spool.filePath(nome.chopped(5) + QStringLiteral(".eml")));
            // The raw envelope is searched, so an address in blind copy counts as well. If either
            // file cannot be opened the mail is left out, which a test sees as a lower count.
            if (envelope.open(QIODevice::ReadOnly) && envelope.readAll().contains(para.toUtf8()) && mensagem.open(QIODevice::ReadOnly))
                out << QString::fromLatin1(mensagem.readAll());
        }
        return out;
    }

    QString marca;
    qint64 empresa = 0, ana = 0, bia = 0, tipo = 0;
    SmtpAccount conta;
    // Grows from pass to pass. A test that wants the mails of one pass clears it first.
    QList<MailMessage> enviadas;
    QMutex m_trava;
};

// Queues one row of each of four kinds, sends them in a single pass and then checks the mails and
// the marks left on the rows.
TEST_F(ServicoEmailsTest, CadaPedidoSaiUmaVezComSeusDestinatariosETexto)
{
    const QDateTime agora = pinnedNow();
    // The second address is written partly in capitals and must come out in lower case, as a
    // separate recipient of the same mail.
    pedido(endereco("para") + QStringLiteral(", Outro-") + endereco("x").toUpper(), endereco("cc"), endereco("cco"));
    // 14:00 is already past at the pinned 14:30, so the notice is due in this pass.
    notificacao(agora.date(), QTime(14, 0), {ana, bia}, endereco("copia-oculta"));
    ocorrencia(QStringLiteral("Exame <periódico>"), agora.date(), endereco("gestor") + QStringLiteral(", rh@"));
    db().execute(QStringLiteral("insert into LoginAcessoLog (EmpresaID, Login, Senha, Enviado, TipoSistema) values (:e, :l, 'Ab12Cd34', 0, 'T')"),
                 {{"e", empresa}, {"l", endereco("primeiro")}});

    auto servico = capturando(db());
    const hosted::ResultadoEnvio r = servico.Executa(agora);
    EXPECT_EQ(r.enviados, 4);
    ASSERT_EQ(enviadas.size(), 4);
    QHash<QString, MailMessage> porAssunto;
    // The mails are found by the first two words of their subject, so the test does not depend on
    // sending order: "Treinamento de NR-35" is filed under "Treinamento de". A missing mail gives
    // an empty message, and the recipient check then fails.
    for (const MailMessage& m : enviadas)
        porAssunto.insert(m.subject.section(QLatin1Char(' '), 0, 1), m);

    const MailMessage login = porAssunto.value(QStringLiteral("Kavelta -"));
    EXPECT_EQ(login.to, QStringList{endereco("primeiro")});
    EXPECT_TRUE(login.text.contains(QStringLiteral("Senha: Ab12Cd34")));
    // The password went out in the mail and must be gone from the row after the same pass.
    EXPECT_TRUE(db().scalar(QStringLiteral("select Senha from LoginAcessoLog")).isNull());

    const MailMessage contato = porAssunto.value(QStringLiteral("Dados de"));
    EXPECT_EQ(contato.to, (QStringList{endereco("para"), QStringLiteral("outro-") + endereco("x")}));
    EXPECT_EQ(contato.cc, QStringList{endereco("cc")});
    EXPECT_EQ(contato.bcc, QStringList{endereco("cco")});
    EXPECT_TRUE(contato.text.contains(QStringLiteral("Telefone: (31) 3456-7890")));
    // The ampersand and the angle brackets of the trade name become entities once, with no second
    // escaping of the entities themselves.
    EXPECT_TRUE(contato.html.contains(QStringLiteral("Vidros &lt;b&gt;&amp;&lt;/b&gt; Cia"))) << contato.html.toStdString();
    EXPECT_FALSE(contato.html.contains(QStringLiteral("<b>&</b>")));

    const MailMessage treinamento = porAssunto.value(QStringLiteral("Treinamento de"));
    // One mail goes to both participants, rather than one for each.
    EXPECT_EQ(treinamento.to, (QStringList{endereco("ana"), endereco("bia")}));
    EXPECT_EQ(treinamento.bcc, QStringList{endereco("copia-oculta")});
    // The line break becomes a tag while the brackets typed in the message become entities.
    // Escaping has to come before the breaks are added, or the new tags would be escaped too.
    EXPECT_TRUE(treinamento.html.contains(QStringLiteral("Compareça às 8h.<br>Leve EPI &lt;obrigatório&gt;.")));

    const MailMessage aviso = porAssunto.value(QStringLiteral("Lembrete de"));
    EXPECT_EQ(aviso.to, QStringList{endereco("gestor")});   // the invalid address is left out
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("Colaborador: Ana Souza")));
    EXPECT_TRUE(aviso.html.contains(QStringLiteral("Exame &lt;periódico&gt;")));

    // Each table received one row, so a count of 1 means that its row is both marked as sent and
    // dated.
    for (const char* t : {"EnviarEmail", "TreinamentoEmail", "LoginAcessoLog"})
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from %1 where Enviado = 1 and DataEnvio is not null").arg(QString::fromLatin1(t))).toInt(), 1) << t;
    EXPECT_EQ(db().scalar(QStringLiteral("select AvisoEnviado from ColaboradorOcorrencia")).toInt(), 1);

    enviadas.clear();
    // A day later nothing new has fallen due, so a mail here would be a repeat.
    EXPECT_EQ(servico.Executa(agora.addDays(1)).enviados, 0);
    EXPECT_TRUE(enviadas.isEmpty());
}

TEST_F(ServicoEmailsTest, LembreteETreinamentoNoDiaENaoAntes)
{
    const QDateTime agora = pinnedNow();   // 14:30
    // Two rows that wait for different reasons: a reminder for its day, a notice for its hour
    // today.
    const qint64 amanha = ocorrencia(QStringLiteral("Retorno"), agora.date().addDays(1), endereco("gestor"));
    const qint64 maisTarde = notificacao(agora.date(), QTime(15, 0), {ana});
    auto servico = capturando(db());
    EXPECT_EQ(servico.Executa(agora).enviados, 0);
    // The pass falls exactly on the notice's hour, 14:30 plus 30 minutes, so the limit itself
    // counts as due.
    EXPECT_EQ(servico.Executa(agora.addSecs(30 * 60)).enviados, 1);   // 15:00: the training
    EXPECT_EQ(coluna("TreinamentoEmail", "Enviado", "TreinamentoEmailID", maisTarde).toInt(), 1);
    EXPECT_EQ(coluna("ColaboradorOcorrencia", "AvisoEnviado", "ColaboradorOcorrenciaID", amanha).toInt(), 0);
    // Five minutes after midnight is enough: a reminder has a day and no hour.
    EXPECT_EQ(servico.Executa(QDateTime(agora.date().addDays(1), QTime(0, 5))).enviados, 1);
    EXPECT_EQ(coluna("ColaboradorOcorrencia", "AvisoEnviado", "ColaboradorOcorrenciaID", amanha).toInt(), 1);
    EXPECT_EQ(servico.Executa(agora.addDays(2)).enviados, 0);
}

TEST_F(ServicoEmailsTest, EnderecoMalFormadoFicaComoErroDoPedidoENadaSai)
{
    const QDateTime agora = pinnedNow();
    // The address stops after the at sign, so the domain is missing.
    const qint64 carlos = pessoa(QStringLiteral("Carlos Lima"), QStringLiteral("carlos@"), QDate(1990, 5, 5));
    // A person's e-mail field may hold more than one address. The first is good here, and the
    // error must still name the second.
    const qint64 duplo = pessoa(QStringLiteral("Duda Reis"), endereco("duda") + QStringLiteral(", duda@@x.test"), QDate(1990, 5, 5));
    // Writes the row directly, because the normal way in would refuse these addresses before the
    // service ever saw them.
    auto pedidoComposto = [&](const QString& para, const QString& cc) {
        // As a row written before the queue checked its addresses.
        return db().insertReturningId(QStringLiteral("EmailPedido"), QStringLiteral("EmailPedidoID"),
                                      {{"EmpresaID", empresa}, {"Para", para}, {"CC", cc},
                                       {"Assunto", QStringLiteral("Encontro de equipe")}, {"CorpoTexto", QStringLiteral("Pauta")},
                                       {"Enviado", 0}, {"Tentativas", 0}});
    };
    // Table and key names travel with each case, so one loop can check rows from two tables
    // through coluna.
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* chave;
        qint64 id;
        QString erro;
    };
    // The initialisers insert the rows while the array is built, so all five are queued before the
    // pass starts.
    const Caso casos[] = {
        {"a person's address", "TreinamentoEmail", "TreinamentoEmailID", notificacao(agora.date(), QTime(8, 0), {ana, carlos, bia}),
         QStringLiteral("O e-mail \"carlos@\" de Carlos Lima não é válido.")},
        {"one of a person's two", "TreinamentoEmail", "TreinamentoEmailID", notificacao(agora.date(), QTime(8, 0), {duplo}),
         QStringLiteral("O e-mail \"duda@@x.test\" de Duda Reis não é válido.")},
        {"the blind copy", "TreinamentoEmail", "TreinamentoEmailID",
         notificacao(agora.date(), QTime(8, 0), {ana}, QStringLiteral("rh@, ti@ x.test")),
         QStringLiteral("Os e-mails \"rh@\", \"ti@ x.test\" em \"Com Cópia Oculta\" não são válidos.")},
        {"a meeting's copy", "EmailPedido", "EmailPedidoID", pedidoComposto(endereco("equipe"), QStringLiteral("gestor.kavelta.test")),
         QStringLiteral("O e-mail \"gestor.kavelta.test\" em \"Com Cópia\" não é válido.")},
        {"a meeting's recipient", "EmailPedido", "EmailPedidoID", pedidoComposto(QStringLiteral("equipe@"), QString()),
         QStringLiteral("O e-mail \"equipe@\" em \"Para\" não é válido.")},
    };
    auto servico = capturando(db());
    const hosted::ResultadoEnvio r = servico.Executa(agora);
    EXPECT_EQ(r.enviados, 0);
    // One bad address gives up the whole row, even where valid ones stand beside it, as in the
    // notice to Ana, Carlos and Bia. An occurrence reminder behaves differently and leaves the bad
    // address out. There is no retry, since a later try would meet the same text.
    EXPECT_EQ(r.desistencias, 5);
    EXPECT_TRUE(enviadas.isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // 3 is the state of a row that was given up, apart from 0 for waiting and 1 for sent.
        EXPECT_EQ(coluna(c.tabela, "Enviado", c.chave, c.id).toInt(), 3);
        // Compared as std::string so that a failure prints both sentences readably.
        EXPECT_EQ(coluna(c.tabela, "Erro", c.chave, c.id).toString().toStdString(), c.erro.toStdString());
        EXPECT_TRUE(coluna(c.tabela, "DataEnvio", c.chave, c.id).isNull());
    }
    // Given up, they are not tried again.
    EXPECT_EQ(servico.Executa(agora.addDays(1)).enviados + servico.Executa(agora.addDays(1)).desistencias, 0);
    EXPECT_TRUE(enviadas.isEmpty());
}

TEST_F(ServicoEmailsTest, LembretesDaEmpresaNosDiasEscolhidosSoDosContratados)
{
    const QDateTime agora = pinnedNow();   // 10/03/2026: Ana's birthday is on the 12th
    // Shares Ana's birthday but was dismissed, so a mail about him would show that the contract is
    // being ignored.
    pessoa(QStringLiteral("Caio Demitido"), endereco("caio"), QDate(1980, 3, 12), false);
    // Admitted on 15/03/2021: five years on the 15th. Admitted 40 days ago: first trial window.
    pessoa(QStringLiteral("Davi Casa"), endereco("davi"), QDate(1970, 1, 1), true, QDate(2021, 3, 15));
    pessoa(QStringLiteral("Eva Nova"), endereco("eva"), QDate(1999, 9, 9), true, agora.date().addDays(-40));
    // One address receives the four kinds of reminder. Birthdays are announced from 2 days before
    // and anniversaries of admission from 5 days before; the two trial windows have no lead time
    // to set.
    db().execute(QStringLiteral("insert into EmpresaNotificacaoConfig (EmpresaID, Aniver, AniverDiasAntes, AniverEmails, "
                                "AniverCasa, AniverCasaDiasAntes, AniverCasaEmails, Exp1, Exp1Emails, Exp2, Exp2Emails) "
                                "values (:e, 1, 2, :m, 1, 5, :m, 1, :m, 1, :m)"),
                 {{"e", empresa}, {"m", endereco("rh")}});
    auto servico = capturando(db());
    // On 09/03 Ana's window (12 less 2) and Davi's (15 less 5) both open a day later. Eva,
    // admitted 39 days earlier, is already in the first trial window.
    EXPECT_EQ(servico.Executa(agora.addDays(-1)).enviados, 1);   // Eva was already in the window
    enviadas.clear();
    // On 10/03 both of those windows open. Eva is still in hers but was announced the day before,
    // so the total is 2 and not 3.
    EXPECT_EQ(servico.Executa(agora).enviados, 2);
    QStringList assuntos;
    for (const MailMessage& m : enviadas) {
        EXPECT_EQ(m.to, QStringList{endereco("rh")});
        assuntos << m.subject;
    }
    // Sorted because the order of sending is not what is being tested.
    assuntos.sort();
    EXPECT_EQ(assuntos, (QStringList{QStringLiteral("Aniversário de Ana Souza em 12/03/2026"),
                                     QStringLiteral("Aniversário de empresa de Davi Casa em 15/03/2026")}));
    enviadas.clear();
    // Same day, ten minutes later: the windows are still open, so what holds the mails back is the
    // record of having sent them.
    EXPECT_EQ(servico.Executa(agora.addSecs(600)).enviados, 0);
    // Eva's second window (46 to 90 days) comes six days later, once.
    EXPECT_EQ(servico.Executa(agora.addDays(6)).enviados, 1);
    // Eva is now 46 days past her admission (40 plus 6), the first day of the second window. Ana's
    // and Davi's dates have gone by, so hers is the single mail.
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_TRUE(enviadas.first().text.contains(QStringLiteral("Faixa: de 46 a 90 dias de registro")));
    EXPECT_EQ(servico.Executa(agora.addDays(7)).enviados, 0);
}

TEST_F(ServicoEmailsTest, DestinatarioRecusadoTentaDeNovoComAtrasoCrescenteEDesiste)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    // The test server turns this address down. It goes in before the good one, so the pass may
    // meet the failure first.
    const qint64 recusado = pedido(QStringLiteral("recusado@kavelta.test"));
    const qint64 bom = pedido(endereco("bom"));
    // Three tries and a first delay of 5 minutes, small enough to follow the whole life of a row
    // in a few passes.
    hosted::ServicoEmails servico(db(), conta, {.maxTentativas = 3, .atrasoInicialMinutos = 5});
    const QDateTime t0 = pinnedNow();

    hosted::ResultadoEnvio r = servico.EnviaPedidosEmail(t0);
    EXPECT_EQ(r.enviados, 1);   // the refusal does not hold the other row
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(recebidos(endereco("bom")).size(), 1);
    EXPECT_EQ(coluna("EnviarEmail", "Enviado", "EnviarEmailID", bom).toInt(), 1);
    // The failed row stays queued with its count and its reason, which is what the next pass goes
    // by.
    EXPECT_EQ(coluna("EnviarEmail", "Tentativas", "EnviarEmailID", recusado).toInt(), 1);
    EXPECT_FALSE(coluna("EnviarEmail", "Erro", "EnviarEmailID", recusado).toString().isEmpty());

    // 5 minutes, then 10: earlier passes leave it alone.
    const struct {
        // Minutes are counted from t0, not from the step before. The first try at 0 puts the next
        // at 5; that one fails and the delay doubles to 10, so the third is at 15. It is the last
        // of maxTentativas and turns the state to 3. The passes at 4 and 14 come a minute too
        // early and change nothing.
        int minutos;
        int tentativas;
        int estado;
    } passos[] = {{4, 1, 0}, {5, 2, 0}, {14, 2, 0}, {15, 3, 3}, {60, 3, 3}};
    // The steps act on the same row one after another, so their order matters and none can be run
    // alone.
    for (const auto& p : passos) {
        servico.EnviaPedidosEmail(t0.addSecs(60 * p.minutos));
        EXPECT_EQ(coluna("EnviarEmail", "Tentativas", "EnviarEmailID", recusado).toInt(), p.tentativas) << p.minutos;
        EXPECT_EQ(coluna("EnviarEmail", "Enviado", "EnviarEmailID", recusado).toInt(), p.estado) << p.minutos;
    }
    const QString motivo = coluna("EnviarEmail", "Erro", "EnviarEmailID", recusado).toString();
    // The reason is the mail layer's own sentence for the failed send.
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("Não foi possível enviar o e-mail"))) << motivo.toStdString();
    // A row that was given up has no next try, so the date is cleared.
    EXPECT_TRUE(coluna("EnviarEmail", "ProximaTentativa", "EnviarEmailID", recusado).isNull());
    // Six passes have run by now, and the good address still has its single mail.
    EXPECT_EQ(recebidos(endereco("bom")).size(), 1);
}

TEST_F(ServicoEmailsTest, EnviaDeVerdadePeloServidor)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    pedido(endereco("real"), {}, endereco("real-oculto"));
    hosted::ServicoEmails servico(db(), conta);
    EXPECT_EQ(servico.Executa(pinnedNow()).enviados, 1);
    // Searched by the hidden address, which shows that it reached the envelope; the next check
    // shows that the mail's own text does not reveal it.
    const QStringList mails = recebidos(endereco("real-oculto"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_FALSE(mails.first().contains(endereco("real-oculto")));   // BCC only in the envelope
    // Run again at the same moment, so the mark on the row is what stops a second send.
    EXPECT_EQ(servico.Executa(pinnedNow()).enviados, 0);
    // The visible recipient's name in the spool leads to the same single mail.
    EXPECT_EQ(recebidos(endereco("real")).size(), 1);
}

// Two threads pass over the same 40 rows. Whichever claims a row first sends it, and the other has
// to skip it.
TEST_F(ServicoEmailsTest, DoisExecutoresAoMesmoTempoEnviamCadaLinhaUmaVez)
{
    for (int i = 0; i < 40; ++i)
        pedido(QStringLiteral("lote%1-%2@kavelta.test").arg(i).arg(marca));
    // The parameters are read here, in the test's own thread, and the threads receive a copy of
    // the value instead of touching the fixture's connection.
    const platform::db::ConnectionParams params = testDb().db().params();
    std::atomic<int> total{0};
    QHash<QString, int> porDestino;
    QMutex trava;
    auto executor = [&] {
        // A connection for each thread, because Qt allows a database connection to be used just in
        // the thread that made it.
        platform::db::Database base(params);
        hosted::ServicoEmails s(base, SmtpAccount{});
        s.defineEnvio([&](const SmtpAccount&, const MailMessage& m) {
            // A short wait makes the two passes overlap. It stands before the lock, since waiting
            // inside would make the threads take turns.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            QMutexLocker l(&trava);
            porDestino[m.to.join(QLatin1Char(','))] += 1;
        });
        // Added atomically, as both threads report their share of the 40 here.
        total += s.EnviaPedidosEmail(pinnedNow()).enviados;
    };
    std::thread a(executor), b(executor);
    // Both threads have to end before porDestino is read, because the checks below take no lock.
    a.join();
    b.join();
    EXPECT_EQ(total.load(), 40);
    // A total of 40 sends over 40 different addresses leaves no room for one row sent twice and
    // another missed.
    EXPECT_EQ(porDestino.size(), 40);
    for (auto it = porDestino.cbegin(); it != porDestino.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EnviarEmail where Enviado = 1")).toInt(), 40);
}

// A pass that began 20 minutes ago (a few stalled sends) stamps each claim with the
// database's clock of the claim: another runner's pass sees a fresh claim, not an
// abandoned one, and sends nothing of it.
TEST_F(ServicoEmailsTest, ReservaLevaAHoraDaReservaNaoADoInicioDaPassagem)
{
    // The helpers leave the database clock at the pinned time, while the slow pass is told that it
    // began 20 minutes earlier.
    const QDateTime agora = pinnedNow();
    for (int i = 0; i < 3; ++i)
        pedido(QStringLiteral("lento%1-%2@kavelta.test").arg(i).arg(marca));
    const platform::db::ConnectionParams params = testDb().db().params();
    QHash<QString, int> porDestino;
    // A second connection stands for the other runner. Both work in this one thread, so the map
    // needs no lock.
    platform::db::Database outraBase(params);
    hosted::ServicoEmails outro(outraBase, SmtpAccount{});
    outro.defineEnvio([&](const SmtpAccount&, const MailMessage& m) { porDestino[m.to.join(QLatin1Char(','))] += 1; });

    hosted::ServicoEmails lento(db(), SmtpAccount{});
    // Lets the other runner in once, during the first send; without it every later send would
    // start another pass.
    bool primeira = true;
    lento.defineEnvio([&](const SmtpAccount&, const MailMessage& m) {
        porDestino[m.to.join(QLatin1Char(','))] += 1;
        if (primeira) {
            // While the slow runner is still on its first row, the other one passes.
            primeira = false;
            // At this point the first row is claimed but not finished and the other two are free.
            // The other runner should take those two and leave the first alone.
            outro.EnviaPedidosEmail(agora);
        }
    });
    // If a claim were stamped with the start of the pass it would look 20 minutes old. The next
    // test shows that a claim 16 minutes old is taken over, so the first row would then go out
    // twice.
    lento.EnviaPedidosEmail(agora.addSecs(-20 * 60));
    EXPECT_EQ(porDestino.size(), 3);
    for (auto it = porDestino.cbegin(); it != porDestino.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // A finished row also gives up its claim: Reserva is null on all three.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from EnviarEmail where Enviado = 1 and Reserva is null")).toInt(), 3);
}

// A send that outlasts its claim: the other runner takes the row over and sends it; the
// late answer of the first runner (a failure, or a success) writes nothing over that.
TEST_F(ServicoEmailsTest, ResultadoTardioNaoDesfazOQueOutroExecutorFez)
{
    const QDateTime agora = pinnedNow();
    const platform::db::ConnectionParams params = testDb().db().params();
    // The slow runner ends once with a failure and once with a success, and the row must look the
    // same after both.
    for (const bool falhaTardia : {true, false}) {
        SCOPED_TRACE(falhaTardia ? "falha tardia" : "envio tardio");
        // The previous turn left the clock 16 minutes ahead, so it is put back before a new claim
        // is made.
        platform::sys::Clock::pinServer(agora);
        // Starts from an empty table, so the counts of this turn concern its own row alone.
        db().execute(QStringLiteral("delete from EnviarEmail"));
        const qint64 id = pedido(endereco(falhaTardia ? "demorado-falha" : "demorado-envio"));
        platform::db::Database outraBase(params);
        hosted::ServicoEmails outro(outraBase, SmtpAccount{});
        int enviosDoOutro = 0;
        outro.defineEnvio([&](const SmtpAccount&, const MailMessage&) { ++enviosDoOutro; });

        hosted::ServicoEmails demorado(db(), SmtpAccount{});
        demorado.defineEnvio([&](const SmtpAccount&, const MailMessage&) {
            // 16 minutes go by in this send: the claim is taken over and the row sent.
            const QDateTime depois = agora.addSecs(16 * 60);
            // The clock is moved while the send is still running, so the claim ages under the slow
            // runner's hands.
            platform::sys::Clock::pinServer(depois);
            // The other runner finishes the row before the slow one answers, so everything written
            // after this point would be late.
            EXPECT_EQ(outro.EnviaPedidosEmail(depois).enviados, 1);
            // Throwing gives the late failure; returning normally gives the late success.
            if (falhaTardia)
                throw platform::Error(QStringLiteral("Tempo esgotado no servidor de e-mail."));
        });
        demorado.EnviaPedidosEmail(agora);
        EXPECT_EQ(enviosDoOutro, 1);
        EXPECT_EQ(coluna("EnviarEmail", "Enviado", "EnviarEmailID", id).toInt(), 1);
        // The late failure must not count as a try, nor leave an error or a new date: any of these
        // would describe a row that has already been sent.
        EXPECT_EQ(coluna("EnviarEmail", "Tentativas", "EnviarEmailID", id).toInt(), 0);
        EXPECT_TRUE(coluna("EnviarEmail", "Erro", "EnviarEmailID", id).isNull());
        EXPECT_TRUE(coluna("EnviarEmail", "ProximaTentativa", "EnviarEmailID", id).isNull());
        // Nothing left to send by anyone.
        EXPECT_EQ(outro.EnviaPedidosEmail(agora.addSecs(60 * 60)).enviados, 0);
    }
}

// A birthday, an anniversary of admission, a vacation period falling due and a driving
// licence expiring, with a week without any pass: the first pass afterwards sends what is
// still ahead, once; what has passed is not sent late.
TEST_F(ServicoEmailsTest, LembretesDeDiasSemPassagemSaemNaPrimeiraDepoisEUmaVezSo)
{
    // The pinned day is 10/03/2026, and every date below is chosen by its distance from it.
    const QDateTime agora = pinnedNow();   // 10/03/2026; Ana's birthday is on 12/03
    const qint64 davi = pessoa(QStringLiteral("Davi Casa"), endereco("davi"), QDate(1970, 1, 1), true, QDate(2021, 3, 15));
    const qint64 caio = pessoa(QStringLiteral("Caio Demitido"), endereco("caio"), QDate(1980, 3, 12), false);
    // Ana's vacation period falls due on 20/03 with days still to take; Bia's (26/03) was
    // all taken; Davi's (24/03) has 10 days left.
    const auto periodo = [this](qint64 quem, const QDate& vence, int diasUsados) {
        // The acquisition period is the year that ends the day before the due date: for 20/03/2026
        // it runs from 20/03/2025 to 19/03/2026, the dates expected in the mail further down.
        const qint64 id = db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                                 {{"ColaboradorID", quem}, {"PeriodoAquisitivoInicio", vence.addYears(-1)},
                                                  {"PeriodoAquisitivoFim", vence.addDays(-1)}, {"DataSistema", vence}});
        // Days taken are a row of their own, so a period of which nothing was used has none. Out
        // of 30 days, 20 used leave 10 and the reminder stands; 30 used leave nothing to warn
        // about.
        if (diasUsados > 0)
            db().insertReturningId(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
                                   {{"ColaboradorFeriasID", id}, {"DiasAbonoPecuniario", 0}, {"AbonoPecuniario", 0},
                                    {"DiasDescontar", 0}, {"DiasConceder", diasUsados}, {"DataEmissao", vence},
                                    {"DataPagamento", vence}});
    };
    periodo(ana, QDate(2026, 3, 20), 0);
    periodo(bia, QDate(2026, 3, 26), 30);
    periodo(davi, QDate(2026, 3, 24), 20);
    periodo(caio, QDate(2026, 3, 15), 0);   // dismissed: no reminder
    const auto cnh = [this](qint64 quem, const QDate& validade) {
        db().execute(QStringLiteral("insert into ColaboradorDocumento (ColaboradorID, CNHNumero, CNHCategoria, CNHValidade) "
                                    "values (:c, '04512378901', 'AB', :v)"),
                     {{"c", quem}, {"v", validade}});
    };
    // A licence valid until 25/03 with 20 days of notice is due from 05/03. The one of 01/06 would
    // be due in the middle of May, well after these passes.
    cnh(bia, QDate(2026, 3, 25));
    cnh(ana, QDate(2026, 6, 1));    // too far ahead
    cnh(caio, QDate(2026, 3, 20));  // dismissed
    // The lead times are 7 days for birthdays and anniversaries, 15 for vacations and 20 for
    // licences, all to one address.
    db().execute(QStringLiteral("insert into EmpresaNotificacaoConfig (EmpresaID, Aniver, AniverDiasAntes, AniverEmails, "
                                "AniverCasa, AniverCasaDiasAntes, AniverCasaEmails, Ferias, FeriasDiasAntes, FeriasEmails, "
                                "CNH, CNHDiasAntes, CNHEmails) values (:e, 1, 7, :m, 1, 7, :m, 1, 15, :m, 1, 20, :m)"),
                 {{"e", empresa}, {"m", endereco("rh")}});
    // The reminders were due from 05/03 (birthday, Ana's vacations, the licence), 08/03
    // (anniversary) and 09/03 (Davi's vacations); nobody ran a pass until 10/03 14:30.
    auto servico = capturando(db());
    // The earliest window opens on 05/03, so a pass on 02/03 finds nothing.
    EXPECT_EQ(servico.Executa(agora.addDays(-8)).enviados, 0);   // 02/03: none due yet
    // Two vacations, one birthday, one anniversary and one licence. Their windows opened on
    // different days, and a rule that sent just on the opening day would have lost them all.
    EXPECT_EQ(servico.Executa(agora).enviados, 5);
    QStringList assuntos;
    for (const MailMessage& m : std::as_const(enviadas)) {
        EXPECT_EQ(m.to, QStringList{endereco("rh")});
        assuntos << m.subject;
    }
    // Sorted, as the order of sending is left open.
    assuntos.sort();
    EXPECT_EQ(assuntos, (QStringList{QStringLiteral("Aniversário de Ana Souza em 12/03/2026"),
                                     QStringLiteral("Aniversário de empresa de Davi Casa em 15/03/2026"),
                                     QStringLiteral("Férias a vencer de Ana Souza em 20/03/2026"),
                                     QStringLiteral("Férias a vencer de Davi Casa em 24/03/2026"),
                                     QStringLiteral("Vencimento de CNH de Bia Lima em 25/03/2026")}));
    for (const MailMessage& m : std::as_const(enviadas)) {
        if (m.subject.startsWith(QStringLiteral("Férias a vencer de Ana"))) {
            EXPECT_TRUE(m.text.contains(QStringLiteral("Período aquisitivo: de 20/03/2025 a 19/03/2026"))) << m.text.toStdString();
        }
        if (m.subject.startsWith(QStringLiteral("Vencimento de CNH"))) {
            EXPECT_TRUE(m.text.contains(QStringLiteral("Categoria: AB"))) << m.text.toStdString();
        }
    }
    // Later passes, even on other days of the same windows, send nothing again.
    enviadas.clear();
    // The days go up to 14/03. Several windows are still open on each of them, so the record of
    // sent reminders is what keeps the passes silent.
    for (int dia : {0, 1, 2, 4})
        EXPECT_EQ(servico.Executa(agora.addDays(dia).addSecs(600)).enviados, 0) << dia;
    // A birthday whose whole window went by without a pass is not sent afterwards.
    db().execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"),
                 {{"d", QDate(1991, 3, 9)}, {"c", bia}});
    // Bia's birthday is now 09/03, with a window from 02/03 to 09/03. On 10/03 it is over, so no
    // belated mail goes out.
    EXPECT_EQ(servico.Executa(agora.addSecs(1200)).enviados, 0);
    EXPECT_TRUE(enviadas.isEmpty());
    // One record for each of the five reminders sent; the passes that sent nothing added none.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from NotificacaoEnviada")).toInt(), 5);
}

// A first login whose e-mail is given up keeps no password.
TEST_F(ServicoEmailsTest, PrimeiroLoginDesistidoEsqueceASenha)
{
    db().execute(QStringLiteral("insert into LoginAcessoLog (EmpresaID, Login, Senha, Enviado, TipoSistema) values (:e, :l, 'Ab12Cd34', 0, 'T')"),
                 {{"e", empresa}, {"l", endereco("primeiro")}});
    // Two tries are enough to see both outcomes: a failure that waits and a failure that ends the
    // row.
    hosted::ServicoEmails servico(db(), SmtpAccount{}, {.maxTentativas = 2, .atrasoInicialMinutos = 5});
    servico.defineEnvio([](const SmtpAccount&, const MailMessage&) {
        throw platform::Error(QStringLiteral("Servidor de e-mail fora do ar."));
    });
    const QDateTime t0 = pinnedNow();
    EXPECT_EQ(servico.EnviaLoginsAcesso(t0).falhas, 1);
    // After the first failure the password stays, because the next try has to put it in the mail.
    EXPECT_EQ(db().scalar(QStringLiteral("select Senha from LoginAcessoLog")).toString(), QStringLiteral("Ab12Cd34"));
    // Five minutes later the second try is due and is also the last, so the failure is counted as
    // a desistance and not as a wait.
    EXPECT_EQ(servico.EnviaLoginsAcesso(t0.addSecs(5 * 60)).desistencias, 1);
    const auto linha = db().records(QStringLiteral("select Senha, Enviado, Erro from LoginAcessoLog"));
    ASSERT_EQ(linha.size(), 1);
    // With no further try to come, nothing needs the password any more. The state is 3 and the
    // reason stays for whoever looks into it.
    EXPECT_TRUE(linha.first().value(0).isNull());
    EXPECT_EQ(linha.first().value(1).toInt(), 3);
    EXPECT_FALSE(linha.first().value(2).toString().isEmpty());
}

TEST_F(ServicoEmailsTest, ExecutorDoProgramaEnviaNoSeuTempo)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    const qint64 id = pedido(endereco("executor"));
    // The runner gets connection parameters and not the fixture's database, so it works on a
    // connection of its own while the test reads through another.
    hosted::ExecutorEmails executor(testDb().db().params(), conta, 1);
    executor.inicia();
    // The runner works in its own time, so the row is polled for up to 30 seconds instead of being
    // checked once.
    QTRY_VERIFY_WITH_TIMEOUT(coluna("EnviarEmail", "Enviado", "EnviarEmailID", id).toInt() == 1, 30000);
    // Stopped before the spool is counted, so no pass is still running behind the check.
    executor.para();
    EXPECT_EQ(recebidos(endereco("executor")).size(), 1);
}

// The decision is made from parameters and environment alone: no database is opened and the file
// need not exist.
TEST(ExecutorEmails, SoRodaDentroDoProgramaComArquivoEmbutidoEEmailConfigurado)
{
    platform::db::ConnectionParams arquivo;
    arquivo.backend = platform::db::Backend::SQLite;
    arquivo.file = QStringLiteral("/tmp/kavelta.db");
    platform::db::ConnectionParams memoria = arquivo;
    memoria.file = QStringLiteral(":memory:");
    platform::db::ConnectionParams servidor;
    servidor.backend = platform::db::Backend::PostgreSQL;
    {
        // The block limits this environment object to the first three checks; the blank host below
        // gets an object of its own.
        kvtest::Ambiente ambiente;
        ambiente.define("KV_SMTP_HOST", "smtp.kavelta.test");
        EXPECT_TRUE(hosted::ExecutorEmails::DeveRodarNoPrograma(arquivo));
        // A second connection to an in-memory database would not see the program's rows, so a
        // runner there would have nothing to send.
        EXPECT_FALSE(hosted::ExecutorEmails::DeveRodarNoPrograma(memoria));
        EXPECT_FALSE(hosted::ExecutorEmails::DeveRodarNoPrograma(servidor));   // its own runner: Kavelta --jobs
    }
    kvtest::Ambiente ambiente;
    // A blank host counts as no mail configured: the same file database that was accepted above is
    // now refused.
    ambiente.define("KV_SMTP_HOST", " ");
    EXPECT_FALSE(hosted::ExecutorEmails::DeveRodarNoPrograma(arquivo));
}

TEST(TextoHtml, EscapaTudoQueVaiAoHtml)
{
    // The double quote becomes an entity and the single quote stays as it is, so the result suits
    // text and attributes in double quotes.
    EXPECT_EQ(hosted::TextoHtml(QStringLiteral("<script>\"a\" & 'b'\nc")), QStringLiteral("&lt;script&gt;&quot;a&quot; &amp; 'b'<br>c"));
}

} // namespace
