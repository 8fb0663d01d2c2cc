#pragma once
// The generated company of the benchmarks, on the program's own schema: a company with
// branches and job titles and N people (hired, dismissed, candidates and a few rejected)
// with their employment periods, trial periods and work-card updates, plus a twin company
// of a fifth of the size whose rows every query must leave out. The same options give the
// same rows, so figures of different runs and of different benchmarks (dataset layer,
// employee list, dashboard, calendar, reports) compare.
//
// Each person has a name and nickname with accents, a type, an ASCII e-mail, telephones,
// a job title, a branch (EmpresaIDFilial), a birth date, the city and state of the
// address (EnderecoCidadeID, EnderecoEstadoID: towns of the reference data, names with
// accents), a remark (ObsPessoaFisica) and the date-time the record was made (CriadoEm,
// a working hour some days before the first admission). A period holds an exact salary
// (monthly, or hourly for one in ten), its admission, its dismissal when closed, and
// whether the person takes the transport voucher (TemValeTransporte).
//
//   platform::db::Database db(params);      // migrated (Tdm does it, or hosted::migrate…)
//   const kvbench::EmpresaGerada e = kvbench::GeraEmpresa(db);        // 10,000 people
//   dm->EmpresaID = e.empresaId;
//
// Rows are written many to a statement in one transaction: a million people (without
// the twin) take about a minute and a half on SQLite, 50,000 about four seconds.
#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace kvbench {

struct OpcoesGerador {
    int pessoas = 10000;
    // Shares of the people, in per cent; the rest are candidates (no period).
    int contratados = 60;
    int demitidos = 25;
    int rejeitados = 2;
    // Share of the hired who were dismissed before (a closed period and an open one).
    int recontratados = 15;
    // The twin company's size as a share of this one's.
    int gemea = 20;
};

struct EmpresaGerada {
    int empresaId = 0;
    QList<int> filiais;            // the branches' EmpresaID (the company itself not included);
                                   // no person has a branch as EmpresaID
    QList<int> titulos;
    int contratados = 0;           // people listed under each status
    int demitidos = 0;
    int candidatos = 0;
    int rejeitados = 0;
    int periodos = 0;              // employment periods of the company
    int gemeaId = 0;               // the twin company
};

// Writes the company in one transaction and answers what it holds. The database must be
// migrated (the towns come from its reference data) and hold no other company.
EmpresaGerada GeraEmpresa(platform::db::Database& db, const OpcoesGerador& opcoes = {});

// What the year before `hoje` left in a generated company and its twin (a fifth of it):
// for every hired person two occurrences, an admission and a periodic exam (renewed once,
// so the renewal history has a row), a 30-day vacation portion for most acquisition
// periods that fell due in that year (the periods must exist: run the vacation generator
// first); the company's stock items with about forty movements a day; evaluations with
// campaigns started through the year; trainings with dates around `hoje`; teams holding
// most hired people; the year's holidays. Tables that are not part of the schema yet are
// left out and named in `ausentes`. Deterministic; one transaction.
struct AnoGerado {
    int ocorrencias = 0;
    int movimentosEstoque = 0;
    int exames = 0;
    int parcelasFerias = 0;
    int datasTreinamento = 0;
    int membrosEquipe = 0;
    QStringList ausentes;
};
AnoGerado GeraAnoDeEventos(platform::db::Database& db, const EmpresaGerada& empresa, const QDate& hoje);

// Behavioural profiles of a generated company and its twin: one function per company with an
// ideal profile of two options, one or two profile analyses (HistoricoAPR) for every hired
// person, and a pre-mapping for a tenth of the candidates. Deterministic; one transaction.
struct PerfisGerados {
    int areaAtividadeId = 0;       // the company's profiled function
    int areaAtividadeGemeaId = 0;  // the twin's
    QList<int> analisados;         // the company's people with an analysis, by key
    int analises = 0;              // analyses of the company
    int preMapeamentos = 0;
};
PerfisGerados GeraPerfis(platform::db::Database& db, const EmpresaGerada& empresa);

// Functions for team building in a generated company and its twin: `funcoes` functions of one
// family, each with an ideal profile approved by the company and `opcoes` ideal options of
// their own, and their holders: every hired person holds one of them (ColaboradorArea), in
// turns. Deterministic; one transaction.
struct FuncoesGeradas {
    QList<int> areas;      // the company's functions (AreaAtividadeID)
    QList<int> perfis;     // their ideal profiles (AreaAtividadePerfilIdealID), in the same order
    int ocupantes = 0;     // ColaboradorArea rows of the company
};
FuncoesGeradas GeraFuncoesComPerfil(platform::db::Database& db, const EmpresaGerada& empresa, int funcoes = 3,
                                    int opcoes = 3);

// Trainings with a validity of a generated company and its twin: three trainings (in days,
// months and years) and, for every hired person, a course record of each, renewed on a day
// of the two years before `hoje` (one in twenty never renewed), so that some are due, some
// fall due soon and most later. Deterministic; one transaction.
struct TreinamentosGerados {
    QList<int> treinamentos;       // the company's, in the order above
    int cursos = 0;                // the company's course records
};
TreinamentosGerados GeraTreinamentosComValidade(platform::db::Database& db, const EmpresaGerada& empresa, const QDate& hoje);

// Teams of a generated company and its twin: the hired people spread in turns over `equipes`
// teams (a fifth as many in the twin), each hired person with one to three profile analyses
// (HistoricoAPR, factors from -20 to 20 and ED). Deterministic; one transaction.
struct EquipesGeradas {
    QList<int> equipes;    // the company's teams, in creation order
    int membros = 0;       // the company's memberships
    int analises = 0;      // the company's analyses
};
EquipesGeradas GeraEquipesComAnalises(platform::db::Database& db, const EmpresaGerada& empresa, int equipes = 200);

// Career plans of a generated company and its twin: four levels on each job title (Ordem 1
// to 4, asking 36, 24, 12 and 0 months, pays from 1.000 to 9.000), a level of his own title
// for every other hired person, and one to four salary adjustments per hired person in the
// three years before `hoje` (job changes into and within his title, and level changes for
// those on a level). Deterministic; one transaction.
struct PlanosGerados {
    int niveis = 0;        // the company's levels
    int comNivel = 0;      // the company's hired people on a level
    int semNivel = 0;      // the company's hired people without one
    int reajustes = 0;     // the company's adjustment rows
};
PlanosGerados GeraPlanosCarreira(platform::db::Database& db, const EmpresaGerada& empresa, const QDate& hoje);

// Profile analyses of the last two years in a generated company and its twin: nine in ten
// hired people with one to three analyses (HistoricoAPR) on days of the two years before
// `hoje`, the rest with none. Deterministic; one transaction.
struct AnalisesRecentes {
    int analisados = 0;    // the company's hired people with an analysis
    int analises = 0;      // the company's analyses
};
AnalisesRecentes GeraAnalisesRecentes(platform::db::Database& db, const EmpresaGerada& empresa, const QDate& hoje);

} // namespace kvbench
