#include "personnel/folha/CalculoFolha.h"

#include <algorithm>

namespace folha {

QVariant origemParaBanco(OrigemLinha origem)
{
    switch (origem) {
    case OrigemLinha::Salario: return QStringLiteral("S");
    case OrigemLinha::INSS: return QStringLiteral("I");
    case OrigemLinha::IRRF: return QStringLiteral("R");
    case OrigemLinha::Beneficio: return QStringLiteral("B");
    case OrigemLinha::Lancamento: break;
    }
    return QVariant(QMetaType(QMetaType::QString));
}

OrigemLinha origemDoBanco(const QVariant& valor)
{
    const QString t = valor.toString().trimmed();
    if (t == QLatin1String("S"))
        return OrigemLinha::Salario;
    if (t == QLatin1String("I"))
        return OrigemLinha::INSS;
    if (t == QLatin1String("R"))
        return OrigemLinha::IRRF;
    if (t == QLatin1String("B"))
        return OrigemLinha::Beneficio;
    return OrigemLinha::Lancamento;
}

Money aplicaAliquota(Money valor, Money aliquota)
{
    return valor.scaled(aliquota.units(), Money::Scale);
}

std::optional<Money> aliquotaINSS(const std::vector<FaixaINSS>& faixasDoAno, Money salario)
{
    if (faixasDoAno.empty())
        return std::nullopt;
    for (const FaixaINSS& f : faixasDoAno)
        if (f.ValorFinal >= salario)
            return f.Aliquota;
    return faixasDoAno.back().Aliquota;
}

std::optional<ResultadoIRRF> calculaIRRF(const std::vector<FaixaIRRF>& faixas, Money base, int dependentes)
{
    const auto faixa = std::find_if(faixas.begin(), faixas.end(), [&](const FaixaIRRF& f) { return f.ValorFinal >= base; });
    if (faixa == faixas.end() || faixa->Aliquota <= Money())
        return std::nullopt;
    const Money tributavel = base - faixa->DescontoDependente * qint64(std::max(0, dependentes));
    const Money valor = aplicaAliquota(tributavel, faixa->Aliquota) - faixa->DeduzirIR;
    if (valor <= Money())
        return std::nullopt;
    return ResultadoIRRF{faixa->Aliquota, valor};
}

void recalculaTotais(Holerite& holerite, std::vector<LinhaFolha>& linhas, Money aliquotaFGTS, Money faixaIRRF)
{
    Money baseAdicional;
    for (const LinhaFolha& l : linhas)
        if (!l.Desconta && !l.Bonificacao && !l.Porcentagem)
            baseAdicional += l.Vencimento;
    for (LinhaFolha& l : linhas)
        if (l.Porcentagem && !l.Desconta)
            l.Vencimento = aplicaAliquota(baseAdicional, l.ValorReferencia);

    Money base;
    for (const LinhaFolha& l : linhas)
        if (!l.Desconta && !l.Bonificacao)
            base += l.Vencimento;
    holerite.BaseFGTS = base;
    holerite.BaseINSS = base;

    Money inss;
    for (LinhaFolha& l : linhas) {
        if (l.Origem == OrigemLinha::INSS) {
            l.Desconto = aplicaAliquota(base, l.ValorReferencia);
            inss += l.Desconto;
        } else if (l.Porcentagem && l.Desconta) {
            l.Desconto = aplicaAliquota(base, l.ValorReferencia);
        }
    }
    holerite.BaseIRRF = base - inss;

    Money vencimentos, descontos;
    for (const LinhaFolha& l : linhas) {
        vencimentos += l.Vencimento;
        descontos += l.Desconto;
    }
    holerite.TotalVencimento = vencimentos;
    holerite.TotalDesconto = descontos;
    holerite.SalarioLiquido = vencimentos - descontos;
    holerite.FGTS = aplicaAliquota(base, aliquotaFGTS);
    holerite.FaixaIRRF = faixaIRRF;
}

void ordenaLinhas(std::vector<LinhaFolha>& linhas)
{
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaFolha& a, const LinhaFolha& b) { return a.Codigo < b.Codigo; });
}

LinhaFolha linhaDeLancamento(int codigo, const QString& descricao, const QString& tipoValor,
                             const QString& tipoDesconto, Money valor, bool bonificacao)
{
    LinhaFolha l;
    l.Codigo = codigo;
    l.Descricao = descricao;
    l.Bonificacao = bonificacao;
    l.Desconta = tipoDesconto == QLatin1String("D");
    l.Porcentagem = tipoValor == QLatin1String("P");
    if (l.Porcentagem) {
        l.ValorReferencia = valor.scaled(1, 100);
        if (l.Desconta)
            l.Desconto = l.ValorReferencia;
    } else {
        l.ValorReferencia = Money::fromWhole(1);
        if (l.Desconta)
            l.Desconto = valor;
        else
            l.Vencimento = valor;
    }
    return l;
}

} // namespace folha
