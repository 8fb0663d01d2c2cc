// The e-mail data without a window: the checks of a free e-mail, of a training's
// notification and of the company's reminder settings (in their order, lists normalised),
// the request stored for the mail jobs, the receivers written all or none, and the trial
// windows kept in order.
#include "support/Colaboradores.h"

#include "core/email/uEmail.h"
#include "platform/db/DataSet.h"

#include <QMap>

namespace {

// Holds what the database tests share: a count helper and makers of trainings and notifications.
// The tests named DadosEmailRegras use plain TEST because the checks they call take only values
// and callbacks, while those on this fixture write rows and read them back.
class DadosEmail : public kvtest::ColaboradoresTest {
protected:
    // A null or missing result also turns into 0 here, so an expected 0 does not tell a stored
    // zero from no value.
    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    int criaTreinamento(int e, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}}));
    }

    // The row starts as already sent, with two attempts, so a test can see whether a later write
    // resets those columns or leaves them.
    int criaNotificacao(int treinamento)
    {
        return int(db().insertReturningId(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
                                          {{"TreinamentoID", treinamento}, {"Data", QDate(2026, 3, 20)},
                                           {"Assunto", QStringLiteral("Aula")}, {"Mensagem", QStringLiteral("Venha")},
                                           {"Enviado", 1}, {"Tentativas", 2}}));
    }
};

TEST(DadosEmailRegras, ConfereEnvioEmailNaOrdemDosCampos)
{
    // The early rows are wrong in several fields at once, which is what proves the order. In the
    // first one CC "ruim" and CCO "y" are bad too, yet the blank Para is the one reported.
    const struct {
        const char* para;
        const char* cc;
        const char* cco;
        const char* motivo; // empty: accepted
        CampoEnvioEmail campo;
    } casos[] = {
        {"  ", "ruim", "y", "Necessario Informar um e-mail para o Destinatario", CampoEnvioEmail::Para},
        {"ana@kavelta.com.br, errado", "x", "y", "O e-mail \"errado\" não é válido.", CampoEnvioEmail::Para},
        {"ana@kavelta.com.br", "bom@k.com.br, ruim@", "y", "O e-mail \"ruim@\" não é válido.", CampoEnvioEmail::CC},
        {"ana@kavelta.com.br", "", "sem-arroba", "O e-mail \"sem-arroba\" não é válido.", CampoEnvioEmail::CCO},
        {"ana@kavelta.com.br", "", "", "", CampoEnvioEmail::Para},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        const auto r = ConfereEnvioEmail(QString::fromUtf8(c.para), QString::fromUtf8(c.cc), QString::fromUtf8(c.cco));
        // No result means accepted, so the row's campo is not looked at.
        if (!*c.motivo) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(r->Campo, c.campo);
    }
}

TEST(DadosEmailRegras, ConfereNotificacaoNormalizaAsCopiasQuePassam)
{
    QMap<CampoNotificacao, QString> normalizadas;
    // Collects each list the check hands on, so the test can tell a list that was normalised from
    // one that was never passed.
    const auto guarda = [&](CampoNotificacao campo, const QString& lista) { normalizadas.insert(campo, lista); };

    auto r = ConfereNotificacao(QStringLiteral(" "), QStringLiteral("m"), {}, {}, guarda);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Motivo, QStringLiteral("Necessario Informar um Assunto"));
    EXPECT_EQ(r->Campo, CampoNotificacao::Assunto);

    // A lone line break counts as an empty message, just as a single space counted as an empty
    // subject above.
    r = ConfereNotificacao(QStringLiteral("a"), QStringLiteral("\n"), {}, {}, guarda);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Motivo, QStringLiteral("Necessario Informar uma Mensagem"));
    EXPECT_EQ(r->Campo, CampoNotificacao::Mensagem);

    // The copies passed are handed on normalised before the next one is refused.
    r = ConfereNotificacao(QStringLiteral("a"), QStringLiteral("m"), QStringLiteral(" Ana@Kavelta.com.br ,bia@k.com.br, ana@kavelta.com.br"),
                           QStringLiteral("nada"), guarda);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Motivo, QStringLiteral("O e-mail \"nada\" não é válido."));
    EXPECT_EQ(r->Campo, CampoNotificacao::CCO);
    // Three addresses became two: they are trimmed and lower-cased before comparing, so the second
    // Ana is a duplicate, and the first one keeps its place.
    EXPECT_EQ(normalizadas.value(CampoNotificacao::CC), QStringLiteral("ana@kavelta.com.br, bia@k.com.br"));
    // The refused list is never handed on, so a caller storing the normalised text does not
    // overwrite the field the user still has to correct.
    EXPECT_FALSE(normalizadas.contains(CampoNotificacao::CCO));

    normalizadas.clear();
    EXPECT_FALSE(ConfereNotificacao(QStringLiteral("a"), QStringLiteral("m"), {}, QStringLiteral(" Ze@K.com.br "), guarda).has_value());
    EXPECT_FALSE(normalizadas.contains(CampoNotificacao::CC)) << "an empty list is left as it is";
    EXPECT_EQ(normalizadas.value(CampoNotificacao::CCO), QStringLiteral("ze@k.com.br"));
}

TEST(DadosEmailRegras, NotificacaoReenviaSoQuandoJaEnviadaMudaDeDiaOuHora)
{
    const QVariant dia(QDate(2026, 3, 20)), outroDia(QDate(2026, 3, 21));
    const QVariant hora(QTime(8, 0)), outraHora(QTime(9, 30));
    // A notification goes out again only if all three hold: it is being edited, it was already
    // sent, and its day or hour differs from the earlier one. The last two rows change both day
    // and hour and still give false, because one was not sent yet and the other is not an edit.
    const struct {
        bool editando;
        int enviado;
        QVariant data, hora;
        bool reenvia;
    } casos[] = {
        {true, 1, outroDia, hora, true}, {true, 1, dia, outraHora, true}, {true, 1, dia, hora, false},
        {true, 0, outroDia, outraHora, false}, {false, 1, outroDia, outraHora, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NotificacaoReenvia(c.editando, c.enviado, c.data, dia, c.hora, hora), c.reenvia)
            << c.editando << c.enviado << c.data.toString().toStdString() << c.hora.toString().toStdString();
}

TEST(DadosEmailRegras, ConfereConfigNotificacao)
{
    // Every reminder off and every list empty: accepted.
    QVariantMap linha;
    // Captures linha by reference, so assigning a new row to it below changes what the check
    // reads. A column that is not in the map gives an invalid QVariant, which counts as off or
    // empty.
    const auto valor = [&linha](const QString& c) { return linha.value(c); };
    EXPECT_FALSE(ConfereConfigNotificacao(valor).has_value());

    // Each row names the column to blame. In the third, the bad CNHEmails address is there from
    // the start, but Aniver is on with -1 days and is reported first. In the fourth, two lists are
    // bad and CNHEmails is checked before Exp1Emails.
    const struct {
        QVariantMap linha;
        const char* motivo;
        const char* campo;
    } casos[] = {
        {{{"Ferias", true}, {"FeriasDiasAntes", 0}, {"FeriasEmails", "a@k.com.br"}},
         "Necessário preencher a quantidade de dias maior que zero.", "FeriasDiasAntes"},
        {{{"Ferias", true}, {"FeriasDiasAntes", 5}, {"FeriasEmails", "  "}}, "Necessário preencher ao menos um e-mail.",
         "FeriasEmails"},
        // The reminders' own checks come before any list's addresses.
        {{{"CNHEmails", "ruim"}, {"Aniver", true}, {"AniverDiasAntes", -1}},
         "Necessário preencher a quantidade de dias maior que zero.", "AniverDiasAntes"},
        {{{"CNHEmails", "ruim"}, {"Exp1Emails", "pior"}}, "O e-mail \"ruim\" não é válido.", "CNHEmails"},
        {{{"Exp3Emails", "a@k.com.br, pior"}}, "O e-mail \"pior\" não é válido.", "Exp3Emails"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        linha = c.linha;
        const auto r = ConfereConfigNotificacao(valor);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(r->Campo, QString::fromUtf8(c.campo));
    }

    // Exp2 itself is not turned on, yet its list is normalised: x@ and X@ are the same address
    // once lower-cased, so one remains.
    linha = {{"Ferias", true}, {"FeriasDiasAntes", 3}, {"FeriasEmails", " RH@K.com.br "}, {"Exp2Emails", "x@k.com.br,X@k.com.br"}};
    QMap<QString, QString> normalizadas;
    EXPECT_FALSE(ConfereConfigNotificacao(valor, [&](const QString& c, const QString& l) { normalizadas.insert(c, l); }).has_value());
    EXPECT_EQ(normalizadas.value(QStringLiteral("FeriasEmails")), QStringLiteral("rh@k.com.br"));
    EXPECT_EQ(normalizadas.value(QStringLiteral("Exp2Emails")), QStringLiteral("x@k.com.br"));
    // Empty lists are passed on here too, unlike the copies in ConfereNotificacao. The total is
    // therefore one list for each reminder and one for each window, whatever was filled in.
    EXPECT_EQ(normalizadas.size(), AvisosNotificacao().size() + JanelasNotificacao().size()) << "every list is handed on";
}

TEST(DadosEmailRegras, OrdenaJanelaArrastaOutraPonta)
{
    // Each row gives the new window, the window before it, and the result. For 10..5 coming from
    // 10..20 only the end moved, so the start drops to 5; for 30..20 only the start moved, so the
    // end rises to 30. The previous values are needed because the new pair alone does not show
    // which end the user changed.
    const struct {
        int de, ate, deAntes, ateAntes, novoDe, novoAte;
    } casos[] = {
        {10, 20, 10, 20, 10, 20}, // nothing moved
        {10, 5, 10, 20, 5, 5},    // the end moved below the start: the start follows
        {30, 20, 10, 20, 30, 30}, // the start moved past the end: the end follows
        {15, 20, 10, 20, 15, 20}, // moved within the window
        {30, 5, 10, 20, 5, 5},    // both moved: the end decides
        {20, 20, 10, 20, 20, 20},
    };
    for (const auto& c : casos) {
        const auto [de, ate] = OrdenaJanela(c.de, c.ate, c.deAntes, c.ateAntes);
        EXPECT_EQ(de, c.novoDe) << c.de << ".." << c.ate;
        EXPECT_EQ(ate, c.novoAte) << c.de << ".." << c.ate;
    }
}

TEST_F(DadosEmail, PedeEnvioEmailGuardaListasNormalizadas)
{
    db().execute(QStringLiteral("update Empresa set Email = :m where EmpresaID = :e"), {{"m", "rh@kavelta.com.br"}, {"e", empresa}});
    EXPECT_EQ(EmailEmpresa(db(), empresa), QStringLiteral("rh@kavelta.com.br"));
    // The twin has no address set, and the answer is an empty string rather than an error.
    EXPECT_EQ(EmailEmpresa(db(), gemea), QString());

    // The time of the request is passed in, so the stored DataPedido can be compared exactly.
    const QDateTime pedido(QDate(2026, 3, 10), QTime(14, 30));
    PedeEnvioEmail(db(), empresa, QStringLiteral(" Ana@Kavelta.com.br, ana@kavelta.com.br , bia@k.com.br"), QStringLiteral("  "),
                   QStringLiteral("RH@kavelta.com.br"), pedido);
    const auto linhas = db().records(QStringLiteral("select EmpresaID, Para, CC, CCO, Enviado, DataPedido from EnviarEmail"));
    ASSERT_EQ(linhas.size(), 1);
    const QSqlRecord& r = linhas.first();
    EXPECT_EQ(r.value(0).toInt(), empresa);
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("ana@kavelta.com.br, bia@k.com.br"));
    // A list holding only blanks is stored as null, not as an empty text.
    EXPECT_TRUE(r.value(2).isNull());
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("rh@kavelta.com.br"));
    // The request starts as not sent, and this call only stores it.
    EXPECT_EQ(r.value(4).toInt(), 0);
    EXPECT_EQ(platform::db::Database::toDateTime(r.value(5)), pedido);
}

TEST_F(DadosEmail, NotificacaoDeTreinamentoDaEmpresa)
{
    const int treinamento = criaTreinamento(empresa, QStringLiteral("Segurança"));
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Gêmeo"));
    // Ownership is checked from both sides, so an answer that looked only at whether the training
    // exists would fail.
    EXPECT_TRUE(TreinamentoDaEmpresa(db(), empresa, treinamento));
    EXPECT_FALSE(TreinamentoDaEmpresa(db(), empresa, daGemea));
    EXPECT_FALSE(TreinamentoDaEmpresa(db(), gemea, treinamento));

    const int notificacao = criaNotificacao(treinamento);
    const int notificacaoGemea = criaNotificacao(daGemea);
    platform::db::DataSet ds(db());
    ds.setCommandText(SqlNotificacaoTreinamento());
    ds.setUpdateTable(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"));
    // The query takes the company as well as the notification id. The twin's notification exists,
    // but under this company it gives no row.
    ds.setParam(QStringLiteral("EmpresaID"), empresa);
    ds.setParam(QStringLiteral("TreinamentoEmailID"), notificacaoGemea);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 0) << "another company's notification is not read";
    // Closed before the parameter changes, so that the next open runs the query again with the new
    // id.
    ds.close();
    ds.setParam(QStringLiteral("TreinamentoEmailID"), notificacao);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);

    // A change that goes out again starts the jobs' columns over with it, in the same write.
    ds.edit();
    ds.setValue(QStringLiteral("Assunto"), QStringLiteral("Aula nova"));
    ds.setValue(QStringLiteral("Enviado"), 0);
    ds.post();
    // The dataset set only Subject and Enviado; Tentativas going from 2 to 0 comes from the true
    // passed here. The call follows post, so the edit is complete, and it returns the
    // notification's id.
    EXPECT_EQ(GravaNotificacao(db(), ds, true), notificacao);
    auto linha = db().records(QStringLiteral("select Assunto, Enviado, Tentativas from TreinamentoEmail where TreinamentoEmailID = :t"),
                              {{"t", notificacao}});
    EXPECT_EQ(linha.first().value(0).toString(), QStringLiteral("Aula nova"));
    EXPECT_EQ(linha.first().value(1).toInt(), 0);
    EXPECT_EQ(linha.first().value(2).toInt(), 0);
    // Without it the jobs' columns stay.
    db().execute(QStringLiteral("update TreinamentoEmail set Tentativas = 4"));
    ds.edit();
    ds.setValue(QStringLiteral("Assunto"), QStringLiteral("Aula 3"));
    ds.post();
    EXPECT_EQ(GravaNotificacao(db(), ds, false), notificacao);
    // The 4 was written straight to the table after the dataset was read. It survives, so a save
    // without resending must not put back the attempts the dataset still remembers.
    EXPECT_EQ(conta(QStringLiteral("select Tentativas from TreinamentoEmail where TreinamentoEmailID = :t"), {{"t", notificacao}}), 4);
}

TEST_F(DadosEmail, DestinatariosGravadosTodosOuNenhum)
{
    const int notificacao = criaNotificacao(criaTreinamento(empresa, QStringLiteral("Segurança")));
    const QString recebem = QStringLiteral("select count(*) from TreinamentoEmailColaborador where TreinamentoEmailID = :t");
    // The last argument is the wanted state: true adds the person as a receiver, false removes
    // them.
    GravaDestinatarioNotificacao(db(), notificacao, pessoas.ana, true);
    EXPECT_EQ(conta(recebem, {{"t", notificacao}}), 1);

    // Everybody: Ana already receives it and is not written twice.
    const QList<int> todos{pessoas.ana, pessoas.bruno, pessoas.carla};
    // Takes the people asked for, then those who already receive it. Only the difference is
    // written: Bruno and Carla are added to Ana, which makes three.
    GravaDestinatariosNotificacao(db(), notificacao, todos, {pessoas.ana}, true);
    EXPECT_EQ(conta(recebem, {{"t", notificacao}}), 3);

    // A refused insert (a person who does not exist) leaves the others unwritten too.
    GravaDestinatarioNotificacao(db(), notificacao, pessoas.carla, false);
    // Ana and Bruno are the receivers at this point. Carla's insert is valid and comes before the
    // failing one, so a count still at two shows that her row was undone with it.
    EXPECT_ANY_THROW(GravaDestinatariosNotificacao(db(), notificacao, {pessoas.carla, 999999}, {pessoas.ana, pessoas.bruno}, true));
    EXPECT_EQ(conta(recebem, {{"t", notificacao}}), 2);

    // Nobody: only those who receive it are deleted.
    GravaDestinatariosNotificacao(db(), notificacao, todos, {pessoas.ana, pessoas.bruno}, false);
    // Carla is in the full list but not among the receivers, so the removal covers Ana's and
    // Bruno's rows and ends at zero.
    EXPECT_EQ(conta(recebem, {{"t", notificacao}}), 0);
}

TEST_F(DadosEmail, ConfigDaEmpresaCriadaUmaVez)
{
    const QString linhas = QStringLiteral("select count(*) from EmpresaNotificacaoConfig where EmpresaID = :e");
    CriaEmpresaNotificacaoConfig(db(), empresa);
    CriaEmpresaNotificacaoConfig(db(), empresa); // made meanwhile on another desktop: kept
    EXPECT_EQ(conta(linhas, {{"e", empresa}}), 1);
    // The row is made for the given company alone.
    EXPECT_EQ(conta(linhas, {{"e", gemea}}), 0);

    platform::db::DataSet ds(db());
    ds.setCommandText(SqlEmpresaNotificacaoConfig());
    ds.setParam(QStringLiteral("EmpresaID"), gemea);
    ds.open();
    // Reading does not create the settings: a company without a row gives an empty dataset, so
    // CriaEmpresaNotificacaoConfig has to run before a caller can edit them.
    EXPECT_EQ(ds.recordCount(), 0);
}

} // namespace
