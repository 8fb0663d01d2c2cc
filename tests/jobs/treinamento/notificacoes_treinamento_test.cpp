// Tab "Notificações" of the training form: the list with hour, sent mark and recipient
// count, deletion with the recipients, duplication of a notification with its recipients
// (sent once by the mail jobs), and the notification dialog refusing another company's rows.
#include "FormTreinamento.h"

#include "core/email/ufrmConfigEnvioNotificacao.h"
#include "hosted/ServicoEmails.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "platform/Error.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using platform::ui::MensagemScript;

namespace {

class NotificacoesTreinamento : public kvtest::FormTreinamentoTest {
protected:
    void SetUp() override
    {
        FormTreinamentoTest::SetUp();
        treinamento = criaTreinamento(empresa, QStringLiteral("Empilhadeira"));
        for (const auto& [nome, email] : {std::pair{"Ana", "ana@kavelta.com.br"}, std::pair{"Bia", "bia@kavelta.com.br"}}) {
            const int p = criaPessoa(empresa, QString::fromUtf8(nome));
            db().execute(QStringLiteral("update Colaborador set Email = :e where ColaboradorID = :c"), {{"e", QString::fromUtf8(email)}, {"c", p}});
            pessoas << p;
        }
        treinamentoGemea = criaTreinamento(gemea, QStringLiteral("Da Gêmea"));
    }

    int notificacao(int treinamentoDaNotificacao, const QString& assunto, bool enviado, const QList<int>& destinatarios)
    {
        const int id = int(db().insertReturningId(
            QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
            {{"TreinamentoID", treinamentoDaNotificacao}, {"Data", QDate(2026, 3, 9)}, {"Hora", QTime(8, 15)},
             {"CC", QStringLiteral("rh@kavelta.com.br")}, {"CCO", QStringLiteral("arquivo@kavelta.com.br")}, {"Assunto", assunto},
             {"Mensagem", QStringLiteral("Compareça à sala 2.")}, {"Descricao", QStringLiteral("Turma de março")},
             {"Enviado", enviado ? 1 : 0},
             {"DataEnvio", enviado ? QVariant(QDateTime(QDate(2026, 3, 9), QTime(8, 16))) : QVariant(QMetaType(QMetaType::QDateTime))}}));
        for (int p : destinatarios)
            db().execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) values (:t, :c)"),
                         {{"t", id}, {"c", p}});
        return id;
    }
    QList<int> destinatarios(int id)
    {
        QList<int> out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select ColaboradorID from TreinamentoEmailColaborador "
                                                               "where TreinamentoEmailID = :t order by ColaboradorID"),
                                                {{"t", id}}))
            out << r.value(0).toInt();
        return out;
    }
    TfraTreinamentoNotificacoes* n() const { return form->fraNotificacoes; }
    void abreNotificacoes()
    {
        abre();
        detalhes(treinamento, form->tabNotificacoes);
    }
    void clica(const char* nome)
    {
        auto* b = n()->findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_TRUE(b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int copiaMaisNova()
    {
        return db().scalar(QStringLiteral("select max(TreinamentoEmailID) from TreinamentoEmail")).toInt();
    }

    int treinamento = 0;
    int treinamentoGemea = 0;
    QList<int> pessoas;
};

TEST_F(NotificacoesTreinamento, ListaComHoraEnviadoEQuantidadeDeDestinatarios)
{
    const int enviada = notificacao(treinamento, QStringLiteral("Enviada"), true, pessoas);
    notificacao(treinamento, QStringLiteral("Sem ninguém"), false, {});
    notificacao(treinamentoGemea, QStringLiteral("Da gêmea"), false, {});
    abreNotificacoes();
    const auto* m = n()->dbgNotificacoes->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Assunto", "Data", "Hora", "Enviado", "Qtd. de Destinatários"}));
    EXPECT_EQ(coluna(n()->cdsNotificacao, "Assunto"), QStringList({"Sem ninguém", "Enviada"}));
    EXPECT_EQ(coluna(n()->cdsNotificacao, "Hora"), QStringList({"08:15", "08:15"}));
    EXPECT_EQ(coluna(n()->cdsNotificacao, "QtdDestinatarios"), QStringList({"0", "2"}));
    ASSERT_TRUE(n()->cdsNotificacao.locate(QStringLiteral("TreinamentoEmailID"), enviada));
    EXPECT_EQ(n()->cdsNotificacao.value(QStringLiteral("calcEnviado")).toByteArray(), TfraTreinamentoNotificacoes::IconeEnvio(true));
    EXPECT_NE(TfraTreinamentoNotificacoes::IconeEnvio(true), TfraTreinamentoNotificacoes::IconeEnvio(false));
    EXPECT_EQ(n()->dbmDetalhesEmail->toPlainText(), QStringLiteral("Turma de março"));
}

TEST_F(NotificacoesTreinamento, DuplicarUmaEnviadaDaUmaCopiaNaoEnviadaComOsMesmosDestinatarios)
{
    const int enviada = notificacao(treinamento, QStringLiteral("Convocação"), true, pessoas);
    abreNotificacoes();
    MensagemScript script;
    clica("spdDuplicarNotificacao");
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Notificãção Duplicada com Sucesso!\rDeseja Edita-la Agora?"));
    const int copia = copiaMaisNova();
    ASSERT_NE(copia, enviada);
    const QSqlRecord r = db().records(QStringLiteral("select TreinamentoID, Data, Hora, CC, CCO, Assunto, Mensagem, Descricao, Enviado, "
                                                     "DataEnvio from TreinamentoEmail where TreinamentoEmailID = :t"),
                                      {{"t", copia}})
                             .first();
    EXPECT_EQ(r.value(0).toInt(), treinamento);
    EXPECT_EQ(platform::db::Database::toDate(r.value(1)), QDate(2026, 3, 9));
    EXPECT_EQ(r.value(2).toString().left(5), QStringLiteral("08:15"));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("rh@kavelta.com.br"));
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("arquivo@kavelta.com.br"));
    EXPECT_EQ(r.value(5).toString(), QStringLiteral("Convocação"));
    EXPECT_EQ(r.value(6).toString(), QStringLiteral("Compareça à sala 2."));
    EXPECT_EQ(r.value(7).toString(), QStringLiteral("Turma de março"));
    EXPECT_EQ(r.value(8).toInt(), 0);
    EXPECT_TRUE(r.value(9).isNull());
    EXPECT_EQ(destinatarios(copia), destinatarios(enviada));
    EXPECT_EQ(destinatarios(copia).size(), 2);
    // The list shows the copy, selected.
    EXPECT_EQ(n()->cdsNotificacao.value(QStringLiteral("TreinamentoEmailID")).toInt(), copia);
    EXPECT_EQ(n()->cdsNotificacao.recordCount(), 2);

    // The mail jobs send the copy, and only once; the original stays as it was.
    QList<platform::net::MailMessage> enviadas;
    hosted::ServicoEmails servico(db(), platform::net::SmtpAccount{});
    servico.defineEnvio([&](const platform::net::SmtpAccount&, const platform::net::MailMessage& m) { enviadas << m; });
    EXPECT_EQ(servico.EnviaNotificacoesTreinamento(pinnedNow()).enviados, 1);
    EXPECT_EQ(servico.EnviaNotificacoesTreinamento(pinnedNow()).enviados, 0);
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas.first().subject, QStringLiteral("Convocação"));
    EXPECT_EQ(enviadas.first().to, QStringList({"ana@kavelta.com.br", "bia@kavelta.com.br"}));
}

TEST_F(NotificacoesTreinamento, DuplicarSemDestinatariosEEditarACopia)
{
    notificacao(treinamento, QStringLiteral("Vazia"), false, {});
    abreNotificacoes();
    MensagemScript script;
    script.responde(true);
    int editada = 0;
    quandoAbrir<TfrmConfigEnvioNotificacao>([&](TfrmConfigEnvioNotificacao* d) {
        editada = d->treinamentoEmailID;
        QTest::mouseClick(d->btnFechar, Qt::LeftButton);
    });
    clica("spdDuplicarNotificacao");
    EXPECT_TRUE(abriu);
    const int copia = copiaMaisNova();
    EXPECT_EQ(editada, copia);
    EXPECT_TRUE(destinatarios(copia).isEmpty());
    EXPECT_EQ(coluna(n()->cdsNotificacao, "QtdDestinatarios"), QStringList({"0", "0"}));
}

TEST_F(NotificacoesTreinamento, ExcluirPerguntaELevaOsDestinatarios)
{
    const int id = notificacao(treinamento, QStringLiteral("Apagar"), true, pessoas);
    const int gemeaId = notificacao(treinamentoGemea, QStringLiteral("Da gêmea"), false, {});
    abreNotificacoes();
    MensagemScript script;
    clica("spdExcluirNotificacao");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem Certeza que Deseja Excluír esta Notificação?"));
    EXPECT_EQ(destinatarios(id).size(), 2);
    script.responde(true);
    clica("spdExcluirNotificacao");
    EXPECT_TRUE(destinatarios(id).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", id}}), 0);
    EXPECT_TRUE(n()->cdsNotificacao.isEmpty());
    EXPECT_FALSE(n()->actExcluirNotificacao->isEnabled());
    // Another company's notification is out of reach of the routines.
    auto& base = m_dm->sqlConnMSSQL();
    EXPECT_THROW(treinamento::ExcluiNotificacao(base, empresa, gemeaId), platform::Error);
    EXPECT_THROW(treinamento::DuplicaNotificacao(base, empresa, gemeaId), platform::Error);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoEmail")), 1);
}

TEST_F(NotificacoesTreinamento, ODialogoRecusaANotificacaoOuOTreinamentoDeOutraEmpresa)
{
    const int daGemea = notificacao(treinamentoGemea, QStringLiteral("Da gêmea"), false, {});
    const struct {
        const char* caso;
        int treinamentoDado;
        int notificacaoDada;
        const char* mensagem;
    } casos[] = {
        {"notificação", treinamento, daGemea, "A notificação não foi encontrada."},
        {"treinamento", treinamentoGemea, 0, "O treinamento não foi encontrado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MensagemScript script;
        TfrmConfigEnvioNotificacao d(nullptr, c.treinamentoDado, c.notificacaoDada);
        ASSERT_FALSE(script.vazio());
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(d.edtAssunto->text().isEmpty());
        EXPECT_FALSE(d.btnSalvar->isEnabled());
        EXPECT_FALSE(d.cdsC.isOpen());
        QTest::mouseClick(d.btnFechar, Qt::LeftButton);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoEmail")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select Assunto from TreinamentoEmail")).toString(), QStringLiteral("Da gêmea"));
}

} // namespace
