// The team development reads and writes the package and meeting forms call, without a
// window: the package's checks before a save, the save that drops the former company's
// participants in the same transaction, the participant lists (company, employment,
// Portuguese order), the task filter's statement, a person's "Gráfico Néxico" and the
// meeting's script, each limited to the company.
#include "Desenvolvimento.h"

#include "support/FalhaGravacao.h"

#include "platform/db/DataSet.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <gtest/gtest.h>

using kvtest::DesenvolvimentoTest;

namespace {

class DadosPacotesTest : public DesenvolvimentoTest {
protected:
    QStringList nomes(const QList<PessoaPacote>& pessoas)
    {
        QStringList out;
        for (const auto& p : pessoas)
            out << p.first;
        return out;
    }
    int participantes(int pacote, int e)
    {
        return conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p and EmpresaID = :e"),
                     {{"p", pacote}, {"e", e}});
    }
};

} // namespace

// The checks run in the order the form shows them; the first refusal wins.
TEST(DadosPacotes, PackageChecksInOrder)
{
    const QVariant semEmpresa;
    const struct {
        const char* caso;
        QVariant empresa;
        QString titulo;
        QVariant meta;
        QString digitada;
        std::optional<CampoPacote> campo;
        const char* texto;
    } casos[] = {
        {"sem empresa", semEmpresa, QString(), QVariant(), QString(), CampoPacote::Empresa, "É preciso selecionar uma empresa."},
        {"empresa 0", 0, QStringLiteral("Meta"), QDate(2026, 4, 1), QStringLiteral("01/04/2026"), CampoPacote::Empresa,
         "É preciso selecionar uma empresa."},
        {"título em branco", 7, QStringLiteral("   "), QDate(2026, 4, 1), QStringLiteral("01/04/2026"), CampoPacote::Titulo,
         "É preciso informar um titulo para o encontro."},
        {"sem data meta", 7, QStringLiteral("Meta"), QVariant(), QStringLiteral("31/02/2026"), CampoPacote::DataMeta,
         "É preciso informar uma data meta para o encontro."},
        {"data digitada inválida", 7, QStringLiteral("Meta"), QDate(2026, 4, 1), QStringLiteral("31/02/2026"),
         CampoPacote::DataMeta, "É preciso informar uma data para o encontro válida."},
        {"tudo certo", 7, QStringLiteral("Meta"), QDate(2026, 4, 1), QStringLiteral("01/04/2026"), std::nullopt, ""},
    };
    for (const auto& c : casos) {
        const auto r = ConferePacoteParaGravar(c.empresa, c.titulo, c.meta, c.digitada);
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << c.caso;
        if (!r)
            continue;
        EXPECT_EQ(r->Campo, *c.campo) << c.caso;
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto)) << c.caso;
    }
}

// Company and product are fixed once the package has meetings; the company's text wins
// when both change.
TEST(DadosPacotes, CompanyAndProductFixedOnceThereAreMeetings)
{
    const QString empresa = QStringLiteral("Impossível alterar Empresa, poís já existem encontros vínculado a esse empresa.");
    const QString produto = QStringLiteral("Impossível alterar Produto, poís já existem encontros vínculado a esse produto.");
    EXPECT_EQ(RecusaMudancaPacote(1, true, false), empresa);
    EXPECT_EQ(RecusaMudancaPacote(3, true, true), empresa);
    EXPECT_EQ(RecusaMudancaPacote(1, false, true), produto);
    EXPECT_EQ(RecusaMudancaPacote(1, false, false), QString());
    EXPECT_EQ(RecusaMudancaPacote(0, true, true), QString());
}

TEST_F(DadosPacotesTest, SaveDropsFormerCompanyParticipantsInTheSameTransaction)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Liderança"), usuario, QDate(2026, 5, 1));
    criaParticipante(pacote, pessoas.ana, empresa);
    criaParticipante(pacote, pessoas.bruno, empresa);
    criaParticipante(pacote, pessoasGemea.ana, gemea);

    platform::db::DataSet ds;
    ds.setDatabase(db());
    ds.setCommandText(SqlPacotesAdministracao());
    ds.setUpdateTable(QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"));
    ds.setParam(QStringLiteral("EmpresaID"), empresa);
    ds.setParam(QStringLiteral("UsuarioID"), usuario);
    ds.setParam(QStringLiteral("UsuarioIDParticipante"), usuario);
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("GestaoEncontroID"), pacote));

    // A refused write keeps the participants: the delete is undone with it.
    kvtest::FalhaAoGravar(db(), QStringLiteral("GestaoEncontro"), QStringLiteral("UPDATE"));
    ds.edit();
    ds.setValue(QStringLiteral("Titulo"), QStringLiteral("Liderança 2"));
    ds.post();
    EXPECT_ANY_THROW(GravaPacote(db(), ds, pacote, empresa));
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("GestaoEncontro"));
    EXPECT_EQ(participantes(pacote, empresa), 2);
    EXPECT_EQ(valor(QStringLiteral("select Titulo from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}).toString(),
              QStringLiteral("Liderança"));

    // Saved: the title written, only the former company's participants gone.
    ds.cancelUpdates();
    ASSERT_TRUE(ds.locate(QStringLiteral("GestaoEncontroID"), pacote));
    ds.edit();
    ds.setValue(QStringLiteral("Titulo"), QStringLiteral("Liderança 3"));
    ds.post();
    GravaPacote(db(), ds, pacote, empresa);
    EXPECT_EQ(participantes(pacote, empresa), 0);
    EXPECT_EQ(participantes(pacote, gemea), 1);
    EXPECT_EQ(valor(QStringLiteral("select Titulo from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}).toString(),
              QStringLiteral("Liderança 3"));

    // Without a former company nobody is removed.
    criaParticipante(pacote, pessoas.ana, empresa);
    ds.edit();
    ds.setValue(QStringLiteral("Titulo"), QStringLiteral("Liderança 4"));
    ds.post();
    GravaPacote(db(), ds, pacote, 0);
    EXPECT_EQ(participantes(pacote, empresa), 1);
}

TEST_F(DadosPacotesTest, ParticipantListsByCompanyEmploymentAndPortugueseOrder)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 5, 1));
    const int alvaro = criaPessoa(empresa, QStringLiteral("Álvaro Acentuado"), empresa);
    periodo(empresa, alvaro, QDate(2023, 1, 2), {});
    criaParticipante(pacote, alvaro, empresa);
    criaParticipante(pacote, pessoas.bruno, empresa);
    criaParticipante(pacote, pessoasGemea.carla, gemea);   // recorded under the twin: not listed

    // "Álvaro" sorts with the A's, before "Bruno".
    EXPECT_EQ(nomes(ParticipantesPacote(db(), empresa, pacote)),
              (QStringList{QStringLiteral("Álvaro Acentuado"), QStringLiteral("Bruno Recontratado")}));
    // Employed people of the company only, participants left out.
    EXPECT_EQ(nomes(NaoParticipantesPacote(db(), empresa, pacote)), (QStringList{QStringLiteral("Ana Contratada")}));
    const QList<PessoaPacote> fora = NaoParticipantesPacote(db(), empresa, criaPacote(empresa, QStringLiteral("Novo"), usuario, {}));
    EXPECT_EQ(nomes(fora), (QStringList{QStringLiteral("Álvaro Acentuado"), QStringLiteral("Ana Contratada"),
                                        QStringLiteral("Bruno Recontratado")}));
    EXPECT_EQ(fora.at(1).second, pessoas.ana);
    // The twin company's view of the same package holds only its own row.
    EXPECT_EQ(nomes(ParticipantesPacote(db(), gemea, pacote)), (QStringList{QStringLiteral("Carla Demitida")}));
}

TEST_F(DadosPacotesTest, CountsOfMeetingsAndParticipants)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 5, 1));
    EXPECT_EQ(QtdEncontrosPacote(db(), pacote), 0);
    criaEncontro(pacote, {.num = 1, .passos = 10, .efetivado = true});
    const int segundo = criaEncontro(pacote, {.num = 2, .passos = 15});
    db().execute(QStringLiteral("update GestaoEncontroEncontro set Efetivado = null where GestaoEncontroEncontroID = :e"),
                 {{"e", segundo}});
    criaEncontro(pacote, {.num = 3, .passos = 5});
    EXPECT_EQ(QtdEncontrosPacote(db(), pacote), 3);
    // A null flag is not effected.
    EXPECT_EQ(QtdEncontrosNaoEfetivados(db(), pacote), 2);
    criaParticipante(pacote, pessoas.ana, empresa);
    criaParticipante(pacote, pessoasGemea.ana, gemea);
    EXPECT_EQ(QtdParticipantesNaEmpresa(db(), pacote, empresa), 1);
    EXPECT_EQ(QtdParticipantesNaEmpresa(db(), pacote, filial), 0);
    EXPECT_EQ(PassosEncontro(db(), empresa, pacote, segundo), 15);
    EXPECT_EQ(PassosEncontro(db(), gemea, pacote, segundo), 0);
}

TEST_F(DadosPacotesTest, TaskStatementFiltersBySituationAndMeetingDates)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 5, 1));
    const int e1 = criaEncontro(pacote, {.num = 1, .data = QDate(2026, 3, 1)});
    const int e2 = criaEncontro(pacote, {.num = 2, .data = QDate(2026, 3, 8)});
    criaTarefa(e1, QStringLiteral("feita 1"), true);
    criaTarefa(e1, QStringLiteral("aberta 1"), false);
    criaTarefa(e2, QStringLiteral("aberta 2"), false);
    const int outro = criaEncontro(criaPacote(gemea, QStringLiteral("Gêmeo"), usuarioGemea, {}), {.num = 1});
    criaTarefa(outro, QStringLiteral("da gêmea"), false);

    const auto tarefas = [&](bool porSituacao, int feita, bool porPeriodo, QDate de, QDate ate, int e = 0) {
        platform::db::Params p{{"GestaoEncontroID", pacote}, {"EmpresaID", e ? e : empresa}};
        if (porSituacao)
            p.insert(QStringLiteral("Feita"), feita);
        if (porPeriodo) {
            p.insert(QStringLiteral("De"), de);
            p.insert(QStringLiteral("Ate"), ate);
        }
        QStringList out;
        for (const QSqlRecord& r : db().records(SqlTarefasPacote(porSituacao, porPeriodo), p))
            out << r.value(QStringLiteral("Tarefa")).toString();
        return out;
    };
    EXPECT_EQ(tarefas(false, 0, false, {}, {}), (QStringList{"feita 1", "aberta 1", "aberta 2"}));
    EXPECT_EQ(tarefas(true, 1, false, {}, {}), (QStringList{"feita 1"}));
    EXPECT_EQ(tarefas(true, 0, false, {}, {}), (QStringList{"aberta 1", "aberta 2"}));
    // Both ends of the period are included.
    EXPECT_EQ(tarefas(false, 0, true, QDate(2026, 3, 8), QDate(2026, 3, 8)), (QStringList{"aberta 2"}));
    EXPECT_EQ(tarefas(true, 0, true, QDate(2026, 3, 1), QDate(2026, 3, 7)), (QStringList{"aberta 1"}));
    EXPECT_TRUE(tarefas(false, 0, false, {}, {}, gemea).isEmpty());
}

TEST_F(DadosPacotesTest, ParticipantChartOnlyFromTheLatestReleasedAnalysis)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 5, 1));
    criaParticipante(pacote, pessoas.ana, empresa);
    EXPECT_EQ(NomeParticipante(db(), empresa, pacote, pessoas.ana), std::optional<QString>(QStringLiteral("Ana Contratada")));
    EXPECT_EQ(NomeParticipante(db(), empresa, pacote, pessoas.bruno), std::nullopt);
    EXPECT_EQ(NomeParticipante(db(), gemea, pacote, pessoas.ana), std::nullopt);

    EXPECT_FALSE(GraficoNexicoColaborador(db(), pessoas.ana).TemAnalise);
    const auto analise = [&](const QDateTime& quando, const QString& arquivo, bool liberado) {
        const int h = int(db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                                                 {{"EmpresaID", empresa}, {"ColaboradorID", pessoas.ana}, {"RealizadoEm", quando}}));
        db().execute(QStringLiteral("insert into HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo, Liberado) values (:h, :a, :t, :l)"),
                     {{"h", h}, {"a", arquivo}, {"t", QStringLiteral("GN - Gráfico Néxico")}, {"l", liberado ? 1 : 0}});
    };
    analise(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), QStringLiteral("velho.pdf"), true);
    EXPECT_EQ(GraficoNexicoColaborador(db(), pessoas.ana).Arquivo, QStringLiteral("velho.pdf"));
    // The latest analysis counts, and its chart only once released.
    analise(QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QStringLiteral("novo.pdf"), false);
    const GraficoNexico g = GraficoNexicoColaborador(db(), pessoas.ana);
    EXPECT_TRUE(g.TemAnalise);
    EXPECT_EQ(g.Arquivo, QString());
}

TEST_F(DadosPacotesTest, ScriptReadAndWrittenOnlyInTheCompany)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 5, 1));
    const int encontro = criaEncontro(pacote, {.num = 1});
    const int daGemea = criaEncontro(criaPacote(gemea, QStringLiteral("Gêmeo"), usuarioGemea, {}), {.num = 1});
    GravaScriptEncontro(db(), empresa, encontro, QStringLiteral("<p>roteiro</p>"));
    EXPECT_EQ(ScriptEncontro(db(), empresa, encontro), QStringLiteral("<p>roteiro</p>"));
    EXPECT_EQ(ScriptEncontro(db(), gemea, encontro), QString());
    GravaScriptEncontro(db(), empresa, daGemea, QStringLiteral("intruso"));
    EXPECT_TRUE(valor(QStringLiteral("select Script from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", daGemea}})
                    .isNull());
    // A null value clears it.
    GravaScriptEncontro(db(), empresa, encontro, QVariant(QMetaType(QMetaType::QString)));
    EXPECT_TRUE(valor(QStringLiteral("select Script from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", encontro}})
                    .isNull());
}

TEST(DadosPacotes, NamesJoinedForTheLabel)
{
    EXPECT_EQ(JuntaNomes({}), QString());
    EXPECT_EQ(JuntaNomes({QStringLiteral("Ana")}), QStringLiteral("Ana"));
    EXPECT_EQ(JuntaNomes({QStringLiteral("Ana"), QStringLiteral("Bia")}), QStringLiteral("Ana e Bia"));
    EXPECT_EQ(JuntaNomes({QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("Caio")}), QStringLiteral("Ana, Bia e Caio"));
}

// The meeting's checks in order; a meeting being prepared only keeps the 100 steps.
TEST(DadosPacotes, MeetingChecksInOrderAndTheHundredSteps)
{
    ValoresEncontro ok;
    ok.Tema = QStringLiteral("Tema");
    ok.Data = QDate(2026, 3, 10);
    ok.HoraInicio = QTime(9, 0);
    ok.HoraFim = QTime(10, 0);
    ok.Passos = 20;
    ok.QtdProduto = 1;
    const auto com = [&ok](auto muda) {
        ValoresEncontro e = ok;
        muda(e);
        return e;
    };
    const struct {
        const char* caso;
        ValoresEncontro e;
        bool preparar;
        int soma;
        std::optional<CampoEncontro> campo;
        const char* texto;
    } casos[] = {
        {"sem tema", com([](auto& e) { e.Tema = QStringLiteral(" "); e.Data = QVariant(); }), false, 0, CampoEncontro::Tema,
         "O tema deve ser preenchido."},
        {"sem data", com([](auto& e) { e.Data = QVariant(); e.HoraInicio = QVariant(); }), false, 0, CampoEncontro::Data,
         "A data do encontro deve ser preenchida."},
        {"início meia-noite", com([](auto& e) { e.HoraInicio = QTime(0, 0); }), false, 0, CampoEncontro::HoraInicio,
         "A hora do início do encontro deve ser preenchida."},
        {"sem fim", com([](auto& e) { e.HoraFim = QVariant(); e.Passos = -1; }), false, 0, CampoEncontro::HoraFim,
         "A hora do fim do encontro deve ser preenchida."},
        {"passos negativos", com([](auto& e) { e.Passos = -1; e.QtdProduto = -1; }), false, 0, CampoEncontro::Passos,
         "Os passos do encontro deve ser preenchido."},
        {"produto negativo", com([](auto& e) { e.QtdProduto = -1; }), false, 0, CampoEncontro::QtdProduto,
         "A Quantidade do produto do encontro deve ser preenchido."},
        {"101 passos", ok, false, 81, CampoEncontro::Passos, "O total de passos por desenvolvimento não pode ultrapassar de 100."},
        {"100 passos", ok, false, 80, std::nullopt, ""},
        {"preparando sem nada", com([](auto& e) { e = ValoresEncontro{}; }), true, 100, std::nullopt, ""},
        {"preparando passa de 100", com([](auto& e) { e.Tema.clear(); }), true, 81, CampoEncontro::Passos,
         "O total de passos por desenvolvimento não pode ultrapassar de 100."},
    };
    for (const auto& c : casos) {
        const auto r = ConfereEncontroParaGravar(c.e, c.preparar, c.soma);
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << c.caso;
        if (!r)
            continue;
        EXPECT_EQ(r->Campo, *c.campo) << c.caso;
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto)) << c.caso;
    }
}
