#pragma once
// Benefit rules: the benefit money questions of the session company's people, answered from
// four cached sets read once (and again by Refresh):
//   cdsCAR  open employment periods (Salario, ColaboradorID, EmpresaID);
//   cdsCB   the benefits given to the company's people (ColaboradorBeneficio);
//   cdsPS   the health-plan price rows of the company's benefits (PlanoSaude);
//   cdsBV   the month values of the company's variable benefits (BeneficioVariavel) with
//           the benefit's AgregarSalario.
// Callers that change those tables refresh the sets (Refresh, or the dataset itself); the
// per-row answers read an index of the sets' rows rebuilt when their rows change, never the
// database, so grids may call them once per row.
//
// Amounts are platform::Money (exact). A benefit's value is monthly ("Mensal") or daily
// ("Diário"); a daily value counts once per weekday (Monday to Friday) of the current month
// of the local clock. A deduction is a percentage of the salary (Desconto, 10 = 10 %) or a
// fixed amount (ValorDesconto); a null Desconto and a Desconto of 0 differ: a daily fixed
// deduction is multiplied by the weekdays only when Desconto is null.
//
// Created by the main window after the login, owned by it; one instance reached through
// dmBeneficio.
#include "platform/GlobalInstance.h"
#include "platform/Money.h"
#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QTableView;

class TdmBeneficio;
extern TdmBeneficio* dmBeneficio;

// The totals of one employee's benefits (the last calculaBeneficiosColaborador).
class DescontosBeneficios {
public:
    platform::Money TotalAgregado;  // added to the salary
    platform::Money TotalDesconto;  // deducted from it
    platform::Money SalarioBruto;   // salary of the open employment period
    platform::Money SalarioLiquido; // gross + added - deducted
};

// The price table of one health plan: a row per age band ("00 a 18"), a column per plan and
// accommodation ("Ouro - Apartamento"). Column 0 is the band, column 1 its key ("0018",
// hidden in grids), columns 2… the plans. Each price cell carries its PlanoSaudeID
// (role ChaveRole), so a screen finds the price row by its key, never by the text shown.
class TabelaPlanoSaude : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ChaveRole = Qt::UserRole + 1;

    explicit TabelaPlanoSaude(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QStringList& planos() const { return m_planos; }
    QString faixa(int row) const;
    QString texto(int row, int column) const { return data(index(row, column)).toString(); }
    // PlanoSaudeID of a price cell; 0 for an empty cell or a band column.
    int chave(int row, int column) const;

private:
    friend class TdmBeneficio;
    struct Linha {
        QString idade;              // "00 a 18"
        QString idadeProcessamento; // "0018"
        std::vector<QString> precos;
        std::vector<int> chaves;
    };
    QStringList m_planos;
    std::vector<Linha> m_linhas;
};

class TdmBeneficio : public QObject {
    Q_OBJECT
public:
    // Opens the sets for the session company (dm->EmpresaID); empty without a session.
    explicit TdmBeneficio(QObject* owner = nullptr);
    ~TdmBeneficio() override;

    platform::db::DataSet cdsCAR;
    platform::db::DataSet cdsCB;
    platform::db::DataSet cdsPS;
    platform::db::DataSet cdsBV;
    // Created by the first calculaBeneficiosColaborador.
    std::unique_ptr<DescontosBeneficios> DescColaborador;

    // Opens cdsPS, cdsCAR, cdsCB and cdsBV for the session company.
    void DataModuleCreate();
    // Re-reads cdsCAR, cdsCB and cdsBV (not cdsPS).
    void Refresh();

    // Fills DescColaborador with the employee's totals.
    void calculaBeneficiosColaborador(int ColaboradorID);
    // Monthly cost of a benefit row for the company (CustoEmpresa, × weekdays when daily); 0
    // for an unknown row.
    platform::Money retornaCustoEmpresa(int ColaboradorBeneficioID) const;
    // Monthly deduction of a benefit row from the salary; 0 for an unknown row.
    platform::Money retornaDescontoSalario(int ColaboradorBeneficioID) const;
    // The deduction (worked out by the caller) as the screens show it: "Sem desconto",
    // "R$ 150,00 por mês", "R$ 5,00 por dia (Total R$ 110,00)"; empty for an unknown row.
    QString retornaDescontoSalario_Descricao(int ColaboradorBeneficioID, platform::Money ValorDesconto) const;

    // One value of a variable benefit's month row: tipo 2 CustoEmpresa, 3 Desconto (percent),
    // 4 ValorDesconto; nullopt when the benefit has no row for that month, the value is null,
    // or tipo is not an amount (1 is the AgregarSalario flag: agregarSalarioBeneficioVariavel).
    // When a month has two rows the first (lowest key) counts.
    std::optional<platform::Money> valorBeneficioVariavel(int mes, int ano, int tipo, int beneficioId) const;
    // The benefit's AgregarSalario for a month that has a row; nullopt without a row or when null.
    std::optional<bool> agregarSalarioBeneficioVariavel(int mes, int ano, int beneficioId) const;
    // The same as text, for the screens that show it: "0" without a month row; tipo 1
    // "True"/"False" (empty when null); 2 to 4 the amount in Brazilian form without
    // grouping or trailing zeros ("150,5"), "0" when null; any other tipo an empty text.
    QString retornaCalcBeneficioVariavel(int Mes, int Ano, int Tipo, int BeneficioID) const;

    // "Calculos do Tipo de Valor "Diário" foram calculados com base em Março (22 dias úteis)".
    static QString retornaMensagemAlertaTipoDiario();
    // Salary of the employee's open employment period; 0 without one.
    platform::Money retornaSalarioBruto(int ColaboradorID) const;

    // Fills the price table of a health plan from cdsPS (bands and plans in the order the
    // rows first name them); when a grid is given, shows the table there, band key hidden,
    // every column 100 pixels wide.
    void CriaGridPlanoSaude(int BeneficioID, QTableView* Gridx, TabelaPlanoSaude& cdsPSExibe) const;

    // Whether the list holds the text (exact, letter case counts).
    static bool encontraValorArray(const QStringList& Valores, const QString& Valor);
    // Position of the first element equal to the text; 0 when absent.
    static int retornaIndiceValorArray(const QStringList& Valores, const QString& Valor);
    // 0 to 9 with a leading zero ("7" → "07"); other texts unchanged.
    static QString retornaValorIdade2CasasDecimais(const QString& Valor);

private:
    platform::GlobalInstance<TdmBeneficio> m_global{dmBeneficio, this};

    struct LinhaBeneficio {
        int ColaboradorID = 0;
        std::optional<platform::Money> CustoEmpresa, Desconto, ValorDesconto;
        bool diario = false;
        bool agregar = false;
    };
    struct LinhaVariavel {
        std::optional<platform::Money> CustoEmpresa, Desconto, ValorDesconto;
        std::optional<bool> AgregarSalario;
    };
    struct Indice {
        QHash<int, LinhaBeneficio> beneficios;        // ColaboradorBeneficioID →
        QHash<int, std::vector<int>> porColaborador;  // ColaboradorID → ColaboradorBeneficioIDs
        QHash<int, platform::Money> salarios;         // ColaboradorID → Salario
        QHash<quint64, LinhaVariavel> variaveis;      // (BeneficioID, Ano, Mes) →
    };
    const Indice& indice() const;
    void vigia(platform::db::DataSet& ds);

    mutable std::unique_ptr<Indice> m_indice; // null: rebuilt at the next answer
};

// --- what the benefit screens read and write ----------------------------------------------
// Statements of the datasets the screens bind to (each binds the parameters it names) and
// the reads and writes of their buttons, limited to the session company.
namespace beneficio {

// Benefit types: the company's (binds :EmpresaID), or with `modelo` the maker's templates
// (no company), by title.
QString SqlTiposBeneficio(bool modelo);
// The company's benefits by name (binds :EmpresaID).
QString SqlBeneficiosEmpresa();
// Every company, by corporate name (the maker's export chooses the target).
QString SqlEmpresas();
// The company's benefits a person may be given (binds :EmpresaID); without `comPlanos` the
// health plans and variable benefits are left out (their own screens give them).
QString SqlBeneficiosParaColaborador(bool comPlanos);
// A variable benefit's month values (binds :BeneficioID), by year and month.
QString SqlValoresVariaveis();
// The company's variable benefits, by name (binds :EmpresaID).
QString SqlBeneficiosVariaveis();
// One benefit's name and AgregarSalario (binds :BeneficioID).
QString SqlBeneficioVariavel();
// One benefit, every column (binds :BeneficioID).
QString SqlBeneficio();
// A health plan's price rows (binds :BeneficioID), by plan, accommodation and ages.
QString SqlPrecosPlano();
// A person's dependants with their first health-plan benefit (binds :ColaboradorID, :EmpresaID).
QString SqlDependentesPlano();
// The company's health plans, by type and name (binds :EmpresaID).
QString SqlPlanosSaude();

// The company's benefits that are health plans, those that are variable, and how many
// benefits each type holds.
struct ResumoBeneficios {
    QSet<int> planos;
    QSet<int> variaveis;
    QHash<int, int> qtdPorTipo;
};
ResumoBeneficios CarregaResumo(platform::db::Database& db, qint64 EmpresaID);
// How many benefit rows of the company's people use the benefit.
int ColaboradoresComBeneficio(platform::db::Database& db, qint64 EmpresaID, qint64 BeneficioID);

// The salary survey's benefit answers: the companies that finished it, how many of the
// others (this company's branches left out) are interested in implanting, and the shown
// answers per benefit name as stored.
struct PesquisaBeneficios {
    int total = 0;
    int interesse = 0;
    QHash<QString, int> porNome;
};
PesquisaBeneficios ResultadoPesquisa(platform::db::Database& db, qint64 EmpresaID);

// Copies the maker's benefit types (the template rows, no company) into the company, in
// one transaction.
void ExportaTiposBeneficio(platform::db::Database& db, const QVariant& EmpresaDestino, const QList<int>& tipos);

// A benefit row of the company's person: BeneficioID, TipoValor, AgregarSalario,
// CustoEmpresa, Obs, ValorDesconto, Desconto, BeneficioVariavelID and the dependant's Nome.
std::optional<QSqlRecord> LeBeneficioColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorBeneficioID,
                                                 qint64 ColaboradorID);
QString NomeBeneficio(platform::db::Database& db, const QVariant& BeneficioID);
// The name of the company's person (empty when not one).
QString NomeColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

struct BeneficioColaborador {
    qint64 BeneficioID = 0;
    QString TipoValor;
    bool AgregarSalario = false;
    std::optional<platform::Money> CustoEmpresa, ValorDesconto, Desconto; // none: null
    QString Obs;
};
// Inserts (ColaboradorBeneficioID 0) or updates a benefit row of the company's person;
// answers its key. platform::Error "Necessário selecionar um benefício." when the benefit is
// not the company's, "Colaborador não encontrado." when a new row's person is not. One
// transaction.
qint64 GravaBeneficioColaborador(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                 qint64 ColaboradorBeneficioID, const BeneficioColaborador& b);

// Whether the variable benefit already has another row (key other than BeneficioVariavelID)
// for the month: one row per month, the payslip and the employee record read only one.
bool MesVariavelOcupado(platform::db::Database& db, const QVariant& BeneficioID, int Ano, int Mes, int BeneficioVariavelID);
// Gives a variable benefit to a person ("Mensal", the benefit's name as notes). One transaction.
void InsereBeneficioVariavel(platform::db::Database& db, qint64 ColaboradorID, const QVariant& BeneficioID, const QString& Obs,
                             const QVariant& BeneficioVariavelID);

// How many benefit rows use the price row.
int ColaboradoresNoPlano(platform::db::Database& db, int PlanoSaudeID);
// The plans and the accommodations a health plan names, in order.
QStringList PlanosDoBeneficio(platform::db::Database& db, const QVariant& BeneficioID);
QStringList AcomodacoesDoBeneficio(platform::db::Database& db, const QVariant& BeneficioID);
// Whether the health plan has a price row for the plan, accommodation and ages.
bool PrecoPlanoExiste(platform::db::Database& db, const QVariant& BeneficioID, const QVariant& Plano, const QVariant& Acomodacao,
                      int IdadeInicio, int IdadeFim);

// Gives the price row of a company's health plan to the company's person (or a dependant,
// DependenteID > 0): no deduction, the row's price as the company's cost. platform::Error
// "Necessário selecionar um plano." when the row or the person is not the company's. One
// transaction.
void InserePlanoSaude(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID, int PlanoSaudeID, int DependenteID);

} // namespace beneficio
