// The employee record's page "Gestão Financeira": bank data, employment periods, salary
// adjustments, benefits and health plans, vacation periods and portions, and the validated
// payslips. Every change goes through a dialog or one of the routines of
// employees/uFinanceiroColaborador.h; the lists themselves are never edited.
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"
#include "ui_ufrmColaboradoresFinanceiro.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/uConexao.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "employees/reajuste/ReajusteSalarial.h"
#include "employees/registro/paginas/uFinanceiroColaborador.h"
#include "employees/relatorios/experiencia/Experiencia.h"
#include "employees/relatorios/rotatividade/ufrmRelDesligamento.h"
#include "employees/relatorios/experiencia/ufrmRelatorioExperienciaAnaliseRave.h"
#include "employees/reajuste/ufrmColaboradorReajuste2.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

using platform::Money;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CellStyle;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;


namespace {


// An absent value gives an empty text, so the cell stays blank. A value of zero is still a value
// and is written out after the "R$ " prefix.
QString reais(const std::optional<Money>& v)
{
    return v ? QStringLiteral("R$ ") + v->format() : QString();
}

// The comparison is exact, so callers trim the column first. A code other than "H" or "M", or an
// empty one, gives an empty text instead of a default type.
QString tipoSalario(const QString& tipo)
{
    if (tipo == QLatin1String("H"))
        return QStringLiteral("Horista");
    if (tipo == QLatin1String("M"))
        return QStringLiteral("Mensalista");
    return {};
}

// It expects a trimmed code, as tipoSalario does. An adjustment with an unknown or missing reason
// shows an empty cell.
QString motivo(const QString& codigo)
{
    if (codigo == QLatin1String("D"))
        return QStringLiteral("Dissídio");
    if (codigo == QLatin1String("M"))
        return QStringLiteral("Meritismo");
    if (codigo == QLatin1String("O"))
        return QStringLiteral("Outros");
    return {};
}

// Zero alone is worded as "Nenhum"; 12 gives "12 Dia(s)". A negative count would be printed with
// its sign, so calcDiasGozados takes out the -1 case before calling this.
QString dias(int n)
{
    return n == 0 ? QStringLiteral("Nenhum") : QString::number(n) + QStringLiteral(" Dia(s)");
}

// Applied to the six grids of the page. The routines of the buttons act on the data set's current
// record, so a selection is one whole row and cells never open an editor.
void preparaGrade(platform::ui::Grid* grade)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setSwallowCtrlDelete(true);
    grade->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

// What the page computes once per read and its grids show per row.
struct TfrmColaboradores::Financeiro {
    // Replaced as a whole by abreAdmissoes before cdsCAR is opened. The calculated columns
    // calcCargo and calcPlanoCarreira look each period up here instead of querying the database
    // per row.
    CargosDosPeriodos cargos;                               // titles and steps the periods show
    // The four benefit caches are rebuilt together by abreBeneficios from the benefit module's
    // sets. They must be current before cdsCB opens, because its calculated columns read them for
    // each row.
    QSet<int> beneficiosVariaveis;                          // benefits with month values
    // A subset of beneficiosVariaveis. A benefit in the first set and not in this one is shown as
    // not configured, with zero amounts.
    QSet<int> variaveisDoMes;                               // … with values for this month
    QSet<int> beneficiosPlano;                              // benefits with health-plan prices
    // Keyed by plan and not by benefit, since plans under the same benefit can differ in name,
    // accommodation and age range.
    QHash<int, QString> textoPlano;                         // PlanoSaudeID → "Plano-Acomodacao[Idade de a b anos]"
    // The two check-box pictures are made once and handed to every row. The columns that return
    // them are registered as picture columns in ligaFinanceiro.
    QByteArray marcada = CaixaMarcada(true);
    QByteArray vazia = CaixaMarcada(false);
    // Both modules stay null until pgcGestaoCustoChange sets them, so the calculated columns that
    // call them have to allow for null. This struct merely points at them and does not delete
    // them.
    TdmBeneficio* beneficio = nullptr;                      // the session's, or the form's own
    TdmFerias* ferias = nullptr;
};

// Declares the fields, titles, formats and calculated columns of the six data sets without opening
// any. The calculated columns capture the form and read m_fin when a row is evaluated, so what
// they show depends on the caches the abre... methods fill before opening a set.
void TfrmColaboradores::declaraFinanceiro()
{
    // Made before anything else, because the calculated columns below dereference m_fin without
    // testing it.
    m_fin = std::make_shared<Financeiro>();
    const std::pair<DataSet*, const char*> conjuntos[] = {{&cdsCAR, "cdsCAR"}, {&cdsCB, "cdsCB"}, {&cdsCR, "cdsCR"},
                                                          {&cdsFerias, "cdsFerias"}, {&cdsFeriasGozo, "cdsFeriasGozo"},
                                                          {&cdsFolhaPagamento, "cdsFolhaPagamento"}};
    for (const auto& [ds, nome] : conjuntos) {
        ds->setObjectName(QString::fromLatin1(nome));
        // Without a session the sets are declared all the same but get no connection.
        // pgcGestaoCustoChange returns early in that case and reads nothing.
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        ds->setReadOnly(true);
    }
    // The bank columns belong to the person's own set, cdsPadrao, and are added only if it does
    // not have them yet, so an existing declaration is kept. The sizes come from the nested
    // choice: Agencia 10, ContaCorrente 15, and 250 for the remarks.
    for (const char* c : {"Agencia", "ContaCorrente", "ObservacoesContaBancaria"})
        if (!cdsPadrao.hasField(QString::fromLatin1(c)))
            cdsPadrao.addField(QString::fromLatin1(c), FieldType::String,
                               QByteArray(c) == "Agencia" ? 10 : QByteArray(c) == "ContaCorrente" ? 15 : 250);
    // The text shown in the bank list: Numero 12 with Nome "Banco X" gives "(12) Banco X". The
    // lookup still stores BancoID; this column is display only.
    cdsBanco.addCalculatedField(QStringLiteral("calcBanco"), FieldType::String, [](const Record& r) -> QVariant {
        return QStringLiteral("(") + r.value(QStringLiteral("Numero")).toString() + QStringLiteral(") ")
            + r.value(QStringLiteral("Nome")).toString();
    });

    // Employment periods: the newest admission first; a period without admission date last.
    cdsCAR.setCommandText(SqlPeriodosColaborador());
    // Hidden, but needed: periodoAtual takes the selected period's key from it, and the titles in
    // m_fin->cargos are found by it.
    cdsCAR.addField(QStringLiteral("ColaboradorAdmissaoRescisaoID"), FieldType::Integer).visible = false;
    cdsCAR.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsCAR.addField(QStringLiteral("DataAdmissao"), FieldType::Date).label = QStringLiteral("Data Admissão");
    cdsCAR.addField(QStringLiteral("DataRescisao"), FieldType::Date).label = QStringLiteral("Data Rescisão");
    platform::db::Field& salario = cdsCAR.addField(QStringLiteral("Salario"), FieldType::Currency);
    salario.label = QStringLiteral("Salário Bruto");
    salario.displayFormat = QStringLiteral("R$ #,##0.00");
    cdsCAR.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    cdsCAR.addField(QStringLiteral("Observacao"), FieldType::Memo).visible = false;
    // Whatever is not "M" after trimming reads as Horista, a null or empty type included. This
    // differs from tipoSalario, which leaves an unknown code blank, so the two are not
    // interchangeable.
    cdsCAR.addCalculatedField(QStringLiteral("calcTipo"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("Tipo")).toString().trimmed() == QLatin1String("M") ? QStringLiteral("Mensalista")
                                                                                          : QStringLiteral("Horista");
    }).label = QStringLiteral("Tipo de Salário");
    // One lookup serves two columns: plano chooses the career step instead of the job title. The
    // missing termination date is passed along so that CargoDoPeriodo can tell an open period from
    // a closed one.
    const auto cargo = [this](const Record& r, bool plano) -> QVariant {
        return CargoDoPeriodo(m_fin->cargos, ChaveDe(r.value(QStringLiteral("ColaboradorAdmissaoRescisaoID"))),
                              r.value(QStringLiteral("DataRescisao")).isNull(), plano);
    };
    // The helper is captured by copy because it is a local of this method, while the column
    // functions run later, whenever rows are read.
    cdsCAR.addCalculatedField(QStringLiteral("calcCargo"), FieldType::String, [cargo](const Record& r) { return cargo(r, false); })
        .label = QStringLiteral("Cargo");
    cdsCAR.addCalculatedField(QStringLiteral("calcPlanoCarreira"), FieldType::String, [cargo](const Record& r) { return cargo(r, true); })
        .label = QStringLiteral("Plano Carreira");

    // Benefits of the person.
    cdsCB.setCommandText(SqlBeneficiosColaborador());
    cdsCB.addField(QStringLiteral("ColaboradorBeneficioID"), FieldType::Integer).visible = false;
    cdsCB.addField(QStringLiteral("BeneficioID"), FieldType::Integer).visible = false;
    cdsCB.addField(QStringLiteral("TipoValor"), FieldType::String, 6).label = QStringLiteral("Tipo do Valor");
    cdsCB.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    cdsCB.addField(QStringLiteral("PlanoSaudeID"), FieldType::Integer).visible = false;
    cdsCB.addField(QStringLiteral("NomeBeneficio"), FieldType::String, 150).visible = false;
    cdsCB.addField(QStringLiteral("NomeDependente"), FieldType::String, 150).label = QStringLiteral("Vínculado ao Dependente");
    // The month of the local clock gives a variable benefit's values.
    const auto variavel = [this](const Record& r, int tipo) -> std::optional<Money> {
        // The date is taken at each evaluation rather than stored, and tipo says which amount of
        // the month is wanted. The columns below pass 2 for the company's cost, 3 for the discount
        // percentage and 4 for the discount value.
        const QDate hoje = platform::sys::Clock::today();
        return m_fin->beneficio ? m_fin->beneficio->valorBeneficioVariavel(hoje.month(), hoje.year(), tipo,
                                                                            r.value(QStringLiteral("BeneficioID")).toInt())
                                : std::nullopt;
    };
    // Membership comes from the cache and not from the row, so a benefit counts as variable as
    // soon as the module's set has a month row for it, whatever the month.
    const auto ehVariavel = [this](const Record& r) {
        return m_fin->beneficiosVariaveis.contains(r.value(QStringLiteral("BeneficioID")).toInt());
    };
    // A variable benefit is configured for the month when it has that month's row.
    const auto configurado = [this](const Record& r) {
        return m_fin->variaveisDoMes.contains(r.value(QStringLiteral("BeneficioID")).toInt());
    };
    // The column holds picture bytes and not a Boolean, which is why it is a Blob. A reader that
    // needs the truth value should ask beneficiosVariaveis.
    cdsCB.addCalculatedField(QStringLiteral("calcVariavel"), FieldType::Blob, [this, ehVariavel](const Record& r) -> QVariant {
        return ehVariavel(r) ? m_fin->marcada : m_fin->vazia;
    }).label = QStringLiteral("Benefício Varíavel");
    cdsCB.addCalculatedField(QStringLiteral("calcPlanoSaude"), FieldType::Blob, [this](const Record& r) -> QVariant {
        return m_fin->beneficiosPlano.contains(r.value(QStringLiteral("BeneficioID")).toInt()) ? m_fin->marcada : m_fin->vazia;
    }).label = QStringLiteral("Plano de Saúde");
    cdsCB.addCalculatedField(QStringLiteral("calcAgregarSalario"), FieldType::Blob,
                             [this, ehVariavel, configurado](const Record& r) -> QVariant {
        // Stays false for a variable benefit without values for this month, so that row shows an
        // empty box.
        bool agrega = false;
        if (ehVariavel(r)) {
            const QDate hoje = platform::sys::Clock::today();
            // The order of the two tests matters. configurado can be true only if abreBeneficios
            // had a benefit module to fill variaveisDoMes from, so the call behind it needs no
            // null test of its own. A missing answer counts as no.
            agrega = configurado(r)
                && m_fin->beneficio->agregarSalarioBeneficioVariavel(hoje.month(), hoje.year(), r.value(QStringLiteral("BeneficioID")).toInt())
                       .value_or(false);
        } else {
            // For a fixed benefit the row itself decides: null or 0 gives the empty box, any other
            // number the ticked one.
            const QVariant v = r.value(QStringLiteral("AgregarSalario"));
            agrega = !v.isNull() && v.toInt() != 0;
        }
        return agrega ? m_fin->marcada : m_fin->vazia;
    }).label = QStringLiteral("Agregar ao Salário?");
    cdsCB.addCalculatedField(QStringLiteral("calcTituloBeneficio"), FieldType::String,
                             [this, ehVariavel, configurado](const Record& r) -> QVariant {
        const QString nome = r.value(QStringLiteral("NomeBeneficio")).toString();
        // Tested before the health plan, so a variable benefit without this month's row shows the
        // notice even if it has a plan as well.
        if (ehVariavel(r) && !configurado(r))
            return nome + QStringLiteral(" (Benefício váriavel não configurado)");
        // A null plan reads as 0 and falls through to the bare name. With the name "Saúde" and a
        // cached plan text "Ouro-Quarto[Idade de 0 a 18 anos]" the title becomes "Saúde(
        // Ouro-Quarto[Idade de 0 a 18 anos] )". A plan missing from the cache also leaves the bare
        // name.
        const int plano = r.value(QStringLiteral("PlanoSaudeID")).toInt();
        if (plano > 0 && m_fin->textoPlano.contains(plano))
            return nome + QStringLiteral("( ") + m_fin->textoPlano.value(plano) + QStringLiteral(" )");
        return nome;
    }).label = QStringLiteral("Benefício");
    // Chooses the source of an amount for three columns. A variable benefit ignores the row's own
    // column and takes the month's value, or zero if the month is not configured or has no such
    // value. A fixed benefit takes the named column.
    const auto valor = [ehVariavel, configurado, variavel](const Record& r, int tipo, const char* coluna) -> std::optional<Money> {
        if (ehVariavel(r))
            return configurado(r) ? variavel(r, tipo).value_or(Money()) : Money();
        return Money::fromDatabase(r.value(QString::fromLatin1(coluna)));
    };
    // The number and the column name must stand for the same amount, one being used for variable
    // benefits and the other for fixed ones. Changing one without the other would mix two amounts
    // in a single column.
    cdsCB.addCalculatedField(QStringLiteral("calcCustoEmpresa"), FieldType::String, [valor](const Record& r) -> QVariant {
        return reais(valor(r, 2, "CustoEmpresa"));
    }).label = QStringLiteral("Custo Empresa");
    // A percentage, so it is formatted directly and does not go through reais, which would put "R$
    // " before it.
    cdsCB.addCalculatedField(QStringLiteral("calcDesconto"), FieldType::String, [valor](const Record& r) -> QVariant {
        const auto v = valor(r, 3, "Desconto");
        return v ? v->format() : QString();
    }).label = QStringLiteral("Desconto (%)");
    cdsCB.addCalculatedField(QStringLiteral("calcValorDesconto"), FieldType::String, [valor](const Record& r) -> QVariant {
        return reais(valor(r, 4, "ValorDesconto"));
    }).label = QStringLiteral("Valor Desconto (R$)");
    // Two calls to the module per row: the first works out the salary discount of this
    // ColaboradorBeneficioID, the second turns that result into the text shown. Without a module
    // the cell is blank.
    cdsCB.addCalculatedField(QStringLiteral("calcSalarioDescS"), FieldType::String, [this](const Record& r) -> QVariant {
        if (!m_fin->beneficio)
            return QString();
        const int id = r.value(QStringLiteral("ColaboradorBeneficioID")).toInt();
        return m_fin->beneficio->retornaDescontoSalario_Descricao(id, m_fin->beneficio->retornaDescontoSalario(id));
    }).label = QStringLiteral("Custo Colaborador");

    // Adjustments of one period, oldest first: the last row is the latest.
    cdsCR.setCommandText(SqlReajustesPeriodo());
    // The hidden key that actDeletarReajusteExecute compares with the person's latest adjustment.
    cdsCR.addField(QStringLiteral("ColaboradorReajusteID"), FieldType::Integer).visible = false;
    cdsCR.addField(QStringLiteral("DataReajuste"), FieldType::Date).label = QStringLiteral("Data do Reajuste");
    // Both salaries share the currency format, and the title is chosen by comparing the column
    // name, so a third name added to this list would get the "Posterior" title.
    for (const char* c : {"SalarioAnterior", "SalarioPosterior"}) {
        platform::db::Field& f = cdsCR.addField(QString::fromLatin1(c), FieldType::Currency);
        f.displayFormat = QStringLiteral("R$ #,##0.00");
        f.label = QByteArray(c) == "SalarioAnterior" ? QStringLiteral("Salário Anterior") : QStringLiteral("Salário Posterior");
    }
    platform::db::Field& porcento = cdsCR.addField(QStringLiteral("PorcentReajuste"), FieldType::Float);
    porcento.displayFormat = QStringLiteral("0.00");
    porcento.label = QStringLiteral("% Reajuste");
    cdsCR.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    // Trimmed before the lookup because tipoSalario compares exactly; "M " would otherwise give an
    // empty cell.
    cdsCR.addCalculatedField(QStringLiteral("calcTipoAnterior"), FieldType::String, [](const Record& r) -> QVariant {
        return tipoSalario(r.value(QStringLiteral("TipoAnterior")).toString().trimmed());
    }).label = QStringLiteral("Tipo de Salário Anterior");
    cdsCR.addCalculatedField(QStringLiteral("calcTipoPosterior"), FieldType::String, [](const Record& r) -> QVariant {
        return tipoSalario(r.value(QStringLiteral("TipoPosterior")).toString().trimmed());
    }).label = QStringLiteral("Tipo de Salário Posterior");
    cdsCR.addCalculatedField(QStringLiteral("calcMotivo"), FieldType::String, [](const Record& r) -> QVariant {
        return motivo(r.value(QStringLiteral("Motivo")).toString().trimmed());
    }).label = QStringLiteral("Motivo");
    // The titles go through fromUtf8 because they are narrow literals in the source encoding,
    // while the column names are plain ASCII.
    for (const auto& [campo, titulo] : {std::pair{"CargoDe", "Cargo Anterior"}, std::pair{"PlanoDe", "Plano de Carreira Anterior"},
                                        std::pair{"CargoPara", "Cargo Posterior"}, std::pair{"PlanoPara", "Plano de Carreira Posterior"}})
        cdsCR.addField(QString::fromLatin1(campo), FieldType::String, 300).label = QString::fromUtf8(titulo);

    // Vacation periods and all their portions; the portions follow the selected period.
    cdsFerias.setCommandText(SqlFeriasColaborador());
    // The key links the portions to their period, gives the vacation module its argument in the
    // calculated columns, and lets abreFerias find the selected row again.
    cdsFerias.addField(QStringLiteral("ColaboradorFeriasID"), FieldType::Integer).visible = false;
    cdsFerias.addField(QStringLiteral("PeriodoAquisitivoInicio"), FieldType::Date).visible = false;
    cdsFerias.addField(QStringLiteral("PeriodoAquisitivoFim"), FieldType::Date).visible = false;
    // The colour rule in ligaFinanceiro looks for this field by name, so the name has to stay the
    // same in both places.
    cdsFerias.addField(QStringLiteral("DataSistema"), FieldType::Date).label = QStringLiteral("Gozo a Partir de");
    const auto periodoFerias = [](const Record& r) { return r.value(QStringLiteral("ColaboradorFeriasID")).toInt(); };
    // The two hidden dates above exist for this column, which joins them into one text.
    cdsFerias.addCalculatedField(QStringLiteral("calcPeriodo"), FieldType::String, [](const Record& r) -> QVariant {
        return TdmFerias::formataPeriodoAquisitivo(r.value(QStringLiteral("PeriodoAquisitivoInicio")).toDate(),
                                                   r.value(QStringLiteral("PeriodoAquisitivoFim")).toDate());
    }).label = QStringLiteral("Período Aquisitivo Referência");
    cdsFerias.addCalculatedField(QStringLiteral("calcDiasGozados"), FieldType::String, [this, periodoFerias](const Record& r) -> QVariant {
        if (!m_fin->ferias)
            return QString();
        // -1: a portion is still to start; the period is scheduled, as the vacation report says.
        const int gozados = m_fin->ferias->retornaDiasGozados(periodoFerias(r));
        // The negative result is caught first, since dias would print it as a number. Zero days
        // taken gives "Nenhum", ten gives "10 Dia(s)".
        return gozados < 0 ? QStringLiteral("Programada") : dias(gozados);
    }).label = QStringLiteral("Dias Gozados");
    cdsFerias.addCalculatedField(QStringLiteral("calcSaldo"), FieldType::String, [this, periodoFerias](const Record& r) -> QVariant {
        if (!m_fin->ferias)
            return QString();
        // Unlike dias, this treats every balance below 1 as none, so a negative balance is not
        // shown as a count.
        const int saldo = m_fin->ferias->retornaSaldoFeriasInteiro(periodoFerias(r));
        return saldo < 1 ? QStringLiteral("Nenhum") : QString::number(saldo) + QStringLiteral(" Dia(s)");
    }).label = QStringLiteral("Saldo de Dias Restantes");
    // Not a column of the grid: it is there for the colour rule, which asks it per row. Without a
    // vacation module it is false and nothing is painted.
    cdsFerias.addCalculatedField(QStringLiteral("calcEstaVencida"), FieldType::Boolean, [this, periodoFerias](const Record& r) -> QVariant {
        return m_fin->ferias && m_fin->ferias->verificaFeriasEstaVencida(periodoFerias(r));
    }).visible = false;

    cdsFeriasGozo.setCommandText(SqlFeriasGozoColaborador());
    cdsFeriasGozo.addField(QStringLiteral("ColaboradorFeriasGozoID"), FieldType::Integer).visible = false;
    cdsFeriasGozo.addField(QStringLiteral("ColaboradorFeriasID"), FieldType::Integer).visible = false;
    // These three are counts of days, declared apart from the dates below because they need the
    // integer type.
    const std::pair<const char*, const char*> gozo[] = {
        {"DiasDescontar", "Qtd. Dias Descontar"}, {"DiasConceder", "Qtd. Dias Concender"},
        {"DiasAbonoPecuniario", "Qtd. Dias Abono Pecuniário"}};
    for (const auto& [campo, titulo] : gozo)
        cdsFeriasGozo.addField(QString::fromLatin1(campo), FieldType::Integer).label = QString::fromUtf8(titulo);
    const std::pair<const char*, const char*> datasGozo[] = {
        {"PeriodoGozoInicio", "Período Gozo Início"}, {"PeriodoGozoFim", "Período Gozo Fim"},
        {"AbonoPecuniarioInicio", "Abono Pecuniário Início"}, {"AbonoPecuniarioFim", "Abono Pecuniário Fim"},
        {"DataRetorno", "Data Retorno"}, {"DataEmissao", "Data Emissão"}, {"DataPagamento", "Data Pagamento"}};
    for (const auto& [campo, titulo] : datasGozo)
        cdsFeriasGozo.addField(QString::fromLatin1(campo), FieldType::Date).label = QString::fromUtf8(titulo);
    platform::db::Field& pagamento = cdsFeriasGozo.addField(QStringLiteral("ValorPagamento"), FieldType::Currency);
    pagamento.label = QStringLiteral("Valor Pagamento");
    pagamento.displayFormat = QStringLiteral("R$ #,##0.00");
    // Spelled in lower case here and in the segue call of ligaFinanceiro, unlike the "Obs" of
    // benefits and adjustments.
    cdsFeriasGozo.addField(QStringLiteral("obs"), FieldType::Memo).visible = false;
    // A value above zero marks a portion that came from a collective vacation, which
    // actExcluirGozoExecute refuses to delete.
    cdsFeriasGozo.addField(QStringLiteral("ColaboradorFeriasColetivaID"), FieldType::Integer).visible = false;
    // Ties the portions to the current row of cdsFerias by the same key on both sides. That is why
    // abreFerias gives both sets just the person and passes no period.
    cdsFeriasGozo.setMaster(&cdsFerias, QStringLiteral("ColaboradorFeriasID"), QStringLiteral("ColaboradorFeriasID"));

    // Validated payslips of one period.
    cdsFolhaPagamento.setCommandText(SqlFolhasValidadasPeriodo());
    cdsFolhaPagamento.addField(QStringLiteral("FolhaPagamentoID"), FieldType::Integer).visible = false;
    // A full date underneath, shown as month and year: a reference of 1 March 2024 reads 03/2024.
    platform::db::Field& referencia = cdsFolhaPagamento.addField(QStringLiteral("Referencia"), FieldType::Date);
    referencia.label = QStringLiteral("Referência");
    referencia.displayFormat = QStringLiteral("MM/yyyy");
    const std::pair<const char*, const char*> folha[] = {
        {"SalarioBase", "Salário Base"}, {"TotalVencimento", "Total Vencimentos"}, {"TotalDesconto", "Total Desconto"},
        {"SalarioLiquido", "Salário Liquido"}, {"BaseFGTS", "Base FGTS"}, {"BaseINSS", "Base INSS"}, {"FGTS", "FGTS"},
        {"BaseIRRF", "Base IRRF"}, {"FaixaIRRF", "FaixaIRRF"}};
    for (const auto& [campo, titulo] : folha) {
        platform::db::Field& f = cdsFolhaPagamento.addField(QString::fromLatin1(campo), FieldType::Currency);
        f.label = QString::fromUtf8(titulo);
        // FaixaIRRF is the one column of the list shown without the currency prefix; the others
        // are amounts in reais.
        f.displayFormat = QByteArray(campo) == "FaixaIRRF" ? QStringLiteral("#,##0.00") : QStringLiteral("R$ #,##0.00");
    }
}

// Builds the tab and connects it to the sets prepared by declaraFinanceiro. The column lists below
// name fields declared there, so renaming a field means changing both methods. Nothing is read
// here: loading starts when pgcGestaoCustoChange runs.
void TfrmColaboradores::ligaFinanceiro()
{
    // The shared pointer also works as the sign that the page exists; atualizaBotoesFinanceiro
    // tests it before touching a button.
    uiFin = std::make_shared<Ui::TfrmColaboradoresFinanceiro>();
    // Created without a parent. Inserting it into pgcDetalhe below makes the tab widget its owner,
    // so it must not be deleted separately.
    tabGestaoCusto = new QWidget;
    uiFin->setupUi(tabGestaoCusto);
    // Placed just before tabOcorrencia. If that tab were absent, indexOf would give -1 and Qt
    // would append the page at the end.
    pgcDetalhe->insertTab(pgcDetalhe->indexOf(tabOcorrencia), tabGestaoCusto, QStringLiteral("Gestão Financeira"));
    pgcGestaoCusto = uiFin->pgcGestaoCusto;
    Ui::TfrmColaboradoresFinanceiro& f = *uiFin;
    // These two actions are also kept as members of the form, because their enabled state is
    // decided outside this page's own button routine.
    actNovoDetalheAdmissaoRescisao = f.actNovoDetalheAdmissaoRescisao;
    actEditarDetalheAdmissaoRescisao = f.actEditarDetalheAdmissaoRescisao;

    // Bank: the person's own columns, saved with the person.
    m_campos->bindLookupComboBox(f.dblkBanco, QStringLiteral("BancoID"), cdsBanco, QStringLiteral("BancoID"), QStringLiteral("calcBanco"));
    m_campos->bindLineEdit(f.dbedtAgencia, QStringLiteral("Agencia"));
    m_campos->bindLineEdit(f.dbedtContaCorrente, QStringLiteral("ContaCorrente"));
    m_campos->bindMemo(f.dbmObservacoesContaBancaria, QStringLiteral("ObservacoesContaBancaria"));

    f.grdAdmissaoRescisao->setDataSet(&cdsCAR);
    // The list sets both which columns are shown and their order from left to right. Fields left
    // out, such as the keys and remarks, remain readable through the data set.
    f.grdAdmissaoRescisao->dataSetModel()->setColumns({QStringLiteral("DataAdmissao"), QStringLiteral("DataRescisao"),
                                                       QStringLiteral("Salario"), QStringLiteral("calcTipo"),
                                                       QStringLiteral("calcCargo"), QStringLiteral("calcPlanoCarreira")});
    f.grdBeneficio->setDataSet(&cdsCB);
    f.grdBeneficio->dataSetModel()->setColumns({QStringLiteral("calcVariavel"), QStringLiteral("calcPlanoSaude"),
                                                QStringLiteral("calcAgregarSalario"), QStringLiteral("TipoValor"),
                                                QStringLiteral("calcTituloBeneficio"), QStringLiteral("calcCustoEmpresa"),
                                                QStringLiteral("calcDesconto"), QStringLiteral("calcValorDesconto"),
                                                QStringLiteral("calcSalarioDescS"), QStringLiteral("NomeDependente")});
    // Without this registration the three Blob columns would not be drawn as the check-box
    // pictures they contain.
    for (const char* c : {"calcVariavel", "calcPlanoSaude", "calcAgregarSalario"})
        f.grdBeneficio->dataSetModel()->setPictureColumn(QString::fromLatin1(c), 16);
    f.grdReajuste->setDataSet(&cdsCR);
    f.grdReajuste->dataSetModel()->setColumns({QStringLiteral("DataReajuste"), QStringLiteral("SalarioAnterior"),
                                               QStringLiteral("calcTipoAnterior"), QStringLiteral("PorcentReajuste"),
                                               QStringLiteral("calcTipoPosterior"), QStringLiteral("SalarioPosterior"),
                                               QStringLiteral("calcMotivo"), QStringLiteral("CargoDe"), QStringLiteral("PlanoDe"),
                                               QStringLiteral("CargoPara"), QStringLiteral("PlanoPara")});
    f.grdFerias->setDataSet(&cdsFerias);
    f.grdFerias->dataSetModel()->setColumns({QStringLiteral("calcPeriodo"), QStringLiteral("DataSistema"),
                                             QStringLiteral("calcDiasGozados"), QStringLiteral("calcSaldo")});
    // An overdue period's date in red.
    f.grdFerias->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle s;
        // The rule is asked for each cell, so it has to test the field name as well as the row.
        // Every other cell gets the default style back. The colour goes to the background and
        // leaves the text as it is.
        if (campo.compare(QLatin1String("DataSistema"), Qt::CaseInsensitive) == 0 && r.value(QStringLiteral("calcEstaVencida")).toBool())
            s.background = QColor(0xFF, 0x79, 0x79);
        return s;
    });
    f.grdFeriasGozo->setDataSet(&cdsFeriasGozo);
    f.grdFeriasGozo->dataSetModel()->setColumns(
        {QStringLiteral("DiasDescontar"), QStringLiteral("DiasConceder"), QStringLiteral("DiasAbonoPecuniario"),
         QStringLiteral("PeriodoGozoInicio"), QStringLiteral("PeriodoGozoFim"), QStringLiteral("AbonoPecuniarioInicio"),
         QStringLiteral("AbonoPecuniarioFim"), QStringLiteral("DataRetorno"), QStringLiteral("DataEmissao"),
         QStringLiteral("DataPagamento"), QStringLiteral("ValorPagamento")});
    f.grdFolhaPagamento->setDataSet(&cdsFolhaPagamento);
    f.grdFolhaPagamento->dataSetModel()->setColumns(
        {QStringLiteral("Referencia"), QStringLiteral("SalarioBase"), QStringLiteral("TotalVencimento"), QStringLiteral("TotalDesconto"),
         QStringLiteral("SalarioLiquido"), QStringLiteral("BaseFGTS"), QStringLiteral("BaseINSS"), QStringLiteral("FGTS"),
         QStringLiteral("BaseIRRF"), QStringLiteral("FaixaIRRF")});
    for (platform::ui::Grid* g : {f.grdAdmissaoRescisao, f.grdBeneficio, f.grdReajuste, f.grdFerias, f.grdFeriasGozo, f.grdFolhaPagamento})
        preparaGrade(g);
    // Zebra rows only where there is more than one row (the adjustments: two or more).
    for (auto [ds, grade] : {std::pair{&cdsCB, f.grdBeneficio}, std::pair{&cdsCR, f.grdReajuste}})
        connect(ds, &DataSet::resetDone, this, [ds, grade] { grade->setZebra(ds->isOpen() && ds->recordCount() > 1); });

    // Remarks of the selected rows.
    const auto segue = [this](DataSet* ds, QPlainTextEdit* memo, const QString& campo) {
        // Closed and empty sets clear the box, so the remark of a row no longer shown does not
        // stay on screen.
        const auto mostra = [ds, memo, campo] {
            memo->setPlainText(ds->isOpen() && !ds->isEmpty() ? ds->value(campo).toString() : QString());
        };
        // Both signals are needed: currentChanged covers moving between rows, resetDone covers a
        // reopened set, including one that comes back empty.
        connect(ds, &DataSet::currentChanged, this, mostra);
        connect(ds, &DataSet::resetDone, this, mostra);
    };
    segue(&cdsCAR, f.dbmObsAdmissao, QStringLiteral("Observacao"));
    segue(&cdsCB, f.dbmObsBeneficio, QStringLiteral("Obs"));
    segue(&cdsCR, f.dbmObsReajuste, QStringLiteral("Obs"));
    segue(&cdsFeriasGozo, f.dbmObsGozo, QStringLiteral("obs"));
    // Uses the plain benefit name from the hidden column and not calcTituloBeneficio, so the label
    // stays free of plan details and of the notice about configuration.
    const auto tituloObs = [this] {
        const QString nome = cdsCB.isOpen() && !cdsCB.isEmpty() ? cdsCB.value(QStringLiteral("NomeBeneficio")).toString() : QString();
        uiFin->lblObsBeneficio->setText(QStringLiteral(" Observação do benefício ") + nome + QStringLiteral(":"));
    };
    connect(&cdsCB, &DataSet::currentChanged, this, tituloObs);
    connect(&cdsCB, &DataSet::resetDone, this, tituloObs);
    // The adjustments and the payslips follow the selected period while they are shown.
    connect(&cdsCAR, &DataSet::currentChanged, this, [this] {
        // Exceptions are stopped inside the slot because they must not travel through Qt's signal
        // delivery.
        try {
            // An open set means its page has been loaded before; a page not visited yet costs no
            // query here. abreReajustes opens cdsCAR again only if the person differs, and
            // abreAdmissoes sets that parameter before opening, so moving to a row does not start
            // the reading of periods over again.
            if (cdsCR.isOpen())
                abreReajustes();
            if (cdsFolhaPagamento.isOpen())
                abreFolhas();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    });
    // The enabled state depends on which lists have rows, so both reopening a set and moving in it
    // trigger a recount. Routines that reopen several sets therefore recount several times, which
    // is harmless.
    for (DataSet* ds : {&cdsCAR, &cdsCB, &cdsCR, &cdsFerias, &cdsFeriasGozo, &cdsFolhaPagamento}) {
        connect(ds, &DataSet::resetDone, this, [this] { atualizaBotoesFinanceiro(); });
        connect(ds, &DataSet::currentChanged, this, [this] { atualizaBotoesFinanceiro(); });
    }

    // One row per button: the tool button, its action, the method to run and the icon. A new
    // button of the page needs a row here and, if it depends on a person or a list, a line in
    // atualizaBotoesFinanceiro.
    const struct {
        QToolButton* botao;
        QAction* acao;
        void (TfrmColaboradores::*executa)();
        platform::ui::IconSpec icone;
    } botoes[] = {
        {f.btnNovoDetalheAdmissaoRescisao, f.actNovoDetalheAdmissaoRescisao, &TfrmColaboradores::actNovoDetalheAdmissaoRescisaoExecute, {Glyph::Document, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnEditarDetalheAdmissaoRescisao, f.actEditarDetalheAdmissaoRescisao, &TfrmColaboradores::actEditarDetalheAdmissaoRescisaoExecute, {Glyph::Document, QColor(0x2f, 0x6d, 0xb5), Glyph::Pencil, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnExcluirDetalheAdmissaoRescisao, f.actExcluirDetalheAdmissaoRescisao, &TfrmColaboradores::actExcluirDetalheAdmissaoRescisaoExecute, {Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {f.btnRelDesligamento, f.actRelDesligamento, &TfrmColaboradores::actRelDesligamentoExecute, {Glyph::Report, QColor(0x55, 0x55, 0x55)}},
        {f.btnExperienciaAnalise, f.actExperienciaAnalise, &TfrmColaboradores::actExperienciaAnaliseExecute, {Glyph::Document, QColor(0x55, 0x55, 0x55)}},
        {f.btnInserirBeneficio, f.actInserirBeneficio, &TfrmColaboradores::actInserirBeneficioExecute, {Glyph::Gift, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnEditarBeneficio, f.actEditarBeneficio, &TfrmColaboradores::actEditarBeneficioExecute, {Glyph::Pencil, QColor(0x2f, 0x6d, 0xb5)}},
        {f.btnExcluirBeneficio, f.actExcluirBeneficio, &TfrmColaboradores::actExcluirBeneficioExecute, {Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {f.btnInserirPlanoSaude, f.actInserirPlanoSaude, &TfrmColaboradores::actInserirPlanoSaudeExecute, {Glyph::Medical, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnInserirPlanoSaudeDependente, f.actInserirPlanoSaudeDependente, &TfrmColaboradores::actInserirPlanoSaudeDependenteExecute, {Glyph::People, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnInserirBeneficioVariavel, f.actInserirBeneficioVariavel, &TfrmColaboradores::actInserirBeneficioVariavelExecute, {Glyph::Chart, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnNovoReajuste, f.actNovoReajuste, &TfrmColaboradores::actNovoReajusteExecute, {Glyph::Money, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnDeletarReajuste, f.actDeletarReajuste, &TfrmColaboradores::actDeletarReajusteExecute, {Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {f.btnReiniciarFerias, f.actReiniciarFerias, &TfrmColaboradores::actReiniciarFeriasExecute, {Glyph::Refresh, QColor(0xc6, 0x28, 0x28)}},
        {f.btnConfigurarGozo, f.actConfigurarGozo, &TfrmColaboradores::actConfigurarGozoExecute, {Glyph::Calendar, QColor(0x2e, 0x7d, 0x32)}},
        {f.btnExcluirGozo, f.actExcluirGozo, &TfrmColaboradores::actExcluirGozoExecute, {Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {f.btnVisualizarHolerite, f.actVisualizarHolerite, &TfrmColaboradores::actVisualizarHoleriteExecute, {Glyph::Report, QColor(0x2f, 0x6d, 0xb5)}},
    };
    for (const auto& b : botoes) {
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b.botao->setAutoRaise(true);
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        // The method pointer is copied into the lambda because the table is a local array, gone by
        // the time an action is triggered.
        if (b.executa)
            connect(b.acao, &QAction::triggered, this, [this, e = b.executa] { (this->*e)(); });
    }
    // Deletes look like the record's other deletes.
    for (QAction* a : {f.actExcluirDetalheAdmissaoRescisao, f.actExcluirBeneficio, f.actDeletarReajuste, f.actExcluirGozo})
        a->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(f.grdAdmissaoRescisao, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click does not pass through the action, so its visibility and enabled state are
        // tested by hand. Otherwise the click would open the editor where the button is hidden or
        // disabled.
        if (uiFin->actEditarDetalheAdmissaoRescisao->isVisible() && uiFin->actEditarDetalheAdmissaoRescisao->isEnabled())
            actEditarDetalheAdmissaoRescisaoExecute();
    });
    connect(f.grdBeneficio, &QAbstractItemView::doubleClicked, this, [this] {
        if (uiFin->actEditarBeneficio->isVisible() && uiFin->actEditarBeneficio->isEnabled())
            actEditarBeneficioExecute();
    });
    // No test is needed here: the routine itself checks for a selected payslip and shows a message
    // if there is none.
    connect(f.grdFolhaPagamento, &QAbstractItemView::doubleClicked, this, [this] { actVisualizarHoleriteExecute(); });
    // The first function accepts every change of page, the second loads the page arrived at.
    platform::ui::onUserTabChange(pgcGestaoCusto, [](int, int) { return true; }, [this](int) { pgcGestaoCustoChange(); });
    // Gives the buttons a defined state before any data is read: with the lists still closed,
    // those that need a row start disabled.
    atualizaBotoesFinanceiro();
}

// Returns 0 if the list is closed or empty, so callers test for a value above zero and need not
// look at the set themselves.
qint64 TfrmColaboradores::periodoAtual() const
{
    return cdsCAR.isOpen() && !cdsCAR.isEmpty() ? ChaveDe(cdsCAR.value(QStringLiteral("ColaboradorAdmissaoRescisaoID"))) : 0;
}

// Works out every enabled state afresh from the person and the sets, keeping nothing between
// calls. It can therefore be called at any time and as often as wanted, and the handlers call it
// after failures too.
void TfrmColaboradores::atualizaBotoesFinanceiro()
{
    // May be reached before ligaFinanceiro has built the page; there are no buttons to set then.
    if (!uiFin)
        return;
    Ui::TfrmColaboradoresFinanceiro& f = *uiFin;
    // While bEstaInserindoPAI is set the form counts as having no person, whatever pessoaAtual
    // returns, so nothing can be attached to a record still being inserted.
    const bool pessoa = pessoaAtual() > 0 && !bEstaInserindoPAI;
    const bool periodos = cdsCAR.isOpen() && !cdsCAR.isEmpty();
    // Looks for a period without termination date and stops at the first. It reads rows with
    // record(r) and does not move the set, because a move would change the user's selection and
    // raise currentChanged, which calls this method again.
    bool aberto = false;
    if (periodos)
        for (int r = 0; r < cdsCAR.recordCount() && !aberto; ++r)
            aberto = cdsCAR.record(r).isNull(QStringLiteral("DataRescisao"));
    // New and edit follow the person (AtualizaAcoesAdmissao); delete the list shown.
    f.actExcluirDetalheAdmissaoRescisao->setEnabled(pessoa && periodos);
    // The questionnaire is blank: it needs no person.
    f.actRelDesligamento->setEnabled(true);
    f.actExperienciaAnalise->setEnabled(pessoa);
    const bool beneficios = cdsCB.isOpen() && !cdsCB.isEmpty();
    f.actInserirBeneficio->setEnabled(pessoa);
    f.actEditarBeneficio->setEnabled(pessoa && beneficios);
    f.actExcluirBeneficio->setEnabled(pessoa && beneficios);
    f.actInserirPlanoSaude->setEnabled(pessoa);
    f.actInserirPlanoSaudeDependente->setEnabled(pessoa);
    f.actInserirBeneficioVariavel->setEnabled(pessoa);
    // An open period anywhere in the list is enough; it need not be the selected one.
    f.actNovoReajuste->setEnabled(pessoa && aberto);
    // Enabled for any adjustment shown. Whether the selected one is the latest is checked against
    // the database when the action runs.
    f.actDeletarReajuste->setEnabled(pessoa && cdsCR.isOpen() && !cdsCR.isEmpty());
    f.actReiniciarFerias->setEnabled(pessoa);
    f.actConfigurarGozo->setEnabled(pessoa && cdsFerias.isOpen() && !cdsFerias.isEmpty());
    f.actExcluirGozo->setEnabled(pessoa && cdsFeriasGozo.isOpen() && !cdsFeriasGozo.isEmpty());
    // The one state here that depends on its list alone, without asking for a person.
    f.actVisualizarHolerite->setEnabled(cdsFolhaPagamento.isOpen() && !cdsFolhaPagamento.isEmpty());
}

// ---- loading --------------------------------------------------------------------------------

void TfrmColaboradores::pgcGestaoCustoChange()
{
    if (!dm)
        return;
    // The rules modules of the session; a record opened without a session makes its own.
    if (!dmBeneficio)
        new TdmBeneficio(this);
    if (!dmFerias)
        new TdmFerias(this);
    // Taken after the two constructions, because a module just made is picked up through
    // dmBeneficio and dmFerias and not through the result of new. The form is passed as the owner
    // of such modules.
    m_fin->beneficio = dmBeneficio;
    m_fin->ferias = dmFerias;
    // The bank list does not depend on the person, so it is opened once and then kept.
    if (!cdsBanco.isOpen())
        cdsBanco.open();
    // The first page the user may see.
    if (!pgcGestaoCusto->isTabVisible(pgcGestaoCusto->currentIndex())) {
        // Stays -1 if every page is hidden; the loop ends at the first visible one.
        int visivel = -1;
        for (int i = 0; i < pgcGestaoCusto->count() && visivel < 0; ++i)
            if (pgcGestaoCusto->isTabVisible(i))
                visivel = i;
        if (visivel < 0) {
            // With no page left to show, the whole tab is hidden and no data is read.
            pgcDetalhe->setTabVisible(pgcDetalhe->indexOf(tabGestaoCusto), false);
            return;
        }
        // Loading goes on below with the page just selected, because currentWidget is asked for
        // after this line.
        pgcGestaoCusto->setCurrentIndex(visivel);
    }
    // An Abort ends the load without a message, while other exceptions are shown. In both cases
    // the buttons are recounted afterwards, since some sets may already be open.
    try {
        CursorGuard ampulheta;
        const qint64 pessoa = pessoaAtual();
        // The parameter of the open set tells whose periods are loaded. With person 42 shown and
        // 42 in the parameter nothing is read; after moving to person 43 the values differ and the
        // list is read again.
        if (!cdsCAR.isOpen() || cdsCAR.param(QStringLiteral("ColaboradorID")).toLongLong() != std::max<qint64>(pessoa, -1))
            abreAdmissoes();
        QWidget* pagina = pgcGestaoCusto->currentWidget();
        // These two pages are loaded together. The others depend on a selected period or on the
        // person alone and read their own set.
        if (pagina == uiFin->tabAdmissaoRescisao || pagina == uiFin->tabBeneficio) {
            abreAdmissoes();
            // Goes to the newest admission, replacing the choice of the open period that
            // abreAdmissoes has just made.
            cdsCAR.first();
            abreBeneficios();
        } else if (pagina == uiFin->tabReajuste) {
            abreReajustes();
        } else if (pagina == uiFin->tabFerias) {
            abreFerias();
        } else if (pagina == uiFin->tabSalario) {
            abreFolhas();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesFinanceiro();
}

void TfrmColaboradores::abreAdmissoes()
{
    const qint64 pessoa = pessoaAtual();
    // What the job-title columns show: the titles and steps the period's adjustments left.
    m_fin->cargos = pessoa > 0 ? LeCargosDosPeriodos(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa) : CargosDosPeriodos{};
    cdsCAR.close();
    // Without a person the parameter is -1 and the set is still opened, so later isOpen tests and
    // row counts work the same way.
    cdsCAR.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    AbreDataSetEmpresa(cdsCAR);
    // On the open period, when there is one.
    for (int r = 0; r < cdsCAR.recordCount(); ++r)
        if (cdsCAR.record(r).isNull(QStringLiteral("DataRescisao"))) {
            // The rows come newest admission first, so this stops at the most recent open period.
            // If each period has ended, the set stays on the row it opened with.
            cdsCAR.moveToRow(r);
            break;
        }
}

// Runs in a fixed order: empty the caches, fill them from the module's sets, open cdsCB, then
// compute the totals. Opening the set earlier would evaluate its columns against old caches. It
// does not refresh the module, so after a change releBeneficios has to run first.
void TfrmColaboradores::abreBeneficios()
{
    TdmBeneficio* b = m_fin->beneficio;
    // Cleared even if there is no module, so the columns then treat each benefit as fixed and
    // without a plan.
    m_fin->beneficiosVariaveis.clear();
    m_fin->variaveisDoMes.clear();
    m_fin->beneficiosPlano.clear();
    m_fin->textoPlano.clear();
    if (b) {
        const QDate hoje = platform::sys::Clock::today();
        // The set has a row per benefit and month, and repeated benefits collapse in the cache.
        // Suppose it is March 2025: benefit 7 with rows for February and March lands in both sets,
        // while benefit 9 with February alone is variable but not configured.
        for (int r = 0; r < b->cdsBV.recordCount(); ++r) {
            const Record bv = b->cdsBV.record(r);
            const int beneficio = bv.value(QStringLiteral("BeneficioID")).toInt();
            m_fin->beneficiosVariaveis.insert(beneficio);
            if (bv.value(QStringLiteral("Ano")).toInt() == hoje.year() && bv.value(QStringLiteral("Mes")).toInt() == hoje.month())
                m_fin->variaveisDoMes.insert(beneficio);
        }
        // Each plan marks its benefit as a health plan and leaves its descriptive text under its
        // own key, from which calcTituloBeneficio builds the title.
        for (int r = 0; r < b->cdsPS.recordCount(); ++r) {
            const Record ps = b->cdsPS.record(r);
            m_fin->beneficiosPlano.insert(ps.value(QStringLiteral("BeneficioID")).toInt());
            m_fin->textoPlano.insert(ps.value(QStringLiteral("PlanoSaudeID")).toInt(),
                                     ps.value(QStringLiteral("Plano")).toString() + QStringLiteral("-")
                                         + ps.value(QStringLiteral("Acomodacao")).toString() + QStringLiteral("[Idade de ")
                                         + ps.value(QStringLiteral("IdadeInicio")).toString() + QStringLiteral(" a ")
                                         + ps.value(QStringLiteral("IdadeFim")).toString() + QStringLiteral(" anos]"));
        }
    }
    const qint64 pessoa = pessoaAtual();
    cdsCB.close();
    // Set while the set is closed, so the new person takes effect with the opening that follows.
    cdsCB.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    AbreDataSetEmpresa(cdsCB);
    const QDate hoje = platform::sys::Clock::today();
    // The label tells the user which month and how many working days the daily amounts are based
    // on, so it is rewritten at each load.
    uiFin->lblDiasUteis->setText(QStringLiteral("Calculos do Tipo de Valor \"Diário\" são calculados com base em ")
                                 + RetornaNomeMes(hoje.month()) + QStringLiteral(" (") + QString::number(RetornaDiasUteisMes())
                                 + QStringLiteral(" dias úteis)"));
    // Left empty without a module or a person, which clears the totals of whoever was shown
    // before.
    QString totais;
    if (b && pessoa > 0) {
        // Has to run before the two totals are read, because it is this call that computes them
        // into DescColaborador for the person given.
        b->calculaBeneficiosColaborador(int(pessoa));
        totais = QStringLiteral("Total Agregado: R$ ") + b->DescColaborador->TotalAgregado.format()
            + QStringLiteral("   |   Total Descontado: R$ ") + b->DescColaborador->TotalDesconto.format() + QStringLiteral("   ");
    }
    uiFin->lblTotalAgregado->setText(totais);
}

// Reads the adjustments of the selected period, not of the whole employment. The selection in
// cdsCAR is therefore an input, and callers that changed salaries must reread the periods first.
void TfrmColaboradores::abreReajustes()
{
    const qint64 pessoa = pessoaAtual();
    // Guarantees that the periods belong to the person shown. Otherwise periodoAtual could return
    // a period of the person shown before, paired with the new person's key.
    if (!cdsCAR.isOpen() || cdsCAR.param(QStringLiteral("ColaboradorID")).toLongLong() != std::max<qint64>(pessoa, -1))
        abreAdmissoes();
    const qint64 periodo = periodoAtual();
    cdsCR.close();
    cdsCR.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    // With no period selected, -1 is passed and the list is still opened.
    cdsCR.setParam(QStringLiteral("Periodo"), periodo > 0 ? periodo : -1);
    AbreDataSetEmpresa(cdsCR);
    // The rows run from oldest to newest, so this selects the latest adjustment, the one most
    // likely to be deleted or looked at.
    cdsCR.last();
}

void TfrmColaboradores::abreFerias()
{
    const qint64 pessoa = pessoaAtual();
    // Remembered before the sets are closed, because the current row is lost with them.
    const qint64 selecionado = cdsFerias.isOpen() && !cdsFerias.isEmpty() ? ChaveDe(cdsFerias.value(QStringLiteral("ColaboradorFeriasID"))) : 0;
    // Closes the portions before their master, and the two openings below go the other way round,
    // so the portions are never open while the periods they follow are closed.
    for (DataSet* ds : {&cdsFeriasGozo, &cdsFerias}) {
        ds->close();
        ds->setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    }
    AbreDataSetEmpresa(cdsFerias);
    AbreDataSetEmpresa(cdsFeriasGozo);
    // Brings the user back to the period being worked on after a portion was added or removed; the
    // portions shown follow through the master link.
    if (selecionado > 0)
        cdsFerias.locate(QStringLiteral("ColaboradorFeriasID"), selecionado);
}

void TfrmColaboradores::abreFolhas()
{
    // Works like abreReajustes: first make sure the periods are this person's, then read the
    // payslips of the selected one.
    const qint64 pessoa = pessoaAtual();
    if (!cdsCAR.isOpen() || cdsCAR.param(QStringLiteral("ColaboradorID")).toLongLong() != std::max<qint64>(pessoa, -1))
        abreAdmissoes();
    // Taken after the possible reread above, since abreAdmissoes may have moved to another row.
    const qint64 periodo = periodoAtual();
    cdsFolhaPagamento.close();
    cdsFolhaPagamento.setParam(QStringLiteral("ColaboradorID"), pessoa > 0 ? pessoa : -1);
    cdsFolhaPagamento.setParam(QStringLiteral("Periodo"), periodo > 0 ? periodo : -1);
    AbreDataSetEmpresa(cdsFolhaPagamento);
}

// ---- employment periods ----------------------------------------------------------------------

void TfrmColaboradores::actExcluirDetalheAdmissaoRescisaoExecute()
{
    // A missing selection ends the routine silently; the button is disabled in that state anyway.
    const qint64 periodo = periodoAtual();
    if (periodo <= 0 || !dm)
        return;
    try {
        auto& db = dm->sqlConnMSSQL();
        // The list starts with the newest admission, so any row but the first is refused without
        // asking the database.
        if (cdsCAR.recNo() != 1) {
            Mensagem::atencao(MensagemRecusaPeriodo(RecusaExclusaoPeriodo::NaoEUltimo), this);
            return;
        }
        // The list may be older than the database, so the rule is checked there as well.
        RecusaExclusaoPeriodo recusa = VerificaExclusaoPeriodo(db, dm->EmpresaID, periodo);
        // These two refusals come before the question. The one for vacations is given only after
        // the user has confirmed, further down.
        if (recusa == RecusaExclusaoPeriodo::NaoEUltimo || recusa == RecusaExclusaoPeriodo::TemReajustes) {
            Mensagem::atencao(MensagemRecusaPeriodo(recusa), this);
            return;
        }
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), this))
            return;
        if (recusa == RecusaExclusaoPeriodo::TemFerias) {
            Mensagem::atencao(MensagemRecusaPeriodo(recusa), this);
            return;
        }
        CursorGuard ampulheta;
        // From here on the order is: delete, reread the periods, then let the benefit module and
        // the rest of the form follow.
        ExcluiPeriodoAdmissao(db, dm->EmpresaID, periodo);
        abreAdmissoes();
        if (dmBeneficio)
            dmBeneficio->Refresh();
        AtualizaRejeitar();
        // The New and Edit actions are not handled by atualizaBotoesFinanceiro, so they need this
        // call of their own.
        AtualizaAcoesAdmissao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesFinanceiro();
}

void TfrmColaboradores::actRelDesligamentoExecute()
{
    try {
        // It prints while it is created, behind its own access gate (refused, nothing is made);
        // without a company logo it prints without the picture.
        QPointer<TfrmRelDesligamento> questionario = CriaFormulario<TfrmRelDesligamento>(this);
        // The pointer is guarded, so it reads null if nothing was made or the form is already
        // gone; deleting null does nothing.
        delete questionario.data();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actExperienciaAnaliseExecute()
{
    const qint64 pessoa = pessoaAtual();
    if (pessoa <= 0)
        return;
    try {
        // Counted first because the form prints as soon as it is constructed. Without an open
        // trial record the user gets an explanation and no printout.
        if (experiencia::ContaExperienciasAbertas(dm->sqlConnMSSQL(), dm->EmpresaID, pessoa) == 0) {
            Mensagem::atencao(QStringLiteral("Impossível gerar formulário, pois o colaborador(a) \"") + cdsPadrao.value(QStringLiteral("Nome")).toString()
                                  + QStringLiteral("\" não possui registro de experiência cadastrado."),
                              this);
            return;
        }
        platform::ui::CursorGuard ampulheta;
        // Prints while it is created; released at once.
        delete new TfrmRelatorioExperienciaAnaliseRave(this, pessoa);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- salary adjustments ------------------------------------------------------------------------

void TfrmColaboradores::actNovoReajusteExecute()
{
    if (pessoaAtual() <= 0)
        return;
    try {
        // The person's pending edits are stored before the dialog opens, because cdsPadrao is
        // refreshed afterwards and the dialog works from the database.
        GravaSeEditando(cdsPadrao);
        // The outcome is not looked at, so everything below also runs after a cancelled dialog. An
        // exception skips it.
        TfrmColaboradorReajuste2::Executa(this, pessoaAtual());
        CursorGuard ampulheta;
        // The locks are read before they are applied; the second call works from what the first
        // one loaded.
        leCargosTravados();
        AtualizaTravaCargo();
        // The job title and step of the person may have changed.
        cdsPadrao.refresh();
        // The periods go first: their salary column may have changed, and abreReajustes would not
        // reread them by itself while the person is the same.
        abreAdmissoes();
        abreReajustes();
        if (dmBeneficio)
            dmBeneficio->Refresh();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesFinanceiro();
}

void TfrmColaboradores::actDeletarReajusteExecute()
{
    if (!cdsCR.isOpen() || cdsCR.isEmpty() || !dm)
        return;
    // The key is taken now, so the comparison and the deletion below use the same adjustment.
    const qint64 reajuste = ChaveDe(cdsCR.value(QStringLiteral("ColaboradorReajusteID")));
    try {
        auto& db = dm->sqlConnMSSQL();
        // Compared with the latest adjustment of the person, not of the period. The last row of an
        // earlier period is thus refused if a later period has adjustments.
        if (UltimoReajusteColaborador(db, dm->EmpresaID, pessoaAtual()) != reajuste) {
            Mensagem::atencao(QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."), this);
            return;
        }
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o registro selecionado?\r\rAtenção: Ao excluir um reajuste, "
                                               "o salário e o cargo (se houver alteração) serão alterados de acordo com a origem."),
                                this))
            return;
        CursorGuard ampulheta;
        ExcluiUltimoReajuste(db, dm->EmpresaID, reajuste);
        // Deleting an adjustment also puts back the salary and, if it had changed, the job title,
        // as the question says. The person, periods and adjustments are therefore all read again.
        cdsPadrao.refresh();
        abreAdmissoes();
        abreReajustes();
        leCargosTravados();
        AtualizaTravaCargo();
        if (dmBeneficio)
            dmBeneficio->Refresh();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesFinanceiro();
}

// ---- benefits ------------------------------------------------------------------------------------

namespace {
// After a benefit dialog: the module's sets, then the page.
void releBeneficios(TdmBeneficio* b)
{
    if (!b)
        return;
    // Both reads must be finished before abreBeneficios, which copies cdsBV and cdsPS into the
    // page's caches.
    b->Refresh();
    AbreDataSetEmpresa(b->cdsPS);
}
} // namespace

// The common path of the benefit dialogs. It hands executaDialogo two functions, one that creates
// the dialog and one that rereads afterwards. Their arguments are captured by copy, so they do not
// depend on the caller's variables still existing.
void TfrmColaboradores::executaDialogoBeneficio(const QString& dialogo, const QVariantMap& valores, bool gravaAntes,
                                                const std::function<void()>& depois)
{
    executaDialogo(
        [this, dialogo, valores, gravaAntes]() -> QDialog* {
            if (gravaAntes)
                GravaSeEditando(cdsPadrao);
            // A copy, because captured values are constant inside the lambda and the person has to
            // be added.
            QVariantMap argumentos = valores;
            // Added here for every benefit dialog, so callers pass just what is particular to
            // theirs. The key is read at the moment the dialog is made, after a pending save.
            argumentos.insert(QStringLiteral("ColaboradorID"), int(pessoaAtual()));
            return CriaDialogo(dialogo, this, argumentos);
        },
        [this, depois] {
            // The order is module, page, then the caller's step. A locate passed as depois needs
            // the reopened set, and the page needs the refreshed module.
            releBeneficios(dmBeneficio);
            abreBeneficios();
            if (depois)
                depois();
        });
}

void TfrmColaboradores::actInserirBeneficioExecute()
{
    if (pessoaAtual() <= 0)
        return;
    // Both keys are 0 for a new benefit; actEditarBeneficioExecute opens the same dialog with the
    // keys of the selected row.
    executaDialogoBeneficio(QStringLiteral("TfrmBeneficioInserir"),
                            {{QStringLiteral("ColaboradorBeneficioID"), 0}, {QStringLiteral("PlanoSaudeID"), 0}});
}

void TfrmColaboradores::actEditarBeneficioExecute()
{
    if (!cdsCB.isOpen() || cdsCB.isEmpty())
        return;
    // Either sign is enough to refuse: the benefit is in the cache of variable ones, or the row
    // points to a variable benefit. The second also covers a row whose benefit has no month row in
    // the module's set.
    if (m_fin->beneficiosVariaveis.contains(cdsCB.value(QStringLiteral("BeneficioID")).toInt())
        || !cdsCB.isNull(QStringLiteral("BeneficioVariavelID"))) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Impossível editar benefício varíavel."), Icone::Alerta, this);
        return;
    }
    // Both keys are copied before the dialog opens, because cdsCB is closed and reopened
    // afterwards and its current row is lost. The first one is used to select the edited benefit
    // again.
    const int linha = cdsCB.value(QStringLiteral("ColaboradorBeneficioID")).toInt();
    const int plano = cdsCB.value(QStringLiteral("PlanoSaudeID")).toInt();
    executaDialogoBeneficio(QStringLiteral("TfrmBeneficioInserir"),
                            {{QStringLiteral("ColaboradorBeneficioID"), linha}, {QStringLiteral("PlanoSaudeID"), plano}}, false,
                            [this, linha] { cdsCB.locate(QStringLiteral("ColaboradorBeneficioID"), linha); });
}

void TfrmColaboradores::actExcluirBeneficioExecute()
{
    if (!cdsCB.isOpen() || cdsCB.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o benefício selecionado?"), this))
        return;
    try {
        CursorGuard ampulheta;
        // The key comes from the current row, so the deletion must precede the rereads below,
        // which replace that row.
        ExcluiBeneficioColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, ChaveDe(cdsCB.value(QStringLiteral("ColaboradorBeneficioID"))));
        releBeneficios(dmBeneficio);
        abreBeneficios();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actInserirPlanoSaudeExecute()
{
    if (pessoaAtual() <= 0 || !dm)
        return;
    try {
        auto& db = dm->sqlConnMSSQL();
        // The checks run from general to particular: first whether the company has a plan at all,
        // then whether this person already has one. The dialog opens only if both allow it.
        if (!ExistePlanoSaude(db, dm->EmpresaID)) {
            Mensagem::pergunta(QStringLiteral("Não existe nenhum plano de sáude configurado.\r\rPara configurar vá até o menu "
                                              "Cadastros -> Benefícios na tela inicial do sistema."),
                               this);
            return;
        }
        if (TemPlanoSaudeProprio(db, dm->EmpresaID, pessoaAtual())) {
            Mensagem::atencao(QStringLiteral("O colaborador ") + cdsPadrao.value(QStringLiteral("Nome")).toString()
                                  + QStringLiteral(" já possui plano de saúde configurado."),
                              this);
            return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        // If the checks could not be completed, the dialog is not opened.
        return;
    }
    // The same dialog serves the person and the dependants; the Dependente flag tells it which.
    executaDialogoBeneficio(QStringLiteral("TfrmPlanoSaudeSeleciona"), {{QStringLiteral("Dependente"), false}});
}

void TfrmColaboradores::actInserirPlanoSaudeDependenteExecute()
{
    if (pessoaAtual() <= 0 || !dm)
        return;
    try {
        // A plan for a dependant needs someone to attach it to, so this is checked before the
        // selection is shown.
        if (!TemDependentes(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual())) {
            Mensagem::atencao(QStringLiteral("Impossível adicionar plano de saúde, pois não foi encontrado nenhum dependente cadastrado."), this);
            return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    executaDialogoBeneficio(QStringLiteral("TfrmPlanoSaudeSeleciona"), {{QStringLiteral("Dependente"), true}});
}

void TfrmColaboradores::actInserirBeneficioVariavelExecute()
{
    if (pessoaAtual() <= 0 || !dm)
        return;
    try {
        // Without a registered variable benefit the selection would have nothing to offer, so the
        // user is told where to create one.
        if (!ExisteBeneficioVariavel(dm->sqlConnMSSQL(), dm->EmpresaID)) {
            Mensagem::atencao(QStringLiteral("Não foi encontrado nenhum benefício varíavel cadastrado.\r\rPara cadastrar acesse o Menu "
                                             "Cadastros->Benefícios."),
                              this);
            return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // The selection gives the chosen benefit to the person shown.
    executaDialogoBeneficio(QStringLiteral("TfrmBeneficioVariavel"),
                            {{QStringLiteral("BeneficioID"), 0}, {QStringLiteral("SelecionarBeneficio"), true}}, true);
}

// ---- vacations -------------------------------------------------------------------------------------

void TfrmColaboradores::actReiniciarFeriasExecute()
{
    if (pessoaAtual() <= 0 || !dm)
        return;
    // Two questions in a row for a step that cannot be undone. The second is asked only after a
    // yes to the first, and a no to either leaves the data untouched.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja reiniciar as férias do colaborador?\r\rAo reiniciar as férias do "
                                           "colaborador, todas as férias serão excluídas e o sistema irá gerar novamente todas automáticamente."),
                            this)
        || !Mensagem::pergunta(QStringLiteral("Tem realmente certeza?\r\rEsse processo não tem volta."), this))
        return;
    try {
        CursorGuard ampulheta;
        ReiniciaFeriasColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, pessoaAtual());
        // The module is refreshed before the page is reread, because the columns for days taken,
        // balance and overdue ask it for each period.
        if (dmFerias)
            dmFerias->refreshFerias();
        abreFerias();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradores::actConfigurarGozoExecute()
{
    // The period is fixed here and captured by the function that creates the dialog, so it does
    // not depend on the selection at that later moment.
    const qint64 periodo = cdsFerias.isOpen() && !cdsFerias.isEmpty() ? ChaveDe(cdsFerias.value(QStringLiteral("ColaboradorFeriasID"))) : 0;
    if (periodo < 1) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar uma férias."), this);
        return;
    }
    // A portion granted: the person's periods are brought up to date (and the sets reread).
    executaDialogo(
        [this, periodo]() -> QDialog* {
            // A portion key of 0 asks for a new portion within the given period.
            return CriaDialogo(QStringLiteral("TfrmFeriasGozar"), this,
                               {{QStringLiteral("ColaboradorID"), int(pessoaAtual())},
                                {QStringLiteral("ColaboradorFeriasID"), int(periodo)},
                                {QStringLiteral("ColaboradorFeriasGozoID"), 0}});
        },
        [this] {
            // Has its own try block so that a failed update is reported and the lists are still
            // reread below; the portion may already be stored.
            try {
                if (dmFerias)
                    dmFerias->geraFeriasColaborador(pessoaAtual());
            } catch (const std::exception& e) {
                Mensagem::aviso(e, this);
            }
            abreFerias();
        });
}

void TfrmColaboradores::actExcluirGozoExecute()
{
    if (!cdsFeriasGozo.isOpen() || cdsFeriasGozo.isEmpty() || !dm)
        return;
    // A portion from a collective vacation is refused with an explanation before any question is
    // asked.
    if (ChaveDe(cdsFeriasGozo.value(QStringLiteral("ColaboradorFeriasColetivaID"))) > 0) {
        Mensagem::mostra(QStringLiteral("Atenção"), MensagemGozoColetivo(), Icone::Alerta, this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o Gozo de Férias selecionado?"), this))
        return;
    try {
        CursorGuard ampulheta;
        ExcluiGozoFerias(dm->sqlConnMSSQL(), dm->EmpresaID, ChaveDe(cdsFeriasGozo.value(QStringLiteral("ColaboradorFeriasGozoID"))));
        // Brings the person's periods up to date after the deletion and before the reread, so days
        // taken and balance no longer count the removed portion.
        if (dmFerias)
            dmFerias->geraFeriasColaborador(pessoaAtual());
        abreFerias();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- payslips ------------------------------------------------------------------------------------

void TfrmColaboradores::actVisualizarHoleriteExecute()
{
    // Zero stands for no selection. A double click can arrive here without a row, because that
    // path does not check the button's state, so the message below is really reachable.
    const qint64 folha = cdsFolhaPagamento.isOpen() && !cdsFolhaPagamento.isEmpty()
        ? ChaveDe(cdsFolhaPagamento.value(QStringLiteral("FolhaPagamentoID")))
        : 0;
    if (folha < 1) {
        Mensagem::atencao(QStringLiteral("Selecione um Pagamento."), this);
        return;
    }
    // The dialog is found by its class name and receives a list of keys, here with the one
    // selected payslip. Nothing is shown, so the object can be deleted in the same statement.
    try {
        // Prints while created (personnel's, through the registry); released unshown.
        delete CriaDialogo(QStringLiteral("TfrmRelatorioFolhaPagamentoHolerite"), this,
                           {{QStringLiteral("FolhaPagamentoIDs"), QVariantList{folha}}});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
