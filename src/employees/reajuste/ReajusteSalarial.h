#pragma once
// Salary adjustments: the rules of the collective adjustment (the list of hired people with
// their last adjustment, the simulation with its dissídio options and step promotions, the
// apply and the dissídio rescaling of the company's career-plan steps) and of the single
// adjustment of one person (percentage and salary to the cent, monthly and hourly, the step
// indicator, the apply). No widgets: the forms TfrmReajusteSalarial and
// TfrmColaboradorReajuste2 show these. Amounts and percentages are exact (platform::Money;
// a percentage is held like an amount, 5 % as 5,0000).
#include "core/colaborador/Salario.h"
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

using Percentual = platform::Money;

// Reason of an adjustment, stored as its code.
enum class MotivoReajuste : char { Dissidio = 'D', Meritismo = 'M', Outros = 'O' };
QChar CodigoMotivo(MotivoReajuste motivo);
// "Dissídio", "Meritismo", "Outros" for a stored code; "-" for none.
QString TextoMotivo(const QString& codigo);

// How a dissídio treats people already adjusted within the year.
enum class OpcaoDissidio {
    Todos = 0,     // everybody gets the whole percentage
    Diferenca = 1, // people adjusted by less get the difference
    Integral = 2,  // people adjusted by less get the whole percentage
};

// A number typed by the user with a decimal comma ("5,5", "-2", "1100,50"): no thousands
// points, no other signs. With pontoViraVirgula a "." counts as the comma ("1100.50"), so
// "1.100,50" is refused. nullopt for anything else.
std::optional<platform::Money> LeNumeroDigitado(const QString& texto, bool pontoViraVirgula);

// One hired person of the collective adjustment's list, with the simulation's results.
struct ColaboradorReajuste {
    qint64 ColaboradorID = 0;
    QString Nome;
    QDate DataNascimento;
    qint64 TituloID = 0;              // 0: none
    qint64 TituloPlanoCarreiraID = 0; // 0: none
    QString Cargo = QStringLiteral("-");
    QString Plano = QStringLiteral("-");
    QString Equipes;                  // 'Equipe A', 'Equipe B'
    // The open employment period.
    qint64 ColaboradorAdmissaoRescisaoID = 0;
    platform::Money Salario;
    QString Tipo;                     // "M" or "H"
    QDate DataAdmissao;
    // Adjustments.
    bool Reajustado = false;          // the open period has one
    int Tempo = 0;                    // calendar years since the latest one (any period)
    std::optional<Percentual> Porcentagem; // sum over the last year on the open period
    QDate UltimoReajusteData;         // latest of the open period
    QString MotivoUltimo;             // its reason code; empty when none
    // The current step's limits (0 without a step).
    platform::Money SalarioMaximo;
    int Ordem = 0;

    // Simulation.
    bool Selecionado = false;
    bool Simulado = false;
    Percentual Reajuste;
    platform::Money ValorReajuste;
    platform::Money SalarioNovo;
    QString MotivoNovo;               // code
    qint64 NovoPlano = 0;             // 0: none
    QString ProximoPlano;

    // Texts of the list.
    QString Idade(const QDate& hoje) const;     // "34 anos", "-"
    QString TempoCasa(const QDate& hoje) const; // "8 Meses", "2 Anos", "2 Anos e 3 Meses"
    QString UltimoReajuste() const;             // "dd/MM/yyyy", "-"

    // Colour of the simulated salary and step for a reason other than dissídio.
    enum class Situacao { Nenhuma, DentroDoLimite, AcimaDoLimite, AcimaDoTopo };
    Situacao situacao() const;
};

// The list filter: its terms are joined by "or"; with no term every row passes. The filter
// by the reason of the last adjustment narrows the result further.
struct FiltroReajuste {
    QString Nome{};                          // contained in the name, letter case ignored
    bool SemReajuste = false;                // "Exibir todos os que não tiveram nenhum reajuste"
    bool MaisDeUmAno = false;                // "Exibir todos os que tiveram reajuste ha mais de 1 ano"
    std::optional<Percentual> MenorQue{};    // dissídio options 1 and 2: Porcentagem below it
    QString MotivoUltimo{};                  // "D", "M", "O" or empty
    bool passa(const ColaboradorReajuste& c) const;
};

struct TotaisReajuste {
    platform::Money TotalReajuste;
    platform::Money FolhaAnterior;
    platform::Money FolhaNova;
};

struct UltimoDissidio {
    bool Existe = false;
    QDateTime Data;
    QString Responsavel;
    Percentual Porcentagem;
};

class ReajusteSalarial {
public:
    ReajusteSalarial(platform::db::Database& db, qint64 EmpresaID) : m_db(db), m_empresa(EmpresaID) {}

    // The company's hired people (an open period with its admission date), by name; with
    // EquipeID only the members of that team.
    QList<ColaboradorReajuste> Carrega(const QDate& hoje, qint64 EquipeID = 0);
    // The teams that hold a hired person of the company, by name.
    QList<QPair<qint64, QString>> Equipes();

    // Simulates on the rows shown: every row counts in the payroll before, a ticked row
    // gets the adjustment (and, except for a dissídio, the next step when the new salary
    // passes its step's limit and it is not at the top), an unticked one keeps its salary.
    TotaisReajuste Simula(const QList<ColaboradorReajuste*>& linhas, Percentual porcentagem, MotivoReajuste motivo,
                          OpcaoDissidio opcao);

    // Applies the simulated adjustment of the ticked rows in one transaction: one
    // ColaboradorReajuste row each, the new salary on the open period, the new step on the
    // person, the ReajusteLog row and, for a dissídio, the rescaling of every step of the
    // company. A failure leaves nothing.
    void Aplica(const QList<const ColaboradorReajuste*>& linhas, Percentual porcentagem, MotivoReajuste motivo,
                qint64 UsuarioID);

    // Every step of the company's job titles: both salaries × (1 + p / 100) to the cent and
    // ReajusteMax from the new salaries, to two decimals (a step starting at 0 keeps it).
    void ReajustaPlanosCarreira(Percentual porcentagem);

    UltimoDissidio MostraUltimoDissidio();

    // The company's logo (Empresa.Logotipo) for the simulation report; empty without one.
    QByteArray Logotipo();

private:
    platform::db::Database& m_db;
    qint64 m_empresa;
};

// ---- The single adjustment ----------------------------------------------------------------

// What the single adjustment shows of the person: the open period (the latest without a
// termination date) and the person's job title and step.
struct ColaboradorReajusteIndividual {
    QString Nome;
    qint64 TituloID = 0;              // as recorded; 0: none
    qint64 TituloPlanoCarreiraID = 0; // as recorded; 0: none
    platform::Money Salario;
    QString Tipo;                     // "M", or "H" for anything else
};
// Throws platform::Error when the person has no open period in the company.
ColaboradorReajusteIndividual LeColaboradorReajuste(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

// The name of the company's job title; nullopt when the company has no such title.
std::optional<QString> NomeCargo(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID);

// The job titles a person may be moved to: the company's titles not hidden, of a family
// shown, by name in Portuguese order (name, TituloID).
QList<QPair<QString, qint64>> CargosReajuste(platform::db::Database& db, qint64 EmpresaID);

// Where a salary falls against a career-plan step's table, compared as a monthly amount
// (an hourly salary × 220): below its start, above its end, or within it. A limit the step
// does not have bounds nothing.
enum class FaixaPlano { Dentro, Abaixo, Acima };
FaixaPlano FaixaPlanoCarreira(platform::Money salario, const QString& tipo, const std::optional<platform::Money>& inicio,
                              const std::optional<platform::Money>& fim);
// The question asked before applying a salary outside the step's table ("O salário
// informado é abaixo da tabela do Plano de Carreira …"); empty within it.
QString PerguntaFaixaPlano(FaixaPlano faixa, const QString& plano);

// The step a person reaches by passing the end of his own: the next higher step of his job
// title above the order Ordem, or his current step at the top (or with none above).
qint64 PlanoSeguinte(platform::db::Database& db, qint64 EmpresaID, qint64 TituloID, int Ordem, qint64 PlanoAtual);

// The new salary from a percentage, to the cent: the same type, or converted between
// monthly and hourly (× 220, / 220) before the percentage.
platform::Money SalarioProposto(platform::Money salario, const QString& tipoAtual, const QString& tipoNovo,
                                Percentual porcentagem);
// The percentage a typed salary gives, to the hundredth (0 when the current salary is 0).
Percentual PorcentagemDoSalario(platform::Money salarioNovo, platform::Money salario, const QString& tipoAtual,
                                const QString& tipoNovo);

enum class IndicadorPlano {
    Cinza,    // no step, or a dissídio
    Verde,    // within the step's end salary
    Azul,     // past it at the top step
    Vermelho, // past it below the top: the person moves up a step
};
IndicadorPlano IndicadorReajuste(platform::Money salarioNovo, const QString& tipoNovo, bool temPlano,
                                 platform::Money salarioFinal, int ordem, MotivoReajuste motivo);

struct ReajusteIndividual {
    qint64 ColaboradorID = 0;
    platform::Money SalarioNovo;
    QString TipoNovo;                 // "M" or "H"
    Percentual Porcentagem;
    MotivoReajuste Motivo = MotivoReajuste::Dissidio;
    QDate Data;
    QString Obs;
    // The person's job title and step after the adjustment; only written when MudaCargo.
    bool MudaCargo = false;
    qint64 TituloIDPara = 0;
    qint64 TituloPlanoCarreiraIDPara = 0;
};

// Writes the single adjustment in one transaction: the open period's salary and type, the
// person's job title and step when they change, and the ColaboradorReajuste row. Throws
// platform::Error when the person has no open period in the company.
void AplicaReajusteIndividual(platform::db::Database& db, qint64 EmpresaID, const ReajusteIndividual& r);
