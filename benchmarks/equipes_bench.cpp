// Teams on the generated companies of 1,000, 10,000 and 100,000 people (SQLite files kept
// between runs, planner statistics present; the hired people spread over 200 teams with one
// to three analyses each, eight functions with three ideal options held in turns): the
// statistics of all teams (members, latest analyses, readings, counts) and their seven pies;
// the team report's rows for all teams with the people without team; and an ideal team of
// eight functions processed on a team of 100 members. Each beside the bare reads of what it
// shows, written here and run through SQLite's C API on a connection of their own (every row
// stepped, every column read). Times are CPU time of the process (the machine is shared), the
// median of several runs. A ratio below 1 means the baseline is not a lower limit: the
// program then fails.
#include "core/udm.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "hosted/Schema.h"
#include "profiles/equipes/uEquipeIdeal.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/relatorios/equipes/uEstatisticaEquipe.h"
#include "profiles/relatorios/equipes/uRelatorioEquipe.h"
#include "profiles/udmNexum.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEquipes = 200;
constexpr int kMembrosIdeal = 100;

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

// ---- the company ------------------------------------------------------------------------------

struct Base {
    kvbench::EmpresaGerada empresa;
    QList<int> equipes;
    QList<int> areas;              // the eight functions
    qint64 equipeIdeal = 0;        // the team of 100 members
    QList<FuncaoEquipeIdeal> ideal;
};

// Generates the company on the file (or copies the kept one) and answers what the
// measures need.
Base preparaBase(const QString& arquivo, int pessoas)
{
    Base b;
    const kvbench::BancoEmCache cache(QStringLiteral("equipes"), pessoas, __FILE__);
    if (!cache.copiaPara(arquivo, b.empresa)) {
        platform::db::ConnectionParams params;
        params.file = arquivo;
        const auto modulo = kvbench::NovoModulo<Tdm>(params);
        platform::db::Database& db = modulo->sqlConnMSSQL();
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        b.empresa = kvbench::GeraEmpresa(db, opcoes);
        const kvbench::FuncoesGeradas funcoes = kvbench::GeraFuncoesComPerfil(db, b.empresa, 8, 3);
        const kvbench::EquipesGeradas equipes = kvbench::GeraEquipesComAnalises(db, b.empresa, kEquipes);
        // The ideal team: the eight functions, one person each, every other one on option 1;
        // and a team of the first 100 hired people to process it on.
        const qint64 ideal = db.insertReturningId(QStringLiteral("EquipeIdeal"), QStringLiteral("EquipeIdealID"),
                                                  {{"EmpresaID", b.empresa.empresaId}, {"Titulo", QStringLiteral("Equipe Ideal Medida")}});
        for (int i = 0; i < funcoes.perfis.size(); ++i) {
            const QVariant opcao = i % 2 == 0 ? db.scalar(QStringLiteral("select PerfilIdealCargoID from PerfilIdealCargo "
                                                                         "where AreaAtividadePerfilIdealID = :p and Opcao = 1"),
                                                          {{"p", funcoes.perfis[i]}})
                                              : QVariant();
            db.insertReturningId(QStringLiteral("EquipeIdealPerfil"), QStringLiteral("EquipeIdealPerfilID"),
                                 {{"EquipeIdealID", ideal}, {"AAPIID", funcoes.perfis[i]}, {"PerfilIdealCargoID", opcao}, {"Qtd", 1}});
        }
        QList<int> cem;
        QSqlQuery q = db.query(QStringLiteral("select C.ColaboradorID from Colaborador C where ") + CondicaoColaboradorEmpregado()
                                   + QStringLiteral(" order by C.ColaboradorID"),
                               {{"EmpresaID", b.empresa.empresaId}});
        while (q.next() && cem.size() < kMembrosIdeal)
            cem << q.value(0).toInt();
        q.finish();
        CriaEquipeComMembros(db, b.empresa.empresaId, QStringLiteral("Equipe de Cem"), cem);
        // As after a migration of a company this size: the plans must hold with statistics.
        hosted::atualizaEstatisticas(db);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa de %d pessoas: %d equipes, %d membros, %d análises, em %lld ms\n", pessoas,
                    int(equipes.equipes.size()), equipes.membros, equipes.analises, relogio.elapsed());
        cache.guarda(arquivo, b.empresa);
    }
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QString arquivo = ambiente.casa.filePath(QStringLiteral("equipes.db"));
    Base b = preparaBase(arquivo, pessoas);

    platform::db::ConnectionParams params;
    params.file = arquivo;
    const auto modulo = kvbench::NovoModulo<Tdm>(params);
    const auto nexum = std::make_unique<TdmNexum>();
    platform::db::Database& db = modulo->sqlConnMSSQL();
    modulo->EmpresaID = b.empresa.empresaId;
    const qint64 e = b.empresa.empresaId;
    {
        QSqlQuery q = db.query(QStringLiteral("select EquipeID, Nome from Equipe where EmpresaID = :e order by EquipeID"), {{"e", e}});
        while (q.next())
            if (q.value(1).toString() == QLatin1String("Equipe de Cem"))
                b.equipeIdeal = q.value(0).toLongLong();
            else
                b.equipes << q.value(0).toInt();
    }
    const qint64 ideal = db.scalar(QStringLiteral("select max(EquipeIdealID) from EquipeIdeal where EmpresaID = :e"), {{"e", e}}).toLongLong();
    b.ideal = FuncoesEquipeIdeal(db, e, ideal);
    for (const FuncaoEquipeIdeal& f : b.ideal)
        b.areas << f.AreaAtividadeID;

    // First runs of a fresh process.
    QElapsedTimer relogio;
    relogio.start();
    const double c0 = cpuMs();
    const EstatisticaEquipes primeira = CalculaEstatisticaEquipes(db, e, b.equipes);
    const double estatisticaPrimeira = cpuMs() - c0;
    std::printf("estatística: %d pessoas contadas de %d membros\n", int(primeira.Pessoas.size()), primeira.Contagem.LinhasLista);

    LeituraC bare(arquivo);
    kvbench::Figuras figuras;
    Comparacoes c{figuras, {}};
    constexpr int kVezes = 7;

    const double estatistica = cpuMediana(kVezes, [&] {
        benchmark::DoNotOptimize(CalculaEstatisticaEquipes(db, e, b.equipes).Porcentagens.NSProAtivo);
    });
    // What the statistics show: the members of the company's teams, and the name and the
    // factors of the latest analysis of each analysed one (kept per person and company).
    const double estatisticaBare = cpuMediana(kVezes, [&] {
        bare.le("select M.EquipeID, M.ColaboradorID from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                "where E.EmpresaID = ?1",
                {e});
        bare.le("select U.ColaboradorID, C.Nome, H.A, H.C, H.E, H.R, H.ED from UltimaAnaliseAPR U "
                "inner join HistoricoAPR H on H.HistoricoAPRID = U.HistoricoAPRID "
                "inner join Colaborador C on C.ColaboradorID = U.ColaboradorID where U.EmpresaID = ?1 and C.EmpresaID = ?1",
                {e});
    });
    c.compara("statistics_all_teams", estatistica, "bare_statistics_reads", estatisticaBare);
    figuras.tempo("statistics_all_teams_first", estatisticaPrimeira);
    figuras.tempo("seven_pies", cpuMediana(3, [&] { benchmark::DoNotOptimize(ImagensEstatistica(primeira.Porcentagens).size()); }));

    const double relatorio = cpuMediana(kVezes, [&] {
        benchmark::DoNotOptimize(LeRelatorioEquipe(db, e, {}, true).SemEquipe.size());
    });
    // What the team report shows: the teams with leaders and counts, the memberships with
    // names and titles, the employed people without a team.
    const double relatorioBare = cpuMediana(kVezes, [&] {
        bare.le("select E.EquipeID, E.Nome, L.Nome, (select count(*) from EquipeMembro M where M.EquipeID = E.EquipeID) "
                "from Equipe E left join Colaborador L on L.ColaboradorID = E.ColaboradorID where E.EmpresaID = ?1",
                {e});
        bare.le("select M.EquipeID, C.Nome, T.Titulo from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID left join Titulo T on T.TituloID = C.TituloID "
                "where E.EmpresaID = ?1",
                {e});
        bare.le("select C.Nome, T.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID "
                "where C.EmpresaID = ?1 and exists (select 1 from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
                "and P.EmpresaID = ?1 and P.DataRescisao is null) "
                "and not exists (select 1 from EquipeMembro M where M.ColaboradorID = C.ColaboradorID)",
                {e});
    });
    c.compara("team_report_rows", relatorio, "bare_team_report_reads", relatorioBare);

    const double processa = cpuMediana(kVezes, [&] {
        benchmark::DoNotOptimize(ProcessaEquipeIdeal(db, e, b.equipeIdeal, b.ideal).size());
    });
    // What processing reads: the ideal team's functions, the members, the functions they
    // hold, their analyses and the functions' ideal options.
    const double processaBare = cpuMediana(kVezes, [&] {
        bare.le("select P.EquipeIdealPerfilID, P.Qtd, P.PerfilIdealCargoID, AP.AreaAtividadeID from EquipeIdealPerfil P "
                "inner join AreaAtividadePerfilIdeal AP on AP.AreaAtividadePerfilIdealID = P.AAPIID where P.EquipeIdealID = ?1",
                {ideal});
        bare.le("select M.ColaboradorID, C.Nome from EquipeMembro M inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                "where M.EquipeID = ?1",
                {b.equipeIdeal});
        bare.le("select ColaboradorID, AreaAtividadeID from ColaboradorArea where EmpresaID = ?1 and ColaboradorID in "
                "(select ColaboradorID from EquipeMembro where EquipeID = ?2)",
                {e, b.equipeIdeal});
        bare.le("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR where EmpresaID = ?1 "
                "and ColaboradorID in (select ColaboradorID from EquipeMembro where EquipeID = ?2)",
                {e, b.equipeIdeal});
        bare.le("select ai.AreaAtividadeID, pc.Opcao, pc.A, pc.C, pc.E, pc.R from AreaAtividadePerfilIdeal ai "
                "inner join PerfilIdealCargo pc on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID "
                "where ai.EmpresaID = ?1",
                {e});
    });
    c.compara("ideal_team_8_functions_100_members", processa, "bare_ideal_team_reads", processaBare);

    std::printf("tempos: CPU do processo, mediana de %d execuções\n", kVezes);
    figuras.imprime();
    if (!c.quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(c.quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
