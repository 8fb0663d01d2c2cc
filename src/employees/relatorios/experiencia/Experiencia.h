#pragma once
// Trial periods ("experiência") of the session company: who is in which stretch of the
// trial (days since admission and since the start of a trial row of the same employment
// period, counted in whole calendar days from today), the people whose trial runs today,
// and the evaluation forms (one employee's, with his trial periods; the blank sheet for an
// internal reassignment).
#include <QDate>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace experiencia {

// The four blocks: 0 to 45 days, 46 to 90, 91 to 100, and 151 to 195 days of registration.
enum Bloco { Ate45 = 0, Ate90 = 1, Ate100 = 2, Ate180 = 3 };

struct Linha {
    qint64 ColaboradorID = 0;
    QString Nome;
    QDate DataAdmissao;
    int Dias = 0;              // days since admission
    QString Cargo;             // "Nenhum" without a job title
    QString Equipe;            // "Líder da "A"", "B"; "Nenhuma"
    QDate Venc1, Venc2;        // end of the first and second trial rows (one or two rows only)
};

// The block a period falls in, or -1: DiasAdmissao since admission, DiasTrial since the
// start of each trial row of the period.
int BlocoDoPeriodo(int DiasAdmissao, const std::vector<int>& DiasTrial);

// The people of each block ticked in Blocos (open employment periods of the company), by
// name; a block not ticked is empty.
std::array<std::vector<Linha>, 4> CarregaVencimentos(platform::db::Database& db, qint64 EmpresaID, const std::array<bool, 4>& Blocos,
                                                     const QDate& Hoje);
// "Relatório de Vencimento de Experiência": "Data da Impressão:" DataPorExtenso, then each
// block with rows under its heading.
std::unique_ptr<platform::report::Report> RelatorioVencimentos(const std::array<std::vector<Linha>, 4>& blocos,
                                                               const QString& DataPorExtenso, const QImage& logo);

// People (:EmpresaID) with an open period whose trial row runs on :Hoje: ColaboradorID,
// Nome, DataAdmissao.
QString SqlEmExperiencia();

struct Analise {
    QString Nome, Cargo;
    struct Periodo {
        QDate Inicio, Termino;
    };
    std::vector<Periodo> Periodos;   // of the person's latest employment period with trial rows
};
// Nothing when the person is not of the company.
std::optional<Analise> CarregaAnalise(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// How many trial rows the person's open employment periods have.
int ContaExperienciasAbertas(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// "Análise  de  Funcionário  em  Experiência": name, job title, trial periods and the blank
// rating grid, one page.
std::unique_ptr<platform::report::Report> RelatorioAnalise(const Analise& analise, const QImage& logo);

// "Término e Avaliação de Experiência por Reaproveitamento  Interno", blank.
std::unique_ptr<platform::report::Report> RelatorioDesempenho(const QImage& logo);

} // namespace experiencia
