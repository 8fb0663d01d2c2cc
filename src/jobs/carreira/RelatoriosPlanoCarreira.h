#pragma once
// What the career-plan reports compute, apart from their screens: the levels of the
// company's job titles, the level suggested to a person without a plan, the expiries of a
// period and each person's advance. The rules are pure functions of the rows they are given
// (and of the instant passed as "now"), so that the reports, the tests and the benchmark
// share them; the loaders read each list once for the session company.
#include "hosted/vw_VencimentoPlanoCarreira.h"
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace carreira {

// A career-plan level. A lower Ordem is a higher level (1 is the top).
struct NivelPlano {
    qint64 TituloPlanoCarreiraID = 0;
    qint64 TituloID = 0;
    QString Nome; // TituloPlanoCarreira.Titulo
    int Ordem = 0;
    int Mes = 0;  // months of experience the level asks (null reads 0)
    std::optional<platform::Money> SalarioInicio;
    std::optional<platform::Money> SalarioFim;
};

// The levels of the company's job titles by title, each list by Ordem ascending (the top
// level first; equal orders by key).
using NiveisPorTitulo = QHash<qint64, QList<NivelPlano>>;
NiveisPorTitulo CarregaNiveis(platform::db::Database& db, qint64 EmpresaID);

// ---- People without a career plan ------------------------------------------------------

inline const QString kPlanoNaoConfigurado = QStringLiteral("Plano de carreira não configurado para este cargo.");

// The level suggested to a person of a title whose levels are Niveis (Ordem ascending) and
// whose salary is Salario: reading the levels from the lowest up, the last whose start pay
// is below the salary (strictly). A salary below every start pay (or none) suggests the
// lowest level. No levels: kPlanoNaoConfigurado.
QString SugestaoPlanoCarreira(const QList<NivelPlano>& Niveis, const std::optional<platform::Money>& Salario);

struct PessoaSemPlano {
    qint64 ColaboradorID = 0;
    QString Nome;
    QString Cargo;      // the job title's name
    qint64 TituloID = -1; // -1 without a job title
    std::optional<platform::Money> Salario;
    QDate DataAdmissao; // of the open period; null when the person has none
    QByteArray Foto;    // JPEG bytes, empty when none
};

// The company's people without a level who have an open employment period with an admission
// date (the latest open period when there are two), once each, in name order.
QList<PessoaSemPlano> PessoasSemPlanoCarreira(platform::db::Database& db, qint64 EmpresaID);

struct EquipeSemPlano {
    qint64 EquipeID = 0;
    QString Nome;
};
// The company's teams with a hired member without a level (CondicaoColaboradorEmpregado),
// or a leader without a level; in name order: the teams whose MembrosSemPlanoCarreira is
// not empty.
QList<EquipeSemPlano> EquipesComPessoasSemPlano(platform::db::Database& db, qint64 EmpresaID);
// The team's hired members without a level (CondicaoColaboradorEmpregado) and its leader
// when he or she has no level, whatever his periods; once each, in name order, with the
// salary and admission of the latest open period. Nothing for a team of another company.
QList<PessoaSemPlano> MembrosSemPlanoCarreira(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// ---- Expiry ------------------------------------------------------------------------------

struct PessoaVencimento {
    qint64 ColaboradorID = 0;
    QString Nome;
    QString Cargo;
};
// The people who appear in the view's rows, with their current job title's name, in name order.
QList<PessoaVencimento> PessoasDoVencimento(platform::db::Database& db, qint64 EmpresaID,
                                            const QList<hosted::VencimentoPlanoCarreira>& Linhas);

struct LinhaVencimento {
    PessoaVencimento Pessoa;
    hosted::VencimentoPlanoCarreira Mudanca; // the latest change due in the period
    bool Expirado = false;                   // Agora is on or after the due date
};
// Per person, in the order given, the row with the latest DataReajuste among those due from
// De to Ate (both days included); people with none are left out.
QList<LinhaVencimento> VencimentosNoPeriodo(const QList<hosted::VencimentoPlanoCarreira>& Linhas,
                                            const QList<PessoaVencimento>& Pessoas, const QDate& De, const QDate& Ate,
                                            const QDateTime& Agora);

// ---- Advance -----------------------------------------------------------------------------

inline const QString kPlanoMaximo = QStringLiteral("Já atingiu o Plano Máximo para o Cargo");
inline const QString kSalarioAcimaMaximo = QStringLiteral("0% (Salário Acima do Máximo)");
inline const QString kSalarioNaoInformado = QStringLiteral("Salário não informado");
inline const QString kHabilitado = QStringLiteral("Habilitado p/ mudar de Plano de Carreira");
inline const QString kNaoHabilitado = QStringLiteral("Não habilitado por falta de tempo de experiência");

struct PessoaComPlano {
    qint64 ColaboradorID = 0;
    QString Nome;
    QString Cargo;
    qint64 TituloID = 0;
    qint64 TituloPlanoCarreiraID = 0;
    QString PlanoCarreira; // the current level's name
    std::optional<platform::Money> Salario;
    QDate DataAdmissao;
    QByteArray Foto;
};

// A job change recorded with a salary adjustment.
struct MudancaCargo {
    qint64 TituloIDDe = 0;
    qint64 TituloIDPara = 0;
    QDate DataReajuste;
};

struct LinhaAvanco {
    PessoaComPlano Pessoa;
    int Dias = 0; // days in the job
    QString TempoCargo, TempoEmpresa;
    QString ReajusteDisp;
    std::optional<platform::Money> NovoSalario;
    QString NovoPlanoCarreira, NovoTempoNecessario, NovoSalarioMin, NovoSalarioMax;
    QString Situacao, TempoNecessarioReal;
    bool StatusSituacao = false; // eligible for the next level
};

// A person's row: Historico is the person's adjustment history in key order, Niveis the
// levels of the person's job title (Ordem ascending), Agora the one instant of the report.
LinhaAvanco CalculaAvanco(const PessoaComPlano& Pessoa, const QList<MudancaCargo>& Historico,
                          const QList<NivelPlano>& Niveis, const QDateTime& Agora);

// The people of the advance report: those with an open employment period (the latest when
// two are open), a job title and a level; with EquipeID 0 or less those whose id is in
// Lista, otherwise the members and the leader of the company's team EquipeID. Name order.
QList<PessoaComPlano> PessoasDoAvanco(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID,
                                      const QSet<qint64>& Lista);
// Their rows, computed at Agora (history and levels read once).
QList<LinhaAvanco> LinhasAvanco(platform::db::Database& db, qint64 EmpresaID, const QList<PessoaComPlano>& Pessoas,
                                const QDateTime& Agora);

// The choices of the advance report (bound :EmpresaID): the company's teams with a member or a
// leader on a level (EquipeID, Nome, ColaboradorID of the leader, Membros counted), and the
// company's employed people (CondicaoColaboradorEmpregado) on a level (ColaboradorID, Nome),
// once each.
QString SqlEquipesDoAvanco();
QString SqlPessoasDoAvanco();
// The name of the company's team; empty for a team of another company.
QString NomeEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

} // namespace carreira
