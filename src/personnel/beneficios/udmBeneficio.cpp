/*
 * Loads a company's employee contracts, assigned benefits, health-plan prices and monthly variable
 * values into four data sets and answers money questions from them. The answers come from one
 * lookup index that is built on first use and dropped whenever a row of those sets changes. The
 * price set feeds a separate table model that lays prices out by age band and plan. The functions
 * in the beneficio namespace stand apart: they supply query texts or read and write through the
 * Database they are given, without touching the module. After such a write the module's figures
 * stay as they were until its sets are reopened, which Refresh does for contracts, assignments and
 * variable values.
 */
#include "personnel/beneficios/udmBeneficio.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Clock.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>
#include <QtDebug>

using platform::Money;
using platform::db::DataSet;
using platform::db::Record;

// Starts null and is not set by the constructor, so the code that creates the module has to assign
// it.
TdmBeneficio* dmBeneficio = nullptr;

namespace {

// Compared exactly, accent and case included, with the stored TipoValor. A row with any other text
// is treated as a monthly amount.
const QString kDiario = QStringLiteral("Diário");

// Keeps three states apart: null gives no value, the rest gives true or false. Both storage forms
// are accepted, because the text "True" converts to the number 0 and would read as false without
// the second comparison.
std::optional<bool> flag(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt() != 0 || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Packs benefit, year and month into one hash key: the benefit in the upper 32 bits, the year in
// the next 24, the month in the lowest 8. Benefit 5 in March 2024 gives 5 * 2^32 + 2024 * 256 + 3
// = 21475354627. Both the filling of the index and its lookups must build the key here. Note the
// argument order, year before month, while the public methods take the month first.
quint64 chaveMes(int beneficioId, int ano, int mes)
{
    // The casts to quint32 come before the widening so that a negative number is not sign-extended
    // over the neighbouring fields. The masks keep year and month within their own bits.
    return (quint64(quint32(beneficioId)) << 32) | (quint64(quint32(ano) & 0xFFFFFF) << 8) | quint64(quint32(mes) & 0xFF);
}

// "R$ 1.234,50"
QString reais(Money valor)
{
    return QStringLiteral("R$ ") + valor.format();
}

// The amount as a decimal text in Brazilian form without grouping or trailing zeros.
QString decimalCurto(Money valor)
{
    QString t = valor.format(Money::Decimals, false);
    // Relies on the text having a decimal part: the comma stops the loop, so "100,00" becomes
    // "100," and then "100", while "12,50" becomes "12,5". Without a comma the zeros of 100 itself
    // would be cut off.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace

// --- the health-plan price table -----------------------------------------------------

TabelaPlanoSaude::TabelaPlanoSaude(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The model is flat. A valid parent is a cell, and cells have no children, so rows are reported
// for the root alone.
int TabelaPlanoSaude::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

// Two fixed columns, the readable age band and its raw form, come before the plans. Plan number n
// therefore sits in column n + 2, which is where the "- 2" in the other methods comes from.
int TabelaPlanoSaude::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2 + int(m_planos.size());
}

// Serves the shown text, the key of the price row behind a cell (ChaveRole) and the striping.
// Roles and cells without an answer get an empty QVariant, which chave() turns into 0.
QVariant TabelaPlanoSaude::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const Linha& l = m_linhas[size_t(index.row())];
    const int c = index.column();
    if (role == Qt::DisplayRole) {
        if (c == 0)
            return l.idade;
        if (c == 1)
            return l.idadeProcessamento;
        return c - 2 < int(l.precos.size()) ? QVariant(l.precos[size_t(c - 2)]) : QVariant();
    }
    // The two band columns have no price row behind them, so a key is given from column 2 onwards.
    // A band and plan without a price still answers, with the 0 that CriaGridPlanoSaude put there.
    if (role == ChaveRole && c >= 2 && c - 2 < int(l.chaves.size()))
        return l.chaves[size_t(c - 2)];
    // Every second row on the light grey of the program's grids, with dark text on it.
    if (index.row() % 2 == 1) {
        if (role == Qt::BackgroundRole)
            return QColor(0xE9, 0xE9, 0xE9);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
    }
    return {};
}

// The plan captions come from m_planos in the same order as the price columns, so header and cells
// stay aligned as long as both are filled together.
QVariant TabelaPlanoSaude::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("Idade");
    if (section == 1)
        return QStringLiteral("IdadeProcessamento");
    return section - 2 < m_planos.size() ? QVariant(m_planos[section - 2]) : QVariant();
}

// Returns the raw four-character band, such as "0018", of a row. A row outside the table, for
// example -1 when nothing is selected, gives an empty string.
QString TabelaPlanoSaude::faixa(int row) const
{
    return row >= 0 && row < int(m_linhas.size()) ? m_linhas[size_t(row)].idadeProcessamento : QString();
}

// Returns the PlanoSaudeID behind a cell, or 0 when there is none. For a position outside the
// table index() yields an invalid index, data() answers with an empty value and the conversion
// makes that 0, so callers need a single test.
int TabelaPlanoSaude::chave(int row, int column) const
{
    return data(index(row, column), ChaveRole).toInt();
}

// --- the module ----------------------------------------------------------------------

TdmBeneficio::TdmBeneficio(QObject* owner)
    : QObject(owner)
    , cdsCAR(this)
    , cdsCB(this)
    , cdsPS(this)
    , cdsBV(this)
{
    // The queries are set and the change signals connected before anything is opened, so that the
    // first load already goes through vigia.
    setObjectName(QStringLiteral("dmBeneficio"));
    cdsCAR.setObjectName(QStringLiteral("cdsCAR"));
    cdsCB.setObjectName(QStringLiteral("cdsCB"));
    cdsPS.setObjectName(QStringLiteral("cdsPS"));
    cdsBV.setObjectName(QStringLiteral("cdsBV"));

    // Contracts without a termination date. The order by the contract's key matters: indice()
    // keeps the first row it meets for an employee, so with several open contracts the one with
    // the lowest key supplies the salary.
    cdsCAR.setCommandText(QStringLiteral("select CAR.Salario, CAR.ColaboradorID, CAR.EmpresaID from ColaboradorAdmissaoRescisao CAR "
                                         "join Colaborador C on C.ColaboradorID = CAR.ColaboradorID "
                                         "where CAR.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                                         "and CAR.DataRescisao is null order by CAR.ColaboradorAdmissaoRescisaoID"));
    // ColaboradorBeneficio has its company checked through the employee, hence the join. The row
    // order becomes the order in which an employee's benefits are added up.
    cdsCB.setCommandText(QStringLiteral("select CB.ColaboradorBeneficioID, CB.ColaboradorID, CB.BeneficioID, CB.CustoEmpresa, "
                                        "CB.Desconto, CB.ValorDesconto, CB.TipoValor, CB.AgregarSalario, CB.Obs, "
                                        "CB.PlanoSaudeID, CB.ColaboradorDependenteID, CB.BeneficioVariavelID "
                                        "from ColaboradorBeneficio CB join Colaborador C on C.ColaboradorID = CB.ColaboradorID "
                                        "where C.EmpresaID = :EmpresaID order by CB.ColaboradorBeneficioID"));
    // The company is known through the benefit's type, so two joins are needed to reach it. The
    // order by key also decides the order of bands and plans in the price grid, which lists them
    // as they first appear.
    cdsPS.setCommandText(QStringLiteral("select PS.PlanoSaudeID, PS.BeneficioID, PS.Plano, PS.Acomodacao, PS.IdadeInicio, "
                                        "PS.IdadeFim, PS.Valor from PlanoSaude PS "
                                        "join Beneficio B on B.BeneficioID = PS.BeneficioID "
                                        "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                        "where BT.EmpresaID = :EmpresaID order by PS.PlanoSaudeID"));
    // AgregarSalario is taken from the benefit itself and repeated on each month's row, while the
    // amounts belong to the month. With two rows for one month, this order makes the one with the
    // lower key count.
    cdsBV.setCommandText(QStringLiteral("select BV.BeneficioVariavelID, BV.BeneficioID, BV.Ano, BV.Mes, BV.CustoEmpresa, "
                                        "BV.Desconto, BV.ValorDesconto, B.AgregarSalario from BeneficioVariavel BV "
                                        "join Beneficio B on B.BeneficioID = BV.BeneficioID "
                                        "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                        "where BT.EmpresaID = :EmpresaID order by BV.BeneficioVariavelID"));
    cdsCAR.setUpdateTable(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"));
    cdsCB.setUpdateTable(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"));
    cdsPS.setUpdateTable(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"));
    cdsBV.setUpdateTable(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"));
    for (DataSet* ds : {&cdsCAR, &cdsCB, &cdsPS, &cdsBV})
        vigia(*ds);

    // A failed load must not escape the constructor: the object would then not exist and callers
    // could not retry.
    try {
        DataModuleCreate();
    } catch (const std::exception& e) {
        // The module stays empty; the next Refresh tries again.
        qWarning() << "dmBeneficio:" << e.what();
    }
}

TdmBeneficio::~TdmBeneficio() = default;

// Ties the life of the index to the rows of one data set. A set left out here could change while
// the money methods went on answering from old values. Passing this as the context ends the
// connection when the module is destroyed.
void TdmBeneficio::vigia(DataSet& ds)
{
    // Any change of the rows (reopen, refresh, a caller's edit) invalidates the index.
    const auto invalida = [this] { m_indice.reset(); };
    connect(&ds, &DataSet::resetDone, this, invalida);
    connect(&ds, &DataSet::rowInserted, this, invalida);
    connect(&ds, &DataSet::rowRemoved, this, invalida);
    connect(&ds, &DataSet::rowChanged, this, invalida);
}

// First load of all four sets. With no core module or no company chosen it returns early and
// leaves the sets unopened, in which case the money methods find an empty index and answer with
// zeros or empty results.
void TdmBeneficio::DataModuleCreate()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    for (DataSet* ds : {&cdsPS, &cdsCAR, &cdsCB, &cdsBV}) {
        ds->setDatabase(dm->sqlConnMSSQL());
        AbreDataSetEmpresa(*ds);
    }
    // Dropped explicitly as well, so the next question reads the new rows whatever signals the
    // opening has sent.
    m_indice.reset();
}

// Reopens contracts, assigned benefits and variable values for the current company and connection.
// The price set cdsPS is not in this list; its rows are the ones DataModuleCreate loaded.
void TdmBeneficio::Refresh()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    for (DataSet* ds : {&cdsCAR, &cdsCB, &cdsBV}) {
        ds->setDatabase(dm->sqlConnMSSQL());
        AbreDataSetEmpresa(*ds);
    }
    m_indice.reset();
}

// Returns the lookup index, building it from the open sets if a change has dropped it. The
// reference is valid until the next row change or Refresh, so callers should fetch it again for
// each question and not store it.
const TdmBeneficio::Indice& TdmBeneficio::indice() const
{
    if (m_indice)
        return *m_indice;
    // Filled as a local object and moved into m_indice at the end. If reading a row throws,
    // m_indice stays empty and the next call starts over; a half-filled index is not left behind.
    auto novo = std::make_unique<Indice>();
    // The rows a set shows: a filter a caller left on it narrows the answers, as it did.
    const auto todas = [](const DataSet& ds, const auto& fn) {
        if (ds.isOpen())
            for (int r = 0; r < ds.recordCount(); ++r)
                fn(ds.record(r));
    };

    // The first contract of an employee wins. An empty salary is entered as zero and still takes
    // the place, so a later contract does not fill it in.
    todas(cdsCAR, [&](const Record& r) {
        const int id = r.value(QStringLiteral("ColaboradorID")).toInt();
        if (!novo->salarios.contains(id))
            novo->salarios.insert(id, Money::fromDatabase(r.value(QStringLiteral("Salario"))).value_or(Money()));
    });
    // Each assignment is stored by its own key, and its key is also listed under the employee. The
    // amounts stay optional because an absent percentage and a stored 0 lead to different results
    // in retornaDescontoSalario. An unset AgregarSalario counts as false.
    todas(cdsCB, [&](const Record& r) {
        LinhaBeneficio b;
        const int id = r.value(QStringLiteral("ColaboradorBeneficioID")).toInt();
        b.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toInt();
        b.CustoEmpresa = Money::fromDatabase(r.value(QStringLiteral("CustoEmpresa")));
        b.Desconto = Money::fromDatabase(r.value(QStringLiteral("Desconto")));
        b.ValorDesconto = Money::fromDatabase(r.value(QStringLiteral("ValorDesconto")));
        b.diario = r.value(QStringLiteral("TipoValor")).toString() == kDiario;
        b.agregar = flag(r.value(QStringLiteral("AgregarSalario"))).value_or(false);
        novo->beneficios.insert(id, b);
        novo->porColaborador[b.ColaboradorID].push_back(id);
    });
    // Unlike for assigned benefits, AgregarSalario stays optional here, since
    // retornaCalcBeneficioVariavel shows an unset flag as empty text and not as "False".
    todas(cdsBV, [&](const Record& r) {
        const quint64 k = chaveMes(r.value(QStringLiteral("BeneficioID")).toInt(), r.value(QStringLiteral("Ano")).toInt(),
                                   r.value(QStringLiteral("Mes")).toInt());
        if (novo->variaveis.contains(k))
            return; // the month's first row counts
        LinhaVariavel v;
        v.CustoEmpresa = Money::fromDatabase(r.value(QStringLiteral("CustoEmpresa")));
        v.Desconto = Money::fromDatabase(r.value(QStringLiteral("Desconto")));
        v.ValorDesconto = Money::fromDatabase(r.value(QStringLiteral("ValorDesconto")));
        v.AgregarSalario = flag(r.value(QStringLiteral("AgregarSalario")));
        novo->variaveis.insert(k, v);
    });
    m_indice = std::move(novo);
    return *m_indice;
}

// --- money rules ---------------------------------------------------------------------

void TdmBeneficio::calculaBeneficiosColaborador(int ColaboradorID)
{
    // The result object is created once and then reused, so a pointer to it stays good across
    // calls but shows the employee calculated last.
    if (!DescColaborador)
        DescColaborador = std::make_unique<DescontosBeneficios>();
    DescontosBeneficios& d = *DescColaborador;
    // Clears the previous employee's totals; the loop below only adds.
    d = DescontosBeneficios();
    const Indice& ix = indice();
    const int dias = RetornaDiasUteisMes();
    // An employee without benefits yields an empty list, and the totals stay zero.
    for (int id : ix.porColaborador.value(ColaboradorID)) {
        const LinhaBeneficio& b = ix.beneficios[id];
        // Company cost joins the salary just for benefits marked as aggregated, and a daily cost
        // is first turned into a monthly one: 20,00 a day with 22 working days adds 440,00.
        if (b.agregar) {
            const Money custo = b.CustoEmpresa.value_or(Money());
            d.TotalAgregado += b.diario ? custo * dias : custo;
        }
        // Outside the test above on purpose: a benefit's deduction applies whether or not its cost
        // is aggregated. The result is already monthly, so it must not be multiplied by days here.
        d.TotalDesconto += retornaDescontoSalario(id);
    }
    d.SalarioBruto = retornaSalarioBruto(ColaboradorID);
    // For example, a salary of 3.000,00 with 440,00 aggregated and 180,00 deducted gives 3.260,00.
    d.SalarioLiquido = d.SalarioBruto + d.TotalAgregado - d.TotalDesconto;
}

// Monthly cost to the company of one assignment. An unknown key and an unset cost both give zero,
// so the result does not tell them apart.
Money TdmBeneficio::retornaCustoEmpresa(int ColaboradorBeneficioID) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    const Money custo = i->CustoEmpresa.value_or(Money());
    return i->diario ? custo * RetornaDiasUteisMes() : custo;
}

// Monthly deduction of one assignment, taken from the percentage if there is one above zero and
// otherwise from the fixed amount. What decides on multiplying by days is whether a percentage is
// stored, not whether it is above zero: a daily 5,00 with 22 working days gives 110,00 when
// Desconto is null, but 5,00 when Desconto holds 0. The description method uses the same test, and
// the two must be changed together.
Money TdmBeneficio::retornaDescontoSalario(int ColaboradorBeneficioID) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    // An employee without an open contract has a zero salary here, so a percentage then yields
    // zero.
    const Money salario = ix.salarios.value(i->ColaboradorID);
    const Money percentual = i->Desconto.value_or(Money());
    // Stays zero if neither a percentage nor a fixed amount is above zero. The percentage is
    // itself a Money, so its units carry the factor Scale; dividing by 100 * Scale removes that
    // factor and the percent at once. 6 percent of 3.000,00 gives 180,00.
    Money valor;
    if (percentual > Money())
        valor = salario.scaled(percentual.units(), 100 * Money::Scale);
    else if (i->ValorDesconto.value_or(Money()) > Money())
        valor = *i->ValorDesconto;
    // A percentage is never multiplied by days; a fixed daily deduction only without one.
    if (i->diario && !i->Desconto)
        valor = valor * RetornaDiasUteisMes();
    return valor;
}

// Expects ValorDesconto to be the monthly total that retornaDescontoSalario returns for the same
// assignment. An unknown assignment gives an empty text, not "Sem desconto".
QString TdmBeneficio::retornaDescontoSalario_Descricao(int ColaboradorBeneficioID, Money ValorDesconto) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    // Comes before the division by working days below. If a month had no working days, a daily
    // deduction from retornaDescontoSalario would be zero and leave here, so the division is not
    // reached.
    if (ValorDesconto.isZero())
        return QStringLiteral("Sem desconto");
    if (!i->diario || i->Desconto)
        return reais(ValorDesconto) + QStringLiteral(" por mês");
    // Works back from the total to the daily amount: 110,00 with 22 working days reads "R$ 5,00
    // por dia (Total R$ 110,00)".
    return reais(ValorDesconto.scaled(1, RetornaDiasUteisMes())) + QStringLiteral(" por dia (Total ") + reais(ValorDesconto)
        + QStringLiteral(")");
}

// An empty result has three possible causes: no row for that month, an unset amount in the row, or
// a tipo outside 2 to 4. A caller who must tell the first case apart has to look for the month
// itself, as retornaCalcBeneficioVariavel does.
std::optional<Money> TdmBeneficio::valorBeneficioVariavel(int mes, int ano, int tipo, int beneficioId) const
{
    const Indice& ix = indice();
    const auto i = ix.variaveis.constFind(chaveMes(beneficioId, ano, mes));
    if (i == ix.variaveis.constEnd())
        return std::nullopt;
    switch (tipo) {
    case 2: return i->CustoEmpresa;
    case 3: return i->Desconto;
    case 4: return i->ValorDesconto;
    default: return std::nullopt;
    }
}

// Empty both when the month has no row and when the flag is unset.
std::optional<bool> TdmBeneficio::agregarSalarioBeneficioVariavel(int mes, int ano, int beneficioId) const
{
    const Indice& ix = indice();
    const auto i = ix.variaveis.constFind(chaveMes(beneficioId, ano, mes));
    return i == ix.variaveis.constEnd() ? std::nullopt : i->AgregarSalario;
}

// Gives a variable value as text. Tipo 1 answers "True", "False" or empty for an unset flag; 2 to
// 4 answer with company cost, percentage and fixed deduction as a short decimal, so 12,50 reads
// "12,5". An unset amount reads "0".
QString TdmBeneficio::retornaCalcBeneficioVariavel(int Mes, int Ano, int Tipo, int BeneficioID) const
{
    const Indice& ix = indice();
    // Tested before Tipo, so a month without a row gives "0" for any Tipo, including 1, where an
    // existing row would answer with a word.
    if (!ix.variaveis.contains(chaveMes(BeneficioID, Ano, Mes)))
        return QStringLiteral("0");
    if (Tipo == 1) {
        const std::optional<bool> agrega = agregarSalarioBeneficioVariavel(Mes, Ano, BeneficioID);
        return agrega ? (*agrega ? QStringLiteral("True") : QStringLiteral("False")) : QString();
    }
    if (Tipo < 2 || Tipo > 4)
        return {};
    return decimalCurto(valorBeneficioVariavel(Mes, Ano, Tipo, BeneficioID).value_or(Money()));
}

QString TdmBeneficio::retornaMensagemAlertaTipoDiario()
{
    return QStringLiteral("Calculos do Tipo de Valor \"Diário\" foram calculados com base em ")
        + RetornaNomeMes(platform::sys::Clock::today().month()) + QStringLiteral(" (")
        + QString::number(RetornaDiasUteisMes()) + QStringLiteral(" dias úteis)");
}

// Zero for an employee without an open contract among the loaded rows.
Money TdmBeneficio::retornaSalarioBruto(int ColaboradorID) const
{
    return indice().salarios.value(ColaboradorID);
}

// --- health-plan price table ---------------------------------------------------------

void TdmBeneficio::CriaGridPlanoSaude(int BeneficioID, QTableView* Gridx, TabelaPlanoSaude& cdsPSExibe) const
{
    // Holds one price row between the two passes. The size of the table is known only after all
    // rows of the benefit have been seen, so the cells cannot be filled while reading.
    struct Preco {
        QString faixa;
        QString plano;
        QString texto;
        int chave;
    };
    std::vector<Preco> precos;
    QStringList faixas;
    QStringList planos;
    if (cdsPS.isOpen()) {
        for (int r = 0; r < cdsPS.recordCount(); ++r) {
            const Record rec = cdsPS.record(r);
            if (rec.value(QStringLiteral("BeneficioID")).toInt() != BeneficioID)
                continue;
            // Joins both ages into one key with two characters each: 0 and 18 give "0018". The
            // padding is what allows the key to be cut apart again at fixed positions further
            // down.
            const QString faixa = retornaValorIdade2CasasDecimais(rec.value(QStringLiteral("IdadeInicio")).toString())
                + retornaValorIdade2CasasDecimais(rec.value(QStringLiteral("IdadeFim")).toString());
            // Plan and accommodation together make a column, so one plan with two accommodations
            // takes two columns.
            const QString plano = rec.value(QStringLiteral("Plano")).toString() + QStringLiteral(" - ")
                + rec.value(QStringLiteral("Acomodacao")).toString();
            if (!encontraValorArray(faixas, faixa))
                faixas << faixa;
            if (!encontraValorArray(planos, plano))
                planos << plano;
            const std::optional<Money> valor = Money::fromDatabase(rec.value(QStringLiteral("Valor")));
            // A row without a price keeps its key, so the cell looks empty but can still be
            // identified through chave().
            precos.push_back({faixa, plano, valor ? reais(*valor) : QString(),
                              rec.value(QStringLiteral("PlanoSaudeID")).toInt()});
        }
    }

    // The reset encloses the replacement of columns and rows, because both can change in number.
    // Attached views drop their old indexes and do not read the half-built table.
    cdsPSExibe.beginResetModel();
    cdsPSExibe.m_planos = planos;
    cdsPSExibe.m_linhas.clear();
    // Each band gets a full row of empty texts and zero keys, one per plan, so that the second
    // pass can write to any column and missing combinations stay blank.
    for (const QString& f : faixas) {
        TabelaPlanoSaude::Linha l;
        // "0018" becomes "00 a 18".
        l.idade = f.left(2) + QStringLiteral(" a ") + f.mid(2, 2);
        l.idadeProcessamento = f;
        l.precos.assign(size_t(planos.size()), QString());
        l.chaves.assign(size_t(planos.size()), 0);
        cdsPSExibe.m_linhas.push_back(std::move(l));
    }
    // The positions are found because the first pass entered every band and plan used here. Both
    // searches are case-sensitive, as encontraValorArray is; were the two to differ, indexOf could
    // return -1 and the access would leave the array. If two rows share band and plan, the later
    // one replaces price and key.
    for (const Preco& p : precos) {
        auto& linha = cdsPSExibe.m_linhas[size_t(faixas.indexOf(p.faixa))];
        const auto coluna = size_t(planos.indexOf(p.plano));
        linha.precos[coluna] = p.texto;
        linha.chaves[coluna] = p.chave;
    }
    cdsPSExibe.endResetModel();

    // The view is optional; without one the model is still filled.
    if (Gridx) {
        if (Gridx->model() != &cdsPSExibe)
            Gridx->setModel(&cdsPSExibe);
        // Column 1 holds the raw band for faixa() and is not meant to be seen. Hiding and widths
        // are applied after the model is filled, when the columns for the current plans exist.
        Gridx->setColumnHidden(1, true);
        for (int c = 0; c < cdsPSExibe.columnCount(); ++c)
            Gridx->setColumnWidth(c, 100);
    }
}

bool TdmBeneficio::encontraValorArray(const QStringList& Valores, const QString& Valor)
{
    return Valores.contains(Valor, Qt::CaseSensitive);
}

// A missing text gives 0, the same as the first entry, so the result suits a default selection but
// does not show whether the text was found. Use encontraValorArray for that.
int TdmBeneficio::retornaIndiceValorArray(const QStringList& Valores, const QString& Valor)
{
    return std::max<qsizetype>(0, Valores.indexOf(Valor));
}

// Pads a single digit: "5" and " 5 " become "05". Other input, such as "18", an empty text or one
// that is not a number, comes back unchanged.
QString TdmBeneficio::retornaValorIdade2CasasDecimais(const QString& Valor)
{
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 9 ? QStringLiteral("0") + QString::number(n) : Valor;
}

namespace beneficio {

using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

// Types without a company are the templates that ExportaTiposBeneficio copies from. The template
// query has no :EmpresaID placeholder, so the parameters have to match the variant chosen.
QString SqlTiposBeneficio(bool modelo)
{
    return modelo ? QStringLiteral("select * from BeneficioTipo where EmpresaID is null order by Titulo")
                  : QStringLiteral("select * from BeneficioTipo where EmpresaID = :EmpresaID order by Titulo");
}

QString SqlBeneficiosEmpresa()
{
    return QStringLiteral("select B.* from Beneficio B join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                          "where BT.EmpresaID = :EmpresaID order by B.Nome");
}

QString SqlEmpresas()
{
    return QStringLiteral("select EmpresaID, RazaoSocial from Empresa order by RazaoSocial");
}

// With comPlanos false it leaves out benefits that have health-plan prices or monthly variable
// values, which are assigned through InserePlanoSaude and InsereBeneficioVariavel instead.
QString SqlBeneficiosParaColaborador(bool comPlanos)
{
    const QString sql = QStringLiteral(
        "select B.BeneficioID, B.BeneficioTipoID, B.Nome, B.CustoEmpresa, B.Desconto, B.ValorDesconto, B.TipoValor, B.AgregarSalario "
        "from Beneficio B inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID where BT.EmpresaID = :EmpresaID");
    if (comPlanos)
        return sql;
    // Depends on BeneficioID being filled in both subqueries: in SQL a single null in the list of
    // a "not in" makes the condition match no row.
    return sql + QStringLiteral(" and B.BeneficioID not in (select BeneficioID from PlanoSaude) and B.BeneficioID not in "
                                "(select BeneficioID from BeneficioVariavel)");
}

// The key comes last in the order, so among several rows of one month the first listed is the one
// the module's index uses.
QString SqlValoresVariaveis()
{
    return QStringLiteral("select * from BeneficioVariavel where BeneficioID = :BeneficioID order by Ano, Mes, BeneficioVariavelID");
}

// Uses exists and not a join with BeneficioVariavel, which would repeat a benefit for each of its
// months.
QString SqlBeneficiosVariaveis()
{
    return QStringLiteral("select B.Nome, B.AgregarSalario, B.BeneficioID from Beneficio B "
                          "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                          "where BT.EmpresaID = :EmpresaID "
                          "and exists (select 1 from BeneficioVariavel BV where BV.BeneficioID = B.BeneficioID) "
                          "order by B.Nome");
}

QString SqlBeneficioVariavel()
{
    return QStringLiteral("select BeneficioID, Nome, AgregarSalario from Beneficio where BeneficioID = :BeneficioID");
}

QString SqlBeneficio()
{
    return QStringLiteral("select * from Beneficio where BeneficioID = :BeneficioID");
}

QString SqlPrecosPlano()
{
    return QStringLiteral("select * from PlanoSaude where BeneficioID = :BeneficioID order by Plano, Acomodacao, IdadeInicio, IdadeFim");
}

// Beware of the column BeneficioID: it holds the ColaboradorBeneficioID of the dependent's
// health-plan assignment, not a benefit's key. It is null for a dependent without a plan, and min
// picks the oldest key if there are several, since the subquery may return just one value.
QString SqlDependentesPlano()
{
    return QStringLiteral(
        "select D.ColaboradorDependenteID, D.ColaboradorID, D.Nome, D.Parentesco, D.DataNascimento, D.Sexo, "
        "(select min(CB.ColaboradorBeneficioID) from ColaboradorBeneficio CB where CB.ColaboradorDependenteID = D.ColaboradorDependenteID "
        "and CB.PlanoSaudeID is not null) as BeneficioID from ColaboradorDependente D "
        "inner join Colaborador C on C.ColaboradorID = D.ColaboradorID where D.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID");
}

QString SqlPlanosSaude()
{
    return QStringLiteral(
        "select B.BeneficioID, B.BeneficioTipoID, BT.Titulo, B.Nome, B.VidasInicio, B.VidasFim from Beneficio B "
        "inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID where BT.EmpresaID = :EmpresaID "
        "and B.BeneficioID in (select BeneficioID from PlanoSaude) order by B.BeneficioTipoID, B.Nome");
}

// Collects in three queries which of the company's benefits have plan prices, which have variable
// values, and how many benefits each type has. Columns are read by position, so the select lists
// must keep their order. A type without benefits has no entry in qtdPorTipo, as the counting
// starts from Beneficio.
ResumoBeneficios CarregaResumo(Database& db, qint64 EmpresaID)
{
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    ResumoBeneficios r;
    for (const QSqlRecord& l : db.records(QStringLiteral("select distinct PS.BeneficioID from PlanoSaude PS "
                                                         "join Beneficio B on B.BeneficioID = PS.BeneficioID "
                                                         "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                                         "where BT.EmpresaID = :EmpresaID"),
                                          empresa))
        r.planos.insert(l.value(0).toInt());
    for (const QSqlRecord& l : db.records(QStringLiteral("select distinct BV.BeneficioID from BeneficioVariavel BV "
                                                         "join Beneficio B on B.BeneficioID = BV.BeneficioID "
                                                         "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                                         "where BT.EmpresaID = :EmpresaID"),
                                          empresa))
        r.variaveis.insert(l.value(0).toInt());
    for (const QSqlRecord& l : db.records(QStringLiteral("select B.BeneficioTipoID, count(*) from Beneficio B "
                                                         "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                                         "where BT.EmpresaID = :EmpresaID group by B.BeneficioTipoID"),
                                          empresa))
        r.qtdPorTipo.insert(l.value(0).toInt(), l.value(1).toInt());
    return r;
}

// Counts assignments, not people: an employee holding the benefit twice, for instance for himself
// and a dependent, counts as two.
int ColaboradoresComBeneficio(Database& db, qint64 EmpresaID, qint64 BeneficioID)
{
    return db.scalar(QStringLiteral("select count(*) from ColaboradorBeneficio CB "
                                    "join Colaborador C on C.ColaboradorID = CB.ColaboradorID "
                                    "where CB.BeneficioID = :BeneficioID and C.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("BeneficioID"), BeneficioID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

PesquisaBeneficios ResultadoPesquisa(Database& db, qint64 EmpresaID)
{
    PesquisaBeneficios r;
    // Takes every survey user that meets both conditions, without the branch filter that the next
    // two figures apply, so it is not limited to the same set of companies.
    r.total = db.scalar(QStringLiteral("select count(*) from UsuarioPCWeb where md5config = 1 and Etapa = 4")).toInt();
    // Survey companies other than this one's branches.
    const QString daPesquisa = QStringLiteral(
        "P.EmpresaID in (select EmpresaID from UsuarioPCWeb where md5config = 1 and Etapa = 4) "
        "and P.EmpresaID in (select EmpresaID from Empresa where EmpresaIDPai is null or EmpresaIDPai <> :EmpresaID)");
    // The shared condition contains :EmpresaID, so each query it is appended to has to bind that
    // parameter. Its "is null" part is needed because comparing a null parent with <> is not true
    // in SQL and would drop companies without a parent. Visible is not looked at here, while the
    // counts by name below take visible answers alone.
    r.interesse = db.scalar(QStringLiteral("select count(*) from PesquisaSalarioBeneficio P where P.Beneficio = :Beneficio and ")
                                + daPesquisa,
                            {{QStringLiteral("EmpresaID"), EmpresaID},
                             {QStringLiteral("Beneficio"), QStringLiteral("Interesse em Implantar")}})
                      .toInt();
    for (const QSqlRecord& l : db.records(QStringLiteral("select P.Beneficio, count(*) from PesquisaSalarioBeneficio P "
                                                         "where P.Visible = 1 and ")
                                              + daPesquisa + QStringLiteral(" group by P.Beneficio"),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}}))
        r.porNome.insert(l.value(0).toString(), l.value(1).toInt());
    return r;
}

// Copies the chosen template types to a company; their benefits are not copied along. The copy is
// made inside the database, and an id that is not a template selects no row and is passed over
// silently.
void ExportaTiposBeneficio(Database& db, const QVariant& EmpresaDestino, const QList<int>& tipos)
{
    Transaction t(db);
    for (int id : tipos)
        db.execute(QStringLiteral("insert into BeneficioTipo (EmpresaID, Titulo, Obs) "
                                  "select :EmpresaID, Titulo, Obs from BeneficioTipo where BeneficioTipoID = :id and EmpresaID is null"),
                   {{QStringLiteral("EmpresaID"), EmpresaDestino}, {QStringLiteral("id"), id}});
    // A single commit after the loop, so an insert that throws leaves before any of the copies is
    // committed.
    t.commit();
}

// Key, employee and company must all match, otherwise the result is empty. The dependent is
// attached with a left join, so an assignment without one is still found and its Nome is null.
std::optional<QSqlRecord> LeBeneficioColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorBeneficioID, qint64 ColaboradorID)
{
    const auto linhas = db.records(
        QStringLiteral("select CB.BeneficioID, CB.TipoValor, CB.AgregarSalario, CB.CustoEmpresa, CB.Obs, CB.ValorDesconto, "
                       "CB.Desconto, CB.BeneficioVariavelID, D.Nome from ColaboradorBeneficio CB "
                       "inner join Colaborador C on C.ColaboradorID = CB.ColaboradorID "
                       "left join ColaboradorDependente D on D.ColaboradorDependenteID = CB.ColaboradorDependenteID "
                       "where CB.ColaboradorBeneficioID = :ID and CB.ColaboradorID = :Colaborador and C.EmpresaID = :EmpresaID"),
        {{QStringLiteral("ID"), ColaboradorBeneficioID}, {QStringLiteral("Colaborador"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.first();
}

QString NomeBeneficio(Database& db, const QVariant& BeneficioID)
{
    return db.scalar(QStringLiteral("select Nome from Beneficio where BeneficioID = :B"), {{QStringLiteral("B"), BeneficioID}}).toString();
}

QString NomeColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select Nome from Colaborador where ColaboradorID = :id and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("id"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

namespace {
// Guards the inserts below: their values carry the employee's key but no company, so the link has
// to be checked beforehand.
bool colaboradorDaEmpresa(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :C and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}
} // namespace

// Creates an assignment when ColaboradorBeneficioID is 0 and otherwise updates that one; returns
// the key in both cases. Throws if the benefit, or for a new row the employee, does not belong to
// the company. Links to a plan, a dependent or a variable value are not among the values written.
qint64 GravaBeneficioColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 ColaboradorBeneficioID,
                                 const BeneficioColaborador& b)
{
    // An amount left out is stored as null and not as 0. The difference matters for Desconto,
    // where a stored 0 keeps a daily fixed deduction from being multiplied by days.
    const auto dinheiroBeneficio = [](const std::optional<Money>& v) { return v ? v->toDatabase() : Money::nullDatabaseValue(); };
    Transaction t(db);
    // The benefit must be one of the company's.
    if (db.scalar(QStringLiteral("select count(*) from Beneficio B inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                 "where B.BeneficioID = :B and BT.EmpresaID = :EmpresaID"),
                  {{QStringLiteral("B"), b.BeneficioID}, {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("Necessário selecionar um benefício."));
    // Holds the table's columns and nothing else, because the insert takes its column list from
    // these names. Parameters needed just for the where clause are added in the update branch.
    Params valores{{QStringLiteral("BeneficioID"), b.BeneficioID},
                   {QStringLiteral("TipoValor"), b.TipoValor},
                   {QStringLiteral("AgregarSalario"), b.AgregarSalario ? 1 : 0},
                   {QStringLiteral("CustoEmpresa"), dinheiroBeneficio(b.CustoEmpresa)},
                   {QStringLiteral("Obs"), b.Obs},
                   {QStringLiteral("ValorDesconto"), dinheiroBeneficio(b.ValorDesconto)},
                   {QStringLiteral("Desconto"), dinheiroBeneficio(b.Desconto)}};
    if (ColaboradorBeneficioID == 0) {
        if (!colaboradorDaEmpresa(db, EmpresaID, ColaboradorID))
            throw platform::Error(QStringLiteral("Colaborador não encontrado."));
        valores.insert(QStringLiteral("ColaboradorID"), ColaboradorID);
        ColaboradorBeneficioID = db.insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"), valores);
    } else {
        valores.insert(QStringLiteral("ID"), ColaboradorBeneficioID);
        valores.insert(QStringLiteral("Colaborador"), ColaboradorID);
        valores.insert(QStringLiteral("EmpresaID"), EmpresaID);
        // The update needs no separate employee check: its where clause ties the row to the
        // employee and the employee to the company.
        db.execute(QStringLiteral("update ColaboradorBeneficio set BeneficioID = :BeneficioID, TipoValor = :TipoValor, "
                                  "AgregarSalario = :AgregarSalario, CustoEmpresa = :CustoEmpresa, Obs = :Obs, "
                                  "ValorDesconto = :ValorDesconto, Desconto = :Desconto "
                                  "where ColaboradorBeneficioID = :ID and ColaboradorID = :Colaborador and ColaboradorID in "
                                  "(select ColaboradorID from Colaborador where EmpresaID = :EmpresaID)"),
                   valores);
    }
    t.commit();
    return ColaboradorBeneficioID;
}

// Tells whether another row already covers the month. The row being edited is excluded by its key,
// so saving it unchanged is no conflict; for a new row pass a key that no row has. The check
// matters because the module's index uses one row per month and ignores the others.
bool MesVariavelOcupado(Database& db, const QVariant& BeneficioID, int Ano, int Mes, int BeneficioVariavelID)
{
    return db.scalar(QStringLiteral("select count(*) from BeneficioVariavel where BeneficioID = :b and Ano = :a "
                                    "and Mes = :m and BeneficioVariavelID <> :id"),
                     {{QStringLiteral("b"), BeneficioID},
                      {QStringLiteral("a"), Ano},
                      {QStringLiteral("m"), Mes},
                      {QStringLiteral("id"), BeneficioVariavelID}})
               .toInt()
        > 0;
}

// Assigns a variable benefit by linking to one of its monthly rows. Company cost and deductions
// are not written here; the amounts remain in the linked BeneficioVariavel row.
void InsereBeneficioVariavel(Database& db, qint64 ColaboradorID, const QVariant& BeneficioID, const QString& Obs,
                             const QVariant& BeneficioVariavelID)
{
    Transaction t(db);
    db.insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                         {{QStringLiteral("ColaboradorID"), ColaboradorID},
                          {QStringLiteral("BeneficioID"), BeneficioID},
                          {QStringLiteral("Obs"), Obs},
                          {QStringLiteral("TipoValor"), QStringLiteral("Mensal")},
                          {QStringLiteral("BeneficioVariavelID"), BeneficioVariavelID}});
    t.commit();
}

// Here the key is that of one price row, meaning one plan, accommodation and age band, not that of
// the whole benefit.
int ColaboradoresNoPlano(Database& db, int PlanoSaudeID)
{
    return db.scalar(QStringLiteral("select count(*) from ColaboradorBeneficio where PlanoSaudeID = :id"), {{QStringLiteral("id"), PlanoSaudeID}})
        .toInt();
}

namespace {
// Returns the first column of each row as text. The query passed in has to use the placeholder
// :BeneficioID.
QStringList coluna(Database& db, const QString& sql, const QVariant& BeneficioID)
{
    QStringList saida;
    for (const QSqlRecord& r : db.records(sql, {{QStringLiteral("BeneficioID"), BeneficioID}}))
        saida << r.value(0).toString();
    return saida;
}
} // namespace

// The group by lists each plan once, although it has a price row for every age band and
// accommodation.
QStringList PlanosDoBeneficio(Database& db, const QVariant& BeneficioID)
{
    return coluna(db, QStringLiteral("select Plano from PlanoSaude where BeneficioID = :BeneficioID group by Plano order by Plano"),
                  BeneficioID);
}

QStringList AcomodacoesDoBeneficio(Database& db, const QVariant& BeneficioID)
{
    return coluna(db,
                  QStringLiteral("select Acomodacao from PlanoSaude where BeneficioID = :BeneficioID group by Acomodacao order by Acomodacao"),
                  BeneficioID);
}

// Looks for exactly the same band. Bands that merely overlap, such as 0 to 18 and 10 to 20, do not
// count as existing.
bool PrecoPlanoExiste(Database& db, const QVariant& BeneficioID, const QVariant& Plano, const QVariant& Acomodacao, int IdadeInicio,
                      int IdadeFim)
{
    return db.scalar(QStringLiteral("select count(*) from PlanoSaude where BeneficioID = :b and Plano = :p "
                                    "and Acomodacao = :a and IdadeInicio = :i and IdadeFim = :f"),
                     {{QStringLiteral("b"), BeneficioID},
                      {QStringLiteral("p"), Plano},
                      {QStringLiteral("a"), Acomodacao},
                      {QStringLiteral("i"), IdadeInicio},
                      {QStringLiteral("f"), IdadeFim}})
               .toInt()
        > 0;
}

// Assigns a health plan to an employee or, with a DependenteID above 0, to one of the dependents.
// The benefit and the cost are read from the price row and not taken from the caller, so they
// agree with the PlanoSaudeID stored beside them.
void InserePlanoSaude(Database& db, qint64 EmpresaID, qint64 ColaboradorID, int PlanoSaudeID, int DependenteID)
{
    Transaction t(db);
    // The price row by its key, of a plan of the company; its price as stored.
    const auto linhas = db.records(
        QStringLiteral("select PS.BeneficioID, PS.Valor from PlanoSaude PS inner join Beneficio B on B.BeneficioID = PS.BeneficioID "
                       "inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                       "where PS.PlanoSaudeID = :P and BT.EmpresaID = :EmpresaID"),
        {{QStringLiteral("P"), PlanoSaudeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    // A price row of another company and an employee of another company end in the same message.
    if (linhas.isEmpty() || !colaboradorDaEmpresa(db, EmpresaID, ColaboradorID))
        throw platform::Error(QStringLiteral("Necessário selecionar um plano."));
    // The price is copied into the assignment as its monthly company cost, so the row keeps this
    // amount independently of PlanoSaude. A price row without a value leaves the cost null.
    const std::optional<Money> valor = Money::fromDatabase(linhas.first().value(1));
    db.insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                         {{QStringLiteral("ColaboradorID"), ColaboradorID},
                          {QStringLiteral("BeneficioID"), linhas.first().value(0)},
                          {QStringLiteral("Desconto"), Money().toDatabase()},
                          {QStringLiteral("CustoEmpresa"), valor ? valor->toDatabase() : Money::nullDatabaseValue()},
                          {QStringLiteral("Obs"), QStringLiteral("Plano de Saúde")},
                          {QStringLiteral("AgregarSalario"), 0},
                          {QStringLiteral("TipoValor"), QStringLiteral("Mensal")},
                          {QStringLiteral("PlanoSaudeID"), PlanoSaudeID},
                          {QStringLiteral("ColaboradorDependenteID"),
                           DependenteID > 0 ? QVariant(DependenteID) : QVariant(QMetaType(QMetaType::Int))}});
    t.commit();
}

} // namespace beneficio
