// Trainings with a validity on the generated companies of 1,000, 10,000 and 100,000 people
// (SQLite files kept between runs, planner statistics present; clocks pinned to 2026-03-10
// 14:30): three trainings and a course record per hired person and training
// (GeraTreinamentosComValidade).
//   - the renewal screen opened: its list read, ranked in Portuguese order and every row's
//     status shown, the first in the process and the steady state;
//   - a change of its filter (status, course, name in turn);
//   - the expiry report's rows: the course records read, their due dates and the filter;
//   - renewing 1,000 rows in one transaction;
// each beside the bare reads of what it shows (or the same updates), written here and run
// through SQLite's C API on a connection of their own. The screen shows every course record,
// so its cost grows with the company. Times are CPU time of the process (the machine is
// shared), the median of several runs. A ratio below 1 means the baseline is not a lower
// limit: the program then fails.
#include "core/udm.h"
#include "hosted/Schema.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "jobs/treinamento/ufrmRenovarTreinamento.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));
constexpr int kRenovacoes = 1000;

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
    explicit LeituraC(const QString& arquivo, bool escreve = false)
    {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, escreve ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                            nullptr)
            != SQLITE_OK)
            throw std::runtime_error("bare: database not opened");
        sqlite3_busy_timeout(m_db, 5000);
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

// The screen as it opens, with the status of every row read as the grid shows it.
int abreRenovacao()
{
    TfrmRenovarTreinamento tela;
    const int f = tela.cdsCursos.fieldIndex(QStringLiteral("Validade"));
    int vencidos = 0;
    for (int r = 0; r < tela.cdsCursos.recordCount(); ++r)
        vencidos += tela.cdsCursos.displayText(r, f) == treinamento::kVencido;
    return vencidos;
}

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    kvbench::FixaRelogios(kAgora);
    const QString arquivo = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    kvbench::EmpresaGerada empresa;
    const kvbench::BancoEmCache cache(QStringLiteral("treinamentos"), pessoas, __FILE__);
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
        const kvbench::TreinamentosGerados t = kvbench::GeraTreinamentosComValidade(db, empresa, kAgora.date());
        // As after a migration of a company this size: the plans must hold with statistics.
        hosted::atualizaEstatisticas(db);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa de %d pessoas: %d contratados, %d registros de cursos em %lld ms\n", pessoas, empresa.contratados,
                    t.cursos, relogio.elapsed());
        cache.guarda(arquivo, empresa);
    }

    platform::db::ConnectionParams params;
    params.file = arquivo;
    const auto modulo = kvbench::NovoModulo<Tdm>(params);
    platform::db::Database& db = modulo->sqlConnMSSQL();
    const qint64 e = empresa.empresaId;
    modulo->EmpresaID = int(e);

    double c0 = cpuMs();
    const int vencidos = abreRenovacao();
    const double primeira = cpuMs() - c0;
    std::printf("renovação: %d vencidos\n", vencidos);

    LeituraC bare(arquivo);
    kvbench::Figuras figuras;
    Comparacoes c{figuras, {}};
    constexpr int kVezes = 5;

    // What the renewal list and the expiry report show: every course record of the company's
    // trainings with a validity, with the person's name, the title, the renewal and the
    // training's validity.
    const auto leCursos = [&] {
        bare.le("select CC.ColaboradorCursosID, CC.ColaboradorID, CC.TreinamentoID, C.Nome, CC.Titulo, CC.DataRenovacao, "
                "T.Validade, T.TipoValidade from Treinamento T join ColaboradorCursos CC on CC.TreinamentoID = T.TreinamentoID "
                "join Colaborador C on C.ColaboradorID = CC.ColaboradorID where T.EmpresaID = ?1 and T.Validade > 0 and C.EmpresaID = ?1",
                {e});
    };
    const double bareCursos = cpuMediana(kVezes, leCursos);
    const double abre = cpuMediana(kVezes, [] { benchmark::DoNotOptimize(abreRenovacao()); });
    c.compara("renewal_open", abre, "bare_query", bareCursos);
    figuras.tempo("renewal_open_first", primeira);

    {
        TfrmRenovarTreinamento tela;
        int passo = 0;
        // Status, course and name in turn, as a user narrows the list.
        figuras.tempo("renewal_filter", cpuMediana(8, [&] {
                          switch (passo++ % 4) {
                          case 0: tela.rbVencidos->setChecked(true); break;
                          case 1: tela.rbVencendo->setChecked(true); break;
                          case 2: tela.cbCurso->setCurrentIndex(tela.cbCurso->count() - 1); break;
                          default:
                              tela.rbTodos->setChecked(true);
                              tela.cbCurso->setCurrentIndex(0);
                              break;
                          }
                          tela.AplicaFiltro();
                          benchmark::DoNotOptimize(tela.cdsCursos.recordCount());
                      }));
    }

    // The rows of the report "Exibir Vencidas" and "Exibir vencendo em até: 15 Dias".
    treinamento::FiltroRelatorioVencimento filtro;
    const double relatorio = cpuMediana(kVezes, [&] {
        int n = 0;
        for (const treinamento::CursoComValidade& curso : treinamento::CursosComValidade(db, e))
            n += filtro.passa(curso.DataVencimento, kAgora.date());
        benchmark::DoNotOptimize(n);
    });
    c.compara("expiry_report_rows", relatorio, "bare_query_report", bareCursos);

    // The same 1,000 course records renewed on another day each round; only the writing is
    // timed, the program's and the bare updates by key in one transaction in turns.
    if (pessoas == 10000) {
        QList<treinamento::Renovacao> lista;
        {
            QSqlQuery q = db.query(QStringLiteral("select CC.ColaboradorID, CC.TreinamentoID from ColaboradorCursos CC "
                                                  "join Treinamento T on T.TreinamentoID = CC.TreinamentoID "
                                                  "where T.EmpresaID = :e order by CC.ColaboradorCursosID limit %1")
                                       .arg(kRenovacoes),
                                   {{"e", e}});
            while (q.next())
                lista.append({q.value(0).toLongLong(), q.value(1).toLongLong(), kAgora.date()});
        }
        LeituraC escrita(arquivo, true);
        int k = 0;
        const auto dia = [&] { return kAgora.date().addDays(-(k++ % 30)); };
        const double renova = cpuMediana(kVezes, [&] {
            const QDate d = dia();
            for (auto& r : lista)
                r.Data = d;
            benchmark::DoNotOptimize(treinamento::RenovaTreinamentos(db, e, lista));
        });
        const double renovaBare = cpuMediana(kVezes, [&] {
            const QVariant d = dia();
            escrita.le("begin immediate", {});
            for (const auto& r : lista)
                escrita.le("update ColaboradorCursos set DataRenovacao = ?1 where ColaboradorID = ?2 and TreinamentoID = ?3",
                           {d, r.ColaboradorID, r.TreinamentoID});
            escrita.le("commit", {});
        });
        c.compara("renew_1000_rows", renova, "bare_update_1000_rows", renovaBare);
    }

    std::printf("tempos: CPU do processo, mediana de %d execuções\n", kVezes);
    figuras.imprime();
    if (!c.quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(c.quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
