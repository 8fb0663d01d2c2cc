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

Money emCentavos(Money valor, qint64 numerador, qint64 denominador)
{
    // scaled() rounds once to 4 places; asking for a hundredth of the result rounds the
    // exact product once to the cent.
    return valor.scaled(numerador, denominador * 100) * 100;
}

Money aplicaAliquota(Money valor, Money aliquota)
{
    return emCentavos(valor, aliquota.units(), Money::Scale);
}

// --- INSS ------------------------------------------------------------------------------

bool FaixaINSS::vigenteEm(const QDate& data) const
{
    if (DataInicio.isValid() || DataTermino.isValid())
        return (!DataInicio.isValid() || DataInicio <= data) && (!DataTermino.isValid() || data <= DataTermino);
    return Ano == data.year();
}

std::vector<FaixaINSS> faixasINSSVigentes(const std::vector<FaixaINSS>& tabela, const QDate& data)
{
    std::vector<FaixaINSS> vigentes;
    for (const FaixaINSS& f : tabela)
        if (f.vigenteEm(data))
            vigentes.push_back(f);
    return vigentes;
}

bool inssProgressivo(const QDate& referencia)
{
    return referencia >= QDate(2020, 3, 1);
}

Money calculaINSS(const std::vector<FaixaINSS>& faixas, Money base, bool progressivo)
{
    if (faixas.empty() || base <= Money())
        return Money();
    if (!progressivo) {
        const auto faixa = std::find_if(faixas.begin(), faixas.end(), [&](const FaixaINSS& f) { return f.ValorFinal >= base; });
        if (faixa == faixas.end())
            return aplicaAliquota(faixas.back().ValorFinal, faixas.back().Aliquota);
        return aplicaAliquota(base, faixa->Aliquota);
    }
    // The exact slices are added in ten-thousandths of a cent (rate units × amount units)
    // and rounded once.
    qint64 numerador = 0;
    Money anterior;
    for (const FaixaINSS& f : faixas) {
        const Money topo = std::min(base, f.ValorFinal);
        if (topo > anterior)
            numerador += (topo - anterior).units() * f.Aliquota.units();
        if (base <= f.ValorFinal)
            break;
        anterior = f.ValorFinal;
    }
    return emCentavos(Money::fromUnits(numerador), 1, Money::Scale);
}

Money aliquotaEfetiva(Money contribuicao, Money base)
{
    if (base <= Money())
        return Money();
    return contribuicao.scaled(Money::Scale, base.units());
}

// --- IRRF ------------------------------------------------------------------------------

namespace {

struct Apuracao {
    Money base;
    Money aliquota;
    Money imposto;
};

// The tax of one base by the table: the first bracket whose ValorFinal is at least the base.
Apuracao apura(const std::vector<FaixaIRRF>& faixas, Money base)
{
    Apuracao a{std::max(base, Money()), Money(), Money()};
    const auto faixa = std::find_if(faixas.begin(), faixas.end(), [&](const FaixaIRRF& f) { return f.ValorFinal >= a.base; });
    if (faixa == faixas.end() || faixa->Aliquota <= Money())
        return a;
    const Money imposto = aplicaAliquota(a.base, faixa->Aliquota) - faixa->DeduzirIR;
    if (imposto > Money()) {
        a.aliquota = faixa->Aliquota;
        a.imposto = imposto;
    }
    return a;
}

} // namespace

ResultadoIRRF calculaIRRF(const std::vector<FaixaIRRF>& faixas, Money rendimento, Money inss, int dependentes)
{
    ResultadoIRRF r;
    if (faixas.empty()) {
        r.Base = std::max(rendimento - inss, Money());
        return r;
    }
    const FaixaIRRF& tabela = faixas.front();
    Apuracao escolhida = apura(faixas, rendimento - inss - tabela.DescontoDependente * qint64(std::max(0, dependentes)));
    if (tabela.DescontoSimplificado > Money()) {
        const Apuracao simplificada = apura(faixas, rendimento - tabela.DescontoSimplificado);
        if (simplificada.imposto < escolhida.imposto) {
            escolhida = simplificada;
            r.Simplificado = true;
        }
    }
    r.Base = escolhida.base;
    r.Aliquota = escolhida.aliquota;
    r.ImpostoTabela = escolhida.imposto;
    if (tabela.ReducaoLimite > Money() && r.ImpostoTabela > Money()) {
        if (rendimento <= tabela.ReducaoAte) {
            r.Reducao = r.ImpostoTabela;
        } else if (rendimento <= tabela.ReducaoLimite) {
            // ReducaoParcela − ReducaoPercentual % × rendimento, exact in 1e-10 of a real
            // (amount units × percent units), rounded once to the cent.
            const qint64 exata = tabela.ReducaoParcela.units() * Money::Scale * 100
                                 - rendimento.units() * tabela.ReducaoPercentual.units();
            const Money reducao = emCentavos(Money::fromUnits(exata), 1, Money::Scale * 100);
            r.Reducao = std::clamp(reducao, Money(), r.ImpostoTabela);
        }
    }
    r.Valor = r.ImpostoTabela - r.Reducao;
    return r;
}

// --- the payslip -------------------------------------------------------------------------

ResultadoIRRF recalculaTotais(Holerite& holerite, std::vector<LinhaFolha>& linhas, const TabelasDoMes& tabelas)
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

    const Money contribuicao = calculaINSS(tabelas.inss, base, tabelas.inssProgressivo);
    Money inss;
    for (LinhaFolha& l : linhas) {
        if (l.Origem == OrigemLinha::INSS) {
            l.Desconto = contribuicao;
            l.ValorReferencia = aliquotaEfetiva(contribuicao, base);
            inss += l.Desconto;
        } else if (l.Porcentagem && l.Desconta) {
            l.Desconto = aplicaAliquota(base, l.ValorReferencia);
        }
    }

    // The IRRF line is replaced: the payroll's own line keeps its place (and key) while tax
    // is due; any other line of that text goes.
    const ResultadoIRRF irrf = calculaIRRF(tabelas.irrf, base, inss, tabelas.dependentes);
    const QString textoIRRF = QStringLiteral("IRRF");
    const auto propria = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaFolha& l) {
        return l.Origem == OrigemLinha::IRRF && l.Descricao == textoIRRF;
    });
    const qint64 mantida = irrf.devido() && propria != linhas.end() ? propria->FolhaPagamentoDetalheID : -1;
    linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                [&](const LinhaFolha& l) {
                                    return l.Descricao == textoIRRF
                                           && !(l.Origem == OrigemLinha::IRRF && l.FolhaPagamentoDetalheID == mantida);
                                }),
                 linhas.end());
    if (irrf.devido()) {
        auto linha = std::find_if(linhas.begin(), linhas.end(),
                                  [&](const LinhaFolha& l) { return l.Origem == OrigemLinha::IRRF && l.Descricao == textoIRRF; });
        if (linha == linhas.end()) {
            LinhaFolha nova;
            nova.Codigo = 3;
            nova.Descricao = textoIRRF;
            nova.Desconta = true;
            nova.Origem = OrigemLinha::IRRF;
            linhas.push_back(nova);
            ordenaLinhas(linhas);
            linha = std::find_if(linhas.begin(), linhas.end(), [](const LinhaFolha& l) {
                return l.Origem == OrigemLinha::IRRF && l.FolhaPagamentoDetalheID == 0;
            });
        }
        linha->ValorReferencia = irrf.faixaPercentual();
        linha->Vencimento = Money();
        linha->Desconto = irrf.Valor;
    }
    holerite.BaseIRRF = irrf.Base;
    holerite.FaixaIRRF = irrf.faixaPercentual();

    Money vencimentos, descontos;
    for (const LinhaFolha& l : linhas) {
        vencimentos += l.Vencimento;
        descontos += l.Desconto;
    }
    holerite.TotalVencimento = vencimentos;
    holerite.TotalDesconto = descontos;
    holerite.SalarioLiquido = vencimentos - descontos;
    holerite.FGTS = aplicaAliquota(base, tabelas.aliquotaFGTS);
    return irrf;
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
