// The profile reports on the generated 10,000-person company (its hired people with one to
// three analyses of the last two years, GeraAnalisesRecentes; server date pinned to
// 2025-05-10): each window of the analysis expiry report (the latest analysis per employed
// person in a date range, grouped and ordered in memory) and the mapped people's rows for
// "Ambos" with both totals, each beside the bare query of the rows it reads, on SQLite and,
// with KV_TEST_PG set, on PostgreSQL (figures prefixed pg_).
#include "core/udm.h"
#include "platform/db/Database.h"
#include "platform/sys/Clock.h"
#include "profiles/relatorios/perfil/uColaboradoresMapeados.h"
#include "profiles/relatorios/perfil/uVencimentoAPR.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using platform::db::Database;
using vencimentoapr::Janela;

const QDate kHoje(2025, 5, 10);

struct Medida {
    const char* nome;
    std::function<int()> tela;   // the report's rows, as the form reads them
    std::function<int()> bare;   // the bare query of the same rows
};

// Every row and column of a query.
int le(QSqlQuery& q)
{
    int n = 0;
    q.exec();
    while (q.next()) {
        for (int c = 0; c < q.record().count(); ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

std::vector<Medida> medidas(Database& db, int empresa)
{
    std::vector<Medida> m;
    const struct {
        const char* nome;
        Janela janela;
        QDate inicio, fim;
    } janelas[] = {{"expiry_expired", Janela::Vencidas, {}, kHoje.addDays(-365)},
                   {"expiry_this_month", Janela::EsteMes, QDate(2024, 5, 1), QDate(2024, 6, 1)},
                   {"expiry_this_year", Janela::EsteAno, QDate(2024, 6, 1), QDate(2025, 1, 1)}};
    for (const auto& j : janelas) {
        const Janela janela = j.janela;
        const QDate inicio = j.inicio, fim = j.fim;
        m.push_back({j.nome,
                     [&db, empresa, janela] {
                         int n = 0;
                         for (const auto& g : vencimentoapr::Carrega(db, empresa, janela, kHoje))
                             n += int(g.Pessoas.size());
                         return n;
                     },
                     [&db, empresa, inicio, fim] {
                         // The latest analysis of each hired person (any open period) in the range.
                         QSqlQuery q(db.connection());
                         q.prepare(QStringLiteral("select C.ColaboradorID, C.Nome, U.R from (select ColaboradorID, max(RealizadoEm) as R "
                                                  "from HistoricoAPR where EmpresaID = ? group by ColaboradorID having max(RealizadoEm) < ?")
                                   + (inicio.isValid() ? QStringLiteral(" and max(RealizadoEm) >= ?") : QString())
                                   + QStringLiteral(") U join Colaborador C on C.ColaboradorID = U.ColaboradorID where C.EmpresaID = ? "
                                                    "and C.ColaboradorID in (select ColaboradorID from ColaboradorAdmissaoRescisao "
                                                    "where EmpresaID = ? and DataAdmissao is not null and DataRescisao is null)"));
                         q.addBindValue(empresa);
                         q.addBindValue(fim.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                         if (inicio.isValid())
                             q.addBindValue(inicio.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                         q.addBindValue(empresa);
                         q.addBindValue(empresa);
                         return le(q);
                     }});
    }
    m.push_back({"mapped_both_rows",
                 [&db, empresa] {
                     const mapeados::Lista l = mapeados::Carrega(db, empresa, mapeados::Opcao::Ambos);
                     return int(l.Pessoas.size()) + l.Map * 0;
                 },
                 [&db, empresa] {
                     QSqlQuery q(db.connection());
                     q.prepare(QStringLiteral(
                         "select C.ColaboradorID, C.Nome, C.Telefone, C.Celular, C.Email, case when C.ColaboradorID in "
                         "(select ColaboradorID from HistoricoAPR where EmpresaID = ?) then 1 else 0 end from Colaborador C "
                         "where C.EmpresaID = ? and C.ColaboradorID in (select ColaboradorID from ColaboradorAdmissaoRescisao "
                         "where EmpresaID = ? and DataAdmissao is not null and DataRescisao is null)"));
                     q.addBindValue(empresa);
                     q.addBindValue(empresa);
                     q.addBindValue(empresa);
                     return le(q);
                 }});
    return m;
}

// The first run, then the median of the runs after it (ms).
std::pair<double, double> mede(const std::function<int()>& f, int vezes = 9)
{
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(f());
    const double primeira = double(t.nsecsElapsed()) / 1e6;
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        t.restart();
        benchmark::DoNotOptimize(f());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {primeira, ms[ms.size() / 2]};
}

void mede(Database& db, int empresa, const std::string& prefixo, kvbench::Figuras& figuras)
{
    for (const Medida& m : medidas(db, empresa)) {
        const int linhas = m.tela();
        const auto [primeira, tela] = mede(m.tela);
        const auto [primeiraBare, bare] = mede(m.bare);
        benchmark::DoNotOptimize(primeiraBare);
        std::printf("%s%s: %d linhas, primeira %.1f ms, %.1f ms (bare %.1f ms)\n", prefixo.c_str(), m.nome, linhas, primeira, tela, bare);
        std::fflush(stdout);
        figuras.tempo(prefixo + m.nome + "_first", primeira);
        figuras.tempo(prefixo + m.nome, tela);
        figuras.tempo(prefixo + "bare_" + m.nome, bare);
        figuras.razao(prefixo + m.nome + "/bare", tela, bare);
    }
}

kvbench::EmpresaGerada gera(Database& db)
{
    QElapsedTimer relogio;
    relogio.start();
    const kvbench::EmpresaGerada empresa = kvbench::GeraEmpresa(db);
    const kvbench::AnalisesRecentes a = kvbench::GeraAnalisesRecentes(db, empresa, kHoje);
    std::printf("empresa de 10000 pessoas: %d analisados, %d análises, em %lld ms\n", a.analisados, a.analises, relogio.elapsed());
    return empresa;
}

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    platform::sys::Clock::pinServer(QDateTime(kHoje, QTime(10, 0)));
    kvbench::Figuras figuras;
    {
        // The module migrates the schema.
        const auto modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("perfis.db")));
        Database& db = modulo->sqlConnMSSQL();
        const kvbench::EmpresaGerada empresa = gera(db);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        mede(db, empresa.empresaId, std::string(), figuras);
    }
    if (!qEnvironmentVariableIsEmpty("KV_TEST_PG")) {
        using platform::db::Backend;
        using platform::db::ConnectionParams;
        const ConnectionParams servidor = platform::db::parseConnectionText(Backend::PostgreSQL, qEnvironmentVariable("KV_TEST_PG"));
        ConnectionParams esquema = servidor;
        esquema.schema = QStringLiteral("kv_bench_perfis_%1").arg(QCoreApplication::applicationPid());
        Database(servidor).execute(QStringLiteral("CREATE SCHEMA %1").arg(esquema.schema));
        try {
            const auto modulo = kvbench::NovoModulo<Tdm>(esquema);
            Database& db = modulo->sqlConnMSSQL();
            const kvbench::EmpresaGerada empresa = gera(db);
            for (const char* tabela : {"Colaborador", "ColaboradorAdmissaoRescisao", "HistoricoAPR"})
                db.execute(QStringLiteral("ANALYZE %1").arg(QLatin1String(tabela)));
            mede(db, empresa.empresaId, "pg_", figuras);
        } catch (const std::exception& e) {
            std::printf("PostgreSQL: %s\n", e.what());
        }
        Database(servidor).execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema.schema));
    }
    benchmark::Shutdown();
    figuras.imprime();
    return 0;
}
