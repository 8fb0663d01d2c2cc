// The payroll on the generated company of 1,000, 10,000 and 100,000 employees (SQLite file,
// clocks pinned to 2026-03-10): 5,000 payslips of March generated and confirmed one at a
// time, as the payslip editor writes them (timed for real, every one of them), another
// 5,000 in one batch (fewer in a smaller company: half its staff each), the overview's
// month grid against the bare queries of what it shows, and the payslips of the first way
// laid out and written to PDF (pages per second).
#include "core/udm.h"
#include "personnel/folha/FolhaMensal.h"
#include "personnel/folha/RelatoriosFolha.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"
#include "platform/ui/Mensagem.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

int g_empresa = 0;
int g_ano = 0;
QDate g_hoje;

// The two statements of the month grid read with a plain loop: the periods of the year and
// the paid employees per reference date.
void BM_BareMeses(benchmark::State& state)
{
    auto& db = dm->sqlConnMSSQL();
    const QDate inicio(g_ano, 1, 1), fim(g_ano, 12, 31);
    for (auto _ : state) {
        int n = 0;
        QSqlQuery p = db.query(QStringLiteral("SELECT p.DataAdmissao, p.DataRescisao FROM ColaboradorAdmissaoRescisao p "
                                              "JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID "
                                              "JOIN Titulo t ON t.TituloID = c.TituloID "
                                              "WHERE p.EmpresaID = :EmpresaID AND c.EmpresaID = :EmpresaID AND p.DataAdmissao <= :Fim "
                                              "AND (p.DataRescisao IS NULL OR p.DataRescisao >= :Inicio)"),
                               {{"EmpresaID", g_empresa}, {"Inicio", inicio}, {"Fim", fim}});
        while (p.next()) {
            benchmark::DoNotOptimize(p.value(0));
            benchmark::DoNotOptimize(p.value(1));
            ++n;
        }
        QSqlQuery f = db.query(QStringLiteral("SELECT f.Referencia, COUNT(DISTINCT f.ColaboradorID) FROM FolhaPagamento f "
                                              "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                              "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio "
                                              "AND f.Referencia <= :Fim GROUP BY f.Referencia"),
                               {{"EmpresaID", g_empresa}, {"Inicio", inicio}, {"Fim", fim}});
        while (f.next())
            benchmark::DoNotOptimize(f.value(1));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BareMeses)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GradeMeses(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(folha::listaMeses(dm->sqlConnMSSQL(), g_empresa, g_ano, g_hoje));
}
BENCHMARK(BM_GradeMeses)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    platform::ui::MensagemScript semCaixas; // no box may wait for a user here
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    kvbench::FixaRelogios(agora);

    const auto modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("empresa.db")));
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = kvbench::TamanhoDoProcesso();
    opcoes.contratados = 100;
    opcoes.demitidos = 0;
    opcoes.rejeitados = 0;
    QElapsedTimer relogio;
    relogio.start();
    const kvbench::EmpresaGerada empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL(), opcoes);
    std::printf("empresa gerada: %d contratados em %lld ms\n", empresa.contratados, relogio.elapsed());
    modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    modulo->EmpresaID = g_empresa = empresa.empresaId;
    modulo->UsuarioID = 1;
    g_hoje = platform::sys::Clock::today();
    g_ano = g_hoje.year();
    const QDate mes(g_ano, g_hoje.month(), 1);

    TdmFolhaPagamento folhaPagamento(modulo->sqlConnMSSQL());
    QList<int> pessoas;
    for (const folha::FuncionarioMes& f : folha::funcionariosDoMes(modulo->sqlConnMSSQL(), g_empresa, mes))
        if (!f.Titulo.isEmpty())
            pessoas << f.ColaboradorID;

    // Generate and confirm, each payslip on its own as the editor writes it (its creation and
    // its confirmation each one transaction), for 5,000 people (half the staff of a smaller
    // company); as many again in one batch (geraFolhasDoMes: one transaction for all).
    const qsizetype quantas = std::min<qsizetype>(5000, pessoas.size() / 2);
    const QList<int> umAUm = pessoas.mid(0, quantas);
    const QList<int> lote = pessoas.mid(quantas, quantas);
    relogio.restart();
    const std::clock_t cpuAntes = std::clock();
    QList<qint64> ids;
    for (int p : umAUm) {
        FolhaAberta a = folhaPagamento.criaFolha(p, mes);
        folhaPagamento.salvaFolha(a);
        ids << a.folha.FolhaPagamentoID;
    }
    const double umAUmMs = double(relogio.nsecsElapsed()) / 1e6;
    // Processor time of the same loop: the wall time also holds what a loaded machine took.
    const double umAUmCpuMs = double(std::clock() - cpuAntes) * 1000.0 / CLOCKS_PER_SEC;
    const double porFolha = umAUmMs / std::max<qsizetype>(1, umAUm.size());
    relogio.restart();
    ids << folhaPagamento.geraFolhasDoMes(lote, mes);
    const double loteMs = double(relogio.nsecsElapsed()) / 1e6;
    const double porFolhaLote = loteMs / std::max<qsizetype>(1, lote.size());
    std::printf("%lld folhas geradas e confirmadas: %.2f ms cada uma a uma, %.2f ms cada em lote\n", qint64(ids.size()),
                porFolha, porFolhaLote);

    // The month grid, first call in this process.
    relogio.restart();
    const auto meses = folha::listaMeses(modulo->sqlConnMSSQL(), g_empresa, g_ano, g_hoje);
    const double primeiraGrade = double(relogio.nsecsElapsed()) / 1e6;
    for (const auto& m : meses)
        if (m.Referencia == mes)
            std::printf("%s: %d admitidos, %d com pagamento\n", qPrintable(m.Referencia.toString(Qt::ISODate)), m.QtdFunc, m.QtdFolha);

    // The payslips to PDF.
    relogio.restart();
    const auto holerites = folha::carregaHolerites(modulo->sqlConnMSSQL(), g_empresa, ids.mid(0, umAUm.size()));
    const double leitura = double(relogio.nsecsElapsed()) / 1e6;
    const auto relatorio = folha::relatorioHolerite(holerites, folha::carregaEmpresa(modulo->sqlConnMSSQL(), g_empresa), QImage());
    relogio.restart();
    const platform::report::Document documento = relatorio->generate();
    const double layout = double(relogio.nsecsElapsed()) / 1e6;
    const QString pdf = ambiente.casa.filePath(QStringLiteral("holerites.pdf"));
    relogio.restart();
    documento.writePdf(pdf);
    const double escrita = double(relogio.nsecsElapsed()) / 1e6;
    const double totalPdf = leitura + layout + escrita;
    std::printf("%d holerites: leitura %.1f ms, %d páginas em %.1f ms, PDF de %lld bytes em %.1f ms\n", int(holerites.size()), leitura,
                documento.pageCount(), layout, QFileInfo(pdf).size(), escrita);

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    if (umAUm.size() == 5000) {
        figuras.tempo("generate_confirm_5000_payslips_one_by_one", umAUmMs);
        figuras.tempo("generate_confirm_5000_payslips_one_by_one_cpu", umAUmCpuMs);
        figuras.tempo("generate_confirm_5000_payslips_batch", loteMs);
    }
    figuras.tempo("generate_confirm_payslip_one_by_one", porFolha);
    figuras.tempo("generate_confirm_payslip_batch", porFolhaLote);
    figuras.tempo("month_grid_first", primeiraGrade);
    figuras.tempo("month_grid", figuras.ms("BM_GradeMeses/real_time"));
    figuras.tempo("bare_month_grid", figuras.ms("BM_BareMeses/real_time"));
    figuras.razao("month_grid/bare", figuras.ms("BM_GradeMeses/real_time"), figuras.ms("BM_BareMeses/real_time"));
    figuras.tempo("payslips_pdf", totalPdf);
    figuras.imprime();
    std::printf("payslips = %d\npdf_pages = %d\npdf_pages_per_s = %.1f\n", int(holerites.size()), documento.pageCount(),
                totalPdf > 0 ? documento.pageCount() * 1000.0 / totalPdf : 0.0);
    return 0;
}
