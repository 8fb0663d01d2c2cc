#include "profiles/LeiturasPerfil.h"

#include "profiles/MotorCompatibilidade.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

QString tres(int valor, const char16_t* positivo, const char16_t* negativo, const char16_t* zero)
{
    if (valor > 0)
        return QString::fromUtf16(positivo);
    if (valor < 0)
        return QString::fromUtf16(negativo);
    return QString::fromUtf16(zero);
}

QString ordem(int primeiro, int segundo, const char16_t* maior, const char16_t* menor, const char16_t* igual)
{
    if (primeiro > segundo)
        return QString::fromUtf16(maior);
    if (primeiro < segundo)
        return QString::fromUtf16(menor);
    return QString::fromUtf16(igual);
}

// The band texts of a reading, by a magnitude of 1 or more: three bands, nothing past the last.
struct Faixas {
    int ate1, ate2, ate3;
    const char16_t* texto1;
    const char16_t* texto2;
    const char16_t* texto3;

    QString de(long long m) const
    {
        if (m >= 1 && m <= ate1)
            return QString::fromUtf16(texto1);
        if (m > ate1 && m <= ate2)
            return QString::fromUtf16(texto2);
        if (m > ate2 && m <= ate3)
            return QString::fromUtf16(texto3);
        return {};
    }
};

// The shortest decimal text of a number with a comma: 12 → "12", 35.5 → "35,5".
QString decimalCurto(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

int limiarIntensidade(QChar fator)
{
    const QChar f = fator.toUpper();
    return (f == QLatin1Char('E') || f == QLatin1Char('R')) ? 3 : 4;
}

} // namespace

// ---- Factor words ----------------------------------------------------------------------

QString RetornaSinalFator(int Valor)
{
    return tres(Valor, u"+", u"-", u"média");
}

QString RetornaRelacaoFatores(int Valor1, int Valor2, const QString& Prefixo, const QString& Sufixo)
{
    return Prefixo + ordem(Valor1, Valor2, u">", u"<", u"=") + Sufixo;
}

QString DescreveCooperativoProAtivo(int Valor)
{
    return tres(Valor, u"Pró-Ativo", u"Cooperativo", u"Cooperativo & Pró-Ativo");
}

QString DescrevePersuasivoAnalitico(int Valor)
{
    return tres(Valor, u"Persuasivo", u"Analítico", u"Persuasivo & Analítico");
}

QString DescrevePacienteAgil(int Valor)
{
    return tres(Valor, u"Paciente", u"Ágil", u"Paciente & Ágil");
}

QString DescrevePlanejamentoInovador(int Valor)
{
    return tres(Valor, u"Planejamento", u"Inovador", u"Planejamento & Inovador");
}

QString DescreveResultadosPessoas(int Primeiro, int Segundo)
{
    return ordem(Primeiro, Segundo, u"Resultados", u"Pessoas", u"Resultados & Pessoas");
}

QString DescreveLivrePreocupado(int Primeiro, int Segundo)
{
    return ordem(Primeiro, Segundo, u"Livre", u"Preocupado", u"Livre & Preocupado");
}

QString DescreveGeneralistaEspecialista(int Primeiro, int Segundo)
{
    if (DistanciaFatores(Primeiro, Segundo) <= 3)
        return PalavrasPerfil::Travado.toString();
    return ordem(Primeiro, Segundo, u"Generalista", u"Especialista", u"");
}

QString DescreveObjetivoSubjetivo(int Valor)
{
    if (Valor > 20)
        return QStringLiteral("Muito Objetivo");
    if (Valor >= 1)
        return QStringLiteral("Objetivo");
    if (Valor < -20)
        return QStringLiteral("Muito Subjetivo");
    if (Valor <= -1)
        return QStringLiteral("Subjetivo");
    return {};
}

QString DescreveFlexibilidade(int ValorFator, double IndiceFlexibilidade)
{
    const double p = std::fabs(IndiceFlexibilidade);
    if (ValorFator != 0 && ValorFator == p)
        return QStringLiteral("-Inflexível (Rígido e sem escolha)");
    if (ValorFator == 0 && p == 0)
        return QStringLiteral("-Muito Flexível(50%)");
    if (p >= 1 && p <= 20)
        return QStringLiteral("-Menor Flexibilidade(") + decimalCurto(p) + QStringLiteral("%)");
    if (p >= 21 && p <= 40)
        return QStringLiteral("-Maior Flexibilidade(") + decimalCurto(p) + QStringLiteral("%)");
    return {};
}

// ---- The person's words of the compatibility report --------------------------------------

QString PalavraOrientacao(int A, int C)
{
    return ordem(A, C, u"Resultados", u"Pessoas", u"");
}

QString PalavraEstilo(int A, int R)
{
    return ordem(A, R, u"Generalista", u"Especialista", u"Travado");
}

QString PalavraFollowUp(int E, int R)
{
    return ordem(E, R, u"Livre", u"Preocupado", u"");
}

QString ComparaPalavraIdeal(const QString& PalavraPessoa, const QString& PalavraIdeal)
{
    return (PalavraPessoa == PalavraIdeal ? PalavrasPerfil::OK : PalavrasPerfil::NaoCompativel).toString();
}

// ---- Readings of an analysis -----------------------------------------------------------------

QString LeituraEnergia(int ECP, int ENS)
{
    const long long s = static_cast<long long>(ECP) + ENS;
    if (s >= 0 && s <= 46)
        return QStringLiteral("Baixo");
    if (s >= 47 && s <= 86)
        return QStringLiteral("Médio");
    if (s >= 87 && s <= 106)
        return QStringLiteral("Alto");
    if (s >= 107 && s <= 184)
        return QStringLiteral("Muito Alto");
    return {};
}

QString LeituraMoral(int ECP, int ENS, VarianteLeitura Variante)
{
    static const Faixas alto{5, 10, 1000, u"( Normal Motivado )", u"( Momento Grande Aprendizado )",
                             u"( Dificuldade de Priorizar )"};
    static const Faixas baixo{4, 9, 1000, u" ( Reversível mais fácil )", u" ( Alerta de risco desmotivar-se )",
                              u" ( Tendência a somatizar )"};
    const long long d = static_cast<long long>(ECP) - ENS;
    if (d > 0)
        return QStringLiteral("Alto ") + alto.de(d);
    if (d == 0)
        return QStringLiteral("Equilibrado");
    return (Variante == VarianteLeitura::Ficha ? QStringLiteral(" Baixo ") : QStringLiteral("Baixo ")) + baixo.de(-d);
}

QString LeituraAproveitamento(int EDMAX, int EDMIN)
{
    static const Faixas sobre{5, 10, 1000, u" ( Normal )", u" ( Atenção )", u" ( Risco de Somatização )"};
    static const Faixas sub{4, 9, 1000, u"( Mais fácil reverter )", u"( Risco de Desmotivação )",
                            u"( Insatisfação/Desmotivação )"};
    const long long g = static_cast<long long>(EDMAX) - std::llabs(static_cast<long long>(EDMIN));
    if (g > 0)
        return QStringLiteral("Sobrecarregado ") + sobre.de(g);
    if (g == 0)
        return QStringLiteral("Equilibrado");
    return QStringLiteral("Sub-Aproveitado ") + sub.de(-g);
}

QString LeituraDecisao(int ED, VarianteLeitura Variante)
{
    const QString palavra = DescreveObjetivoSubjetivo(ED);
    if (palavra.isEmpty() || Variante == VarianteLeitura::Relatorio)
        return palavra;
    return QStringLiteral("@ ") + palavra;
}

QString LeituraTravamento(int A, int R)
{
    if (A == R)
        return QStringLiteral("Perfil Travado");
    if (DistanciaFatores(A, R) > 3)
        return QStringLiteral("Perfil Não Travado");
    return QStringLiteral("Perfil Próximo de Travar");
}

// ---- One factor of the person against one ideal option ---------------------------------------

QString SituacaoFator(int Pessoa, int Ideal)
{
    const bool mesmoLado = (Pessoa >= 0 && Ideal >= 0) || (Pessoa < 0 && Ideal < 0);
    return (mesmoLado ? PalavrasPerfil::OK : PalavrasPerfil::NaoCompativel).toString();
}

QString IntensidadeFator(QChar Fator, int Pessoa, int Ideal)
{
    if (SituacaoFator(Pessoa, Ideal) != PalavrasPerfil::OK)
        return PalavrasPerfil::Nulo.toString();
    const int t = limiarIntensidade(Fator);
    const long long p = std::llabs(static_cast<long long>(Pessoa));
    const long long i = std::llabs(static_cast<long long>(Ideal));
    if (p - i >= t)
        return PalavrasPerfil::MuitoIntenso.toString();
    if (i - p >= t)
        return PalavrasPerfil::PoucaIntensidade.toString();
    return PalavrasPerfil::Normal.toString();
}

QString CalcularIntensidade(int Pessoa, int Ideal)
{
    const long long p = Pessoa;
    const long long i = Ideal;
    long long n;
    if (p >= 0 && i >= 0)
        n = p - i;
    else if (p < 0 && i < 0)
        n = i - p;
    else if (i >= 0)
        n = p - i;
    else
        n = p + i;
    return n >= 0 ? QStringLiteral(" - II: (+%1X)").arg(n) : QStringLiteral(" - II: (%1X)").arg(n);
}

QString IndiceFator(QChar Fator, int Pessoa, int Ideal, double IndiceFlexibilidade)
{
    if (SituacaoFator(Pessoa, Ideal) != PalavrasPerfil::OK)
        return DescreveFlexibilidade(Pessoa, IndiceFlexibilidade);
    if (IntensidadeFator(Fator, Pessoa, Ideal) == PalavrasPerfil::Normal)
        return {};
    return CalcularIntensidade(Pessoa, Ideal);
}

bool FatorFundamental(const QString& TipoNeg, const QString& TipoPos)
{
    return TipoNeg == PalavrasPerfil::Fundamental || TipoPos == PalavrasPerfil::Fundamental;
}
