#pragma once
// The payslip computation as pure functions over a payslip value and its lines: no
// database, no screen. TdmFolhaPagamento reads the tables and writes the results; the
// payslip editor shows them.
//
//   folha::Holerite h;  std::vector<folha::LinhaFolha> linhas = ...;
//   folha::TabelasDoMes t = ...;            // INSS, IRRF and FGTS in force in the month
//   folha::recalculaTotais(h, linhas, t);   // bases, INSS, percentages, IRRF line, totals
//
// Amounts are exact (platform::Money); rates are fractions of 1 held as Money (0,075 for
// 7,5 %). Every amount a line or a figure shows is rounded to the cent where it is computed
// (one rounding of the exact product), and the totals are sums of those amounts, so the
// printed lines always add up to the printed totals.
#include "platform/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace folha {

using platform::Money;

// What wrote a line: the payroll itself (salary, INSS, IRRF, a benefit) or the user (a
// catalogue item or a free line). Stored in FolhaPagamentoDetalhe.TipoLinha.
enum class OrigemLinha { Lancamento, Salario, INSS, IRRF, Beneficio };
QVariant origemParaBanco(OrigemLinha origem);
OrigemLinha origemDoBanco(const QVariant& valor);

struct LinhaFolha {
    qint64 FolhaPagamentoDetalheID = 0; // 0: not written yet
    qint64 FolhaPagamentoItemID = 0;    // 0: not taken from the catalogue
    int Codigo = 0;
    QString Descricao;
    Money ValorReferencia;
    Money Vencimento;
    Money Desconto;
    bool Porcentagem = false;
    bool Desconta = false;
    bool Bonificacao = false;
    bool Agregar = false;
    OrigemLinha Origem = OrigemLinha::Lancamento;
};

// The figures of a payslip that the computation derives.
struct Holerite {
    Money BaseFGTS;
    Money BaseINSS;
    Money BaseIRRF;
    Money TotalVencimento;
    Money TotalDesconto;
    Money SalarioLiquido;
    Money FGTS;
    Money FaixaIRRF; // percent: 7,5 for 7,5 %
};

// amount × rate (a fraction), rounded to the cent.
Money aplicaAliquota(Money valor, Money aliquota);
// amount × numerator / denominator, rounded to the cent.
Money emCentavos(Money valor, qint64 numerador, qint64 denominador);

// --- INSS ------------------------------------------------------------------------
// One bracket of an INSS table. A table is in force from DataInicio to DataTermino (both
// included); a row without them is in force for the whole year Ano.
struct FaixaINSS {
    int Ano = 0;
    Money ValorInicio;
    Money ValorFinal;
    Money Aliquota;
    QDate DataInicio;
    QDate DataTermino;
    bool vigenteEm(const QDate& data) const;
};
// The brackets in force at the date, in the order given (key order).
std::vector<FaixaINSS> faixasINSSVigentes(const std::vector<FaixaINSS>& tabela, const QDate& data);

// From March 2020 (Emenda Constitucional nº 103/2019, art. 28) each rate applies only to the
// slice of the base inside its bracket; before, one rate applied to the whole base.
bool inssProgressivo(const QDate& referencia);

// The employee's contribution on a base, to the cent, among the brackets of one table in
// ascending order (only ValorFinal decides: a bracket runs from the previous ValorFinal to
// its own). Progressive: the sum of each rate × the base's slice inside its bracket, the
// base counted up to the last ValorFinal (the ceiling). Flat: the rate of the first bracket
// whose ValorFinal is at least the base, on the whole base; above every bracket the last
// rate on the ceiling. No brackets: 0.
Money calculaINSS(const std::vector<FaixaINSS>& faixas, Money base, bool progressivo);
// contribution ÷ base to 4 places (the INSS line's reference); 0 for a base of 0.
Money aliquotaEfetiva(Money contribuicao, Money base);

// --- IRRF ------------------------------------------------------------------------
// One bracket of the monthly IRRF table with its validity. The values that belong to the
// whole table (deduction per dependant, simplified discount, the monthly reduction) are
// repeated on every bracket; the computation reads them from the first.
struct FaixaIRRF {
    QDate DataInicio;
    QDate DataTermino;
    Money ValorInicio;
    Money ValorFinal;
    Money Aliquota;
    Money DeduzirIR;
    Money DescontoDependente;
    // The monthly simplified discount (0: none) that replaces the legal deductions (INSS
    // and dependants) whenever it gives less tax.
    Money DescontoSimplificado;
    // The monthly reduction after the table (0 limit: none): no tax when the gross taxable
    // income is at most ReducaoAte; up to ReducaoLimite the tax is reduced by
    // ReducaoParcela − ReducaoPercentual % of that income (never below 0 nor above the tax).
    Money ReducaoAte;
    Money ReducaoLimite;
    Money ReducaoParcela;
    Money ReducaoPercentual;
};

struct ResultadoIRRF {
    Money Base;             // the base the tax was computed on (never below 0)
    Money Aliquota;         // rate of the chosen bracket (fraction); 0 when none is due
    Money ImpostoTabela;    // rate × base − DeduzirIR, to the cent, never below 0
    Money Reducao;          // the monthly reduction applied, to the cent
    Money Valor;            // the tax withheld: ImpostoTabela − Reducao
    bool Simplificado = false; // the simplified discount replaced the legal deductions
    bool devido() const { return Valor > Money(); }
    Money faixaPercentual() const { return devido() ? Aliquota.scaled(100, 1) : Money(); }
};
// The IRRF of a month among the brackets valid at its date, ordered by ValorInicio:
// rendimento is the gross taxable income (the base of FGTS), inss the contribution.
//  1. legal base = rendimento − inss − dependants × deduction; simplified base = rendimento
//     − the simplified discount (where the table has one);
//  2. on each base the bracket is the first whose ValorFinal is at least the base (chosen
//     after the deductions, Lei nº 9.250/1995, art. 4); tax = rate × base − DeduzirIR,
//     to the cent; none above every bracket;
//  3. the simplified base is taken when its tax is lower;
//  4. the monthly reduction of the table applies to that tax.
ResultadoIRRF calculaIRRF(const std::vector<FaixaIRRF>& faixas, Money rendimento, Money inss, int dependentes);

// --- the payslip -------------------------------------------------------------------
// What the computation of one month reads: the INSS brackets in force at the payslip's
// reference (empty: no table, INSS 0) and their rule, the IRRF brackets valid then, the
// employee's dependants and the FGTS rate of the year.
struct TabelasDoMes {
    std::vector<FaixaINSS> inss;
    bool inssProgressivo = true;
    std::vector<FaixaIRRF> irrf;
    int dependentes = 0;
    Money aliquotaFGTS;
};

// Recomputes the payslip from its lines:
//  - a percentage addition earns its reference × the earnings of the lines that are
//    neither deductions, nor bonuses, nor percentages (the salary and normal additions);
//  - base = earnings of the lines that are neither deductions nor bonuses (BaseFGTS,
//    BaseINSS);
//  - the INSS line (Origem INSS) deducts the contribution of the base by the month's table
//    and shows the effective rate as its reference; every other percentage deduction
//    deducts base × its reference; other lines keep their amounts;
//  - the IRRF: every line whose text is "IRRF" is taken out, and when tax is due a new
//    IRRF line (code 3, reference the bracket's rate in percent, no key yet) takes its
//    place; BaseIRRF is the base the tax was computed on, FaixaIRRF the bracket's rate;
//  - totals over all lines; FGTS = base × the FGTS rate.
// Answers the IRRF computed.
ResultadoIRRF recalculaTotais(Holerite& holerite, std::vector<LinhaFolha>& linhas, const TabelasDoMes& tabelas);

// Lines listed by ascending code (stable: equal codes keep their order).
void ordenaLinhas(std::vector<LinhaFolha>& linhas);

// --- lines written from a pay item or typed by hand ------------------------------
// TipoValor "P" percentage or "N" normal value; TipoDesconto "A" add or "D" deduct.
// A percentage keeps value / 100 as its reference and is valued by recalculaTotais (a
// deduction holds value / 100 until then, an addition 0); a normal value has reference 1.
LinhaFolha linhaDeLancamento(int codigo, const QString& descricao, const QString& tipoValor,
                             const QString& tipoDesconto, Money valor, bool bonificacao);

} // namespace folha
