// The occurrence summary, the work-card list and the occurrence indicators on the generated
// companies of 1,000, 10,000 and 100,000 people with their year of occurrences (SQLite files
// kept between runs, planner statistics present), clocks pinned to 10 March 2026:
//   - summary_refresh: "Atualizar (F5)" of the summary over the whole company and the
//     default period (the counts read, the names, every row laid into the grid's in-memory
//     table), the first in the process and the steady state;
//   - work_cards_open: the work-card form made with its list of the hired people and their
//     latest updates;
//   - indicators_pdf: the indicators of the year (every type) read, laid out and written as
//     a PDF;
// each beside the bare reads of what it shows, written here and run through SQLite's C API
// on a connection of their own. Times are CPU time of the process (the machine is shared),
// the median of several runs. A ratio below 1 means the baseline is not a lower limit: the
// program then fails.
#include "core/udm.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"
#include "employees/registro/importacao/ufrmAtualizarCarteiras.h"
#include "hosted/Schema.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QDate kHoje(2026, 3, 10);

// ---- measuring: CPU time, and the bare reads through SQLite's C API ------------------------

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median CPU time of `vezes` runs (after one unmeasured run, so each is steady).
double cpuMediana(int vezes, const std::function<void()>& f)
{
    f();
    std::vector<double> v;
    for (int i = 0; i < vezes; ++i) {
        const double c0 = cpuMs();
        f();
        v.push_back(cpuMs() - c0);
    }
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Statements written here, prepared once on a read-only connection of their own and run to
// their end, every column of every row read.
class LeituraC {
public:
    explicit LeituraC(const QString& arquivo)
    {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("bare: database not opened");
    }
    ~LeituraC()
    {
        for (auto& [sql, st] : m_comandos)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    LeituraC(const LeituraC&) = delete;
    LeituraC& operator=(const LeituraC&) = delete;

    // Runs `sql` with the values bound to ?1, ?2, …; answers the rows read. Dates are bound
    // as the ISO texts the program stores.
    int le(const std::string& sql, const std::vector<QVariant>& valores)
    {
        sqlite3_stmt*& st = m_comandos[sql];
        if (!st && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bare: ") + sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        for (size_t i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores[i];
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString) {
                const QByteArray t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
                sqlite3_bind_text(st, int(i + 1), t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, int(i + 1), v.toLongLong());
            }
        }
        int linhas = 0;
        const int colunas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < colunas; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
                default: break;
                }
            }
            ++linhas;
        }
        return linhas;
    }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_comandos;
};

// A figure, its bare read and their ratio `<nome>_over_bare`; a ratio below 1 is noted.
struct Comparacoes {
    kvbench::Figuras& figuras;
    QStringList quebradas;
    void compara(const std::string& nome, double ms, const std::string& nomeBare, double bare)
    {
        figuras.tempo(nome, ms);
        figuras.tempo(nomeBare, bare);
        figuras.razao(nome + "_over_bare", ms, bare);
        if (ms >= 0 && bare > 0 && ms / bare < 1)
            quebradas << QString::fromStdString(nome);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    kvbench::FixaRelogios(QDateTime(kHoje, QTime(14, 30)));
    const QString arquivo = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    kvbench::EmpresaGerada empresa;
    const kvbench::BancoEmCache cache(QStringLiteral("ocorrencias"), pessoas, __FILE__);
    if (!cache.copiaPara(arquivo, empresa)) {
        platform::db::ConnectionParams params;
        params.file = arquivo;
        const auto modulo = kvbench::NovoModulo<Tdm>(params);
        platform::db::Database& db = modulo->sqlConnMSSQL();
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        empresa = kvbench::GeraEmpresa(db, opcoes);
        const kvbench::AnoGerado ano = kvbench::GeraAnoDeEventos(db, empresa, kHoje);
        // As after a migration of a company this size: the plans must hold with statistics.
        hosted::atualizaEstatisticas(db);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa gerada: %d contratados, %d ocorrências no ano, em %lld ms\n", empresa.contratados, ano.ocorrencias,
                    relogio.elapsed());
        cache.guarda(arquivo, empresa);
    }

    platform::db::ConnectionParams params;
    params.file = arquivo;
    const auto modulo = kvbench::NovoModulo<Tdm>(params);
    platform::db::Database& db = modulo->sqlConnMSSQL();
    const qint64 e = empresa.empresaId;
    modulo->EmpresaID = int(e);
    const QString pdf = ambiente.casa.filePath(QStringLiteral("indicadores.pdf"));

    TfrmOcorrenciaResumo resumo;
    resumo.resize(1280, 720);
    double c0 = cpuMs();
    resumo.show(); // the first refresh runs as the form is shown
    const double primeiro = cpuMs() - c0;
    std::printf("resumo: %d linhas\n", resumo.cds.recordCount());

    LeituraC bare(arquivo);
    kvbench::Figuras figuras;
    Comparacoes c{figuras, {}};
    constexpr int kVezes = 5;

    const double atualiza = cpuMediana(kVezes, [&] { resumo.Atualizar(); });
    // What the summary shows: per hired person with occurrences in the period, the count of
    // each type and the name.
    const QVariant inicio = kHoje.addDays(-1000), fimMais = kHoje.addDays(1);
    const double resumoBare = cpuMediana(kVezes, [&] {
        bare.le("select C.ColaboradorID, C.Nome, O.ColaboradorOcorrenciaTipoID, count(*) from Colaborador C "
                "cross join ColaboradorOcorrencia O where O.ColaboradorID = C.ColaboradorID and C.EmpresaID = ?1 "
                "and O.DataOcorrencia >= ?2 and O.DataOcorrencia < ?3 and exists (select 1 from ColaboradorAdmissaoRescisao P "
                "where P.ColaboradorID = C.ColaboradorID and P.EmpresaID = ?1 and P.DataAdmissao is not null and P.DataRescisao is null) "
                "group by C.ColaboradorID, O.ColaboradorOcorrenciaTipoID",
                {e, inicio, fimMais});
    });
    c.compara("summary_refresh", atualiza, "summary_bare_queries", resumoBare);
    figuras.tempo("summary_show_first", primeiro);

    const double carteiras = cpuMediana(kVezes, [&] {
        TfrmAtualizarCarteiras f;
        benchmark::DoNotOptimize(f.cdsC.recordCount());
    });
    // What the work-card list shows: the hired people and their latest update.
    const double carteirasBare = cpuMediana(kVezes, [&] {
        bare.le("select ColaboradorID, max(DataAtualizacao) from ColaboradorCarteiraAtualizacao where EmpresaID = ?1 group by ColaboradorID",
                {e});
        bare.le("select C.ColaboradorID, C.EmpresaID, C.Nome from Colaborador C where C.EmpresaID = ?1 and C.ColaboradorID in "
                "(select P.ColaboradorID from ColaboradorAdmissaoRescisao P where P.EmpresaID = ?1 "
                "and P.DataAdmissao is not null and P.DataRescisao is null)",
                {e});
    });
    c.compara("work_cards_open", carteiras, "work_cards_bare_queries", carteirasBare);

    ocorrencias::Filtro filtro;
    filtro.De = kHoje.addYears(-1);
    filtro.Ate = kHoje;
    {
        QSqlQuery q = db.query(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrenciaTipo where EmpresaID = :e"),
                               {{"e", e}});
        while (q.next())
            filtro.Tipos << q.value(0).toLongLong();
    }
    const double indicadores = cpuMediana(3, [&] {
        const auto linhas = ocorrencias::CarregaIndicadores(db, e, filtro);
        platform::report::exportPdf(*ocorrencias::RelatorioIndicadores(linhas, QImage()), pdf);
    });
    // What the indicators read: the year's occurrences of the company with their types.
    const double indicadoresBare = cpuMediana(3, [&] {
        bare.le("select O.DataOcorrencia, T.Tipo from ColaboradorOcorrencia O join Colaborador C on C.ColaboradorID = O.ColaboradorID "
                "join ColaboradorOcorrenciaTipo T on T.ColaboradorOcorrenciaTipoID = O.ColaboradorOcorrenciaTipoID "
                "where C.EmpresaID = ?1 and O.DataOcorrencia >= ?2 and O.DataOcorrencia < ?3",
                {e, QVariant(filtro.De), QVariant(filtro.Ate.addDays(1))});
    });
    c.compara("indicators_pdf", indicadores, "indicators_bare_query", indicadoresBare);

    std::printf("tempos: CPU do processo, mediana de %d execuções\n", kVezes);
    figuras.imprime();
    resumo.hide();
    if (!c.quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(c.quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
