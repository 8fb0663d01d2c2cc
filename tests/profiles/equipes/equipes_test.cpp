// The writes of teams and what deleting a team takes with it, the scores team building reads
// set-based against dmNexum's own, and the team's average compatibility.
#include "Equipes.h"

#include "platform/Error.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/uPontuacaoEquipe.h"

namespace {

using kvtest::EquipesTest;

class Equipes : public EquipesTest {};

TEST_F(Equipes, CriaEquipeComCadaMembroUmaVezNumaTransacao)
{
    const qint64 e = CriaEquipeComMembros(db(), empresa, QStringLiteral("Nova"), {gil, pessoas.ana, gil, pessoas.bruno});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nome FROM Equipe WHERE EquipeID = :e AND EmpresaID = :emp"),
                          {{"e", e}, {"emp", empresa}})
                  .toString(),
              QStringLiteral("Nova"));
    EXPECT_EQ(membros(int(e)), (QList<int>{pessoas.ana, pessoas.bruno, gil}));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :e"), {{"e", e}}).isNull());

    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM Equipe"));
    // A failure on the third member leaves no team and no member.
    falhaAoGravar(QStringLiteral("EquipeMembro"), QStringLiteral("INSERT"),
                  QStringLiteral("NEW.ColaboradorID = %1").arg(pessoas.carla));
    EXPECT_THROW(CriaEquipeComMembros(db(), empresa, QStringLiteral("Falha"), {pessoas.ana, gil, pessoas.carla, lia}),
                 std::exception);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe")), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE Nome = 'Falha'")), 0);

    // A person of the twin company is refused and nothing is written.
    EXPECT_THROW(CriaEquipeComMembros(db(), empresa, QStringLiteral("Mista"), {pessoas.ana, pessoasGemea.ana}),
                 platform::Error);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE Nome = 'Mista'")), 0);
}

TEST_F(Equipes, ExcluirEquipeLevaMembrosCargosEDesligaBudgets)
{
    const int vendasEq = equipe(empresa, QStringLiteral("Vendas"), pessoas.bruno);
    const int outra = equipe(empresa, QStringLiteral("Outra"));
    const int daGemea = equipe(gemea, QStringLiteral("Da Gêmea"));
    for (int p : {pessoas.ana, gil})
        membro(vendasEq, p);
    membro(outra, pessoas.ana);
    membro(daGemea, pessoasGemea.ana);
    db().execute(QStringLiteral("INSERT INTO EquipeTitulo (EquipeID, TituloID) VALUES (:e, :t)"), {{"e", vendasEq}, {"t", titulo}});
    const int b = budget(empresa, vendasEq, QStringLiteral("Campanha"));
    const int bOutra = budget(empresa, outra, QStringLiteral("Outra"));

    // Another company's team is not the session company's to delete.
    EXPECT_FALSE(ExcluiEquipe(db(), empresa, daGemea));
    EXPECT_EQ(membros(daGemea), QList<int>{pessoasGemea.ana});

    EXPECT_TRUE(PossuiEquipe(db(), empresa, gil));
    EXPECT_TRUE(ExcluiEquipe(db(), empresa, vendasEq));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :e"), {{"e", vendasEq}}), 0);
    EXPECT_TRUE(membros(vendasEq).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EquipeTitulo WHERE EquipeID = :e"), {{"e", vendasEq}}), 0);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT EquipeID FROM Budget WHERE BudgetID = :b"), {{"b", b}}).isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Budget WHERE BudgetID = :b"), {{"b", b}}), 1);
    // Nobody counts as a member of the team that is gone; the others keep theirs.
    EXPECT_FALSE(PossuiEquipe(db(), empresa, gil));
    EXPECT_TRUE(PossuiEquipe(db(), empresa, pessoas.ana));
    EXPECT_EQ(PessoasEmEquipe(db(), empresa), (QSet<int>{pessoas.ana}));
    EXPECT_EQ(conta(QStringLiteral("SELECT EquipeID FROM Budget WHERE BudgetID = :b"), {{"b", bOutra}}), outra);
    EXPECT_EQ(membros(daGemea), QList<int>{pessoasGemea.ana});
}

TEST_F(Equipes, MembrosSoDaEmpresaEUmaVez)
{
    const int eq = equipe(empresa, QStringLiteral("Obras"));
    const int daGemea = equipe(gemea, QStringLiteral("Da Gêmea"));
    EXPECT_EQ(AdicionaMembrosEquipe(db(), empresa, eq, {pessoas.ana, pessoas.ana, pessoasGemea.bruno, gil}), 2);
    EXPECT_EQ(AdicionaMembrosEquipe(db(), empresa, eq, {pessoas.ana}), 0);
    EXPECT_EQ(membros(eq), (QList<int>{pessoas.ana, gil}));
    EXPECT_THROW(AdicionaMembrosEquipe(db(), empresa, daGemea, {pessoas.ana}), platform::Error);
    EXPECT_TRUE(membros(daGemea).isEmpty());
    EXPECT_EQ(RemoveMembrosEquipe(db(), empresa, eq, {gil}), 1);
    EXPECT_EQ(membros(eq), QList<int>{pessoas.ana});
    membro(daGemea, pessoasGemea.ana);
    EXPECT_EQ(RemoveMembrosEquipe(db(), empresa, daGemea), 0);
    EXPECT_EQ(RemoveMembrosEquipe(db(), empresa, eq), 1);
    EXPECT_TRUE(membros(eq).isEmpty());
    EXPECT_EQ(membros(daGemea), QList<int>{pessoasGemea.ana});
}

TEST_F(Equipes, NotasEmConjuntoSaoAsDoModuloDePerfis)
{
    // Latest analysis by date; an undated one counts as the oldest; the twin's never counts.
    analise(empresa, pessoas.ana, {-6, 8, 2, 1}, QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    analise(empresa, pessoas.ana, {9, 9, 9, 9}, QDateTime());
    analise(gemea, pessoas.bruno, {-9, -9, -9, -9}, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    const QList<int> todos{pessoas.ana, pessoas.bruno, gil, lia, pessoas.carla};
    for (const bool porChave : {true, false}) {
        SCOPED_TRACE(porChave ? "poucas pessoas" : "a empresa inteira");
        PontuacoesEquipe notas(db(), empresa);
        QList<int> pedidas = todos;
        if (!porChave)   // more than are asked by key: the company's analyses are read whole
            for (int i = 0; i < 600; ++i)
                pedidas << 900000 + i;
        notas.LeAnalises(pedidas);
        notas.LeFuncao(vendas);
        notas.LeFuncao(suporte);
        for (int funcao : {vendas, suporte})
            for (int p : todos)
                EXPECT_EQ(notas.Pontua(funcao, p), nexum->PontuacoesCompatibilidade(funcao, p, empresa))
                    << "funcao " << funcao << " pessoa " << p;
        EXPECT_TRUE(notas.Pontua(vendas, lia).isEmpty());
        EXPECT_TRUE(notas.Pontua(vendasGemea, pessoas.ana).isEmpty());
    }
    // A factor that does not read is that person's error only.
    analise(empresa, gil, {0, 0, 0, 0}, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    db().execute(QStringLiteral("UPDATE HistoricoAPR SET A = 'x' WHERE ColaboradorID = :p AND RealizadoEm = :d"),
                 {{"p", gil}, {"d", QDateTime(QDate(2026, 3, 1), QTime(8, 0))}});
    PontuacoesEquipe notas(db(), empresa);
    notas.LeAnalises({gil, pessoas.ana});
    notas.LeFuncao(vendas);
    EXPECT_THROW(notas.Pontua(vendas, gil), platform::Error);
    EXPECT_EQ(notas.Pontua(vendas, pessoas.ana).size(), 2);
}

TEST(MediaEquipe, MediaDasNotasSomadasSemAsQueFalharam)
{
    const struct {
        const char* nome;
        QList<QList<QList<double>>> membros;
        std::optional<double> media;
        const char* texto;
    } casos[] = {
        {"sem membros", {}, std::nullopt, "Média de Compatibilidade da Equipe: --"},
        {"membros sem função com perfil", {{}, {}}, 0.0, "Média de Compatibilidade da Equipe: 0%"},
        {"sem análise conta zero", {{{}}, {{80}}}, 40.0, "Média de Compatibilidade da Equipe: 40%"},
        {"três primeiras opções, média", {{{90, 80, 70, 10}}}, 80.0, "Média de Compatibilidade da Equipe: 80%"},
        {"uma nota que falhou fica de fora", {{{90, -1, 70}}}, 80.0, "Média de Compatibilidade da Equipe: 80%"},
        {"média das funções e dos membros", {{{90}, {60}}, {{80, 70}}}, 75.0, "Média de Compatibilidade da Equipe: 75%"},
        {"duas casas, vírgula", {{{87.456}}}, 87.456, "Média de Compatibilidade da Equipe: 87,46%"},
        {"uma casa", {{{87.5}}}, 87.5, "Média de Compatibilidade da Equipe: 87,5%"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<double> m = MediaCompatibilidadeEquipe(c.membros);
        ASSERT_EQ(m.has_value(), c.media.has_value());
        if (m) {
            EXPECT_NEAR(*m, *c.media, 1e-9);
        }
        EXPECT_EQ(TextoMediaCompatibilidade(m), QString::fromUtf8(c.texto));
    }
}

} // namespace
