// The employee record on the generated companies of 1,000, 10,000 and 100,000 people (SQLite
// files kept between runs, planner statistics present): opening the form on its list,
// switching the status, filtering by a name, each beside the bare reads of what the list
// shows (the people of the status, every column of their record, and their latest work-card
// update), written here and run through SQLite's C API on a connection of their own (every
// row stepped, every column read). Times are CPU time of the process (the machine is
// shared), the median of five runs. A ratio below 1 means the baseline is not a lower limit:
// the program then fails.
#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "hosted/Schema.h"
#include "platform/sys/Paths.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

kvbench::EmpresaGerada g_empresa;
const QString kFiltro = QStringLiteral("silva");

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

int esperados(SituacaoColaborador s)
{
    switch (s) {
    case SituacaoColaborador::Contratados: return g_empresa.contratados;
    case SituacaoColaborador::Demitidos: return g_empresa.demitidos;
    case SituacaoColaborador::ProcessoSelecao: return g_empresa.candidatos;
    }
    return -1;
}

// The people of a status as the list shows them, written here: hired (an open period),
// dismissed (periods, all closed), candidates (none); rejected people are not listed. ?1 is
// the company.
std::string sqlBare(SituacaoColaborador s, const std::string& mais = {})
{
    const std::string aberto = "exists (select 1 from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
                               "and P.EmpresaID = ?1 and P.DataAdmissao is not null and P.DataRescisao is null)";
    const std::string algum = "exists (select 1 from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
                              "and P.EmpresaID = ?1)";
    std::string condicao;
    switch (s) {
    case SituacaoColaborador::Contratados: condicao = aberto; break;
    case SituacaoColaborador::Demitidos: condicao = algum + " and not " + aberto; break;
    case SituacaoColaborador::ProcessoSelecao: condicao = "not " + algum; break;
    }
    return "select C.* from Colaborador C where C.EmpresaID = ?1 and coalesce(C.Rejeitado, 0) = 0 and " + condicao + mais + " order by C.Nome";
}

// The list's people and the date of their latest work-card update.
int leLista(LeituraC& bare, SituacaoColaborador s, const std::string& mais = {}, const QVariant& extra = {})
{
    std::vector<QVariant> valores{g_empresa.empresaId};
    if (extra.isValid())
        valores.push_back(extra);
    const int linhas = bare.le(sqlBare(s, mais), valores);
    bare.le("select ColaboradorID, max(DataAtualizacao) from ColaboradorCarteiraAtualizacao where EmpresaID = ?1 group by ColaboradorID",
            {g_empresa.empresaId});
    return linhas;
}

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QString arquivo = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    const kvbench::BancoEmCache cache(QStringLiteral("colaboradores"), pessoas, __FILE__);
    if (!cache.copiaPara(arquivo, g_empresa)) {
        platform::db::ConnectionParams params;
        params.file = arquivo;
        const auto modulo = kvbench::NovoModulo<Tdm>(params);
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        g_empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL(), opcoes);
        std::printf("empresa gerada: %d contratados, %d demitidos, %d candidatos, %d rejeitados, %d períodos em %lld ms\n",
                    g_empresa.contratados, g_empresa.demitidos, g_empresa.candidatos, g_empresa.rejeitados, g_empresa.periodos,
                    relogio.elapsed());
        // As after a migration of a company this size: the plans must hold with statistics.
        hosted::atualizaEstatisticas(modulo->sqlConnMSSQL());
        // A database at rest: the generated pages written back from the log into the file.
        modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        cache.guarda(arquivo, g_empresa);
    }
    platform::db::ConnectionParams params;
    params.file = arquivo;
    const auto modulo = kvbench::NovoModulo<Tdm>(params);
    modulo->EmpresaID = g_empresa.empresaId;
    AbreDataSetEmpresa(modulo->cdsTitulo, g_empresa.empresaId);

    // The first opening in a fresh process, before anything is warm.
    double c0 = cpuMs();
    {
        TfrmColaboradores primeiro;
        primeiro.show();
        QApplication::processEvents();
    }
    const double primeiraAbertura = cpuMs() - c0;

    LeituraC bare(arquivo);
    kvbench::Figuras figuras;
    Comparacoes c{figuras, {}};
    constexpr int kVezes = 5;
    QStringList erradas;

    // What the user waits for: the form made, its list read and shown.
    std::vector<double> aberturas;
    for (int i = 0; i < kVezes; ++i) {
        c0 = cpuMs();
        auto* form = new TfrmColaboradores();
        form->show();
        QApplication::processEvents();
        aberturas.push_back(cpuMs() - c0);
        if (form->cdsPadrao.recordCount() != g_empresa.contratados)
            erradas << QStringLiteral("open_list");
        delete form;
        QApplication::processEvents();
    }
    std::sort(aberturas.begin(), aberturas.end());
    const double bareContratados = cpuMediana(kVezes, [&] {
        if (leLista(bare, SituacaoColaborador::Contratados) != g_empresa.contratados)
            erradas << QStringLiteral("bare_hired");
    });
    c.compara("open_list", aberturas[aberturas.size() / 2], "bare_hired", bareContratados);
    figuras.tempo("open_list_first", primeiraAbertura);

    const char* nomes[] = {"hired", "dismissed", "candidates"};
    {
        auto form = std::make_unique<TfrmColaboradores>();
        form->show();
        QApplication::processEvents();
        for (int s = 0; s < 3; ++s) {
            const auto situacao = SituacaoColaborador(s);
            const auto outra = situacao == SituacaoColaborador::ProcessoSelecao ? SituacaoColaborador::Demitidos
                                                                                 : SituacaoColaborador::ProcessoSelecao;
            std::vector<double> v;
            for (int i = 0; i < kVezes; ++i) {
                form->rdg_Selecionado->button(int(outra))->click();
                QApplication::processEvents();
                c0 = cpuMs();
                form->rdg_Selecionado->button(s)->click();
                QApplication::processEvents();
                v.push_back(cpuMs() - c0);
                if (form->cdsPadrao.recordCount() != esperados(situacao))
                    erradas << QString::fromLatin1(nomes[s]);
            }
            std::sort(v.begin(), v.end());
            const double b = cpuMediana(kVezes, [&] { benchmark::DoNotOptimize(leLista(bare, situacao)); });
            c.compara(std::string("switch_to_") + nomes[s], v[v.size() / 2], std::string("bare_") + nomes[s], b);
        }
    }
    {
        auto form = std::make_unique<TfrmColaboradores>();
        form->show();
        form->rdnFiltrar->click();
        QApplication::processEvents();
        std::vector<double> v;
        for (int i = 0; i < kVezes; ++i) {
            c0 = cpuMs();
            form->edtFiltro->setText(kFiltro);
            QApplication::processEvents();
            v.push_back(cpuMs() - c0);
            benchmark::DoNotOptimize(form->cdsPadrao.recordCount());
            form->edtFiltro->clear();
            QApplication::processEvents();
        }
        std::sort(v.begin(), v.end());
        const double b = cpuMediana(kVezes, [&] {
            benchmark::DoNotOptimize(leLista(bare, SituacaoColaborador::Contratados, " and C.Nome like ?2", QStringLiteral("%silva%")));
        });
        c.compara("filter_name", v[v.size() / 2], "bare_filter_name", b);
    }

    std::printf("tempos: CPU do processo, mediana de %d execuções\n", kVezes);
    figuras.imprime();
    if (!erradas.isEmpty())
        std::printf("contagens erradas: %s\n", qPrintable(erradas.join(QStringLiteral(", "))));
    if (!c.quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(c.quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return erradas.isEmpty() ? 0 : 1;
}
