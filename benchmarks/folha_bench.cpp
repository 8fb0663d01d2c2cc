// The payroll on the generated company of 1,000, 10,000 and 100,000 employees (SQLite file;
// with KV_BENCH_PG a PostgreSQL schema, 10,000 and 100,000), clocks pinned to 2026-03-10:
//   - 5,000 payslips of March opened and confirmed one at a time as the payslip editor writes
//     them (its opening and its confirmation each one transaction), another 5,000 in one
//     batch (fewer in a smaller company: half its staff each), and the first 5,000 people's
//     April payslips generated confirmed one at a time, each one transaction (a batch of
//     one), every one of them timed for real, wall and processor time;
//   - the same payslip rows and lines written again through SQLite's C API or libpq, one
//     transaction per payslip, its row and its lines one statement each: the bare writes;
//   - the overview's month grid against its two statements run through the same bare API;
//   - the payslips of the editor's way laid out and written to PDF (pages per second).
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
#include "support/ConexaoCrua.h"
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
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

int g_empresa = 0;
int g_ano = 0;
QDate g_hoje;

std::unique_ptr<kvbench::ConexaoCrua> g_crua;

// The month grid's two statements, written here, through the bare API: the company's
// headcount steps (before the year summed, then the year's) and the paid employees per
// reference date.
void BM_BareMeses(benchmark::State& state)
{
    const std::string empresa = std::to_string(g_empresa);
    const std::string inicio = QDate(g_ano, 1, 1).toString(Qt::ISODate).toStdString();
    const std::string fim = QDate(g_ano, g_hoje.month(), 1).addMonths(2).addDays(-1).toString(Qt::ISODate).toStdString();
    for (auto _ : state) {
        int n = g_crua->executa("SELECT NULL, COALESCE(SUM(Delta), 0) FROM FolhaQuadroMes WHERE EmpresaID = ? AND Mes < ? "
                                "UNION ALL SELECT Mes, Delta FROM FolhaQuadroMes WHERE EmpresaID = ? AND Mes >= ? AND Mes <= ?",
                                {empresa, inicio, empresa, inicio, fim});
        n += g_crua->executa("SELECT f.Referencia, COUNT(DISTINCT f.ColaboradorID) FROM FolhaPagamento f "
                             "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = ? AND f.Validado = 1 "
                             "AND f.Referencia >= ? AND f.Referencia <= ? GROUP BY f.Referencia",
                             {empresa, inicio, fim});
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

std::optional<std::string> texto(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return platform::db::Database::bindable(v).toString().toStdString();
}

// The payslips of the company dated `de` (rows and lines as written) written again through
// the bare API with reference `para`, one transaction each; answers the milliseconds taken.
// The copies are deleted afterwards, untimed.
double escreveCopias(platform::db::Database& db, const QDate& de, const QDate& para)
{
    static const char* const colunasFolha =
        "ColaboradorID, Referencia, TituloID, ColaboradorAdmissaoRescisaoID, SalarioBase, HashNum, TotalVencimento, "
        "TotalDesconto, SalarioLiquido, BaseFGTS, BaseINSS, FGTS, BaseIRRF, FaixaIRRF, Validado, Demissao, UsuarioID, "
        "DataHoraRegistro";
    static const char* const colunasLinha = "FolhaPagamentoItemID, Codigo, Descricao, ValorReferencia, Vencimento, Desconto, "
                                            "Porcentagem, Desconta, Bonificacao, Agregar, TipoLinha";
    const platform::db::Params p{{"e", g_empresa}, {"r", de}};
    const auto folhas = db.records(QStringLiteral("SELECT f.FolhaPagamentoID, %1 FROM FolhaPagamento f JOIN Colaborador c "
                                                  "ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :e AND f.Referencia = :r "
                                                  "ORDER BY f.FolhaPagamentoID")
                                       .arg(QStringLiteral("f.") + QString::fromLatin1(colunasFolha).replace(QStringLiteral(", "), QStringLiteral(", f."))),
                                   p);
    QHash<qint64, QList<QSqlRecord>> linhas;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT d.FolhaPagamentoID, %1 FROM FolhaPagamentoDetalhe d "
                                                         "JOIN FolhaPagamento f ON f.FolhaPagamentoID = d.FolhaPagamentoID "
                                                         "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                                         "WHERE c.EmpresaID = :e AND f.Referencia = :r ORDER BY d.FolhaPagamentoDetalheID")
                                              .arg(QStringLiteral("d.") + QString::fromLatin1(colunasLinha).replace(QStringLiteral(", "), QStringLiteral(", d."))),
                                          p))
        linhas[r.value(0).toLongLong()] << r;
    std::map<int, std::string> insercoesDeLinhas; // by the number of lines
    const std::string marcasLinha = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const std::string novaFolha = std::string("INSERT INTO FolhaPagamento (") + colunasFolha
        + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING FolhaPagamentoID";
    QElapsedTimer relogio;
    relogio.start();
    for (const QSqlRecord& f : folhas) {
        kvbench::ConexaoCrua::Valores valores;
        for (int c = 1; c < f.count(); ++c)
            valores.push_back(c == 2 ? texto(para) : texto(f.value(c)));
        g_crua->comando("BEGIN");
        g_crua->executa(novaFolha, valores);
        const QList<QSqlRecord>& suas = linhas.value(f.value(0).toLongLong());
        if (!suas.isEmpty()) {
            std::string& sql = insercoesDeLinhas[int(suas.size())];
            if (sql.empty()) {
                sql = std::string("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, ") + colunasLinha + ") VALUES ";
                for (qsizetype i = 0; i < suas.size(); ++i)
                    sql += (i ? ", " : "") + marcasLinha;
            }
            const std::string chave = g_crua->primeiroValor(); // the copy's own key
            kvbench::ConexaoCrua::Valores detalhes;
            for (const QSqlRecord& l : suas) {
                detalhes.push_back(chave);
                for (int c = 1; c < l.count(); ++c)
                    detalhes.push_back(texto(l.value(c)));
            }
            g_crua->executa(sql, detalhes);
        }
        g_crua->comando("COMMIT");
    }
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    db.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID IN (SELECT f.FolhaPagamentoID FROM "
                              "FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :e "
                              "AND f.Referencia = :r)"),
               {{"e", g_empresa}, {"r", para}});
    db.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE Referencia = :r AND ColaboradorID IN (SELECT ColaboradorID FROM "
                              "Colaborador WHERE EmpresaID = :e)"),
               {{"e", g_empresa}, {"r", para}});
    return ms;
}

} // namespace

int mede(int argc, char** argv);

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    try {
        return mede(argc, argv);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.detail()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

int mede(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    platform::ui::MensagemScript semCaixas; // no box may wait for a user here
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    kvbench::FixaRelogios(agora);

    const platform::db::ConnectionParams banco = ambiente.banco(QStringLiteral("empresa.db"));
    const auto modulo = kvbench::NovoModulo<Tdm>(banco);
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = kvbench::TamanhoDoProcesso();
    opcoes.contratados = 100;
    opcoes.demitidos = 0;
    opcoes.rejeitados = 0;
    QElapsedTimer relogio;
    relogio.start();
    const kvbench::EmpresaGerada empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL(), opcoes);
    std::printf("empresa gerada: %d contratados em %lld ms\n", empresa.contratados, relogio.elapsed());
    // Statistics, as a company's database that grew to this size has them.
    kvbench::AtualizaEstatisticas(modulo->sqlConnMSSQL());
    if (!kvbench::Ambiente::postgres())
        modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    g_crua = std::make_unique<kvbench::ConexaoCrua>(banco);
    // The bare connection commits as durably as the program's does.
    if (!kvbench::Ambiente::postgres())
        g_crua->comando("PRAGMA synchronous = "
                        + modulo->sqlConnMSSQL().scalar(QStringLiteral("PRAGMA synchronous")).toString().toStdString());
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

    // April's payslips of the first people, each generated confirmed in one transaction.
    const QDate abril = mes.addMonths(1);
    relogio.restart();
    const std::clock_t cpuAbril = std::clock();
    for (int p : umAUm)
        folhaPagamento.geraFolhasDoMes({p}, abril);
    const double umaTransacaoMs = double(relogio.nsecsElapsed()) / 1e6;
    const double umaTransacaoCpuMs = double(std::clock() - cpuAbril) * 1000.0 / CLOCKS_PER_SEC;
    // The same rows and lines written through the bare API, one transaction per payslip.
    const double bareMs = escreveCopias(modulo->sqlConnMSSQL(), abril, mes.addMonths(2));
    std::printf("%lld folhas de abril, uma transação cada: %.2f ms cada; as mesmas linhas gravadas sem camadas: %.2f ms cada\n",
                qint64(umAUm.size()), umaTransacaoMs / std::max<qsizetype>(1, umAUm.size()),
                bareMs / std::max<qsizetype>(1, umAUm.size()));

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
        figuras.tempo("generate_confirmed_5000_payslips_one_transaction_each", umaTransacaoMs);
        figuras.tempo("generate_confirmed_5000_payslips_one_transaction_each_cpu", umaTransacaoCpuMs);
        figuras.tempo("bare_write_5000_payslips", bareMs);
    }
    figuras.tempo("generate_confirmed_payslip_one_transaction", umaTransacaoMs / std::max<qsizetype>(1, umAUm.size()));
    figuras.razao("payslips_one_transaction_each/bare_writes", umaTransacaoMs, bareMs);
    figuras.tempo("generate_confirm_payslip_one_by_one", porFolha);
    figuras.tempo("generate_confirm_payslip_batch", porFolhaLote);
    figuras.tempo("month_grid_first", primeiraGrade);
    figuras.tempo("month_grid", figuras.ms("BM_GradeMeses/real_time"));
    figuras.tempo("bare_month_grid", figuras.ms("BM_BareMeses/real_time"));
    figuras.razao("month_grid/bare", figuras.ms("BM_GradeMeses/real_time"), figuras.ms("BM_BareMeses/real_time"));
    figuras.tempo("payslips_pdf", totalPdf);
    std::printf("payslips = %d\npdf_pages = %d\npdf_pages_per_s = %.1f\n", int(holerites.size()), documento.pageCount(),
                totalPdf > 0 ? documento.pageCount() * 1000.0 / totalPdf : 0.0);
    g_crua.reset();
    figuras.imprime();
    return 0;
}
