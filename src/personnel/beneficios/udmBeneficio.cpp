#include "personnel/beneficios/udmBeneficio.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/sys/Clock.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>
#include <QtDebug>

using platform::Money;
using platform::db::DataSet;
using platform::db::Record;

TdmBeneficio* dmBeneficio = nullptr;

namespace {

const QString kDiario = QStringLiteral("Diário");

std::optional<Money> dinheiro(const QVariant& v)
{
    return Money::fromDatabase(v);
}

std::optional<bool> flag(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt() != 0 || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

quint64 chaveMes(int beneficioId, int ano, int mes)
{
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

int TabelaPlanoSaude::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TabelaPlanoSaude::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2 + int(m_planos.size());
}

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

QString TabelaPlanoSaude::faixa(int row) const
{
    return row >= 0 && row < int(m_linhas.size()) ? m_linhas[size_t(row)].idadeProcessamento : QString();
}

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
    setObjectName(QStringLiteral("dmBeneficio"));
    cdsCAR.setObjectName(QStringLiteral("cdsCAR"));
    cdsCB.setObjectName(QStringLiteral("cdsCB"));
    cdsPS.setObjectName(QStringLiteral("cdsPS"));
    cdsBV.setObjectName(QStringLiteral("cdsBV"));

    cdsCAR.setCommandText(QStringLiteral("select CAR.Salario, CAR.ColaboradorID, CAR.EmpresaID from ColaboradorAdmissaoRescisao CAR "
                                         "join Colaborador C on C.ColaboradorID = CAR.ColaboradorID "
                                         "where CAR.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                                         "and CAR.DataRescisao is null order by CAR.ColaboradorAdmissaoRescisaoID"));
    cdsCB.setCommandText(QStringLiteral("select CB.ColaboradorBeneficioID, CB.ColaboradorID, CB.BeneficioID, CB.CustoEmpresa, "
                                        "CB.Desconto, CB.ValorDesconto, CB.TipoValor, CB.AgregarSalario, CB.Obs, "
                                        "CB.PlanoSaudeID, CB.ColaboradorDependenteID, CB.BeneficioVariavelID "
                                        "from ColaboradorBeneficio CB join Colaborador C on C.ColaboradorID = CB.ColaboradorID "
                                        "where C.EmpresaID = :EmpresaID order by CB.ColaboradorBeneficioID"));
    cdsPS.setCommandText(QStringLiteral("select PS.PlanoSaudeID, PS.BeneficioID, PS.Plano, PS.Acomodacao, PS.IdadeInicio, "
                                        "PS.IdadeFim, PS.Valor from PlanoSaude PS "
                                        "join Beneficio B on B.BeneficioID = PS.BeneficioID "
                                        "join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                        "where BT.EmpresaID = :EmpresaID order by PS.PlanoSaudeID"));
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

    try {
        DataModuleCreate();
    } catch (const std::exception& e) {
        // The module stays empty; the next Refresh tries again.
        qWarning() << "dmBeneficio:" << e.what();
    }
}

TdmBeneficio::~TdmBeneficio() = default;

void TdmBeneficio::vigia(DataSet& ds)
{
    // Any change of the rows (reopen, refresh, a caller's edit) invalidates the index.
    const auto invalida = [this] { m_indice.reset(); };
    connect(&ds, &DataSet::resetDone, this, invalida);
    connect(&ds, &DataSet::rowInserted, this, invalida);
    connect(&ds, &DataSet::rowRemoved, this, invalida);
    connect(&ds, &DataSet::rowChanged, this, invalida);
}

void TdmBeneficio::DataModuleCreate()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    for (DataSet* ds : {&cdsPS, &cdsCAR, &cdsCB, &cdsBV}) {
        ds->setDatabase(dm->sqlConnMSSQL());
        AbreDataSetEmpresa(*ds);
    }
    m_indice.reset();
}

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

const TdmBeneficio::Indice& TdmBeneficio::indice() const
{
    if (m_indice)
        return *m_indice;
    auto novo = std::make_unique<Indice>();
    // The rows a set shows: a filter a caller left on it narrows the answers, as it did.
    const auto todas = [](const DataSet& ds, const auto& fn) {
        if (ds.isOpen())
            for (int r = 0; r < ds.recordCount(); ++r)
                fn(ds.record(r));
    };

    todas(cdsCAR, [&](const Record& r) {
        const int id = r.value(QStringLiteral("ColaboradorID")).toInt();
        if (!novo->salarios.contains(id))
            novo->salarios.insert(id, dinheiro(r.value(QStringLiteral("Salario"))).value_or(Money()));
    });
    todas(cdsCB, [&](const Record& r) {
        LinhaBeneficio b;
        const int id = r.value(QStringLiteral("ColaboradorBeneficioID")).toInt();
        b.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toInt();
        b.CustoEmpresa = dinheiro(r.value(QStringLiteral("CustoEmpresa")));
        b.Desconto = dinheiro(r.value(QStringLiteral("Desconto")));
        b.ValorDesconto = dinheiro(r.value(QStringLiteral("ValorDesconto")));
        b.diario = r.value(QStringLiteral("TipoValor")).toString() == kDiario;
        b.agregar = flag(r.value(QStringLiteral("AgregarSalario"))).value_or(false);
        novo->beneficios.insert(id, b);
        novo->porColaborador[b.ColaboradorID].push_back(id);
    });
    todas(cdsBV, [&](const Record& r) {
        const quint64 k = chaveMes(r.value(QStringLiteral("BeneficioID")).toInt(), r.value(QStringLiteral("Ano")).toInt(),
                                   r.value(QStringLiteral("Mes")).toInt());
        if (novo->variaveis.contains(k))
            return; // the month's first row counts
        LinhaVariavel v;
        v.CustoEmpresa = dinheiro(r.value(QStringLiteral("CustoEmpresa")));
        v.Desconto = dinheiro(r.value(QStringLiteral("Desconto")));
        v.ValorDesconto = dinheiro(r.value(QStringLiteral("ValorDesconto")));
        v.AgregarSalario = flag(r.value(QStringLiteral("AgregarSalario")));
        novo->variaveis.insert(k, v);
    });
    m_indice = std::move(novo);
    return *m_indice;
}

// --- money rules ---------------------------------------------------------------------

void TdmBeneficio::calculaBeneficiosColaborador(int ColaboradorID)
{
    if (!DescColaborador)
        DescColaborador = std::make_unique<DescontosBeneficios>();
    DescontosBeneficios& d = *DescColaborador;
    d = DescontosBeneficios();
    const Indice& ix = indice();
    const int dias = RetornaDiasUteisMes();
    for (int id : ix.porColaborador.value(ColaboradorID)) {
        const LinhaBeneficio& b = ix.beneficios[id];
        if (b.agregar) {
            const Money custo = b.CustoEmpresa.value_or(Money());
            d.TotalAgregado += b.diario ? custo * dias : custo;
        }
        d.TotalDesconto += retornaDescontoSalario(id);
    }
    d.SalarioBruto = retornaSalarioBruto(ColaboradorID);
    d.SalarioLiquido = d.SalarioBruto + d.TotalAgregado - d.TotalDesconto;
}

Money TdmBeneficio::retornaCustoEmpresa(int ColaboradorBeneficioID) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    const Money custo = i->CustoEmpresa.value_or(Money());
    return i->diario ? custo * RetornaDiasUteisMes() : custo;
}

Money TdmBeneficio::retornaDescontoSalario(int ColaboradorBeneficioID) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    const Money salario = ix.salarios.value(i->ColaboradorID);
    const Money percentual = i->Desconto.value_or(Money());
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

QString TdmBeneficio::retornaDescontoSalario_Descricao(int ColaboradorBeneficioID, Money ValorDesconto) const
{
    const Indice& ix = indice();
    const auto i = ix.beneficios.constFind(ColaboradorBeneficioID);
    if (i == ix.beneficios.constEnd())
        return {};
    if (ValorDesconto.isZero())
        return QStringLiteral("Sem desconto");
    if (!i->diario || i->Desconto)
        return reais(ValorDesconto) + QStringLiteral(" por mês");
    return reais(ValorDesconto.scaled(1, RetornaDiasUteisMes())) + QStringLiteral(" por dia (Total ") + reais(ValorDesconto)
        + QStringLiteral(")");
}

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

std::optional<bool> TdmBeneficio::agregarSalarioBeneficioVariavel(int mes, int ano, int beneficioId) const
{
    const Indice& ix = indice();
    const auto i = ix.variaveis.constFind(chaveMes(beneficioId, ano, mes));
    return i == ix.variaveis.constEnd() ? std::nullopt : i->AgregarSalario;
}

QString TdmBeneficio::retornaCalcBeneficioVariavel(int Mes, int Ano, int Tipo, int BeneficioID) const
{
    const Indice& ix = indice();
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

Money TdmBeneficio::retornaSalarioBruto(int ColaboradorID) const
{
    return indice().salarios.value(ColaboradorID);
}

// --- health-plan price table ---------------------------------------------------------

void TdmBeneficio::CriaGridPlanoSaude(int BeneficioID, QTableView* Gridx, TabelaPlanoSaude& cdsPSExibe) const
{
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
            const QString faixa = retornaValorIdade2CasasDecimais(rec.value(QStringLiteral("IdadeInicio")).toString())
                + retornaValorIdade2CasasDecimais(rec.value(QStringLiteral("IdadeFim")).toString());
            const QString plano = rec.value(QStringLiteral("Plano")).toString() + QStringLiteral(" - ")
                + rec.value(QStringLiteral("Acomodacao")).toString();
            if (!encontraValorArray(faixas, faixa))
                faixas << faixa;
            if (!encontraValorArray(planos, plano))
                planos << plano;
            const std::optional<Money> valor = dinheiro(rec.value(QStringLiteral("Valor")));
            precos.push_back({faixa, plano, valor ? reais(*valor) : QString(),
                              rec.value(QStringLiteral("PlanoSaudeID")).toInt()});
        }
    }

    cdsPSExibe.beginResetModel();
    cdsPSExibe.m_planos = planos;
    cdsPSExibe.m_linhas.clear();
    for (const QString& f : faixas) {
        TabelaPlanoSaude::Linha l;
        l.idade = f.left(2) + QStringLiteral(" a ") + f.mid(2, 2);
        l.idadeProcessamento = f;
        l.precos.assign(size_t(planos.size()), QString());
        l.chaves.assign(size_t(planos.size()), 0);
        cdsPSExibe.m_linhas.push_back(std::move(l));
    }
    for (const Preco& p : precos) {
        auto& linha = cdsPSExibe.m_linhas[size_t(faixas.indexOf(p.faixa))];
        const auto coluna = size_t(planos.indexOf(p.plano));
        linha.precos[coluna] = p.texto;
        linha.chaves[coluna] = p.chave;
    }
    cdsPSExibe.endResetModel();

    if (Gridx) {
        if (Gridx->model() != &cdsPSExibe)
            Gridx->setModel(&cdsPSExibe);
        Gridx->setColumnHidden(1, true);
        for (int c = 0; c < cdsPSExibe.columnCount(); ++c)
            Gridx->setColumnWidth(c, 100);
    }
}

bool TdmBeneficio::encontraValorArray(const QStringList& Valores, const QString& Valor)
{
    return Valores.contains(Valor, Qt::CaseSensitive);
}

int TdmBeneficio::retornaIndiceValorArray(const QStringList& Valores, const QString& Valor)
{
    return std::max<qsizetype>(0, Valores.indexOf(Valor));
}

QString TdmBeneficio::retornaValorIdade2CasasDecimais(const QString& Valor)
{
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 9 ? QStringLiteral("0") + QString::number(n) : Valor;
}
