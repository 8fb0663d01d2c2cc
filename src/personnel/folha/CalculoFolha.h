#pragma once
// The payslip computation as pure functions over a payslip value and its lines: no
// database, no screen. TdmFolhaPagamento reads the tables and writes the results; the
// payslip editor shows them.
//
//   folha::Holerite h;  std::vector<folha::LinhaFolha> linhas = ...;
//   folha::recalculaTotais(h, linhas, aliquotaFGTS, faixaIRRF);
//
// Amounts are exact (platform::Money, 4 decimals); rates are fractions of 1 held as Money
// (0,075 for 7,5 %). A product of an amount and a rate is rounded to 4 places, the only
// rounding there is: nothing is rounded to cents.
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
    qint64 FolhaPagamentoDetalheID = 0;
    qint64 FolhaPagamentoItemID = 0; // 0: not taken from the catalogue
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

// amount × rate (a fraction), rounded to 4 places.
Money aplicaAliquota(Money valor, Money aliquota);

// --- tax tables ----------------------------------------------------------------
struct FaixaINSS {
    int Ano = 0;
    Money ValorInicio;
    Money ValorFinal;
    Money Aliquota;
};
struct FaixaIRRF {
    QDate DataInicio;
    QDate DataTermino;
    Money ValorInicio;
    Money ValorFinal;
    Money Aliquota;
    Money DeduzirIR;
    Money DescontoDependente;
};

// The INSS rate of a salary among one year's brackets, in key order: the first bracket
// whose ValorFinal is at least the salary. Above every bracket the last one's rate
// applies (the top bracket is the ceiling). No brackets: nullopt.
std::optional<Money> aliquotaINSS(const std::vector<FaixaINSS>& faixasDoAno, Money salario);

struct ResultadoIRRF {
    Money Aliquota; // fraction
    Money Valor;
    Money faixaPercentual() const { return Aliquota.scaled(100, 1); }
};
// The IRRF of a base (the base of FGTS less the INSS) among the brackets valid at one date,
// ordered by ValorInicio: the first bracket whose ValorFinal is at least the base chooses
// the rate; amount = rate × (base − dependants × deduction per dependant) − DeduzirIR.
// No IRRF is due (nullopt) above every bracket, in an exempt bracket or when the amount
// is not above 0.
std::optional<ResultadoIRRF> calculaIRRF(const std::vector<FaixaIRRF>& faixas, Money base, int dependentes);

// Recomputes the bases, the percentage lines and the totals:
//  - a percentage addition earns its reference × the earnings of the lines that are
//    neither deductions, nor bonuses, nor percentages (the salary and normal additions);
//  - base = earnings of the lines that are neither deductions nor bonuses;
//  - the INSS line (Origem INSS) deducts base × its rate; every other percentage deduction
//    base × its reference; other lines keep their amounts;
//  - BaseIRRF = base − INSS; totals over all lines; FGTS = base × aliquotaFGTS;
//  - FaixaIRRF = faixaIRRF.
void recalculaTotais(Holerite& holerite, std::vector<LinhaFolha>& linhas, Money aliquotaFGTS, Money faixaIRRF);

// Lines listed by ascending code (stable: equal codes keep their order).
void ordenaLinhas(std::vector<LinhaFolha>& linhas);

// --- lines written from a pay item or typed by hand ------------------------------
// TipoValor "P" percentage or "N" normal value; TipoDesconto "A" add or "D" deduct.
// A percentage keeps value / 100 as its reference and is valued by recalculaTotais (a
// deduction holds value / 100 until then, an addition 0); a normal value has reference 1.
LinhaFolha linhaDeLancamento(int codigo, const QString& descricao, const QString& tipoValor,
                             const QString& tipoDesconto, Money valor, bool bonificacao);

} // namespace folha
