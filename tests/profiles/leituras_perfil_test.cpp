// The words of the method and the readings of an analysis: every band edge, the employee
// record's variant, the factor verdicts of the compatibility report.
#include "profiles/LeiturasPerfil.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Caso {
    QString obtido;
    const char* esperado;
};

void confere(const std::initializer_list<Caso>& casos)
{
    int n = 0;
    for (const Caso& c : casos) {
        EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado)) << "caso " << n;
        ++n;
    }
}

TEST(LeiturasPerfilTest, SinaisRelacoesEPalavrasDosFatores)
{
    confere({
        {RetornaSinalFator(1), "+"},
        {RetornaSinalFator(7), "+"},
        {RetornaSinalFator(0), "média"},
        {RetornaSinalFator(-1), "-"},
        {RetornaRelacaoFatores(8, -3, QStringLiteral("A"), QStringLiteral("C")), "A>C"},
        {RetornaRelacaoFatores(1, 2, QStringLiteral("E"), QStringLiteral("R")), "E<R"},
        {RetornaRelacaoFatores(3, 3, QStringLiteral("A"), QStringLiteral("R")), "A=R"},
        {DescreveCooperativoProAtivo(1), "Pró-Ativo"},
        {DescreveCooperativoProAtivo(-1), "Cooperativo"},
        {DescreveCooperativoProAtivo(0), "Cooperativo & Pró-Ativo"},
        {DescrevePersuasivoAnalitico(4), "Persuasivo"},
        {DescrevePersuasivoAnalitico(-4), "Analítico"},
        {DescrevePersuasivoAnalitico(0), "Persuasivo & Analítico"},
        {DescrevePacienteAgil(2), "Paciente"},
        {DescrevePacienteAgil(-2), "Ágil"},
        {DescrevePacienteAgil(0), "Paciente & Ágil"},
        {DescrevePlanejamentoInovador(9), "Planejamento"},
        {DescrevePlanejamentoInovador(-9), "Inovador"},
        {DescrevePlanejamentoInovador(0), "Planejamento & Inovador"},
        {DescreveResultadosPessoas(5, 2), "Resultados"},
        {DescreveResultadosPessoas(2, 5), "Pessoas"},
        {DescreveResultadosPessoas(3, 3), "Resultados & Pessoas"},
        {DescreveLivrePreocupado(5, 2), "Livre"},
        {DescreveLivrePreocupado(2, 5), "Preocupado"},
        {DescreveLivrePreocupado(-1, -1), "Livre & Preocupado"},
    });
}

TEST(LeiturasPerfilTest, EstiloEDecisao)
{
    confere({
        {DescreveGeneralistaEspecialista(0, -10), "Generalista"},
        {DescreveGeneralistaEspecialista(-10, 0), "Especialista"},
        {DescreveGeneralistaEspecialista(2, 5), "Travado"},
        {DescreveGeneralistaEspecialista(3, 0), "Travado"},
        {DescreveGeneralistaEspecialista(4, 0), "Generalista"},
        {DescreveObjetivoSubjetivo(21), "Muito Objetivo"},
        {DescreveObjetivoSubjetivo(20), "Objetivo"},
        {DescreveObjetivoSubjetivo(1), "Objetivo"},
        {DescreveObjetivoSubjetivo(0), ""},
        {DescreveObjetivoSubjetivo(-1), "Subjetivo"},
        {DescreveObjetivoSubjetivo(-20), "Subjetivo"},
        {DescreveObjetivoSubjetivo(-21), "Muito Subjetivo"},
        {LeituraDecisao(21), "Muito Objetivo"},
        {LeituraDecisao(21, VarianteLeitura::Ficha), "@ Muito Objetivo"},
        {LeituraDecisao(5, VarianteLeitura::Ficha), "@ Objetivo"},
        {LeituraDecisao(-5, VarianteLeitura::Ficha), "@ Subjetivo"},
        {LeituraDecisao(-30, VarianteLeitura::Ficha), "@ Muito Subjetivo"},
        {LeituraDecisao(0, VarianteLeitura::Ficha), ""},
    });
}

TEST(LeiturasPerfilTest, Flexibilidade)
{
    confere({
        {DescreveFlexibilidade(12, -12.0), "-Inflexível (Rígido e sem escolha)"},
        {DescreveFlexibilidade(-12, 12.0), "-Menor Flexibilidade(12%)"},
        {DescreveFlexibilidade(0, 0), "-Muito Flexível(50%)"},
        {DescreveFlexibilidade(5, 35.5), "-Maior Flexibilidade(35,5%)"},
        {DescreveFlexibilidade(5, -35.5), "-Maior Flexibilidade(35,5%)"},
        {DescreveFlexibilidade(5, 0.5), ""},
        {DescreveFlexibilidade(5, 20.5), ""},
        {DescreveFlexibilidade(3, 1), "-Menor Flexibilidade(1%)"},
        {DescreveFlexibilidade(3, 20), "-Menor Flexibilidade(20%)"},
        {DescreveFlexibilidade(3, 21), "-Maior Flexibilidade(21%)"},
        {DescreveFlexibilidade(3, 40), "-Maior Flexibilidade(40%)"},
        {DescreveFlexibilidade(3, 40.5), ""},
        {DescreveFlexibilidade(0, 0.5), ""},
        {DescreveFlexibilidade(3, 0), ""},
    });
}

TEST(LeiturasPerfilTest, EnergiaMoralEAproveitamentoNasBordasDasFaixas)
{
    const auto energia = [](int soma) { return LeituraEnergia(soma - 10, 10); };
    const auto moral = [](int d, VarianteLeitura v = VarianteLeitura::Relatorio) { return LeituraMoral(50 + d, 50, v); };
    const auto aproveitamento = [](int g) { return LeituraAproveitamento(20 + g, -20); };
    confere({
        {energia(-1), ""},
        {energia(0), "Baixo"},
        {energia(46), "Baixo"},
        {energia(47), "Médio"},
        {energia(86), "Médio"},
        {energia(87), "Alto"},
        {energia(106), "Alto"},
        {energia(107), "Muito Alto"},
        {energia(184), "Muito Alto"},
        {energia(185), ""},
        {moral(1), "Alto ( Normal Motivado )"},
        {moral(5), "Alto ( Normal Motivado )"},
        {moral(6), "Alto ( Momento Grande Aprendizado )"},
        {moral(10), "Alto ( Momento Grande Aprendizado )"},
        {moral(11), "Alto ( Dificuldade de Priorizar )"},
        {moral(1000), "Alto ( Dificuldade de Priorizar )"},
        {moral(1001), "Alto "},
        {moral(0), "Equilibrado"},
        {moral(-1), "Baixo  ( Reversível mais fácil )"},
        {moral(-4), "Baixo  ( Reversível mais fácil )"},
        {moral(-5), "Baixo  ( Alerta de risco desmotivar-se )"},
        {moral(-9), "Baixo  ( Alerta de risco desmotivar-se )"},
        {moral(-10), "Baixo  ( Tendência a somatizar )"},
        {moral(-1000), "Baixo  ( Tendência a somatizar )"},
        {moral(-1001), "Baixo "},
        // The employee record's variant: a blank before the low word, the rest as it is.
        {moral(-10, VarianteLeitura::Ficha), " Baixo  ( Tendência a somatizar )"},
        {moral(-1001, VarianteLeitura::Ficha), " Baixo "},
        {moral(5, VarianteLeitura::Ficha), "Alto ( Normal Motivado )"},
        {moral(0, VarianteLeitura::Ficha), "Equilibrado"},
        {LeituraAproveitamento(12, -12), "Equilibrado"},
        {LeituraAproveitamento(20, -4), "Sobrecarregado  ( Risco de Somatização )"},
        {LeituraAproveitamento(20, 4), "Sobrecarregado  ( Risco de Somatização )"},
        {aproveitamento(1), "Sobrecarregado  ( Normal )"},
        {aproveitamento(5), "Sobrecarregado  ( Normal )"},
        {aproveitamento(6), "Sobrecarregado  ( Atenção )"},
        {aproveitamento(10), "Sobrecarregado  ( Atenção )"},
        {aproveitamento(11), "Sobrecarregado  ( Risco de Somatização )"},
        {aproveitamento(1000), "Sobrecarregado  ( Risco de Somatização )"},
        {aproveitamento(1001), "Sobrecarregado "},
        {aproveitamento(-1), "Sub-Aproveitado ( Mais fácil reverter )"},
        {aproveitamento(-4), "Sub-Aproveitado ( Mais fácil reverter )"},
        {aproveitamento(-5), "Sub-Aproveitado ( Risco de Desmotivação )"},
        {aproveitamento(-9), "Sub-Aproveitado ( Risco de Desmotivação )"},
        {aproveitamento(-10), "Sub-Aproveitado ( Insatisfação/Desmotivação )"},
        {aproveitamento(-1000), "Sub-Aproveitado ( Insatisfação/Desmotivação )"},
        {aproveitamento(-1001), "Sub-Aproveitado "},
    });
}

TEST(LeiturasPerfilTest, TravamentoEPalavrasDaPessoa)
{
    confere({
        {LeituraTravamento(7, 4), "Perfil Próximo de Travar"},
        {LeituraTravamento(7, 3), "Perfil Não Travado"},
        {LeituraTravamento(-2, -2), "Perfil Travado"},
        {PalavraEstilo(-2, -2), "Travado"},
        {PalavraEstilo(7, 4), "Generalista"},
        {PalavraEstilo(4, 7), "Especialista"},
        {PalavraOrientacao(5, 1), "Resultados"},
        {PalavraOrientacao(1, 5), "Pessoas"},
        {PalavraOrientacao(3, 3), ""},
        {PalavraFollowUp(5, 1), "Livre"},
        {PalavraFollowUp(1, 5), "Preocupado"},
        {PalavraFollowUp(0, 0), ""},
        {ComparaPalavraIdeal(QStringLiteral("Resultados"), QStringLiteral("Resultados")), "OK"},
        {ComparaPalavraIdeal(QStringLiteral("Livre"), QStringLiteral("livre")), "Não Compatível"},
        {ComparaPalavraIdeal(QString(), QStringLiteral("Pessoas")), "Não Compatível"},
    });
}

TEST(LeiturasPerfilTest, SituacaoIntensidadeEIndiceDeCadaFator)
{
    const struct {
        char fator;
        int pessoa, ideal;
        double indiceFlexibilidade;
        const char* situacao;
        const char* intensidade;
        const char* indice;
    } casos[] = {
        {'A', -2, 0, 15.0, "Não Compatível", "Nulo", "-Menor Flexibilidade(15%)"},
        {'E', 9, 6, 0, "OK", "Muito Intenso", " - II: (+3X)"},
        {'A', 9, 6, 0, "OK", "Normal", ""},
        {'R', -1, -6, 0, "OK", "Pouca Intensidade", " - II: (-5X)"},
        {'c', 0, 5, 0, "OK", "Pouca Intensidade", " - II: (-5X)"},
        {'A', 4, 0, 0, "OK", "Muito Intenso", " - II: (+4X)"},
        {'C', 3, 0, 0, "OK", "Normal", ""},
        {'R', -4, -1, 0, "OK", "Muito Intenso", " - II: (+3X)"},
        {'e', 2, -2, 2.0, "Não Compatível", "Nulo", "-Inflexível (Rígido e sem escolha)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.fator << " " << c.pessoa << " " << c.ideal);
        const QChar f = QLatin1Char(c.fator);
        EXPECT_EQ(SituacaoFator(c.pessoa, c.ideal), QString::fromUtf8(c.situacao));
        EXPECT_EQ(IntensidadeFator(f, c.pessoa, c.ideal), QString::fromUtf8(c.intensidade));
        EXPECT_EQ(IndiceFator(f, c.pessoa, c.ideal, c.indiceFlexibilidade), QString::fromUtf8(c.indice));
    }
    // Mixed signs (not on the same side) keep the method's arithmetic.
    EXPECT_EQ(CalcularIntensidade(-3, 2), QStringLiteral(" - II: (-5X)"));
    EXPECT_EQ(CalcularIntensidade(3, -2), QStringLiteral(" - II: (+1X)"));

    EXPECT_TRUE(FatorFundamental(QStringLiteral("Fundamental"), QString()));
    EXPECT_TRUE(FatorFundamental(QString(), QStringLiteral("Fundamental")));
    EXPECT_FALSE(FatorFundamental(QStringLiteral("fundamental"), QStringLiteral("Preferencial")));
    EXPECT_FALSE(FatorFundamental(QStringLiteral("Fundamental "), QString()));
}

} // namespace
