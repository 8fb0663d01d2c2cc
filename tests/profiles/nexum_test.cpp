// The profile data module on a database with a twin company: which analysis and which
// options are scored, in which order, with which types; what gives the empty list; the
// pre-mapping; the team reference key over the stored patterns; the readings a dataset of
// analyses shows.
#include "support/Colaboradores.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"
#include "profiles/udmNexum.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

constexpr TipoFatorIdeal FNexum = TipoFatorIdeal::Fundamental;
constexpr TipoFatorIdeal PNexum = TipoFatorIdeal::Preferencial;
constexpr TipoFatorIdeal ONexum = TipoFatorIdeal::Opcional;

// Warnings logged while it lives.
class Avisos {
public:
    Avisos() { s_atual = this, m_anterior = qInstallMessageHandler(&Avisos::guarda); }
    ~Avisos() { qInstallMessageHandler(m_anterior), s_atual = nullptr; }
    QStringList textos;

private:
    static void guarda(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
    {
        if (s_atual && tipo == QtWarningMsg)
            s_atual->textos << texto;
    }
    static inline Avisos* s_atual = nullptr;
    QtMessageHandler m_anterior;
};

class NexumTest : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        nexum = std::make_unique<TdmNexum>();
        familia = int(db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                             {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Vendas")}}));
        funcao = criaFuncao(empresa, QStringLiteral("Vendedor"));
        // The ideal profile's type words: A names none (fundamental on the first option), C
        // "Fundamental " then "preferencial" (the negative side wins), E "opcional" and an empty
        // negative word, R in capitals between blanks.
        const int perfil = criaPerfilIdeal(empresa, funcao,
                                           {{"ATipoPos", QVariant()}, {"ATipoNeg", QStringLiteral("qualquer")},
                                            {"CTipoPos", QStringLiteral("Fundamental ")}, {"CTipoNeg", QStringLiteral("preferencial")},
                                            {"ETipoPos", QStringLiteral("opcional")}, {"ETipoNeg", QString()},
                                            {"RTipoPos", QStringLiteral("  FUNDAMENTAL ")}, {"RTipoNeg", QString()}});
        // Stored option 2 first.
        criaOpcao(perfil, 2, {5, 5, 5, 5});
        criaOpcao(perfil, 1, {10, -5, 0, -8});
    }

    void TearDown() override
    {
        nexum.reset();
        ColaboradoresTest::TearDown();
    }

    int criaFuncao(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                          {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", nome}}));
    }
    int criaPerfilIdeal(int e, int f, platform::db::Params palavras)
    {
        palavras.insert(QStringLiteral("EmpresaID"), e);
        palavras.insert(QStringLiteral("AreaAtividadeID"), f);
        palavras.insert(QStringLiteral("FamiliaID"), familia);
        return int(db().insertReturningId(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("AreaAtividadePerfilIdealID"),
                                          palavras));
    }
    void criaOpcao(int perfil, int opcao, const FatoresPerfil& v)
    {
        db().insertReturningId(QStringLiteral("PerfilIdealCargo"), QStringLiteral("PerfilIdealCargoID"),
                               {{"AreaAtividadePerfilIdealID", perfil}, {"Opcao", opcao}, {"A", v.A}, {"C", v.C}, {"E", v.E}, {"R", v.R}});
    }
    void criaAnalise(int e, int pessoa, const QDateTime& quando, const QStringList& fatores,
                     const platform::db::Params& outros = {})
    {
        platform::db::Params p = outros;
        p.insert(QStringLiteral("EmpresaID"), e);
        p.insert(QStringLiteral("ColaboradorID"), pessoa);
        p.insert(QStringLiteral("RealizadoEm"), quando);
        p.insert(QStringLiteral("A"), fatores[0]);
        p.insert(QStringLiteral("C"), fatores[1]);
        p.insert(QStringLiteral("E"), fatores[2]);
        p.insert(QStringLiteral("R"), fatores[3]);
        db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"), p);
    }
    void criaPreMapeamento(int e, int pessoa, const QDateTime& quando, const FatoresPerfil& v)
    {
        db().insertReturningId(QStringLiteral("PreMapeamento"), QStringLiteral("PreMapeamentoID"),
                               {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"UsuarioID", 1}, {"DataHora", quando},
                                {"A", v.A}, {"C", v.C}, {"E", v.E}, {"R", v.R}});
    }
    void criaPadrao(const PadraoEquipeNexica& p)
    {
        db().insertReturningId(QStringLiteral("EquipeNexica"), QStringLiteral("EquipeNexicaID"),
                               {{"TCReferencia", p.TCReferencia}, {"A", p.A}, {"C", p.C}, {"E", p.E}, {"R", p.R},
                                {"AC", p.AC}, {"AR", p.AR}, {"ER", p.ER}});
    }
    static QDateTime em(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(10, 0)); }

    std::unique_ptr<TdmNexum> nexum;
    int familia = 0, funcao = 0;
};

TEST_F(NexumTest, AnaliseMaisRecenteDaEmpresaContraCadaOpcaoEmOrdem)
{
    criaAnalise(empresa, pessoas.bruno, em(2024, 5, 2), {"1", "1", "1", "1"});
    criaAnalise(empresa, pessoas.bruno, em(2025, 7, 9), {"12", " 3", "-2", "-6 "});
    criaAnalise(empresa, pessoas.bruno, QDateTime(), {"-9", "-9", "-9", "-9"});   // undated: never the latest
    criaAnalise(gemea, pessoas.bruno, em(2026, 1, 1), {"-9", "-9", "-9", "-9"});

    const QList<OpcaoPerfilIdeal> opcoes = nexum->LeOpcoesPerfilIdeal(funcao, empresa);
    ASSERT_EQ(opcoes.size(), 2);
    EXPECT_EQ(opcoes[0].Opcao, 1);
    EXPECT_EQ(opcoes[0].Fatores, (FatoresPerfil{10, -5, 0, -8}));
    EXPECT_EQ(opcoes[0].Tipos, (TiposFatores{FNexum, PNexum, ONexum, FNexum}));
    EXPECT_EQ(opcoes[1].Opcao, 2);

    const QList<double> notas = nexum->PontuacoesCompatibilidade(funcao, pessoas.bruno, empresa);
    ASSERT_EQ(notas.size(), 2);
    EXPECT_NEAR(notas[0], 93.23, 5e-3);
    EXPECT_DOUBLE_EQ(notas[1], CalculaPontuacaoCompatibilidade({5, 5, 5, 5}, {FNexum, PNexum, ONexum, FNexum}, {12, 3, -2, -6}).total);
    EXPECT_EQ(nexum->CalculaCompatibilidadePerfil(funcao, pessoas.bruno, empresa),
              (QStringList{QStringLiteral("93,23"), FormataPontuacao(notas[1])}));
}

TEST_F(NexumTest, OQueDaAListaVaziaSemMensagem)
{
    platform::ui::MensagemScript mensagens;
    Avisos avisos;
    // Ana's only analysis was made under the twin company.
    criaAnalise(gemea, pessoas.ana, em(2025, 1, 1), {"12", "3", "-2", "-6"});
    // Carla's latest analysis holds a factor that is not a number; the older one is fine.
    criaAnalise(empresa, pessoas.carla, em(2024, 1, 1), {"12", "3", "-2", "-6"});
    criaAnalise(empresa, pessoas.carla, em(2025, 1, 1), {"x", "3", "-2", "-6"});
    criaAnalise(empresa, pessoas.bruno, em(2025, 1, 1), {"12", "3", "-2", "-6"});
    const int semOpcoes = criaFuncao(empresa, QStringLiteral("Sem perfil ideal"));

    EXPECT_TRUE(nexum->PontuacoesCompatibilidade(funcao, pessoas.ana, empresa).isEmpty());
    EXPECT_TRUE(nexum->PontuacoesCompatibilidade(funcao, pessoas.ana, gemea).isEmpty());   // the function's profile is the session's
    EXPECT_TRUE(nexum->PontuacoesCompatibilidade(funcao, pessoas.eva, empresa).isEmpty()); // no analysis
    EXPECT_TRUE(nexum->PontuacoesCompatibilidade(semOpcoes, pessoas.bruno, empresa).isEmpty());
    EXPECT_TRUE(avisos.textos.isEmpty()) << avisos.textos.join(QLatin1Char('\n')).toStdString();

    EXPECT_TRUE(nexum->CalculaCompatibilidadePerfil(funcao, pessoas.carla, empresa).isEmpty());
    ASSERT_EQ(avisos.textos.size(), 1);
    EXPECT_TRUE(avisos.textos[0].contains(QStringLiteral("\"x\""))) << avisos.textos[0].toStdString();
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(NexumTest, ConsultasReaproveitadasSobrevivemAConexaoReaberta)
{
    Avisos avisos;
    criaAnalise(empresa, pessoas.bruno, em(2025, 7, 9), {"12", "3", "-2", "-6"});
    const QList<double> antes = nexum->PontuacoesCompatibilidade(funcao, pessoas.bruno, empresa);
    ASSERT_EQ(antes.size(), 2);
    if (testDb().backend() == platform::db::Backend::SQLite) {
        // Nothing is left reading: a full checkpoint from another connection is not kept waiting.
        const QSqlRecord r = db().records(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).value(0);
        EXPECT_EQ(r.value(0).toInt(), 0) << "checkpoint bloqueado por uma leitura aberta";
    }
    // The connection closes (as after a lost server) and the module goes on.
    dm->sqlConnMSSQL().close();
    EXPECT_EQ(nexum->PontuacoesCompatibilidade(funcao, pessoas.bruno, empresa), antes);
    {
        platform::db::Transaction tx(dm->sqlConnMSSQL());
        EXPECT_EQ(nexum->PontuacoesCompatibilidade(funcao, pessoas.bruno, empresa), antes);
    }
    // A new analysis is read at once: statements are kept, rows are not.
    criaAnalise(empresa, pessoas.bruno, em(2026, 1, 5), {"10", "-5", "0", "-8"});
    EXPECT_DOUBLE_EQ(nexum->PontuacoesCompatibilidade(funcao, pessoas.bruno, empresa).value(0), 100);
    // No failure was met on the way (the PostgreSQL driver may note the statements the closed
    // session took with it).
    EXPECT_TRUE(avisos.textos.filter(QStringLiteral("dmNexum")).isEmpty()) << avisos.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NexumTest, PreMapeamentoMaisRecenteDaEmpresaDaSessao)
{
    criaPreMapeamento(empresa, pessoas.eva, em(2025, 3, 1), {5, 5, 5, 5});
    criaPreMapeamento(empresa, pessoas.eva, em(2026, 1, 2), {5, -5, -5, -5});
    criaPreMapeamento(gemea, pessoas.eva, em(2026, 2, 2), {-5, 5, 5, 5});
    criaPreMapeamento(gemea, pessoas.iara, em(2026, 2, 2), {-5, 5, 5, 5});

    const QList<double> notas = nexum->PontuacoesCompatibilidadePreMapeamento(funcao, pessoas.eva, empresa);
    ASSERT_EQ(notas.size(), 2);
    EXPECT_DOUBLE_EQ(notas[0], CalculaPontuacaoCompatibilidade({10, -5, 0, -8}, {FNexum, PNexum, ONexum, FNexum}, {5, -5, -5, -5}).total);
    EXPECT_EQ(nexum->CalculaCompatibilidadePerfilPreMapeamento(funcao, pessoas.eva), FormataPontuacoes(notas));
    // A pre-mapping is not an analysis, and the twin company's pre-mapping is not the session's.
    EXPECT_TRUE(nexum->PontuacoesCompatibilidade(funcao, pessoas.eva, empresa).isEmpty());
    EXPECT_TRUE(nexum->CalculaCompatibilidadePerfilPreMapeamento(funcao, pessoas.iara).isEmpty());
}

TEST_F(NexumTest, TipoSemPalavraFicaComODaOpcaoAnterior)
{
    const int f = criaFuncao(empresa, QStringLiteral("Gerente"));
    const int primeiro = criaPerfilIdeal(empresa, f, {{"ETipoPos", QStringLiteral("preferencial")}, {"ATipoNeg", QStringLiteral("opcional")}});
    const int segundo = criaPerfilIdeal(empresa, f, {{"CTipoNeg", QStringLiteral("Opcional")}});
    criaOpcao(segundo, 2, {1, 1, 1, 1});
    criaOpcao(primeiro, 1, {1, 1, 1, 1});

    const QList<OpcaoPerfilIdeal> opcoes = nexum->LeOpcoesPerfilIdeal(f, empresa);
    ASSERT_EQ(opcoes.size(), 2);
    EXPECT_EQ(opcoes[0].Tipos, (TiposFatores{ONexum, FNexum, PNexum, FNexum}));
    EXPECT_EQ(opcoes[1].Tipos, (TiposFatores{ONexum, ONexum, PNexum, FNexum}));
}

TEST_F(NexumTest, OpcoesDeMuitasFuncoesNumaLeituraComoUmaAUma)
{
    // A function whose first profile names only some types, read right after `funcao` (whose
    // last option is {F, P, O, F}): the types carry over within it, never from `funcao`.
    const int gerente = criaFuncao(empresa, QStringLiteral("Gerente"));
    const int primeiro = criaPerfilIdeal(empresa, gerente, {{"ETipoPos", QStringLiteral("preferencial")}});
    const int segundo = criaPerfilIdeal(empresa, gerente, {{"CTipoNeg", QStringLiteral("Opcional")}});
    criaOpcao(segundo, 2, {1, 2, 3, 4});
    criaOpcao(primeiro, 1, {4, 3, 2, 1});
    criaOpcao(primeiro, 3, {-1, -2, -3, -4});
    const int semOpcoes = criaFuncao(empresa, QStringLiteral("Sem perfil ideal"));
    // The twin's function and its options are never the session company's.
    const int daGemea = criaFuncao(gemea, QStringLiteral("Vendedor"));
    criaOpcao(criaPerfilIdeal(gemea, daGemea, {{"ATipoPos", QStringLiteral("opcional")}}), 1, {9, 9, 9, 9});
    const int outra = criaFuncao(empresa, QStringLiteral("Caixa"));
    criaOpcao(criaPerfilIdeal(empresa, outra, {{"ATipoPos", QStringLiteral("opcional")}, {"RTipoNeg", QStringLiteral("preferencial")}}),
              1, {0, 0, 0, 0});

    const QList<int> pedidas{gerente, funcao, semOpcoes, daGemea, outra};
    const QHash<int, QList<OpcaoPerfilIdeal>> juntas = nexum->LeOpcoesPerfisIdeais(pedidas, empresa);
    EXPECT_EQ(juntas.size(), pedidas.size());
    const auto igual = [](const QList<OpcaoPerfilIdeal>& a, const QList<OpcaoPerfilIdeal>& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].Opcao != b[i].Opcao || !(a[i].Fatores == b[i].Fatores) || !(a[i].Tipos == b[i].Tipos))
                return false;
        return true;
    };
    for (int f : pedidas) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(juntas.contains(f));
        EXPECT_TRUE(igual(juntas.value(f), nexum->LeOpcoesPerfilIdeal(f, empresa)));
    }
    EXPECT_EQ(juntas.value(gerente).size(), 3);
    EXPECT_EQ(juntas.value(gerente)[0].Tipos, (TiposFatores{FNexum, FNexum, PNexum, FNexum}));
    EXPECT_EQ(juntas.value(gerente)[1].Opcao, 2);
    EXPECT_EQ(juntas.value(gerente)[1].Tipos, (TiposFatores{FNexum, ONexum, PNexum, FNexum}));
    EXPECT_EQ(juntas.value(gerente)[2].Fatores, (FatoresPerfil{-1, -2, -3, -4}));
    EXPECT_EQ(juntas.value(funcao).size(), 2);
    EXPECT_TRUE(juntas.value(semOpcoes).isEmpty());
    EXPECT_TRUE(juntas.value(daGemea).isEmpty());
    // Only the functions asked.
    EXPECT_EQ(nexum->LeOpcoesPerfisIdeais({outra}, empresa).keys(), QList<int>{outra});
    EXPECT_TRUE(nexum->LeOpcoesPerfisIdeais({}, empresa).isEmpty());
}

TEST_F(NexumTest, FiltroDaEquipeNexicaComoOMetodoOEscreve)
{
    EXPECT_EQ(MontaFiltroEquipeNexica(8, -3, -6, 0, 1),
              QStringLiteral("A ='+' and C ='-' and E ='-' and R ='média' and ( AC ='A>C' or AC = 'variável') "
                             "and ( AR ='A>R' or AR = 'variável' )"));
    EXPECT_EQ(MontaFiltroEquipeNexica(8, -3, -6, 0, 2),
              QStringLiteral("A ='+' and C ='-' and E ='-' and R ='média' and ( AC ='A>C' or AC = 'variável') "
                             "and ( AR ='A>R' or AR = 'variável' ) and ( ER ='E<R' or ER = 'variável' )"));
    EXPECT_EQ(MontaFiltroEquipeNexica(8, -3, -6, 0, 3),
              QStringLiteral("A ='+' and C ='-' and E ='-' and R ='média' and ( AC ='A>C' or AC = 'variável' or AC = 'A>C') "
                             "and ( AR ='A>R' or AR = 'variável' ) and ( ER ='E<R' or ER = 'variável' )"));
    EXPECT_EQ(MontaFiltroEquipeNexica(8, -3, -6, 0, 0), QString());
    EXPECT_EQ(MontaFiltroEquipeNexica(8, -3, -6, 0, 4), QString());
    // All four zero stay "média"; (5, -2, -7, 0) keeps its "média"; any other "média" becomes "-".
    EXPECT_TRUE(MontaFiltroEquipeNexica(0, 0, 0, 0, 1).startsWith(
        QStringLiteral("A ='média' and C ='média' and E ='média' and R ='média' and ( AC ='A=C'")));
    EXPECT_TRUE(MontaFiltroEquipeNexica(5, -2, -7, 0, 1).startsWith(QStringLiteral("A ='+' and C ='-' and E ='-' and R ='média' and")));
    EXPECT_TRUE(MontaFiltroEquipeNexica(5, -2, 0, 0, 1).startsWith(QStringLiteral("A ='+' and C ='-' and E ='-' and R ='-' and")));
    EXPECT_TRUE(MontaFiltroEquipeNexica(0, 4, 0, 1, 1).startsWith(QStringLiteral("A ='-' and C ='+' and E ='-' and R ='+' and")));
}

TEST_F(NexumTest, ChaveDeReferenciaDescePelosTresModos)
{
    // Profile (2, 5, -6, 0): signs + + - - (the "média" becomes "-"), A<C, A>R, E<R.
    const auto padrao = [](const char* chave, const char* ac, const char* ar, const char* er) {
        return PadraoEquipeNexica{QString::fromUtf8(chave), QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("-"),
                                  QStringLiteral("-"), QString::fromUtf8(ac), QString::fromUtf8(ar), QString::fromUtf8(er)};
    };
    PadraoEquipeNexica outroSinal = padrao("Outro sinal", "A<C", "A>R", "E<R");
    outroSinal.R = QStringLiteral("média");
    PadraoEquipeNexica caixa = padrao("Caixa", "A<C", "A>R", "E<R");
    caixa.A = QStringLiteral("+ ");
    const struct {
        const char* caso;
        QList<PadraoEquipeNexica> padroes;
        const char* chave;
    } casos[] = {
        {"modo 1 acha um", {outroSinal, padrao("Um", "A<C", "A>R", "E>R"), caixa}, "Um"},
        // The first pattern passes only mode 3 (its AC is the "A>C" that mode adds).
        {"modo 1 acha dois, modo 2 um",
         {padrao("Só no modo 3", "A>C", "A>R", "E<R"), padrao("S1", "A<C", "A>R", "E>R"), padrao("S2", "variável", "A>R", "variável")},
         "S2"},
        {"modo 1 e modo 2 acham dois: o primeiro do modo 3",
         {padrao("R1", "variável", "variável", "variável"), padrao("R2", "A<C", "A>R", "E<R")}, "R1"},
        {"modo 1 acha dois, modo 2 nenhum: o do modo 3",
         {padrao("Q1", "A<C", "A>R", "E>R"), padrao("Q2", "variável", "variável", "E>R"), padrao("Q3", "A>C", "A>R", "E<R")}, "Q3"},
        {"modo 3 não acha nenhum", {padrao("Q1", "A<C", "A>R", "E>R"), padrao("Q2", "variável", "variável", "E>R")}, ""},
        {"nenhum padrão", {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ProcuraTCReferencia(c.padroes, 2, 5, -6, 0), QString::fromUtf8(c.chave));
    }
}

TEST_F(NexumTest, PadroesLidosUmaVezDoBanco)
{
    EXPECT_EQ(nexum->RetornaTCReferencia(8, -3, -6, 0), QString());
    nexum->DescartaEquipeNexica();
    criaPadrao({QStringLiteral("Realizador"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("média"), QStringLiteral("A>C"), QStringLiteral("variável"), QStringLiteral("E>R")});
    criaPadrao({QStringLiteral("Outro"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("média"), QStringLiteral("A>C"), QStringLiteral("variável"), QStringLiteral("E>R")});
    EXPECT_EQ(nexum->RetornaTCReferencia(8, -3, -6, 0), QStringLiteral("Realizador"));
    ASSERT_EQ(nexum->PadroesEquipeNexica().size(), 2);

    // Kept for the session: a row written afterwards is read only after the patterns are dropped.
    criaPadrao({QStringLiteral("Segundo"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("média"), QStringLiteral("variável"), QStringLiteral("A>R"), QStringLiteral("variável")});
    EXPECT_EQ(nexum->RetornaTCReferencia(8, -3, -6, 0), QStringLiteral("Realizador"));
    nexum->DescartaEquipeNexica();
    // Two rows in mode 1, one of them in mode 2: that one.
    EXPECT_EQ(nexum->RetornaTCReferencia(8, -3, -6, 0), QStringLiteral("Segundo"));
    EXPECT_EQ(nexum->PadroesEquipeNexica().size(), 3);
}

TEST_F(NexumTest, LeiturasDasAnalisesNumConjuntoDeDados)
{
    criaPadrao({QStringLiteral("Realizador"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("média"), QStringLiteral("A>C"), QStringLiteral("A>R"), QStringLiteral("E<R")});
    criaAnalise(empresa, pessoas.bruno, em(2025, 7, 9), {"8", "-3", "-6", "0"},
                {{"ECP", 30}, {"ENS", 40}, {"ED", 25}, {"EDMAX", 20}, {"EDMIN", -4}});
    criaAnalise(empresa, pessoas.bruno, em(2024, 3, 4), {"x", "-3", "-6", "0"});

    for (const VarianteLeitura variante : {VarianteLeitura::Ficha, VarianteLeitura::Relatorio}) {
        const bool ficha = variante == VarianteLeitura::Ficha;
        SCOPED_TRACE(ficha ? "ficha" : "relatório");
        platform::db::DataSet ds(db());
        ds.setCommandText(QStringLiteral("select * from HistoricoAPR where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
                                         "order by RealizadoEm desc"));
        ds.setParam(QStringLiteral("EmpresaID"), empresa);
        ds.setParam(QStringLiteral("ColaboradorID"), pessoas.bruno);
        AdicionaLeiturasAnalise(ds, variante);
        ds.open();
        ASSERT_EQ(ds.recordCount(), 2);
        const auto texto = [&](int linha, const char* campo) {
            return ds.value(linha, ds.fieldIndex(QString::fromLatin1(campo))).toString();
        };
        EXPECT_EQ(texto(0, "calcMapeadoEm"), QStringLiteral("Mapeado em Quarta-Feira, 9 de Julho de 2025"));
        EXPECT_EQ(texto(0, "calcTCReferencia"), QStringLiteral("Realizador"));
        EXPECT_EQ(texto(0, "calcEnergia"), QStringLiteral("Médio"));
        EXPECT_EQ(texto(0, "calcMoral"), ficha ? QStringLiteral(" Baixo  ( Tendência a somatizar )")
                                               : QStringLiteral("Baixo  ( Tendência a somatizar )"));
        EXPECT_EQ(texto(0, "calcAproveitamento"), QStringLiteral("Sobrecarregado  ( Risco de Somatização )"));
        EXPECT_EQ(texto(0, "calcDecisao"), ficha ? QStringLiteral("@ Muito Objetivo") : QStringLiteral("Muito Objetivo"));
        // An analysis without energy or decision values shows no reading, and a factor that
        // does not read gives no key.
        EXPECT_EQ(texto(1, "calcMapeadoEm"), QStringLiteral("Mapeado em Segunda-Feira, 4 de Março de 2024"));
        for (const char* campo : {"calcTCReferencia", "calcEnergia", "calcMoral", "calcAproveitamento", "calcDecisao"})
            EXPECT_EQ(texto(1, campo), QString()) << campo;
    }
}

} // namespace
