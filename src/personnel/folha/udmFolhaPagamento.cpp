/*
 * Creates, opens, recomputes, confirms, copies and deletes payslips, and keeps the catalogue of
 * payroll items they draw on. INSS and FGTS rates are read once when the module is built and IRRF
 * brackets once per date; the functions of the folha namespace turn those tables and the payslip's
 * lines into its figures. An open payslip lives in a FolhaAberta: a change to its lines reloads
 * them inside a transaction, recomputes, and writes only the lines that differ, then the figures.
 * Batch creation sets m_linhasEmLote for its duration, so that new lines are collected and written
 * after all the payslip rows.
 */
#include "personnel/folha/udmFolhaPagamento.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "core/colaborador/Salario.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>

using folha::FaixaINSS;
using folha::FaixaIRRF;
using folha::LinhaFolha;
using folha::OrigemLinha;
using platform::Money;
using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;
using platform::ui::Mensagem;

// Starts null, and neither constructor below assigns it: building a module does not by itself make
// it reachable through this pointer.
TdmFolhaPagamento* dmFolhaPagamento = nullptr;

namespace {

// One text for the INSS, IRRF and FGTS warnings. The year is padded to four digits, so 2024 stays
// "2024" and 987 would read "0987".
QString mensagemTabela(const QString& tabela, int ano)
{
    return QStringLiteral("Tabela de %1 não configurada para o ano de %2\r\rEntre em contrato com o suporte.")
        .arg(tabela)
        .arg(ano, 4, 10, QLatin1Char('0'));
}

// Throws instead of dereferencing a null dm, so the constructor that takes no connection fails
// with a clear message when the main data module does not exist yet.
Database& conexaoPrincipal()
{
    if (!dm)
        throw platform::Error(QStringLiteral("Módulo de dados principal não criado."));
    return dm->sqlConnMSSQL();
}

// A key of zero or less means "no reference" and goes to the database as a typed NULL: 7 stays 7,
// 0 becomes NULL. Reading such a column back with toLongLong gives 0 again, so the value survives
// a round trip.
QVariant nuloSeZero(qint64 v)
{
    return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// The payslip's figures as the columns of FolhaPagamento take them.
Params colunasDasFiguras(const folha::Holerite& h)
{
    // The keys serve twice: as column names when a payslip row is inserted, and as the named
    // placeholders of the UPDATE statements in gravaFiguras and salvaFolha. Renaming or adding one
    // means changing those statements too.
    return {{"TotalVencimento", h.TotalVencimento.toDatabase()},
            {"TotalDesconto", h.TotalDesconto.toDatabase()},
            {"SalarioLiquido", h.SalarioLiquido.toDatabase()},
            {"BaseFGTS", h.BaseFGTS.toDatabase()},
            {"BaseINSS", h.BaseINSS.toDatabase()},
            {"FGTS", h.FGTS.toDatabase()},
            {"BaseIRRF", h.BaseIRRF.toDatabase()},
            {"FaixaIRRF", h.FaixaIRRF.toDatabase()}};
}

// The salary before an adjustment dated after the month: the adjustment's former salary and
// type, each where it was recorded.
SalarioDoMes salarioAnterior(SalarioDoMes s, const QVariant& SalarioAnterior, const QVariant& TipoAnterior)
{
    // Salary and type are replaced independently. With a current salary of 3000, a recorded former
    // salary of 2800 and a blank former type, the result is 2800 with the current type.
    if (const auto anterior = Money::fromDatabase(SalarioAnterior))
        s.Salario = *anterior;
    // A type made only of spaces counts as not recorded, so the current one stays.
    if (!TipoAnterior.toString().trimmed().isEmpty())
        s.Tipo = TipoAnterior.toString().trimmed();
    return s;
}

// What confirming a payslip writes in its row: the confirmation, the termination costs, the
// remark, the poster and the moment, and every figure.
Params colunasDaConfirmacao(const DadosFolha& f, int usuario, const QDateTime& registro)
{
    // Shared by salvaFolha and by criaFolha when it creates a confirmed payslip, which is what
    // keeps a row from a batch equal to one confirmed by hand.
    Params valores = colunasDasFiguras(f.Figuras);
    // A missing user or an invalid moment is passed as a typed NULL, not as user 0 or an invalid
    // date.
    valores.insert({{"Validado", 1},
                    {"Demissao", f.Demissao ? 1 : 0},
                    {"AvisoPrevio", f.AvisoPrevio.toDatabase()},
                    {"MultaFGTS", f.MultaFGTS.toDatabase()},
                    {"FeriasProporcional", f.FeriasProporcional.toDatabase()},
                    {"DecimoTerceiroProporcional", f.DecimoTerceiroProporcional.toDatabase()},
                    {"Multa", f.Multa.toDatabase()},
                    {"OutrosEncargos", f.OutrosEncargos.toDatabase()},
                    {"Descricao", f.Descricao},
                    {"UsuarioID", usuario > 0 ? QVariant(usuario) : QVariant(QMetaType(QMetaType::Int))},
                    {"DataHoraRegistro", registro.isValid() ? QVariant(registro) : QVariant(QMetaType(QMetaType::QDateTime))}});
    return valores;
}

} // namespace

// The sum of the six termination amounts; salvaFolha stores it as ValorDemissao in the employment
// period when the payslip is a termination.
Money DadosFolha::custoDemissao() const
{
    return AvisoPrevio + MultaFGTS + FeriasProporcional + DecimoTerceiroProporcional + Multa + OutrosEncargos;
}

TdmFolhaPagamento::TdmFolhaPagamento(QObject* owner)
    : TdmFolhaPagamento(conexaoPrincipal(), owner)
{
}

// The tables are loaded during construction, so the connection must already answer queries, and a
// failing read means that no module is created.
TdmFolhaPagamento::TdmFolhaPagamento(Database& db, QObject* owner)
    : QObject(owner), m_db(db)
{
    setObjectName(QStringLiteral("dmFolhaPagamento"));
    DataModuleCreate();
}

TdmFolhaPagamento::~TdmFolhaPagamento() = default;

// Read from dm at each call, so a change of the session's company reaches the next query. Without
// dm it gives 0, and the queries then look for rows of company 0.
int TdmFolhaPagamento::empresa() const
{
    return dm ? dm->EmpresaID : 0;
}

// Can be run again to refresh the tables, since each list is emptied before it is filled. Until
// then, changes made to INSS or FGTS in the database are not seen by this module.
void TdmFolhaPagamento::DataModuleCreate()
{
    // The brackets of all years are kept; faixasINSSVigentes later picks those in force on a given
    // date.
    m_inss.clear();
    for (const QSqlRecord& r : m_db.records(QStringLiteral(
             "SELECT Ano, ValorInicio, ValorFinal, Aliquota, DataInicio, DataTermino FROM INSS ORDER BY INSSID")))
        m_inss.push_back({r.value(0).toInt(), DinheiroDe(r.value(1)), DinheiroDe(r.value(2)), DinheiroDe(r.value(3)),
                          Database::toDate(r.value(4)), Database::toDate(r.value(5))});
    // The order by key matters when a year occurs twice: aliquotaFGTS takes the first match, so
    // the row with the lowest FGTSID wins.
    m_fgts.clear();
    for (const QSqlRecord& r : m_db.records(QStringLiteral("SELECT Ano, Aliquota FROM FGTS ORDER BY FGTSID")))
        m_fgts.emplace_back(r.value(0).toInt(), DinheiroDe(r.value(1)));
    // IRRF is not read here: carregaTabelaIRRF fills this map date by date, and clearing it makes
    // the next request go to the database.
    m_irrf.clear();
}

// --- tables and salaries -----------------------------------------------------------

Money SalarioDoMes::mensal() const
{
    // Rounded to cents here, so the salary line and the payslip's SalarioBase hold the same
    // amount.
    return SalarioMensal(Salario, Tipo).rounded(2);
}

Money SalarioDoMes::referencia() const
{
    // The quantity printed beside the salary: the month's hours for an hourly salary, 30 for the
    // others.
    return Money::fromWhole(SalarioHorista(Tipo) ? HorasMes : 30);
}

// Adds the employee's dependants with a query of its own. criaFolha calls the variant below
// directly, because its period query has already counted them.
folha::TabelasDoMes TdmFolhaPagamento::tabelasDoMes(const QDate& data, int ColaboradorID, SemTabelaINSS semINSS)
{
    folha::TabelasDoMes t = tabelasDoMesSemDependentes(data, semINSS);
    t.dependentes = retornaQtdDependentes(ColaboradorID);
    return t;
}

// Gathers what the computation needs for one date and leaves the dependants to the caller. INSS is
// checked first, then FGTS, then IRRF, and a missing FGTS or IRRF table aborts whatever semINSS
// says.
folha::TabelasDoMes TdmFolhaPagamento::tabelasDoMesSemDependentes(const QDate& data, SemTabelaINSS semINSS)
{
    folha::TabelasDoMes t;
    t.inss = folha::faixasINSSVigentes(m_inss, data);
    t.inssProgressivo = folha::inssProgressivo(data);
    // The three answers to a missing INSS table: Zero goes on silently with no brackets, AvisaZero
    // warns and goes on, Recusa warns and aborts. Opening and editing a payslip must not repeat
    // the warning at each change, hence the silent mode.
    if (t.inss.empty() && semINSS != SemTabelaINSS::Zero) {
        Mensagem::atencao(mensagemTabela(QStringLiteral("INSS"), data.year()));
        if (semINSS == SemTabelaINSS::Recusa)
            throw platform::Abort();
    }
    // FGTS is chosen by the year alone, whereas INSS and IRRF are chosen by the validity dates of
    // their brackets.
    t.aliquotaFGTS = aliquotaFGTS(data.year());
    t.irrf = carregaTabelaIRRF(data);
    return t;
}

// Starts from the salary now recorded in the period and steps back over any adjustment dated after
// the month. A period that is absent or belongs to another company raises an error.
SalarioDoMes TdmFolhaPagamento::salarioDoMes(qint64 ColaboradorAdmissaoRescisaoID, const QDate& mes)
{
    const auto periodo = m_db.records(QStringLiteral("SELECT Salario, Tipo FROM ColaboradorAdmissaoRescisao "
                                                     "WHERE ColaboradorAdmissaoRescisaoID = :p AND EmpresaID = :EmpresaID"),
                                      {{"p", ColaboradorAdmissaoRescisaoID}, {"EmpresaID", empresa()}});
    if (periodo.isEmpty())
        throw platform::Error(QStringLiteral("Período de admissão não encontrado."));
    return salarioAntesDosReajustes(ColaboradorAdmissaoRescisaoID, mes,
                                    {DinheiroDe(periodo.first().value(0)), periodo.first().value(1).toString()});
}

SalarioDoMes TdmFolhaPagamento::salarioAntesDosReajustes(qint64 ColaboradorAdmissaoRescisaoID, const QDate& mes, SalarioDoMes s)
{
    // An adjustment dated after the month had not yet changed the month's salary.
    const QDate ultimo = QDate(mes.year(), mes.month(), 1).addMonths(1).addDays(-1);
    // The first adjustment after the month holds, as its former salary, the one in force at month
    // end. With raises from 2000 to 2200 on 10 February and to 2500 on 5 May, January gives 2000,
    // March gives 2200, and June finds no later adjustment and keeps the current 2500. Two
    // adjustments on one day are decided by the lower key.
    const auto posterior = m_db.records(
        QStringLiteral("SELECT SalarioAnterior, TipoAnterior FROM ColaboradorReajuste "
                       "WHERE ColaboradorAdmissaoRescisaoID = :p AND EmpresaID = :EmpresaID AND DataReajuste > :Ultimo "
                       "ORDER BY DataReajuste, ColaboradorReajusteID LIMIT 1"),
        {{"p", ColaboradorAdmissaoRescisaoID}, {"EmpresaID", empresa()}, {"Ultimo", ultimo}});
    if (!posterior.isEmpty())
        s = salarioAnterior(s, posterior.first().value(0), posterior.first().value(1));
    return s;
}


// --- generated lines -------------------------------------------------------------

qint64 TdmFolhaPagamento::gravaLinha(qint64 FolhaPagamentoID, const LinhaFolha& l)
{
    // Writes one line and returns its key. The set of columns is repeated in the two multi-row
    // writers below, in carregaLinhas and in the list of copiaPagamentoProximoMes; a new column
    // has to be added in all of them, or it is lost on one of the paths.
    return m_db.insertReturningId(QStringLiteral("FolhaPagamentoDetalhe"), QStringLiteral("FolhaPagamentoDetalheID"),
                                  {{"FolhaPagamentoID", FolhaPagamentoID},
                                   {"FolhaPagamentoItemID", nuloSeZero(l.FolhaPagamentoItemID)},
                                   {"Codigo", l.Codigo},
                                   {"Descricao", l.Descricao},
                                   {"ValorReferencia", l.ValorReferencia.toDatabase()},
                                   {"Vencimento", l.Vencimento.toDatabase()},
                                   {"Desconto", l.Desconto.toDatabase()},
                                   {"Porcentagem", l.Porcentagem ? 1 : 0},
                                   {"Desconta", l.Desconta ? 1 : 0},
                                   {"Bonificacao", l.Bonificacao ? 1 : 0},
                                   {"Agregar", l.Agregar ? 1 : 0},
                                   {"TipoLinha", folha::origemParaBanco(l.Origem)}});
}

void TdmFolhaPagamento::gravaLinhasEmLote(const std::vector<std::pair<qint64, LinhaFolha>>& linhas)
{
    // Many rows to a statement (12 values each): a batch of payslips writes its lines in a
    // few statements instead of one per line. Their keys are not read back.
    constexpr size_t kLinhasPorComando = 25;
    // 60 lines make three statements, of 25, 25 and 10 rows; an empty list makes none.
    for (size_t i = 0; i < linhas.size(); i += kLinhasPorComando) {
        const size_t fim = std::min(linhas.size(), i + kLinhasPorComando);
        QStringList tuplas;
        Params p;
        for (size_t j = i; j < fim; ++j) {
            const QString n = QString::number(j - i);
            // Each row carries its own payslip key, so one statement can hold lines of several
            // payslips.
            const auto& [folhaId, l] = linhas[j];
            // The one-letter placeholders stand in the order of the column list of the INSERT
            // below. Moving one without moving its column would store values in the wrong column.
            tuplas << QStringLiteral("(:f%1, :i%1, :c%1, :d%1, :r%1, :v%1, :x%1, :p%1, :t%1, :b%1, :a%1, :o%1)").arg(n);
            p.insert(QStringLiteral("f") + n, folhaId);
            p.insert(QStringLiteral("i") + n, nuloSeZero(l.FolhaPagamentoItemID));
            p.insert(QStringLiteral("c") + n, l.Codigo);
            p.insert(QStringLiteral("d") + n, l.Descricao);
            p.insert(QStringLiteral("r") + n, l.ValorReferencia.toDatabase());
            p.insert(QStringLiteral("v") + n, l.Vencimento.toDatabase());
            p.insert(QStringLiteral("x") + n, l.Desconto.toDatabase());
            p.insert(QStringLiteral("p") + n, l.Porcentagem ? 1 : 0);
            p.insert(QStringLiteral("t") + n, l.Desconta ? 1 : 0);
            p.insert(QStringLiteral("b") + n, l.Bonificacao ? 1 : 0);
            p.insert(QStringLiteral("a") + n, l.Agregar ? 1 : 0);
            p.insert(QStringLiteral("o") + n, folha::origemParaBanco(l.Origem));
        }
        m_db.execute(QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, FolhaPagamentoItemID, Codigo, Descricao, "
                                    "ValorReferencia, Vencimento, Desconto, Porcentagem, Desconta, Bonificacao, Agregar, TipoLinha) "
                                    "VALUES ")
                         + tuplas.join(QStringLiteral(", ")),
                     p);
    }
}

// Unlike gravaLinhasEmLote, this gives each line its key, so the open payslip can be edited
// afterwards without being read again.
void TdmFolhaPagamento::gravaLinhasDaFolha(qint64 FolhaPagamentoID, std::vector<LinhaFolha>& linhas)
{
    // A new payslip's lines in one statement; the keys come back with it. The database gives
    // the rows of one statement rising keys in the order written, so the lines take them in
    // that order.
    if (linhas.empty())
        return;
    QStringList tuplas;
    // All rows share the one payslip key, so it is bound once. Each line adds 11 values of its
    // own: 6 lines bind 67. The statement is not split, however many lines there are.
    Params p{{"f", FolhaPagamentoID}};
    for (size_t j = 0; j < linhas.size(); ++j) {
        const QString n = QString::number(j);
        const LinhaFolha& l = linhas[j];
        tuplas << QStringLiteral("(:f, :i%1, :c%1, :d%1, :r%1, :v%1, :x%1, :p%1, :t%1, :b%1, :a%1, :o%1)").arg(n);
        p.insert(QStringLiteral("i") + n, nuloSeZero(l.FolhaPagamentoItemID));
        p.insert(QStringLiteral("c") + n, l.Codigo);
        p.insert(QStringLiteral("d") + n, l.Descricao);
        p.insert(QStringLiteral("r") + n, l.ValorReferencia.toDatabase());
        p.insert(QStringLiteral("v") + n, l.Vencimento.toDatabase());
        p.insert(QStringLiteral("x") + n, l.Desconto.toDatabase());
        p.insert(QStringLiteral("p") + n, l.Porcentagem ? 1 : 0);
        p.insert(QStringLiteral("t") + n, l.Desconta ? 1 : 0);
        p.insert(QStringLiteral("b") + n, l.Bonificacao ? 1 : 0);
        p.insert(QStringLiteral("a") + n, l.Agregar ? 1 : 0);
        p.insert(QStringLiteral("o") + n, folha::origemParaBanco(l.Origem));
    }
    std::vector<qint64> chaves;
    for (const QSqlRecord& r : m_db.records(
             QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, FolhaPagamentoItemID, Codigo, Descricao, "
                            "ValorReferencia, Vencimento, Desconto, Porcentagem, Desconta, Bonificacao, Agregar, TipoLinha) "
                            "VALUES ")
                 + tuplas.join(QStringLiteral(", ")) + QStringLiteral(" RETURNING FolhaPagamentoDetalheID"),
             p))
        chaves.push_back(r.value(0).toLongLong());
    // Keys are matched to lines by position, so a different number of them would give lines the
    // wrong keys; it raises an error instead, before the caller commits.
    if (chaves.size() != linhas.size())
        throw platform::db::DbError(QStringLiteral("O banco de dados não informou a chave do novo registro em %1.")
                                        .arg(QStringLiteral("FolhaPagamentoDetalhe")));
    // The order in which RETURNING delivers the rows is not relied on. Keys arriving as 103, 101,
    // 102 are sorted, and the first line takes 101.
    std::sort(chaves.begin(), chaves.end());
    for (size_t j = 0; j < linhas.size(); ++j)
        linhas[j].FolhaPagamentoDetalheID = chaves[j];
    // The insert went through records and not insertReturningId, so the highest new key is
    // reported to the connection separately. chaves cannot be empty here, as the empty list
    // returned earlier and the counts were compared.
    m_db.noteInsertedId(QStringLiteral("FolhaPagamentoDetalhe"), chaves.back());
}

// Works on a copy: the caller's line keeps its old key, and only the returned line carries the new
// one.
LinhaFolha TdmFolhaPagamento::gravaNova(qint64 FolhaPagamentoID, LinhaFolha linha)
{
    linha.FolhaPagamentoDetalheID = gravaLinha(FolhaPagamentoID, linha);
    return linha;
}

// The payslip key is not used, which lets criaFolha build the line before the payslip exists.
LinhaFolha TdmFolhaPagamento::linhaSalario(qint64, const SalarioDoMes& Salario)
{
    LinhaFolha l;
    // Salary, INSS and IRRF use codes 1, 2 and 3, so they come in that order when lines are read
    // sorted by Codigo.
    l.Codigo = 1;
    l.Descricao = QStringLiteral("SALÁRIO");
    l.ValorReferencia = Salario.referencia();
    l.Vencimento = Salario.mensal();
    // copiaPagamentoProximoMes finds the salary line by this origin, not by its code or text.
    l.Origem = OrigemLinha::Salario;
    return l;
}

// Writes the line only; the payslip's totals stay as they were until something recomputes them.
void TdmFolhaPagamento::insereSalario(qint64 FolhaPagamentoID, const SalarioDoMes& Salario)
{
    gravaNova(FolhaPagamentoID, linhaSalario(FolhaPagamentoID, Salario));
}

// Warns and returns false, but does not abort; the caller decides whether to go on. insereINSS
// goes on.
bool TdmFolhaPagamento::verificaTabelaINSS(const QDate& Referencia)
{
    if (!folha::faixasINSSVigentes(m_inss, Referencia).empty())
        return true;
    Mensagem::atencao(mensagemTabela(QStringLiteral("INSS"), Referencia.year()));
    return false;
}

LinhaFolha TdmFolhaPagamento::linhaINSS(qint64)
{
    // Valued by the computation: the contribution of the base and its effective rate.
    LinhaFolha l;
    // The amounts are left at their defaults. insereINSS fills them itself, while criaFolha leaves
    // that to recalculaTotais.
    l.Codigo = 2;
    l.Descricao = QStringLiteral("INSS");
    l.Porcentagem = true;
    l.Desconta = true;
    l.Origem = OrigemLinha::INSS;
    return l;
}

void TdmFolhaPagamento::insereINSS(const QDate& Referencia, qint64 FolhaPagamenID, Money SalarioBase)
{
    // A missing table is told, and the line is still written, with 0.
    verificaTabelaINSS(Referencia);
    LinhaFolha l = linhaINSS(FolhaPagamenID);
    // The contribution comes first because the rate on the next step is derived from it: what is
    // stored as reference is the effective rate over the whole base, not the rate of the bracket
    // reached.
    l.Desconto = folha::calculaINSS(folha::faixasINSSVigentes(m_inss, Referencia), SalarioBase,
                                    folha::inssProgressivo(Referencia));
    l.ValorReferencia = folha::aliquotaEfetiva(l.Desconto, SalarioBase);
    gravaNova(FolhaPagamenID, l);
}

void TdmFolhaPagamento::insereBeneficios(qint64 FolhaPagamentoID, int ColaboradorID, int Ano, int Mes)
{
    // Writes the lines one by one and, like insereSalario, leaves the totals untouched.
    for (const LinhaFolha& l : linhasBeneficios(FolhaPagamentoID, ColaboradorID, Ano, Mes))
        gravaNova(FolhaPagamentoID, l);
}

// The benefit lines of the month, not yet written.
std::vector<LinhaFolha> TdmFolhaPagamento::linhasBeneficios(qint64, int ColaboradorID, int Ano, int Mes)
{
    // Each benefit yields at most one line: a percentage if there is one, otherwise an amount,
    // otherwise nothing.
    std::vector<LinhaFolha> escritas;
    // The plan is joined with LEFT JOIN so that benefits without a health plan are kept, and the
    // employee is joined to limit the rows to the session's company.
    const auto linhas = m_db.records(
        QStringLiteral("SELECT cb.BeneficioID, cb.Desconto, cb.ValorDesconto, cb.BeneficioVariavelID, b.Nome, "
                       "ps.PlanoSaudeID, ps.Plano, ps.Acomodacao "
                       "FROM ColaboradorBeneficio cb "
                       "JOIN Colaborador c ON c.ColaboradorID = cb.ColaboradorID "
                       "JOIN Beneficio b ON b.BeneficioID = cb.BeneficioID "
                       "LEFT JOIN PlanoSaude ps ON ps.PlanoSaudeID = cb.PlanoSaudeID "
                       "WHERE cb.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID "
                       "ORDER BY cb.ColaboradorBeneficioID"),
        {{"ColaboradorID", ColaboradorID}, {"EmpresaID", empresa()}});
    for (const QSqlRecord& r : linhas) {
        const int beneficio = r.value(0).toInt();
        const bool variavel = r.value(3).toLongLong() > 0;
        // Gives the month's own value of a variable benefit. It is empty for a fixed benefit and
        // also when no source has been set in m_fonteVariavel.
        auto valorMes = [&](int tipo) -> std::optional<Money> {
            if (!variavel || !m_fonteVariavel)
                return std::nullopt;
            return m_fonteVariavel->valorBeneficioVariavel(Mes, Ano, tipo, beneficio);
        };
        // A benefit "Saúde" with plan "Ouro" and accommodation "Quarto" ends as "SAÚDE[OURO -
        // QUARTO]", since the whole text is put in capitals below.
        QString texto = r.value(4).toString();
        if (!r.value(5).isNull())
            texto += QStringLiteral("[%1 - %2]").arg(r.value(6).toString(), r.value(7).toString());
        LinhaFolha l;
        l.Codigo = beneficio;
        l.Descricao = texto.toUpper();
        l.Desconta = true;
        l.Origem = OrigemLinha::Beneficio;

        const Money desconto = DinheiroDe(r.value(1));
        // The value asked for with 3 is used as a percentage, and the one asked for with 4,
        // further down, as an amount.
        const std::optional<Money> descontoMes = valorMes(3);
        // The percentage takes precedence: a benefit with both a percentage and an amount gets
        // only the percentage line, because the loop moves on from here.
        if (desconto > Money() || (descontoMes && *descontoMes > Money())) {
            // For a variable benefit the month's value replaces the registered one, even if the
            // registered one let the benefit in. Without a value for the month, the percentage is
            // 0.
            const Money percentual = variavel ? descontoMes.value_or(Money()) : desconto;
            // Kept as a fraction: 6 percent is stored as 0.06. The discount itself is not set
            // here, because it depends on a base that only the computation knows.
            l.ValorReferencia = percentual.scaled(1, 100);
            l.Porcentagem = true;
            escritas.push_back(l);
            continue;
        }
        const Money valorDesconto = DinheiroDe(r.value(2));
        const std::optional<Money> valorDescontoMes = valorMes(4);
        if (valorDesconto > Money() || (valorDescontoMes && *valorDescontoMes > Money())) {
            // The same precedence as for the percentage: a variable benefit uses the month's
            // amount, or 0 if it has none, and a fixed one the registered amount.
            l.Desconto = (variavel ? valorDescontoMes.value_or(Money()) : valorDesconto).rounded(2);
            escritas.push_back(l);
        }
    }
    return escritas;
}

// Finds the line by its exact text, so insereIRRF must go on writing "IRRF" as the description for
// a repeated call to replace it.
void TdmFolhaPagamento::removeIRRF(qint64 FolhaPagamentoID)
{
    m_db.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :id AND Descricao = 'IRRF'"),
                 {{"id", FolhaPagamentoID}});
}

// The join to the employee makes the count 0 when the person belongs to another company.
int TdmFolhaPagamento::retornaQtdDependentes(int ColaboradorID)
{
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente d "
                               "JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID "
                               "WHERE d.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID"),
                {{"ColaboradorID", ColaboradorID}, {"EmpresaID", empresa()}})
        .toInt();
}

std::vector<FaixaIRRF> TdmFolhaPagamento::carregaTabelaIRRF(const QDate& Data)
{
    // Read once per date, as the INSS and FGTS tables are: a month's payslips share theirs.
    if (const auto lida = m_irrf.find(Data); lida != m_irrf.end())
        return lida->second;
    std::vector<FaixaIRRF> faixas;
    // Both validity dates are inclusive, and the brackets come sorted by their lower limit. The
    // fields below are filled by position, in the order of the SELECT.
    for (const QSqlRecord& r : m_db.records(
             QStringLiteral("SELECT DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, DescontoDependente, "
                            "DescontoSimplificado, ReducaoAte, ReducaoLimite, ReducaoParcela, ReducaoPercentual "
                            "FROM IRRF WHERE DataInicio <= :Data AND DataTermino >= :Data ORDER BY ValorInicio, IRPFID"),
             {{"Data", Data}}))
        faixas.push_back({Database::toDate(r.value(0)), Database::toDate(r.value(1)), DinheiroDe(r.value(2)),
                          DinheiroDe(r.value(3)), DinheiroDe(r.value(4)), DinheiroDe(r.value(5)), DinheiroDe(r.value(6)),
                          DinheiroDe(r.value(7)), DinheiroDe(r.value(8)), DinheiroDe(r.value(9)), DinheiroDe(r.value(10)),
                          DinheiroDe(r.value(11))});
    // An empty result aborts before it can be stored, so a table configured later in the same
    // session is found at the next attempt.
    if (faixas.empty()) {
        Mensagem::atencao(mensagemTabela(QStringLiteral("IRRF"), Data.year()));
        throw platform::Abort();
    }
    m_irrf.emplace(Data, faixas);
    return faixas;
}

Money TdmFolhaPagamento::insereIRRF(const QDate& Data, qint64 FolhaPagamentoID, int ColaboradorID, Money Rendimento,
                                    Money INSS)
{
    // The old line goes first, whatever the new result: a second call does not leave two lines,
    // and a payslip that no longer owes the tax does not keep the old one.
    removeIRRF(FolhaPagamentoID);
    const folha::ResultadoIRRF irrf =
        folha::calculaIRRF(carregaTabelaIRRF(Data), Rendimento, INSS, retornaQtdDependentes(ColaboradorID));
    // No tax due means no line at all, and a returned rate of zero.
    if (!irrf.devido())
        return Money();
    LinhaFolha l;
    l.Codigo = 3;
    l.Descricao = QStringLiteral("IRRF");
    l.ValorReferencia = irrf.faixaPercentual();
    l.Desconto = irrf.Valor;
    l.Desconta = true;
    l.Origem = OrigemLinha::IRRF;
    gravaNova(FolhaPagamentoID, l);
    // Returns the rate of the bracket, the same value stored as the line's reference, and not the
    // amount of tax.
    return irrf.faixaPercentual();
}

// Either returns a rate or aborts after the warning, so callers need no check for a missing year.
Money TdmFolhaPagamento::aliquotaFGTS(int Ano)
{
    for (const auto& [ano, aliquota] : m_fgts)
        if (ano == Ano)
            return aliquota;
    Mensagem::atencao(mensagemTabela(QStringLiteral("FGTS"), Ano));
    throw platform::Abort();
}

// Inherits the abort of aliquotaFGTS when the year has no rate.
Money TdmFolhaPagamento::retornaValorFGTS(Money SalarioBase, int Ano)
{
    return folha::aplicaAliquota(SalarioBase, aliquotaFGTS(Ano));
}

QList<qint64> TdmFolhaPagamento::retornaFolhaPagamentoIDRelatorioHolerite(int ColaboradorID, const QDate& ReferenciaInicio,
                                                                         const QDate& ReferenciaFim)
{
    // Only confirmed payslips count, and both ends of the interval are included. The keys come in
    // ascending order, and the payslip report keeps the order of the keys it is given.
    QList<qint64> ids;
    for (const QSqlRecord& r : m_db.records(
             QStringLiteral("SELECT f.FolhaPagamentoID FROM FolhaPagamento f "
                            "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                            "WHERE f.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID AND f.Validado = 1 "
                            "AND f.Referencia >= :Inicio AND f.Referencia <= :Fim ORDER BY f.FolhaPagamentoID"),
             {{"ColaboradorID", ColaboradorID}, {"EmpresaID", empresa()}, {"Inicio", ReferenciaInicio}, {"Fim", ReferenciaFim}}))
        ids << r.value(0).toLongLong();
    return ids;
}

// --- the payslip as a whole ---------------------------------------------------------

std::vector<LinhaFolha> TdmFolhaPagamento::carregaLinhas(qint64 FolhaPagamentoID)
{
    // Selects by the payslip key alone; the company is not looked at here, so it is up to the
    // caller to have established it, as abreFolha does with its join.
    std::vector<LinhaFolha> linhas;
    for (const QSqlRecord& r : m_db.records(
             QStringLiteral("SELECT FolhaPagamentoDetalheID, FolhaPagamentoItemID, Codigo, Descricao, ValorReferencia, "
                            "Vencimento, Desconto, Porcentagem, Desconta, Bonificacao, Agregar, TipoLinha "
                            "FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :id "
                            "ORDER BY Codigo, FolhaPagamentoDetalheID"),
             {{"id", FolhaPagamentoID}})) {
        LinhaFolha l;
        l.FolhaPagamentoDetalheID = r.value(0).toLongLong();
        // A NULL item key is read as 0, the value that nuloSeZero turns back into NULL when the
        // line is written.
        l.FolhaPagamentoItemID = r.value(1).toLongLong();
        l.Codigo = r.value(2).toInt();
        l.Descricao = r.value(3).toString();
        l.ValorReferencia = DinheiroDe(r.value(4));
        l.Vencimento = DinheiroDe(r.value(5));
        l.Desconto = DinheiroDe(r.value(6));
        l.Porcentagem = r.value(7).toInt() != 0;
        l.Desconta = r.value(8).toInt() != 0;
        l.Bonificacao = r.value(9).toInt() != 0;
        l.Agregar = r.value(10).toInt() != 0;
        l.Origem = folha::origemDoBanco(r.value(11));
        linhas.push_back(l);
    }
    return linhas;
}

// To be called before statements that filter by payslip key only. An unknown key and a key of
// another company end in the same message.
void TdmFolhaPagamento::exigeFolhaDaEmpresa(qint64 FolhaPagamentoID)
{
    const QVariant achou = m_db.scalar(QStringLiteral("SELECT f.FolhaPagamentoID FROM FolhaPagamento f "
                                                      "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                                      "WHERE f.FolhaPagamentoID = :id AND c.EmpresaID = :EmpresaID"),
                                       {{"id", FolhaPagamentoID}, {"EmpresaID", empresa()}});
    if (achou.isNull())
        throw platform::Error(QStringLiteral("Folha de pagamento não encontrada."));
}

FolhaAberta TdmFolhaPagamento::abreFolha(qint64 FolhaPagamentoID, const QDate& MesReferencia)
{
    // The columns are read below by position, so a new one belongs at the end of the list or every
    // index after it has to move.
    const auto rows = m_db.records(
        QStringLiteral("SELECT f.FolhaPagamentoID, f.ColaboradorID, f.Referencia, f.TituloID, f.ColaboradorAdmissaoRescisaoID, "
                       "f.SalarioBase, f.HashNum, f.TotalVencimento, f.TotalDesconto, f.SalarioLiquido, f.BaseFGTS, "
                       "f.BaseINSS, f.FGTS, f.BaseIRRF, f.FaixaIRRF, f.Validado, f.Demissao, f.AvisoPrevio, f.MultaFGTS, "
                       "f.FeriasProporcional, f.DecimoTerceiroProporcional, f.Multa, f.OutrosEncargos, f.Descricao, "
                       "f.UsuarioID, f.DataHoraRegistro "
                       "FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                       "WHERE f.FolhaPagamentoID = :id AND c.EmpresaID = :EmpresaID"),
        {{"id", FolhaPagamentoID}, {"EmpresaID", empresa()}});
    if (rows.isEmpty())
        throw platform::Error(QStringLiteral("Folha de pagamento não encontrada."));
    const QSqlRecord& r = rows.first();
    FolhaAberta a;
    DadosFolha& f = a.folha;
    f.FolhaPagamentoID = r.value(0).toLongLong();
    f.ColaboradorID = r.value(1).toInt();
    f.Referencia = Database::toDate(r.value(2));
    f.TituloID = r.value(3).toInt();
    f.ColaboradorAdmissaoRescisaoID = r.value(4).toLongLong();
    f.SalarioBase = DinheiroDe(r.value(5));
    f.HashNum = r.value(6).toString();
    f.Figuras.TotalVencimento = DinheiroDe(r.value(7));
    f.Figuras.TotalDesconto = DinheiroDe(r.value(8));
    f.Figuras.SalarioLiquido = DinheiroDe(r.value(9));
    f.Figuras.BaseFGTS = DinheiroDe(r.value(10));
    f.Figuras.BaseINSS = DinheiroDe(r.value(11));
    f.Figuras.FGTS = DinheiroDe(r.value(12));
    f.Figuras.BaseIRRF = DinheiroDe(r.value(13));
    f.Figuras.FaixaIRRF = DinheiroDe(r.value(14));
    f.Validado = r.value(15).toInt() != 0;
    f.Demissao = r.value(16).toInt() != 0;
    f.AvisoPrevio = DinheiroDe(r.value(17));
    f.MultaFGTS = DinheiroDe(r.value(18));
    f.FeriasProporcional = DinheiroDe(r.value(19));
    f.DecimoTerceiroProporcional = DinheiroDe(r.value(20));
    f.Multa = DinheiroDe(r.value(21));
    f.OutrosEncargos = DinheiroDe(r.value(22));
    f.Descricao = r.value(23).toString();
    f.UsuarioID = r.value(24).toInt();
    f.DataHoraRegistro = Database::toDateTime(r.value(25));
    // Opening recomputes nothing: the figures are those stored in the row, even if the rate tables
    // have changed since.
    a.linhas = carregaLinhas(f.FolhaPagamentoID);
    // An explicit month from the caller wins; without a valid one, the payslip's own reference
    // date is used.
    a.MesReferencia = MesReferencia.isValid() ? MesReferencia : f.Referencia;
    return a;
}

QString TdmFolhaPagamento::sqlPeriodosDaFolha()
{
    // Columns 5 and 6 come from two subqueries that must keep the same filter and order, otherwise
    // the former salary and the former type could be taken from different adjustments. Columns 7
    // and 8 concern the person and repeat on every row. A person without any period yields no row,
    // not even for the job title.
    return QStringLiteral("SELECT p.ColaboradorAdmissaoRescisaoID, p.DataAdmissao, p.DataRescisao, p.Salario, p.Tipo, "
                          "(SELECT r.SalarioAnterior FROM ColaboradorReajuste r WHERE r.ColaboradorAdmissaoRescisaoID = "
                          "p.ColaboradorAdmissaoRescisaoID AND r.EmpresaID = :EmpresaID AND r.DataReajuste > :Ultimo "
                          "ORDER BY r.DataReajuste, r.ColaboradorReajusteID LIMIT 1), "
                          "(SELECT r.TipoAnterior FROM ColaboradorReajuste r WHERE r.ColaboradorAdmissaoRescisaoID = "
                          "p.ColaboradorAdmissaoRescisaoID AND r.EmpresaID = :EmpresaID AND r.DataReajuste > :Ultimo "
                          "ORDER BY r.DataReajuste, r.ColaboradorReajusteID LIMIT 1), "
                          "(SELECT c.TituloID FROM Colaborador c WHERE c.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID), "
                          "(SELECT COUNT(*) FROM ColaboradorDependente d JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID "
                          "WHERE d.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID) "
                          "FROM ColaboradorAdmissaoRescisao p WHERE p.ColaboradorID = :ColaboradorID AND p.EmpresaID = :EmpresaID");
}

// The interactive path: the payslip is created unconfirmed, which lets cancelaFolha remove it
// again.
FolhaAberta TdmFolhaPagamento::criaFolha(int ColaboradorID, const QDate& MesReferencia)
{
    return criaFolha(ColaboradorID, MesReferencia, nullptr);
}

FolhaAberta TdmFolhaPagamento::criaFolha(int ColaboradorID, const QDate& MesReferencia, const Confirmacao* confirmada)
{
    // The moment of creation as digits: 5 March 2024 at 14:07:09 gives "20240305140709". It is not
    // unique, since payslips created within the same second share it.
    const QString marcador = platform::sys::Clock::local().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Any day of the month will do as reference: 15 February 2024 gives the limits 1 and 29
    // February.
    const QDate primeiro(MesReferencia.year(), MesReferencia.month(), 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);

    // The employment period valid in the month: admitted by its last day and not
    // terminated before its first; of several, the latest admission. The person's periods
    // are read by the person's key alone and chosen here: a date range in the statement
    // lets the planner prefer the company's admissions index and read every period of the
    // company for each payslip. The same statement brings what the payslip needs beside
    // the period: each period's first adjustment dated after the month (its salary before
    // it), the person's job title and dependants, all of the session's company.
    qint64 periodo = 0;
    QDate admissaoDoPeriodo;
    SalarioDoMes salario;
    int titulo = 0;
    int dependentes = 0;
    for (const QSqlRecord& r : m_db.records(
             sqlPeriodosDaFolha(),
             {{"ColaboradorID", ColaboradorID}, {"EmpresaID", empresa()}, {"Ultimo", ultimo}})) {
        // Taken before any period is rejected, which is harmless because the values are the same
        // on each row. A NULL job title becomes 0 and is refused further down.
        titulo = r.value(7).toInt();
        dependentes = r.value(8).toInt();
        const qint64 id = r.value(0).toLongLong();
        const QDate admissao = Database::toDate(r.value(1));
        const QDate rescisao = Database::toDate(r.value(2));
        // For March 2024, an admission on 31 March and a termination on 1 March both still count,
        // while a termination on 29 February does not. A period without an admission date is
        // skipped.
        if (!admissao.isValid() || admissao > ultimo || (rescisao.isValid() && rescisao < primeiro))
            continue;
        // The rows have no fixed order, so the choice must not depend on it: the later admission
        // wins, and on equal dates the higher key.
        if (periodo == 0 || admissao > admissaoDoPeriodo || (admissao == admissaoDoPeriodo && id > periodo)) {
            periodo = id;
            admissaoDoPeriodo = admissao;
            // The salary is set together with the period it belongs to, so a rejected period
            // cannot leave its salary behind.
            salario = salarioAnterior({DinheiroDe(r.value(3)), r.value(4).toString()}, r.value(5), r.value(6));
        }
    }
    // Both refusals come before the transaction opens, so nothing has been written when they
    // abort.
    if (periodo == 0) {
        platform::ui::Mensagem::mostra(
            QStringLiteral("Atenção"),
            QStringLiteral("Ocorreu um erro ao gerar folha da pagamento. Por favor, entre em contato com o suporte."),
            platform::ui::Icone::Alerta);
        throw platform::Abort();
    }
    if (titulo <= 0) {
        platform::ui::Mensagem::mostra(
            QStringLiteral("Atenção"),
            QStringLiteral("[E001]Necessário configurar um Cargo para o funcionário para poder gerar Folha de Pagamento."),
            platform::ui::Icone::Alerta);
        throw platform::Abort();
    }

    // A missing INSS table is told and valued at 0; a missing IRRF or FGTS table refuses.
    folha::TabelasDoMes tabelas = tabelasDoMesSemDependentes(MesReferencia, SemTabelaINSS::AvisaZero);
    // The count came with the period query, which spares one more query for each payslip of a
    // batch.
    tabelas.dependentes = dependentes;

    // Every line and figure is worked out before anything is written (the lines carry no
    // payslip key), so the transaction only writes: the row with its figures, then its lines.
    FolhaAberta a;
    a.MesReferencia = MesReferencia;
    // The key 0 is only a filler, since these builders ignore it; the real key is known after the
    // row is inserted.
    a.linhas.push_back(linhaSalario(0, salario));
    a.linhas.push_back(linhaINSS(0));
    for (LinhaFolha& l : linhasBeneficios(0, ColaboradorID, ultimo.year(), ultimo.month()))
        a.linhas.push_back(std::move(l));
    folha::ordenaLinhas(a.linhas);
    DadosFolha& f = a.folha;
    // Has to run before the row's columns are put together below, since they are read from
    // Figuras. It receives the lines as well and gives INSS its amounts, so the lines must not be
    // written earlier either.
    folha::recalculaTotais(f.Figuras, a.linhas, tabelas);
    f.ColaboradorID = ColaboradorID;
    f.Referencia = MesReferencia;
    f.TituloID = titulo;
    f.ColaboradorAdmissaoRescisaoID = periodo;
    f.SalarioBase = salario.mensal();
    f.HashNum = marcador;
    // Created confirmed (a batch): the row is written as salvaFolha would leave it.
    Params linha = confirmada ? colunasDaConfirmacao(f, confirmada->usuario, confirmada->registro) : colunasDasFiguras(f.Figuras);
    // For a confirmed payslip Validado is already among the values, and it is 1 there as well, so
    // both sources agree.
    linha.insert({{"ColaboradorID", ColaboradorID},
                  {"Referencia", MesReferencia},
                  {"TituloID", titulo},
                  {"ColaboradorAdmissaoRescisaoID", periodo},
                  {"SalarioBase", salario.mensal().toDatabase()},
                  {"HashNum", marcador},
                  {"Validado", confirmada ? 1 : 0},
                  {"Demissao", 0}});

    // Row and lines are committed together. When called from geraFolhasDoMes, this transaction
    // opens inside the one of the batch.
    Transaction tx(m_db);
    const qint64 id = m_db.insertReturningId(QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"), linha);
    // Without a key the lines could not be attached to anything, so it aborts before the commit.
    if (id <= 0) {
        platform::ui::Mensagem::mostra(
            QStringLiteral("Atenção"),
            QStringLiteral("[E002]Ocorreu um erro ao gerar folha da pagamento. Por favor, entre em contato com o suporte."),
            platform::ui::Icone::Alerta);
        throw platform::Abort();
    }
    f.FolhaPagamentoID = id;
    // In a batch the new lines wait for its multi-row statements (geraFolhasDoMes).
    if (m_linhasEmLote) {
        // Copies the lines with their payslip key. In this branch the returned payslip's lines
        // keep no key of their own, and geraFolhasDoMes uses only the payslip's key.
        for (const LinhaFolha& l : a.linhas)
            m_linhasEmLote->emplace_back(id, l);
    } else {
        gravaLinhasDaFolha(id, a.linhas);
    }
    tx.commit();
    // Brings the returned object in line with the row, which was inserted already confirmed.
    if (confirmada) {
        f.Validado = true;
        f.UsuarioID = confirmada->usuario;
        f.DataHoraRegistro = confirmada->registro;
    }
    return a;
}

void TdmFolhaPagamento::recalculaTotais(FolhaAberta& aberta)
{
    // Works in memory only; nothing is written. A missing INSS table passes silently, but a
    // missing FGTS or IRRF table still aborts.
    folha::recalculaTotais(aberta.folha.Figuras, aberta.linhas,
                           tabelasDoMes(aberta.dataDasTabelas(), aberta.folha.ColaboradorID, SemTabelaINSS::Zero));
}

// Writes what the computation changed against the lines as they were read: lines gone
// are deleted, new ones inserted (and get their keys), changed values updated; then the
// payslip's figures.
void TdmFolhaPagamento::gravaFiguras(FolhaAberta& aberta, const std::vector<LinhaFolha>& gravadas)
{
    const qint64 id = aberta.folha.FolhaPagamentoID;
    // Lines are compared by key. If the computation replaced a tax line with key 40 by a new one
    // without a key, 40 is deleted here and the new line is inserted in the next loop.
    for (const LinhaFolha& g : gravadas) {
        if (g.FolhaPagamentoDetalheID <= 0)
            continue;
        const bool ficou = std::any_of(aberta.linhas.begin(), aberta.linhas.end(), [&](const LinhaFolha& l) {
            return l.FolhaPagamentoDetalheID == g.FolhaPagamentoDetalheID;
        });
        if (!ficou)
            m_db.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoDetalheID = :d AND FolhaPagamentoID = :f"),
                         {{"d", g.FolhaPagamentoDetalheID}, {"f", id}});
    }
    for (LinhaFolha& l : aberta.linhas) {
        if (l.FolhaPagamentoDetalheID <= 0) {
            // In a batch the new lines wait for one multi-row statement (geraFolhasDoMes).
            if (m_linhasEmLote)
                m_linhasEmLote->emplace_back(id, l);
            else
                l.FolhaPagamentoDetalheID = gravaLinha(id, l);
            continue;
        }
        const auto antes = std::find_if(gravadas.begin(), gravadas.end(), [&](const LinhaFolha& g) {
            return g.FolhaPagamentoDetalheID == l.FolhaPagamentoDetalheID;
        });
        // Only reference, earning and discount are compared, because only these are updated. A
        // change to a description or flag of an existing line is not written by this method.
        if (antes != gravadas.end() && antes->ValorReferencia == l.ValorReferencia && antes->Vencimento == l.Vencimento
            && antes->Desconto == l.Desconto)
            continue;
        m_db.execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET ValorReferencia = :ValorReferencia, "
                                    "Vencimento = :Vencimento, Desconto = :Desconto WHERE FolhaPagamentoDetalheID = :id"),
                     {{"ValorReferencia", l.ValorReferencia.toDatabase()},
                      {"Vencimento", l.Vencimento.toDatabase()},
                      {"Desconto", l.Desconto.toDatabase()},
                      {"id", l.FolhaPagamentoDetalheID}});
    }
    // The figures are written even when no line changed, since a new rate table can alter the
    // totals alone.
    Params figuras = colunasDasFiguras(aberta.folha.Figuras);
    figuras.insert(QStringLiteral("id"), id);
    m_db.execute(QStringLiteral("UPDATE FolhaPagamento SET TotalVencimento = :TotalVencimento, TotalDesconto = :TotalDesconto, "
                                "SalarioLiquido = :SalarioLiquido, BaseFGTS = :BaseFGTS, BaseINSS = :BaseINSS, FGTS = :FGTS, "
                                "BaseIRRF = :BaseIRRF, FaixaIRRF = :FaixaIRRF WHERE FolhaPagamentoID = :id"),
                 figuras);
}

// The open payslip's lines are those of the database (each change below keeps them so):
// recompute with the month's tables (the IRRF line replaced) and write what changed.
void TdmFolhaPagamento::recalculaEGrava(FolhaAberta& aberta, const folha::TabelasDoMes& tabelas)
{
    // The copy has to be taken before the computation, which changes the lines in place; otherwise
    // they would be compared with themselves and no change would be written.
    const std::vector<LinhaFolha> gravadas = aberta.linhas;
    folha::recalculaTotais(aberta.folha.Figuras, aberta.linhas, tabelas);
    gravaFiguras(aberta, gravadas);
}

void TdmFolhaPagamento::atualizaFolha(FolhaAberta& aberta)
{
    // The tables are fetched before the transaction and before the lines are replaced, so an abort
    // for a missing table leaves the open payslip as it was.
    const folha::TabelasDoMes tabelas = tabelasDoMes(aberta.dataDasTabelas(), aberta.folha.ColaboradorID, SemTabelaINSS::Zero);
    Transaction tx(m_db);
    // The lines in memory are dropped for those of the database, so the snapshot that
    // recalculaEGrava takes really is the stored state.
    aberta.linhas = carregaLinhas(aberta.folha.FolhaPagamentoID);
    recalculaEGrava(aberta, tabelas);
    tx.commit();
}

qint64 TdmFolhaPagamento::insereLancamento(FolhaAberta& aberta, const LinhaFolha& linha)
{
    exigeFolhaDaEmpresa(aberta.folha.FolhaPagamentoID);
    const folha::TabelasDoMes tabelas = tabelasDoMes(aberta.dataDasTabelas(), aberta.folha.ColaboradorID, SemTabelaINSS::Zero);
    Transaction tx(m_db);
    // Read before the insertion, so the new line is not among them and is added once by hand
    // below.
    aberta.linhas = carregaLinhas(aberta.folha.FolhaPagamentoID);
    const LinhaFolha nova = gravaNova(aberta.folha.FolhaPagamentoID, linha);
    // It must be the returned line: it already has its key, so gravaFiguras sees an existing line.
    // One without a key would be inserted a second time.
    aberta.linhas.push_back(nova);
    // The new line was put at the end; this restores the order before the totals are computed.
    folha::ordenaLinhas(aberta.linhas);
    recalculaEGrava(aberta, tabelas);
    tx.commit();
    return nova.FolhaPagamentoDetalheID;
}

void TdmFolhaPagamento::excluiLancamento(FolhaAberta& aberta, qint64 FolhaPagamentoDetalheID)
{
    exigeFolhaDaEmpresa(aberta.folha.FolhaPagamentoID);
    const folha::TabelasDoMes tabelas = tabelasDoMes(aberta.dataDasTabelas(), aberta.folha.ColaboradorID, SemTabelaINSS::Zero);
    Transaction tx(m_db);
    // Both keys are required, so a line of another payslip is left alone. In that case nothing is
    // deleted, and the payslip is simply recomputed.
    m_db.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoDetalheID = :d AND FolhaPagamentoID = :f"),
                 {{"d", FolhaPagamentoDetalheID}, {"f", aberta.folha.FolhaPagamentoID}});
    // Read after the deletion, so the removed line takes no part in the new totals.
    aberta.linhas = carregaLinhas(aberta.folha.FolhaPagamentoID);
    recalculaEGrava(aberta, tabelas);
    tx.commit();
}

void TdmFolhaPagamento::salvaFolha(FolhaAberta& aberta)
{
    DadosFolha& f = aberta.folha;
    Transaction tx(m_db);
    // The first confirmation keeps its user and moment. A payslip confirmed by user 5 at 10:00 and
    // saved again by user 8 still shows user 5 and 10:00, though its amounts are the new ones.
    const int usuario = f.UsuarioID > 0 ? f.UsuarioID : (dm ? dm->UsuarioID : 0);
    const QDateTime registro = f.UsuarioID > 0 ? f.DataHoraRegistro : platform::sys::Clock::local();
    Params valores = colunasDaConfirmacao(f, usuario, registro);
    valores.insert({{"id", f.FolhaPagamentoID}, {"EmpresaID", empresa()}});
    // The lines' amounts are written whenever they change; the row is written here, once,
    // and only when the payslip is the session company's.
    const int gravou = m_db.execute(
        QStringLiteral("UPDATE FolhaPagamento SET Validado = 1, Demissao = :Demissao, AvisoPrevio = :AvisoPrevio, "
                       "MultaFGTS = :MultaFGTS, FeriasProporcional = :FeriasProporcional, "
                       "DecimoTerceiroProporcional = :DecimoTerceiroProporcional, Multa = :Multa, "
                       "OutrosEncargos = :OutrosEncargos, Descricao = :Descricao, UsuarioID = :UsuarioID, "
                       "DataHoraRegistro = :DataHoraRegistro, TotalVencimento = :TotalVencimento, "
                       "TotalDesconto = :TotalDesconto, SalarioLiquido = :SalarioLiquido, BaseFGTS = :BaseFGTS, "
                       "BaseINSS = :BaseINSS, FGTS = :FGTS, BaseIRRF = :BaseIRRF, FaixaIRRF = :FaixaIRRF "
                       "WHERE FolhaPagamentoID = :id AND EXISTS (SELECT 1 FROM Colaborador c "
                       "WHERE c.ColaboradorID = FolhaPagamento.ColaboradorID AND c.EmpresaID = :EmpresaID)"),
        valores);
    // Zero rows means that the payslip is gone or belongs to another company; the error leaves
    // before the commit.
    if (gravou != 1)
        throw platform::Error(QStringLiteral("Folha de pagamento não encontrada."));
    // The cost goes only to a period that already has a termination date. Without one the UPDATE
    // matches nothing, and the payslip is confirmed all the same.
    if (f.Demissao && f.ColaboradorAdmissaoRescisaoID > 0)
        m_db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET ValorDemissao = :Valor "
                                    "WHERE ColaboradorAdmissaoRescisaoID = :id AND EmpresaID = :EmpresaID "
                                    "AND DataRescisao IS NOT NULL"),
                     {{"Valor", f.custoDemissao().toDatabase()}, {"id", f.ColaboradorAdmissaoRescisaoID},
                      {"EmpresaID", empresa()}});
    tx.commit();
    // Set only after the commit, so a failed save does not leave the open payslip marked as
    // confirmed, a mark that would stop cancelaFolha from removing it.
    f.Validado = true;
    f.UsuarioID = usuario;
    f.DataHoraRegistro = registro;
}

QList<qint64> TdmFolhaPagamento::geraFolhasDoMes(const QList<int>& colaboradores, const QDate& MesReferencia)
{
    // The batch is one unit: an employee who cannot be processed aborts it before the commit. The
    // returned keys follow the order of the employees given.
    QList<qint64> ids;
    std::vector<std::pair<qint64, LinhaFolha>> linhas;
    // Points to a local vector, so it must not outlive this call. The guard clears it when an
    // exception leaves the loop; a later criaFolha would otherwise write through a dangling
    // pointer.
    m_linhasEmLote = &linhas;
    const auto restaura = qScopeGuard([this] { m_linhasEmLote = nullptr; });
    Transaction tx(m_db);
    // Each payslip is written confirmed at once (what salvaFolha would write, by the session's
    // user at this moment): one row statement per payslip, its lines with the batch's.
    const Confirmacao confirmacao{dm ? dm->UsuarioID : 0, platform::sys::Clock::local()};
    for (int c : colaboradores) {
        FolhaAberta a = criaFolha(c, MesReferencia, &confirmacao);
        ids << a.folha.FolhaPagamentoID;
    }
    m_linhasEmLote = nullptr;
    // The lines come after all the payslip rows, because each of them refers to the key of one.
    gravaLinhasEmLote(linhas);
    tx.commit();
    return ids;
}

QList<qint64> TdmFolhaPagamento::copiaPagamentoProximoMes(const QList<qint64>& FolhaPagamentoIDs)
{
    // The line's own key and its payslip key are left out, since the copy gets new ones. The same
    // text fills both sides of the INSERT ... SELECT, so the columns cannot fall out of step.
    static const char* const colunasLinha[] = {"FolhaPagamentoItemID", "Codigo", "Descricao", "ValorReferencia",
                                               "Porcentagem", "Desconta", "Vencimento", "Desconto", "Agregar",
                                               "Bonificacao", "TipoLinha"};
    QStringList lista;
    for (const char* c : colunasLinha)
        lista << QLatin1String(c);
    const QString colunas = lista.join(QLatin1String(", "));
    const QString marcador = platform::sys::Clock::local().toString(QStringLiteral("yyyyMMddHHmmss"));
    QList<qint64> novas;
    Transaction tx(m_db);
    for (qint64 origem : FolhaPagamentoIDs) {
        const auto rows = m_db.records(
            QStringLiteral("SELECT f.ColaboradorID, f.TituloID, f.ColaboradorAdmissaoRescisaoID, f.Referencia, f.SalarioBase "
                           "FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                           "WHERE f.FolhaPagamentoID = :id AND c.EmpresaID = :EmpresaID"),
            {{"id", origem}, {"EmpresaID", empresa()}});
        // One source payslip that cannot be found stops the whole copy before the commit,
        // including those already copied in this call.
        if (rows.isEmpty())
            throw platform::Error(QStringLiteral("Folha de pagamento não encontrada."));
        const QSqlRecord& r = rows.first();
        FolhaAberta a;
        DadosFolha& f = a.folha;
        f.ColaboradorID = r.value(0).toInt();
        f.TituloID = r.value(1).toInt();
        f.ColaboradorAdmissaoRescisaoID = r.value(2).toLongLong();
        // addMonths keeps the day where it exists and otherwise takes the last of the month: 31
        // January 2024 becomes 29 February 2024.
        f.Referencia = a.MesReferencia = Database::toDate(r.value(3)).addMonths(1);
        f.HashNum = marcador;
        f.Validado = true;
        // Stricter than creation: a new month without an INSS table warns and aborts, so no
        // payslip is copied with a contribution of 0.
        const folha::TabelasDoMes tabelas = tabelasDoMes(f.Referencia, f.ColaboradorID, SemTabelaINSS::Recusa);
        // The salary in force in the new month; a payslip without a period keeps its own.
        std::optional<SalarioDoMes> salario;
        if (f.ColaboradorAdmissaoRescisaoID > 0)
            salario = salarioDoMes(f.ColaboradorAdmissaoRescisaoID, f.Referencia);
        f.SalarioBase = salario ? salario->mensal() : DinheiroDe(r.value(4));

        // The figures are not part of this insert; gravaFiguras supplies them below, once the
        // copied lines have been recomputed.
        f.FolhaPagamentoID = m_db.insertReturningId(
            QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"),
            {{"ColaboradorID", f.ColaboradorID},
             {"TituloID", f.TituloID > 0 ? QVariant(f.TituloID) : QVariant(QMetaType(QMetaType::Int))},
             {"ColaboradorAdmissaoRescisaoID", nuloSeZero(f.ColaboradorAdmissaoRescisaoID)},
             {"Referencia", f.Referencia},
             {"SalarioBase", f.SalarioBase.toDatabase()},
             {"HashNum", marcador},
             {"Validado", 1},
             {"Demissao", 0}});
        // The CAST gives the parameter a type, which it would not get from its place in a SELECT
        // list. The ORDER BY lets the copies receive keys in the sequence of the originals, so
        // lines with the same code keep their order when read.
        m_db.execute(QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, %1) SELECT CAST(:nova AS INTEGER), %1 "
                                    "FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :origem ORDER BY FolhaPagamentoDetalheID")
                         .arg(colunas),
                     {{"nova", f.FolhaPagamentoID}, {"origem", origem}});
        // Read back to obtain the keys of the copies, by which gravaFiguras tells updates from
        // inserts.
        a.linhas = carregaLinhas(f.FolhaPagamentoID);
        // Taken before the salary is changed below, so the change shows up as a difference and is
        // written.
        const std::vector<LinhaFolha> copiadas = a.linhas;
        // Only a payslip with a period gets the new month's salary; without one, its salary line
        // stays as copied.
        if (salario) {
            for (LinhaFolha& l : a.linhas) {
                if (l.Origem != OrigemLinha::Salario)
                    continue;
                l.ValorReferencia = salario->referencia();
                l.Vencimento = salario->mensal();
            }
        }
        folha::recalculaTotais(f.Figuras, a.linhas, tabelas);
        gravaFiguras(a, copiadas);
        novas << f.FolhaPagamentoID;
    }
    tx.commit();
    return novas;
}

void TdmFolhaPagamento::cancelaFolha(const FolhaAberta& aberta)
{
    // Goes by the flag of the open payslip, not by a fresh look at the row, so leaving a confirmed
    // payslip keeps it.
    if (aberta.folha.Validado)
        return;
    excluiFolha(aberta.folha.FolhaPagamentoID);
}

void TdmFolhaPagamento::excluiFolha(qint64 FolhaPagamentoID)
{
    // The deletions filter by payslip key only, hence the company check first. Confirmation is not
    // considered here: a confirmed payslip is deleted as well, and cancelaFolha is the one that
    // spares it.
    exigeFolhaDaEmpresa(FolhaPagamentoID);
    Transaction tx(m_db);
    // Lines go before the row they refer to, so at no step do lines remain without their payslip.
    m_db.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :id"), {{"id", FolhaPagamentoID}});
    m_db.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE FolhaPagamentoID = :id"), {{"id", FolhaPagamentoID}});
    tx.commit();
}

namespace folha {

CabecalhoFolha LeCabecalhoFolha(Database& db, qint64 EmpresaID, const DadosFolha& f)
{
    // The job title and admission come from the keys stored in the payslip, so an older payslip
    // keeps its own title after the person changes jobs. A name or title not found for this
    // company is left empty.
    CabecalhoFolha c;
    c.Nome = db.scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :c AND EmpresaID = :e"),
                       {{"c", f.ColaboradorID}, {"e", EmpresaID}})
                 .toString();
    c.Cargo = db.scalar(QStringLiteral("SELECT Titulo FROM Titulo WHERE TituloID = :t AND EmpresaID = :e"),
                        {{"t", f.TituloID}, {"e", EmpresaID}})
                  .toString();
    c.Admissao = Database::toDate(db.scalar(QStringLiteral("SELECT DataAdmissao FROM ColaboradorAdmissaoRescisao "
                                                           "WHERE ColaboradorAdmissaoRescisaoID = :p AND EmpresaID = :e"),
                                            {{"p", f.ColaboradorAdmissaoRescisaoID}, {"e", EmpresaID}}));
    return c;
}

QString SqlItensFolha()
{
    // Lists the company's own items and the standard ones that belong to no company. The latter
    // can be used but not altered through the functions below, whose EmpresaID condition is not
    // met by NULL.
    return QStringLiteral("SELECT FolhaPagamentoItemID, EmpresaID, Padrao, Codigo, Descricao, TipoValor, TipoDesconto, ValorReferencia, "
                          "Bonificacao FROM FolhaPagamentoItem WHERE EmpresaID = :EmpresaID OR (EmpresaID IS NULL AND Padrao = 1)");
}

std::variant<ItemFolha, RecusaItemFolha> VerificaItemFolha(const ItemFolhaDigitado& d)
{
    // The checks run one after the other and the first failure is returned with its field, so the
    // user is told one problem at a time.
    if (d.Codigo.trimmed().isEmpty())
        return RecusaItemFolha{QStringLiteral("Necessário informar uma Código de Referência."), CampoItemFolha::Codigo};
    if (d.Descricao.trimmed().isEmpty())
        return RecusaItemFolha{QStringLiteral("Necessário informar uma Descrição."), CampoItemFolha::Descricao};
    // The comparison is exact: a lowercase letter or a surrounding space is refused here and in
    // the next check.
    if (d.TipoValor != QLatin1String("P") && d.TipoValor != QLatin1String("N"))
        return RecusaItemFolha{QStringLiteral("Necessário informar um Tipo de Valor."), CampoItemFolha::TipoValor};
    if (d.TipoDesconto != QLatin1String("A") && d.TipoDesconto != QLatin1String("D"))
        return RecusaItemFolha{QStringLiteral("Necessário informar um Tipo de Desconto."), CampoItemFolha::TipoDesconto};
    const QString textoValor = d.Valor.trimmed();
    if (textoValor.isEmpty())
        return RecusaItemFolha{QStringLiteral("Necessário informar um Valor."), CampoItemFolha::Valor};
    // An empty value was refused just above, so this refusal concerns only text that is not a
    // number. It quotes the text and is the only one to pass the extra true.
    const std::optional<Money> valor = Money::parse(textoValor);
    if (!valor)
        return RecusaItemFolha{QStringLiteral("'%1' não é um valor numérico válido.").arg(textoValor), CampoItemFolha::Valor, true};
    return ItemFolha{d.Codigo.toInt(), d.Descricao.trimmed(), d.TipoValor, d.TipoDesconto, *valor, d.Bonificacao};
}

void SalvaItemFolha(Database& db, qint64 EmpresaID, qint64 FolhaPagamentoItemID, const ItemFolha& item)
{
    // EmpresaID plays two roles: the owner of a new item, and on an update only part of the
    // condition, so an item never changes company here.
    Params valores{{"Codigo", item.Codigo},
                   {"Descricao", item.Descricao},
                   {"TipoValor", item.TipoValor},
                   {"TipoDesconto", item.TipoDesconto},
                   {"ValorReferencia", item.ValorReferencia.toDatabase()},
                   {"Bonificacao", item.Bonificacao ? 1 : 0},
                   {"EmpresaID", EmpresaID}};
    Transaction tx(db);
    // Key 0 means a new item, entered as non-standard. Otherwise the UPDATE reaches only an item
    // of this company; for another one it matches no row, and the count is not examined.
    if (FolhaPagamentoItemID == 0) {
        valores.insert(QStringLiteral("Padrao"), 0);
        db.insertReturningId(QStringLiteral("FolhaPagamentoItem"), QStringLiteral("FolhaPagamentoItemID"), valores);
    } else {
        valores.insert(QStringLiteral("id"), FolhaPagamentoItemID);
        db.execute(QStringLiteral("UPDATE FolhaPagamentoItem SET Codigo = :Codigo, Descricao = :Descricao, "
                                  "TipoValor = :TipoValor, TipoDesconto = :TipoDesconto, ValorReferencia = :ValorReferencia, "
                                  "Bonificacao = :Bonificacao WHERE FolhaPagamentoItemID = :id AND EmpresaID = :EmpresaID"),
                   valores);
    }
    tx.commit();
}

int UsosItemFolha(Database& db, qint64 FolhaPagamentoItemID)
{
    // Counts the lines of all payslips, confirmed or not. ExcluiItemFolha does not consult it, so
    // a caller that wants to protect items in use has to ask first.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoItemID = :id"),
                     {{"id", FolhaPagamentoItemID}})
        .toInt();
}

void ExcluiItemFolha(Database& db, qint64 EmpresaID, qint64 FolhaPagamentoItemID)
{
    Transaction tx(db);
    // The company condition leaves standard items and those of other companies in place, without
    // an error.
    db.execute(QStringLiteral("DELETE FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id AND EmpresaID = :EmpresaID"),
               {{"id", FolhaPagamentoItemID}, {"EmpresaID", EmpresaID}});
    tx.commit();
}

QString SqlColaboradoresHolerite(bool admitidos)
{
    // The alias c given here is the one the condition of CondicaoSituacao must use for the
    // employee table.
    const QString pessoas = QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE ");
    if (admitidos) {
        OpcoesSituacao opcoes;
        opcoes.alias = QStringLiteral("c");
        return pessoas + CondicaoSituacao(SituacaoColaborador::Contratados, opcoes);
    }
    // One terminated period is enough to be listed: someone who left in 2020 and was admitted
    // again in 2022 appears here too, so the two lists can overlap. IN keeps a person with several
    // terminations from appearing twice.
    return pessoas + QStringLiteral("c.EmpresaID = :EmpresaID AND c.ColaboradorID IN (SELECT p.ColaboradorID FROM ColaboradorAdmissaoRescisao p "
                                    "WHERE p.EmpresaID = :EmpresaID AND p.DataRescisao IS NOT NULL)");
}

} // namespace folha
