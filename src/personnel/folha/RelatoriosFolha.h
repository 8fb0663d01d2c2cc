#pragma once
// The payroll's printed reports, each in two steps: the data read from the database in a
// few set-based queries (limited to the session's company), then the report laid out from
// those values alone, so the layout is tested from values and the forms only glue them:
//   - the payslips ("rvpHolerite"): one payslip after the other with the receipt text and
//     signature lines, then a "Resumo" page of the sums;
//   - the payroll mirror ("rvpFolhaPagamentoEspelhoResumo"): earnings and deductions of a
//     period side by side, totals and the sums of the bases;
//   - the payroll summary ("rvpFolhaPagamentoResumo"): payslips grouped by reference date
//     with group sums and grand totals.
#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/report/Report.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}

namespace folha {

struct EmpresaRelatorio {
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;
    QString Endereco;  // "Rua X, nº 10, Bairro - Cidade-UF"
    QString EnderecoCurto; // "Rua X, 10"
    QString Bairro;
    QString Cidade;
    QString Sigla;
    QByteArray Logotipo;
};
EmpresaRelatorio carregaEmpresa(platform::db::Database& db, int EmpresaID);

// --- payslips ------------------------------------------------------------------------
struct HoleriteImpresso {
    int ColaboradorID = 0;
    QString Nome;
    QString Titulo;
    QDate DataNascimento;
    QDate DataAdmissao;
    DadosFolha folha;
    std::vector<LinhaFolha> linhas;
};
// The confirmed payslips of the keys that belong to the company, in the order of the keys.
std::vector<HoleriteImpresso> carregaHolerites(platform::db::Database& db, int EmpresaID, const QList<qint64>& ids);
std::unique_ptr<platform::report::Report> relatorioHolerite(const std::vector<HoleriteImpresso>& holerites,
                                                            const EmpresaRelatorio& empresa, const QImage& logo);

// --- mirror --------------------------------------------------------------------------
struct LinhaEspelho {
    int Codigo = 0;
    QString Descricao;
    platform::Money ValorReferencia;
    int Qtd = 0;
    platform::Money Soma;
};
struct LinhaLadoALado {
    std::optional<LinhaEspelho> Lancamento;
    std::optional<LinhaEspelho> Desconto;
};
// Row i holds the i-th earning and the i-th deduction, as many rows as the longer list.
std::vector<LinhaLadoALado> mesclaLadoALado(const std::vector<LinhaEspelho>& lancamentos,
                                            const std::vector<LinhaEspelho>& descontos);
struct DadosEspelho {
    QDate Inicio, Fim;
    EmpresaRelatorio empresa;
    std::vector<LinhaLadoALado> linhas;
    platform::Money TotalLancamento, TotalDesconto, TotalLiquido;
    platform::Money BaseFGTS, FGTS, BaseINSS, BaseIRRF;
    int TotalFuncionarios = 0;
};
// The confirmed payslips of the period (both days included); nullopt when no employee has one.
std::optional<DadosEspelho> carregaEspelho(platform::db::Database& db, int EmpresaID, const QDate& inicio, const QDate& fim);
std::unique_ptr<platform::report::Report> relatorioEspelho(const DadosEspelho& dados, const QDateTime& emitidoEm);

// --- summary -------------------------------------------------------------------------
struct LinhaResumo {
    QString Nome;
    platform::Money SalarioBase, SalarioLiquido, TotalDesconto, FGTS;
};
struct GrupoResumo {
    QDate Referencia;
    std::vector<LinhaResumo> linhas; // by name
};
// Confirmed payslips of the period grouped by reference date (in date order).
std::vector<GrupoResumo> carregaResumo(platform::db::Database& db, int EmpresaID, const QDate& inicio, const QDate& fim);
std::unique_ptr<platform::report::Report> relatorioResumo(const std::vector<GrupoResumo>& grupos, const QImage& logo);

} // namespace folha
