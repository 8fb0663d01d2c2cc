// The best-fit analyses on the generated companies of 1,000, 10,000 and 100,000 people
// (SQLite files kept between runs, planner statistics present; the hired people in 200 teams
// with their analyses, 200 approved functions with three ideal options each):
// "&Calcular Compatibilidade" for one function, as the routine (reads, scores and the
// in-memory result filled) and as the form's command (grid, filter and counts included); and
// the best function for one person over the 200 functions. Each beside the bare reads of what
// it shows, written here and run through SQLite's C API on a connection of their own. Times
// are CPU time of the process (the machine is shared), the median of several runs. A ratio
// below 1 means the baseline is not a lower limit: the program then fails.
#include "core/udm.h"
#include "hosted/Schema.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/udmNexum.h"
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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFuncoes = 200;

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
    const QString arquivo = ambiente.casa.filePath(QStringLiteral("melhor-colaborador.db"));
    kvbench::EmpresaGerada empresa;
    const kvbench::BancoEmCache cache(QStringLiteral("melhor-colaborador"), pessoas, __FILE__);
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
        const kvbench::EquipesGeradas equipes = kvbench::GeraEquipesComAnalises(db, empresa, 200);
        const kvbench::FuncoesGeradas funcoes = kvbench::GeraFuncoesComPerfil(db, empresa, kFuncoes, 3);
        // As after a migration of a company this size: the plans must hold with statistics.
        hosted::atualizaEstatisticas(db);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa de %d pessoas: %d contratados, %d membros de equipe, %d análises, %d funções em %lld ms\n", pessoas,
                    empresa.contratados, equipes.membros, equipes.analises, int(funcoes.areas.size()), relogio.elapsed());
        cache.guarda(arquivo, empresa);
    }

    platform::db::ConnectionParams params;
    params.file = arquivo;
    const auto modulo = kvbench::NovoModulo<Tdm>(params);
    const auto nexum = std::make_unique<TdmNexum>();
    platform::db::Database& db = modulo->sqlConnMSSQL();
    const qint64 e = empresa.empresaId;
    modulo->EmpresaID = int(e);
    const int pessoa = db.scalar(QStringLiteral("select min(ColaboradorID) from HistoricoAPR where EmpresaID = :e"), {{"e", e}}).toInt();
    const int area = db.scalar(QStringLiteral("select min(AreaAtividadeID) from AreaAtividadePerfilIdeal where EmpresaID = :e "
                                              "and AprovadoCliente = 1"),
                               {{"e", e}})
                         .toInt();

    // The form with its family and function chosen, as the user leaves it before calculating;
    // its first calculation is a fresh process's.
    TfrmAnaliseCompatibilidadePorArea tela;
    tela.FormShow();
    tela.cbxFamilia->setCurrentIndex(tela.cbxFamilia->findText(QStringLiteral("Operações")));
    tela.cbxAreaAtividade->setCurrentIndex(0);
    platform::ui::MensagemScript semCaixas;
    double c0 = cpuMs();
    tela.btnCalcularClick();
    const double primeira = cpuMs() - c0;
    std::printf("linhas do resultado: %d\n", tela.cdsTempTable() ? tela.cdsTempTable()->recordCount() : -1);
    tela.cbxAreaAtividadeChange();

    LeituraC bare(arquivo);
    kvbench::Figuras figuras;
    Comparacoes c{figuras, {}};
    constexpr int kVezes = 7;

    const double calcula = cpuMediana(kVezes, [&] {
        platform::db::DataSet resultado;
        CalculaResultadoPorFuncao(resultado, db, e, area, 3);
        benchmark::DoNotOptimize(resultado.recordCount());
    });
    double telaMs = 0;
    {
        std::vector<double> v;
        for (int i = 0; i <= kVezes; ++i) {
            c0 = cpuMs();
            tela.btnCalcularClick();
            const double ms = cpuMs() - c0;
            if (i > 0)
                v.push_back(ms);
            tela.cbxAreaAtividadeChange(); // back to the state before a calculation
        }
        std::sort(v.begin(), v.end());
        telaMs = v[v.size() / 2];
    }
    if (!semCaixas.vazio())
        std::printf("o cálculo mostrou uma mensagem\n");
    // What the calculation shows: the employed members of the company's teams with their team
    // names, the latest analysis of each, the function's options.
    const double calculaBare = cpuMediana(kVezes, [&] {
        bare.le("select C.ColaboradorID, EM.EquipeID, C.Nome, E.Nome from Colaborador C "
                "inner join EquipeMembro EM on EM.ColaboradorID = C.ColaboradorID "
                "inner join Equipe E on E.EquipeID = EM.EquipeID and E.EmpresaID = ?1 where C.EmpresaID = ?1 "
                "and coalesce(C.Rejeitado, 0) = 0 and C.ColaboradorID in (select P.ColaboradorID from ColaboradorAdmissaoRescisao P "
                "where P.EmpresaID = ?1 and P.DataAdmissao is not null and P.DataRescisao is null)",
                {e});
        bare.le("select U.ColaboradorID, H.A, H.C, H.E, H.R from UltimaAnaliseAPR U "
                "inner join HistoricoAPR H on H.HistoricoAPRID = U.HistoricoAPRID where U.EmpresaID = ?1",
                {e});
        bare.le("select pc.Opcao, pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, "
                "ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
                "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.AreaAtividadeID = ?1 and ai.EmpresaID = ?2",
                {area, e});
    });
    c.compara("calculation_3_options", calcula, "bare_reads", calculaBare);
    c.compara("form_calculation_3_options", telaMs, "bare_reads_form", calculaBare);
    figuras.tempo("first_form_calculation", primeira);

    platform::db::DataSet funcoes;
    DeclaraFuncoesCompatibilidade(funcoes, db);
    const double melhorFuncao = cpuMediana(kVezes, [&] { CalculaFuncoesDoColaborador(funcoes, e, pessoa); });
    std::printf("funções listadas para a pessoa: %d\n", funcoes.recordCount());
    // What the best function shows: the approved functions with their names, the person's
    // analyses, every option of the company's ideal profiles.
    const double melhorFuncaoBare = cpuMediana(kVezes, [&] {
        bare.le("select P.AreaAtividadePerfilIdealID, P.AreaAtividadeID, A.Area from AreaAtividadePerfilIdeal P "
                "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = ?1 "
                "where P.EmpresaID = ?1 and P.ValidadoCliente = 1 and P.AprovadoCliente = 1",
                {e});
        bare.le("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR where EmpresaID = ?1 and ColaboradorID = ?2",
                {e, pessoa});
        bare.le("select ai.AreaAtividadeID, pc.Opcao, pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, "
                "ai.ETipoPos, ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
                "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.EmpresaID = ?1",
                {e});
    });
    c.compara("best_function_200", melhorFuncao, "bare_best_function_200", melhorFuncaoBare);

    std::printf("tempos: CPU do processo, mediana de %d execuções\n", kVezes);
    figuras.imprime();
    if (!c.quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(c.quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
