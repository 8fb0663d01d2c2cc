// The salary survey as the job structure editor and its report read it: the averaging per
// level to the digit, the renumbering by pay, which companies' pays count (the group, the
// finished survey, the session company's own levels never) and the benefit percentages.
#include "support/TestDatabase.h"

#include "hosted/PesquisaSalarial.h"

using hosted::LinhaPesquisaSalarial;
using hosted::NivelPesquisaSalarial;
using kvtest::DatabaseTest;
using platform::Money;

namespace {

Money m(const char* texto)
{
    return Money::parse(QString::fromUtf8(texto)).value();
}

// "Nivel 1 1.251,00 1.251,00 5,69 5,69" per level.
QStringList descreve(const QList<NivelPesquisaSalarial>& niveis)
{
    QStringList out;
    for (const NivelPesquisaSalarial& n : niveis)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(n.Titulo, n.SalarioInicio.format(), n.SalarioFim.format(), n.SalarioInicioH.format(),
                        n.SalarioFimH.format());
    return out;
}

} // namespace

TEST(PesquisaSalarialCalculo, MediasPorNivel)
{
    struct Caso {
        const char* nome;
        QList<LinhaPesquisaSalarial> linhas;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"media com fracao sobe ao inteiro seguinte",
         {{1, "M", m("1.000,40"), m("1.000,40")}, {1, "M", m("1.500,00"), m("2.000,00")}},
         {"Nivel 1 1.251,00 1.501,00 5,69 6,82"}},
        {"1000 e 1001 dao 1001", {{1, "M", m("1000"), m("1000")}, {1, "M", m("1001"), m("1001")}},
         {"Nivel 1 1.001,00 1.001,00 4,55 4,55"}},
        {"hora vezes 220", {{2, "H", m("10"), m("12,5")}}, {"Nivel 1 2.200,00 2.750,00 10,00 12,50"}},
        {"ordens 1 e 3 produzem as duas", {{1, "M", m("1000"), m("1100")}, {3, "M", m("900"), m("950")}},
         {"Nivel 1 1.000,00 1.100,00 4,55 5,00", "Nivel 2 900,00 950,00 4,09 4,32"}},
        {"ordens 1 e 4 param na 3", {{1, "M", m("1000"), m("1100")}, {4, "M", m("9000"), m("9500")}},
         {"Nivel 1 1.000,00 1.100,00 4,55 5,00"}},
        {"renumeradas pelo salario inicial",
         {{1, "M", m("3000"), m("3000")}, {2, "M", m("5000"), m("5000")}, {3, "M", m("4000"), m("4000")}},
         {"Nivel 1 5.000,00 5.000,00 22,73 22,73", "Nivel 2 4.000,00 4.000,00 18,18 18,18",
          "Nivel 3 3.000,00 3.000,00 13,64 13,64"}},
        {"outro tipo conta no divisor", {{1, "M", m("1000"), m("2000")}, {1, "X", m("7000"), m("7000")}},
         {"Nivel 1 500,00 1.000,00 2,27 4,55"}},
        {"nivel zerado sai", {{1, "M", m("0"), m("0")}, {2, "M", m("800"), m("0")}}, {"Nivel 1 800,00 0,00 3,64 0,00"}},
        {"sem linhas", {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(descreve(hosted::CalculaResultadosPesquisa(c.linhas)), c.esperado) << c.nome;
}

class PesquisaSalarial : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        referente = db().insertReturningId(QStringLiteral("PesquisaSalario"), QStringLiteral("PesquisaSalarioID"),
                                           {{"Referente", QStringLiteral("Março/2026")}});
        // The session company answers the survey too: its own levels still never count.
        sessao = empresa(QStringLiteral("Sessão"), "P", true);
        viaFilial = empresa(QStringLiteral("Matriz de uma filial"), "N", false);
        filha = empresa(QStringLiteral("Filial"), "N", false, viaFilial);
        a = empresa(QStringLiteral("Empresa A"), "P", true);
        b = empresa(QStringLiteral("Empresa B"), "P", true);
        naoConcluiu = empresa(QStringLiteral("Não concluiu"), "P", false);
        naoParticipa = empresa(QStringLiteral("Só responde"), "N", true);
        gemea = empresa(QStringLiteral("Gêmea fora do grupo"), "P", true);
        for (qint64 e : {sessao, filha, a, b, naoConcluiu, naoParticipa})
            membro(1, e);
        membro(2, gemea);

        catalogo = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                          {{"Codigo", "CAT"}, {"Familia", QStringLiteral("Catálogo")}});
        analista = db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                          {{"FamiliaID", catalogo}, {"Codigo", "1"}, {"Titulo", "Analista"}});
        nivel(titulo(a), 1, "M", "1000,40", "1200");
        nivel(titulo(b), 1, "M", "1500", "1800");
        nivel(titulo(b), 2, "H", "5", "6");
        // None of these count: unfinished, not a participant, outside the group, the session's
        // own, a hidden title, a level without a start pay.
        nivel(titulo(naoConcluiu), 1, "M", "90000", "90000");
        nivel(titulo(naoParticipa), 1, "M", "90000", "90000");
        nivel(titulo(gemea), 1, "M", "90000", "90000");
        nivel(titulo(sessao), 1, "M", "90000", "90000");
        nivel(titulo(a, 0), 1, "M", "90000", "90000");
        db().execute(QStringLiteral("insert into TituloPlanoCarreira (TituloID, Ordem, Tipo, SalarioFim) values (:t, 1, 'M', 90000)"),
                     {{"t", titulo(b)}});
    }

    qint64 empresa(const QString& nome, const char* tipo, bool concluiu, const QVariant& pai = {})
    {
        const qint64 e = db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                                {{"NomeFantasia", nome}, {"TipoPesquisaSalario", QString::fromLatin1(tipo)},
                                                 {"PesquisaSalarioID", referente}, {"EmpresaIDPai", pai}});
        db().execute(QStringLiteral("insert into UsuarioPCWeb (EmpresaID, Etapa) values (:e, :s)"),
                     {{"e", e}, {"s", concluiu ? 4 : 2}});
        return e;
    }
    void membro(int grupo, qint64 e)
    {
        db().execute(QStringLiteral("insert into PesquisaSalarioGrupoEmpresa (PesquisaSalarioGrupoID, EmpresaID) values (:g, :e)"),
                     {{"g", grupo}, {"e", e}});
    }
    // A title of the company copied from the catalogue's "Analista".
    qint64 titulo(qint64 e, int visivel = 1)
    {
        const qint64 f = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", e}, {"Codigo", "F"}, {"Familia", "Adm"}, {"FamiliaIDPai", catalogo}});
        return db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Codigo", "1"}, {"Titulo", "Analista"},
                                       {"TituloIDPai", analista}, {"Visible", visivel}});
    }
    void nivel(qint64 t, int ordem, const char* tipo, const char* inicio, const char* fim)
    {
        db().execute(QStringLiteral("insert into TituloPlanoCarreira (TituloID, Ordem, Tipo, SalarioInicio, SalarioFim) "
                                    "values (:t, :o, :p, :i, :f)"),
                     {{"t", t}, {"o", ordem}, {"p", QString::fromLatin1(tipo)}, {"i", m(inicio).toDatabase()},
                      {"f", m(fim).toDatabase()}});
    }
    void beneficio(const QVariant& e, const QString& nome, const QString& acento = {}, int visivel = 1)
    {
        db().execute(QStringLiteral("insert into PesquisaSalarioBeneficio (EmpresaID, Beneficio, BeneficioAcento, Visible) "
                                    "values (:e, :b, :a, :v)"),
                     {{"e", e}, {"b", nome}, {"a", acento.isEmpty() ? QVariant() : QVariant(acento)}, {"v", visivel}});
    }

    qint64 referente = 0, sessao = 0, viaFilial = 0, filha = 0, a = 0, b = 0, naoConcluiu = 0, naoParticipa = 0, gemea = 0;
    qint64 catalogo = 0, analista = 0;
};

TEST_F(PesquisaSalarial, SoAsEmpresasDoGrupoQueConcluiramContam)
{
    const hosted::ResultadoPesquisaSalarial r = hosted::ResultadoPesquisaSalarialTitulo(db(), sessao, analista);
    EXPECT_EQ(r.Pesquisa, QStringLiteral("Março/2026"));
    EXPECT_EQ(descreve(r.Niveis),
              (QStringList{"Nivel 1 1.251,00 1.500,00 5,69 6,82", "Nivel 2 1.100,00 1.320,00 5,00 6,00"}));
    // A title without catalogue source, or another catalogue title, has no result.
    EXPECT_TRUE(hosted::ResultadoPesquisaSalarialTitulo(db(), sessao, 0).vazio());
    EXPECT_TRUE(hosted::ResultadoPesquisaSalarialTitulo(db(), sessao, analista + 1000).vazio());
    // The twin sees its own group only, where nobody else answered.
    EXPECT_TRUE(hosted::ResultadoPesquisaSalarialTitulo(db(), gemea, analista).vazio());
    EXPECT_TRUE(hosted::EmpresaNaPesquisaSalarial(db(), sessao));
    // A company whose branch is the member sees the group, the session company's pays included.
    EXPECT_TRUE(hosted::EmpresaNaPesquisaSalarial(db(), viaFilial));
    EXPECT_EQ(descreve(hosted::ResultadoPesquisaSalarialTitulo(db(), viaFilial, analista).Niveis).value(0),
              QStringLiteral("Nivel 1 30.834,00 31.000,00 140,15 140,91"));
    const qint64 fora = empresa(QStringLiteral("Fora"), "P", true);
    EXPECT_FALSE(hosted::EmpresaNaPesquisaSalarial(db(), fora));
    EXPECT_TRUE(hosted::ResultadoPesquisaSalarialTitulo(db(), fora, analista).vazio());
}

TEST_F(PesquisaSalarial, BeneficiosEmPercentualTruncado)
{
    beneficio({}, QStringLiteral("Vale refeicao"), QStringLiteral("Vale refeição"));
    beneficio({}, QStringLiteral("Plano de saude"), QStringLiteral("Plano de saúde"));
    beneficio({}, QStringLiteral("Creche"));
    db().execute(QStringLiteral("insert into PesquisaSalarioBeneficio (PesquisaSalarioBeneficioID, Beneficio, Visible) "
                                "values (17, 'Outros', 1)"));
    // Finished companies of the group: the session's own, a, b, naoParticipa and two more:
    // 3 of 6 and 1 of 6 (16,7 % shown as 16).
    for (const QString& nome : {QStringLiteral("Sem pagamentos 1"), QStringLiteral("Sem pagamentos 2")})
        membro(1, empresa(nome, "P", true));
    beneficio(a, QStringLiteral("Vale refeicao"));
    beneficio(b, QStringLiteral("Vale refeicao"));
    beneficio(naoParticipa, QStringLiteral("Plano de saude"));
    beneficio(b, QStringLiteral("Plano de saude"), {}, 0);         // not shown: not counted
    beneficio(naoConcluiu, QStringLiteral("Plano de saude"));      // unfinished: not counted
    beneficio(gemea, QStringLiteral("Creche"));                    // outside the group
    beneficio(a, QStringLiteral("Outros"));
    beneficio(sessao, QStringLiteral("Vale refeicao")); // the company's own answer counts here

    const auto lista = hosted::BeneficiosPesquisaSalarial(db(), sessao);
    QStringList vistos;
    for (const auto& x : lista)
        vistos << QStringLiteral("%1 %2").arg(x.Beneficio).arg(x.Resultado);
    EXPECT_EQ(vistos, (QStringList{"Vale refeição 50", "Plano de saúde 16", "Creche 0"}));

    // A group where nobody finished: every benefit at 0 % instead of a division by zero.
    db().execute(QStringLiteral("update UsuarioPCWeb set Etapa = 3"));
    vistos.clear();
    for (const auto& x : hosted::BeneficiosPesquisaSalarial(db(), sessao))
        vistos << QStringLiteral("%1 %2").arg(x.Beneficio).arg(x.Resultado);
    EXPECT_EQ(vistos, (QStringList{"Creche 0", "Plano de saúde 0", "Vale refeição 0"}));
}
