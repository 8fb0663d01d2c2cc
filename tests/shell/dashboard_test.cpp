// The dashboard of the main window: each counter at the edges of its window (the day inside,
// the day outside), 29 February, a fill that fails, the refresh timer, the hover styles and
// the drill-downs with and without the user's command.
//
// Every scenario is written for the session company and, identically, for its twin: a
// count that let the twin in would come out doubled.
#include "support/Interacao.h"
#include "support/EmpresaGemea.h"

#include "core/calendario/uEventosCalendario.h"
#include "core/uRegistro.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "hosted/Schema.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "personnel/ferias/udmFerias.h"
#include "profiles/equipes/ufrmEquipe.h"
#include "personnel/saude/ufrmGestaoOcupacional.h"
#include "personnel/saude/ufrmGestaoOcupacionalAlteraData.h"
#include "personnel/saude/ufrmGestaoOcupacionalInserir.h"
#include "platform/db/Migrator.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "shell/uDashboard.h"
#include "shell/ufrmPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using kvtest::EmpresaGemeaTest;
using platform::db::Database;
using platform::sys::Clock;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// ExecutaLogin succeeds only while dm exists and holds a positive UsuarioID. Dashboard::SetUp
// writes 1 there, so FormShow gets past the login step on the session the fixture prepared. A test
// that needs a refused login would have to clear UsuarioID first.
class PrincipalComSessao : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

// These two numbers are used as more than company keys. SetUp gives each company's user the same
// number as UsuarioID and ten times it as GrupoAcessoID, so user 1 and group 10 belong to company
// 1, user 2 and group 20 to company 2. Changing one of them means changing the session values in
// SetUp and the literal 10 passed to nivel as well.
constexpr int kEmpresa = 1;
constexpr int kGemea = 2;

class Dashboard : public EmpresaGemeaTest {
protected:
    // The base SetUp has to run first, because db() and m_dm are used straight after it. Then each
    // company gets an access group, a person and a user tied to both, and the session is pointed
    // at the user of company 1.
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        for (int e : {kEmpresa, kGemea}) {
            db().execute(QStringLiteral("insert into GrupoAcesso (GrupoAcessoID, EmpresaID, Grupo) values (:id, :e, 'Geral')"),
                         {{":id", e * 10}, {":e", e}});
            // This person gets no admission period, so the user is not among the hired and adds
            // nothing to the counters of people. The birthday of 15 June also stays clear of the
            // windows the tests examine, which lie around the end of February and 10 March.
            const int usuario = pessoa(e, QStringLiteral("Usuária %1").arg(e), QDate(1970, 6, 15));
            db().execute(QStringLiteral("insert into Usuario (UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, Ativo)"
                                        " values (:id, :e, :c, :g, :n, :m, 'x', 1)"),
                         {{":id", e}, {":e", e}, {":c", usuario}, {":g", e * 10}, {":n", QStringLiteral("Usuária %1").arg(e)},
                          {":m", QStringLiteral("u%1@exemplo.com.br").arg(e)}});
        }
        // The session values must match the rows written above: user 1 and group 10 are the ones
        // of company 1. The drill-down test writes its access levels for group 10 and relies on
        // this line to make them the session's own.
        m_dm->UsuarioID = kEmpresa;
        m_dm->GrupoAcessoID = 10;
        m_dm->NomeFantasia = QStringLiteral("Fantasia 1");
        m_dm->NomeColaborador = QStringLiteral("Usuária 1");
    }

    // The companies' names as the main window's tests know them.
    platform::db::Params colunasEmpresa(bool sessao) const override
    {
        const int e = sessao ? empresa : gemea;
        return {{QStringLiteral("RazaoSocial"), QStringLiteral("Empresa %1 Ltda").arg(e)},
                {QStringLiteral("NomeFantasia"), QStringLiteral("Fantasia %1").arg(e)}};
    }

    // An occurrence of the person registered at `cadastro`, dated `data`.
    void ocorrencia(int empresa, int pessoa, const QDateTime& cadastro, const QDate& data)
    {
        // min() over no rows still returns one row, holding null. A company without an occurrence
        // type is therefore recognised by isNull(), and the type is created on its first
        // occurrence. Later calls for the same company find that type and reuse it.
        const QVariant tipo = db().scalar(QStringLiteral("select min(ColaboradorOcorrenciaTipoID) from ColaboradorOcorrenciaTipo"
                                                         " where EmpresaID = :e"), {{":e", empresa}});
        const qint64 t = tipo.isNull() ? db().insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"),
                                                                QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                                                {{"Tipo", QStringLiteral("Saúde")}, {"EmpresaID", empresa}})
                                       : tipo.toLongLong();
        // UsuarioID takes the company number because SetUp gives each company's user that same
        // key. DataFim equals DataOcorrencia, so the occurrence covers a single day, while
        // DataCadastro is set separately: the counters of 7 and 30 days go by the registration and
        // the calendar goes by the day it happened.
        db().insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                               {{"ColaboradorID", pessoa}, {"Ocorrencia", QStringLiteral("Atraso")},
                                {"ColaboradorOcorrenciaTipoID", t}, {"UsuarioID", empresa}, {"DataCadastro", cadastro},
                                {"DataOcorrencia", data}, {"DataFim", data}});
    }

    // Writes only the person. Without a call to periodo the result is a candidate, whom the counts
    // of hired people leave out. An omitted nascimento is stored as null, which several tests use
    // for somebody with no birthday.
    int pessoa(int empresa, const QString& nome, const QVariant& nascimento = {}, int rejeitado = 0)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", empresa}, {"Nome", nome}, {"DataNascimento", nascimento},
                                           {"Rejeitado", rejeitado}}));
    }

    // An invalid rescisao, which is the default, is turned into a null QVariant so that
    // DataRescisao is stored as null. That null is what marks a period as open: empresasDefinidas
    // and aniversariosDefinidos select the open periods by it.
    void periodo(int empresa, int pessoa, const QDate& admissao, const QDate& rescisao = {})
    {
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", pessoa}, {"DataAdmissao", admissao},
                                {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : QVariant()}, {"Tipo", "M"},
                                {"DataInicioFerias", admissao}});
    }

    // A hired person (open period).
    int contratado(int empresa, const QString& nome, const QDate& nascimento = QDate(1980, 7, 1),
                   const QDate& admissao = QDate(2015, 6, 1))
    {
        // The default dates, born on 1 July and admitted on 1 June, fall outside every window
        // tested here around the end of February and 10 March. A test that passes only one of them
        // gets a person with just that one anniversary to count.
        const int id = pessoa(empresa, nome, nascimento);
        periodo(empresa, id, admissao);
        return id;
    }

    // Sets the access level of a group for a command named as in the Item table. A name with no
    // row there fails the assertion, and since ASSERT leaves only the function it stands in, the
    // calling test goes on without that level and carries the failure.
    void nivel(int grupo, const QString& nomeItem, int nivelAcesso)
    {
        const QVariant item = db().scalar(QStringLiteral("select ItemID from Item where Nome = :n"), {{":n", nomeItem}});
        ASSERT_TRUE(item.isValid()) << nomeItem.toStdString();
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :l)"),
                     {{":g", grupo}, {":i", item}, {":l", nivelAcesso}});
    }

    static QDate hoje() { return pinnedNow().date(); } // 2026-03-10, server and local

    // A label that is not found yields a text such as "<sem lblEvento>" instead of a null pointer
    // being followed. The comparison in the test then fails and names the missing label.
    static QString texto(TfrmPrincipal& w, const char* nome)
    {
        QLabel* l = w.ItemDashboard(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
    }
};

// Each case is written on both sides of its limit for both companies. With today at 10 March 2026,
// the 30 days reach back to 8 February, the 45 days to 24 January and the 90 days to 10 December
// 2025, each of these days included.
TEST_F(Dashboard, EmployeeCountersAtTheirEdges)
{
    for (int e : {kEmpresa, kGemea}) {
        periodo(e, pessoa(e, QStringLiteral("Aberto")), QDate(2015, 1, 5));
        // Terminations: 30 days ago counts, 31 does not, a future one does.
        periodo(e, pessoa(e, QStringLiteral("Demitido 30")), QDate(2015, 1, 5), hoje().addDays(-30));
        periodo(e, pessoa(e, QStringLiteral("Demitido 31")), QDate(2015, 1, 5), hoje().addDays(-31));
        periodo(e, pessoa(e, QStringLiteral("Demitido futuro")), QDate(2015, 1, 5), hoje().addDays(12));
        // Admissions: today and 45 days ago in both windows, 46 only in 90's, 90 in, 91 out,
        // tomorrow in none.
        for (int dias : {0, 45, 46, 90, 91, -1})
            periodo(e, pessoa(e, QStringLiteral("Admitido %1").arg(dias)), hoje().addDays(-dias));
    }
    // Admitted are the open periods: "Aberto" and the six "Admitido" ones make 7, among them the
    // one that starts tomorrow. "Demitido futuro" is not among them because its DataRescisao is
    // filled, although the day has not come. The dismissals are the one of 30 days ago and the
    // future one. The 45 days take 0 and 45, and the 90 days take 0, 45, 46 and 90.
    const dashboard::Colaboradores c = dashboard::ContaColaboradores(db(), kEmpresa, hoje());
    EXPECT_EQ(c.admitidos, 7);
    EXPECT_EQ(c.demitidos30, 2);
    EXPECT_EQ(c.experiencia45, 2);
    EXPECT_EQ(c.experiencia90, 4);
}

TEST_F(Dashboard, EvaluationCountersAtTheirEdges)
{
    for (int e : {kEmpresa, kGemea}) {
        // Two of these are started. The third and the one inserted next, which owns the campaigns,
        // have Iniciado 0, so emAndamento is 2 out of four evaluations.
        for (int iniciado : {1, 1, 0})
            db().insertReturningId(QStringLiteral("Avaliacao"), QStringLiteral("AvaliacaoID"),
                                   {{"EmpresaID", e}, {"Titulo", QStringLiteral("Clima")}, {"Iniciado", iniciado}});
        // A campaign row carries no company. It reaches one only through its AvaliacaoID, so the
        // count of campaigns has to join the evaluation. Without that join the twin's two would be
        // added and aplicadas30 would be 4.
        const qint64 a = db().insertReturningId(QStringLiteral("Avaliacao"), QStringLiteral("AvaliacaoID"),
                                                {{"EmpresaID", e}, {"Titulo", QStringLiteral("Desempenho")}, {"Iniciado", 0}});
        // Started 1 and 30 days ago count; today and 31 days ago do not.
        for (int dias : {0, 1, 30, 31})
            db().insertReturningId(QStringLiteral("AvaliacaoCampanha"), QStringLiteral("AvaliacaoCampanhaID"),
                                   {{"AvaliacaoID", a}, {"Titulo", QStringLiteral("C%1").arg(dias)},
                                    {"DataInicio", hoje().addDays(-dias)}, {"Iniciada", 1}});
    }
    const dashboard::Avaliacoes a = dashboard::ContaAvaliacoes(db(), kEmpresa, hoje());
    EXPECT_EQ(a.emAndamento, 2);
    EXPECT_EQ(a.aplicadas30, 2);
}

// The window runs from 7 days ago to yesterday, here 3 to 9 March, and leaves today out. Today's
// birthdays belong to the calendar counters, which start at today. The year is ignored, so the
// births are moved back 30 or 20 years and the admissions 4.
TEST_F(Dashboard, BirthdayCountersLookAtTheLastSevenDays)
{
    for (int e : {kEmpresa, kGemea}) {
        // Born 1 and 7 days ago (in another year) count; today, 8 days ago and tomorrow do not.
        for (int dias : {1, 7, 0, 8, -1})
            contratado(e, QStringLiteral("Nascido %1").arg(dias), hoje().addDays(-dias).addYears(-30));
        // Neither a rejected person nor a dismissed one.
        const int rejeitado = pessoa(e, QStringLiteral("Rejeitado"), hoje().addDays(-2).addYears(-20), 1);
        periodo(e, rejeitado, QDate(2019, 1, 1));
        periodo(e, pessoa(e, QStringLiteral("Demitido"), hoje().addDays(-2).addYears(-20)), QDate(2019, 1, 1), QDate(2020, 1, 1));
        // Admission days: 3 and 7 days ago (other years) count; 8 days ago does not.
        for (int dias : {3, 7, 8})
            contratado(e, QStringLiteral("Admitido %1").arg(dias), QDate(1980, 7, 1), hoje().addDays(-dias).addYears(-4));
    }
    // Two of the five "Nascido" people fall in the window. The rejected and the dismissed person
    // were both born on an 8 March, inside the window, so nascimento7 would be 4 if their state
    // were not looked at.
    const dashboard::Aniversarios a = dashboard::ContaAniversarios(db(), kEmpresa, hoje());
    EXPECT_EQ(a.nascimento7, 2);
    // The seven people admitted on 2015-06-01 and born on 1980-07-01 have no anniversary now.
    EXPECT_EQ(a.empresa7, 2);
}

// Three reference days show both sides of the rule: one in March 2027 for the counters that look
// back, then 28 February in a common year and in a leap year for the calendar.
TEST_F(Dashboard, The29thOfFebruaryFallsOnThe28thInOtherYears)
{
    for (int e : {kEmpresa, kGemea})
        contratado(e, QStringLiteral("Bissexto"), QDate(2000, 2, 29), QDate(2016, 2, 29));
    // 2027 has no 29 February: the anniversaries are on 28 February, two days before 2 March.
    const dashboard::Aniversarios a = dashboard::ContaAniversarios(db(), kEmpresa, QDate(2027, 3, 2));
    // Seen from 2 March 2027 the last seven days are 23 February to 1 March. The birth of 29
    // February 2000 and the admission of 29 February 2016 are both taken as 28 February, which is
    // inside.
    EXPECT_EQ(a.nascimento7, 1);
    EXPECT_EQ(a.empresa7, 1);
    // The calendar counts birthday and admission day on 28 February 2027 …
    const dashboard::Calendario naoBissexto = dashboard::ContaCalendario(db(), kEmpresa, QDate(2027, 2, 28));
    EXPECT_EQ(naoBissexto.hoje, 2);
    // … and on 29 February 2028 only, not on the 28th.
    const QList<int> bissexto = dashboard::EventosPorDia(db(), kEmpresa, QDate(2028, 2, 28));
    // The list starts at the date passed in and has one entry for each day, so index 0 is 28
    // February 2028 and index 1 is 29 February. The 2 is the birthday plus the admission
    // anniversary of the same person.
    EXPECT_EQ(bissexto.value(0), 0);
    EXPECT_EQ(bissexto.value(1), 2);
    // The result is the set of month-day keys whose anniversaries fall on that date. On 28
    // February of a common year it holds two keys, so those born on the 29th are matched along
    // with those of the 28th. In a leap year the 29th is a day of its own and the key is left out.
    EXPECT_EQ(dashboard::DiasMesAniversario(QDate(2027, 2, 28)), (QStringList{"02-28", "02-29"}));
    EXPECT_EQ(dashboard::DiasMesAniversario(QDate(2028, 2, 28)), (QStringList{"02-28"}));
}

// The balance is what came in ("E") less what went out ("S") over all the movements of an item,
// while the movement counter looks at seven days only. An item can therefore be below its minimum
// through movements that are too old to be counted.
TEST_F(Dashboard, StockCountersFollowTheBalanceAndTheMovementDays)
{
    for (int e : {kEmpresa, kGemea}) {
        const auto item = [&](const QString& titulo, int minimo) {
            return db().insertReturningId(QStringLiteral("EstoqueItem"), QStringLiteral("EstoqueItemID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}, {"EstoqueMinimo", minimo}, {"Unidade", "UN"}});
        };
        // DataHora and Data are written from the same moment. The cases at 00:00 and 23:59
        // therefore lie on the day the window test expects, one minute apart where the day
        // changes.
        const auto movimento = [&](qint64 i, const char* op, int qtd, const QDateTime& quando) {
            db().insertReturningId(QStringLiteral("EstoqueItemOperacao"), QStringLiteral("EstoqueItemOperacaoID"),
                                   {{"EstoqueItemID", i}, {"Operacao", op}, {"Qtd", qtd}, {"DataHora", quando},
                                    {"Titulo", ""}, {"Data", quando.date()}});
        };
        // An item with no movement at all must still be counted, with a balance of 0. A count that
        // started from the movements would miss it.
        item(QStringLiteral("Sem movimento"), 1); // below: 0 < 1
        const qint64 noLimite = item(QStringLiteral("No limite"), 5);
        movimento(noLimite, "E", 8, QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        movimento(noLimite, "S", 3, QDateTime(QDate(2025, 2, 1), QTime(9, 0))); // 5 = minimum: not below
        // Its balance is 1 - 2 - 1 + 1 = -1, below the minimum of 2. With the item that has no
        // movement this makes abaixoMinimo 2.
        const qint64 negativo = item(QStringLiteral("Negativo"), 2);
        // Movements of 7 days ago (from midnight) and of yesterday night count; those of
        // 8 days ago (a minute before midnight) and of today do not.
        movimento(negativo, "E", 1, QDateTime(hoje().addDays(-7), QTime(0, 0)));
        movimento(negativo, "S", 2, QDateTime(hoje().addDays(-1), QTime(23, 59)));
        movimento(negativo, "S", 1, QDateTime(hoje().addDays(-8), QTime(23, 59)));
        movimento(negativo, "E", 1, QDateTime(hoje(), QTime(0, 0)));
    }
    // The movement window runs from 3 March at 00:00 up to, but not including, 10 March at 00:00.
    // Of the four movements of "Negativo" two are inside, and the two of "No limite" date from
    // 2025.
    const dashboard::Estoque s = dashboard::ContaEstoque(db(), kEmpresa, hoje());
    EXPECT_EQ(s.abaixoMinimo, 2);
    EXPECT_EQ(s.movimentacao7, 2);
}

// Here today is part of the window, unlike in the birthday and stock counters. The 7 days take the
// whole of 3 to 10 March and the 30 days begin at 00:00 on 8 February, whatever the hour of the
// registration.
TEST_F(Dashboard, OccurrenceCountersGoByRegistrationDay)
{
    for (int e : {kEmpresa, kGemea}) {
        // The occurrences are all dated 1 January 2020 and differ only in the registration, so a
        // count that went by DataOcorrencia would give 0. The two of the 7 days are counted again
        // in the 30 days, with those of 8 and 30 days ago: 2 and 4.
        const int p = contratado(e, QStringLiteral("Ocorrido"));
        // Registered today (late), 7 and 30 days ago (early) count; 31 days ago and tomorrow do not.
        for (const QDateTime& quando : {QDateTime(hoje(), QTime(23, 0)), QDateTime(hoje().addDays(-7), QTime(0, 0)),
                                        QDateTime(hoje().addDays(-8), QTime(12, 0)), QDateTime(hoje().addDays(-30), QTime(0, 1)),
                                        QDateTime(hoje().addDays(-31), QTime(23, 59)), QDateTime(hoje().addDays(1), QTime(0, 0))})
            ocorrencia(e, p, quando, QDate(2020, 1, 1));
    }
    const dashboard::Ocorrencias o = dashboard::ContaOcorrencias(db(), kEmpresa, hoje());
    EXPECT_EQ(o.dias7, 2);
    EXPECT_EQ(o.dias30, 4);
}

// Days are numbered from today as day 1, so day n is hoje() plus n - 1 and the 30 days end on day
// 30, which is 8 April. The three figures are cumulative: dias7 includes hoje and dias30 includes
// dias7.
TEST_F(Dashboard, CalendarCountsEachKindOfEventOnItsDay)
{
    for (int e : {kEmpresa, kGemea}) {
        // Day 1 (today): a birthday and an admission anniversary; admitted today is not one.
        contratado(e, QStringLiteral("Aniversário hoje"), hoje().addYears(-25));
        contratado(e, QStringLiteral("Admissão hoje"), QDate(1980, 7, 1), hoje().addYears(-3));
        // An admission needs at least one full year to have an anniversary, so this person adds
        // nothing today even though month and day match.
        contratado(e, QStringLiteral("Admitido hoje"), QDate(1980, 7, 1), hoje());
        // A dismissed person's birthday is no event.
        periodo(e, pessoa(e, QStringLiteral("Demitido"), hoje().addYears(-40)), QDate(2010, 1, 1), QDate(2012, 1, 1));
        // A training date on day 7 and on day 8, one of day 30 and one of day 31.
        const qint64 t = db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                                {{"EmpresaID", e}, {"Titulo", QStringLiteral("NR-35")}});
        for (int dia : {7, 8, 30, 31})
            db().insertReturningId(QStringLiteral("TreinamentoData"), QStringLiteral("TreinamentoDataID"),
                                   {{"TreinamentoID", t}, {"Data", hoje().addDays(dia - 1)}});
        // A holiday on day 2 and an occurrence on day 7.
        db().execute(QStringLiteral("insert into Feriado (EmpresaID, Feriado, Data) values (:e, 'Feriado', :d)"),
                     {{":e", e}, {":d", hoje().addDays(1)}});
        ocorrencia(e, contratado(e, QStringLiteral("Ocorrência")), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), hoje().addDays(6));
    }
    // Today has the birthday and the admission anniversary, 2. Up to day 7 come the holiday, the
    // training date of day 7 and the occurrence, 5. Up to day 30 come the training dates of days 8
    // and 30, 7. The training date of day 31 is outside.
    const dashboard::Calendario c = dashboard::ContaCalendario(db(), kEmpresa, hoje());
    EXPECT_EQ(c.hoje, 2);
    EXPECT_EQ(c.dias7, 5);
    EXPECT_EQ(c.dias30, 7);
}

// The calendar counters count the holidays the month calendar shows for the head office and
// its branches: national ones, those typed and not yet classified, and the state and
// municipal ones of the places where the company works.
TEST_F(Dashboard, HolidaysCountAsTheCalendarShowsThem)
{
    // Looks the city up by name among the rows the database already has and takes the lowest key
    // where a name occurs more than once. Value 0 of the record is the state and value 1 the city.
    // A city that is not there would leave first() without a record, so the names used must exist.
    const auto lugar = [&](const char* cidade) {
        return db().records(QStringLiteral("select EstadoID, CidadeID from Cidade where Cidade = :c order by CidadeID limit 1"),
                            {{":c", QString::fromUtf8(cidade)}})
            .first();
    };
    // The three cities are in three different states. That is what lets a state holiday tell the
    // head office's place from one where the company has no address.
    const QSqlRecord matriz = lugar("Campinas"), filial = lugar("Curitiba"), outro = lugar("Salvador");
    db().execute(QStringLiteral("update Empresa set EstadoID = :e, CidadeID = :c where EmpresaID = :id"),
                 {{":e", matriz.value(0)}, {":c", matriz.value(1)}, {":id", kEmpresa}});
    const int sul = 3; // the fixture's companies are written with their keys
    // EmpresaMatrizID ties the branch to company 1. Its state and city count for the head office's
    // dashboard through that link, which is why the municipal holiday of Curitiba is expected
    // although company 1 is in Campinas.
    db().execute(QStringLiteral("insert into Empresa (EmpresaID, NomeFantasia, EmpresaMatrizID, EstadoID, CidadeID) "
                                "values (:id, 'Filial Sul', :m, :e, :c)"),
                 {{":id", sul}, {":m", kEmpresa}, {":e", filial.value(0)}, {":c", filial.value(1)}});
    const auto feriado = [&](int e, int dia, const QVariant& tipo, const QVariant& estado, const QVariant& cidade) {
        db().insertReturningId(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"),
                               {{"EmpresaID", e}, {"Feriado", QStringLiteral("Dia %1").arg(dia)}, {"Data", hoje().addDays(dia - 1)},
                                {"Ano", hoje().addDays(dia - 1).year()}, {"Tipo", tipo}, {"EstadoID", estado}, {"CidadeID", cidade}});
    };
    const QVariant nulo;
    for (int e : {kEmpresa, kGemea}) {
        feriado(e, 1, nulo, nulo, nulo);                                       // typed, not classified: counts
        feriado(e, 2, QStringLiteral("N"), nulo, nulo);                         // national
        feriado(e, 3, QStringLiteral("E"), matriz.value(0), nulo);              // the head office's state
        feriado(e, 4, QStringLiteral("M"), filial.value(0), filial.value(1));   // the branch's city
        feriado(e, 5, QStringLiteral("E"), outro.value(0), nulo);               // a state where it does not work
        feriado(e, 6, QStringLiteral("M"), outro.value(0), outro.value(1));     // nor this city
    }
    // Each holiday has a day to itself, so the list shows by position which one was counted. The
    // twin has the same six rows, and counting them too would put 2 in those places.
    const QList<int> porDia = dashboard::EventosPorDia(db(), kEmpresa, hoje());
    EXPECT_EQ(porDia.mid(0, 7), (QList<int>{1, 1, 1, 1, 0, 0, 0}));

    FiltroEventos filtro;
    filtro.EmpresaID = kEmpresa;
    filtro.Filiais = {kEmpresa, sul};
    filtro.Inicio = hoje();
    filtro.Fim = hoje().addDays(29);
    filtro.Tipos = {TipoEvento::Feriado};
    // The counts of the calendar's own loader are gathered by offset from today. The filter ends
    // at today plus 29, so the offsets stay within 0 to 29 and fit the 30 places of the list.
    QList<int> noCalendario(30, 0);
    for (const EventoCalendario& e : CarregaEventos(db(), filtro))
        ++noCalendario[int(hoje().daysTo(e.Data))];
    // EventosPorDia counts all kinds of event while the filter asks for holidays only. The lists
    // can be equal because this test writes no other kind and hires nobody. Equality also requires
    // EventosPorDia to return exactly 30 entries.
    EXPECT_EQ(noCalendario, porDia);
}

// An exam expires on the day it was done plus the DiasValidade of its type. With 365 days, one
// done 365 days ago expires today, 335 days ago in 30 days, 334 days ago in 31, and 366 days ago
// expired yesterday.
TEST_F(Dashboard, OccupationalHealthCountersAtTheirEdges)
{
    for (int e : {kEmpresa, kGemea}) {
        const int p = contratado(e, QStringLiteral("Examinado"));
        const auto tipo = [&](int dias) {
            return db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                          {{"EmpresaID", e}, {"Titulo", QStringLiteral("Tipo %1").arg(dias)}, {"DiasValidade", dias}});
        };
        const qint64 anual = tipo(365);
        // A DiasValidade of 0 means that the type has no expiry. Were it taken as a period of zero
        // days, the exam of 2000 would show up among the expired ones.
        const qint64 semValidade = tipo(0);
        const auto exame = [&](qint64 t, const QVariant& feito) {
            return db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                          {{"MedicinaOcupacionalID", t}, {"ColaboradorID", p}, {"DataRealizado", feito}});
        };
        // Expiring today and in 30 days: within 30 days; in 31: neither; yesterday: expired.
        exame(anual, hoje().addDays(-365));
        exame(anual, hoje().addDays(-335));
        exame(anual, hoje().addDays(-334));
        exame(anual, hoje().addDays(-366));
        exame(semValidade, QDate(2000, 1, 1)); // never expires
        exame(anual, QVariant());              // no date: never expires
        // Renewals: the database records each change of date; 30 days ago counts, 31 not.
        const qint64 renovado = exame(anual, QDate(2024, 1, 1));
        db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where MedicinaOcupacionalExamID = :id"),
                     {{":d", hoje().addDays(-30)}, {":id", renovado}});
        // The two renewed exams expire in 335 and 334 days, far from the 30 days, so they change
        // only renovados30. What is counted there is the day of the new date, not the moment the
        // update ran: both updates run now, yet only the one to 30 days ago is counted.
        const qint64 antigo = exame(anual, QDate(2024, 1, 1));
        db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where MedicinaOcupacionalExamID = :id"),
                     {{":d", hoje().addDays(-31)}, {":id", antigo}});
    }
    // Each update of DataRealizado is expected to leave one log row with the previous date in
    // DataAntiga. Two renewals in each of the two companies make 4. The exams inserted without a
    // later change leave none with that date.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from MedicinaOcupacionalExamLog L where L.DataAntiga = :d"),
                          {{":d", QDate(2024, 1, 1)}}).toInt(), 4);
    const dashboard::MedicinaOcupacional m = dashboard::ContaMedicinaOcupacional(db(), kEmpresa, hoje());
    EXPECT_EQ(m.aVencer30, 2);
    EXPECT_EQ(m.vencidos, 1);
    EXPECT_EQ(m.renovados30, 1);
}

// The counters follow what the management form records and renews once it closes; the
// month calendar shows the exam's expiry day, and moves it with the renewal.
TEST_F(Dashboard, ExamsRecordedAndRenewedInTheManagementFormMoveTheCounters)
{
    // Each company gets one hired person of the same name. The form must list only one of them, as
    // the record count inside the visit checks; the session user has no period and is not listed
    // either.
    contratado(kEmpresa, QStringLiteral("Examinada"));
    contratado(kGemea, QStringLiteral("Examinada"));
    MensagemScript script;
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    // Reads the expiry days through the calendar's loader with the filter set to exams. The range
    // of 400 days to each side holds both results expected below, 15 and 365 days from now, so an
    // exam that stayed on its old day would also be seen.
    const auto vencimentos = [&] {
        FiltroEventos filtro;
        filtro.EmpresaID = kEmpresa;
        filtro.Filiais = {kEmpresa};
        filtro.Inicio = hoje().addDays(-400);
        filtro.Fim = hoje().addDays(400);
        filtro.Tipos = {TipoEvento::Exame};
        QList<QDate> dias;
        for (const EventoCalendario& e : CarregaEventos(db(), filtro))
            dias << e.Data;
        return dias;
    };
    EXPECT_TRUE(vencimentos().isEmpty());
    EXPECT_EQ(texto(w, "lblExames30dias"), QStringLiteral("A Vencer 30 dias: 0"));

    // An admission exam 350 days ago: its periodic exam expires in 15 days.
    bool abriu = false;
    bool dialogo = false;
    // The visits are armed before the click that opens the form, and the inner one before the
    // button that opens the second dialog. Each set of steps runs while its dialog is open, and
    // the flags tell afterwards that the steps were reached; without them a form that never opened
    // would leave the inner assertions unrun and unnoticed.
    kvtest::quandoAbrir<TfrmGestaoOcupacional>(abriu, [&](TfrmGestaoOcupacional* f) {
        ASSERT_EQ(f->cdsColaboradores.recordCount(), 1);
        ASSERT_TRUE(f->MostraExames());
        kvtest::quandoAbrir<TfrmGestaoOcupacionalInserir>(dialogo, [&](TfrmGestaoOcupacionalInserir* d) {
            d->cmbExame->setCurrentIndex(d->cmbExame->findText(QStringLiteral("Exame Admissional")));
            d->dtpData->setDate(hoje().addDays(-350));
            d->btnSalvar->click();
        });
        f->btnInserir->click();
    });
    QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblExames30dias")), Qt::LeftButton);
    ASSERT_TRUE(abriu);
    ASSERT_TRUE(dialogo);
    // The exam was entered as 350 days old and the periodic one lasts 365, so it is due in 15 days
    // and enters the counter. The figure is read without any refresh by the test, so it was
    // renewed by the window when the form closed.
    EXPECT_EQ(texto(w, "lblExames30dias"), QStringLiteral("A Vencer 30 dias: 1"));
    EXPECT_EQ(texto(w, "lblExamesVencidos"), QStringLiteral("Vencidos: 0"));
    EXPECT_EQ(vencimentos(), QList<QDate>{hoje().addDays(15)});

    // Renewed today: a renewal of the last 30 days, due again in a year.
    kvtest::quandoAbrir<TfrmGestaoOcupacional>(abriu, [&](TfrmGestaoOcupacional* f) {
        ASSERT_TRUE(f->MostraExames());
        // The dialog recorded an admission exam, but the row with an expiry is the periodic one
        // that came with it, so the renewal is made on that row. The calendar confirms this: it
        // has a single expiry day, not two.
        ASSERT_TRUE(f->cdsExames.locate(QStringLiteral("Titulo"), QStringLiteral("Exame Periódico")));
        kvtest::quandoAbrir<TfrmGestaoOcupacionalAlteraData>(dialogo, [&](TfrmGestaoOcupacionalAlteraData* d) {
            // The date is typed as digits alone, 10032026 for 10 March 2026, with no separators.
            kvtest::digita(d->edtNovaData, hoje().toString(QStringLiteral("ddMMyyyy")));
            d->btnSalvar->click();
        });
        f->btnProrrogar->click();
    });
    QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblExamsRenovados30")), Qt::LeftButton);
    ASSERT_TRUE(abriu);
    ASSERT_TRUE(dialogo);
    // After the renewal the exam is due 365 days from today and leaves the 30 days, while the
    // change of date adds one renewal. The caption of the renewals begins with a space, and the
    // comparison covers the whole text.
    EXPECT_EQ(texto(w, "lblExames30dias"), QStringLiteral("A Vencer 30 dias: 0"));
    EXPECT_EQ(texto(w, "lblExamsRenovados30"), QStringLiteral(" Renovados últimos 30 dias: 1"));
    EXPECT_EQ(vencimentos(), QList<QDate>{hoje().addDays(365)});
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

// The total takes in a team without members, so "Vendas" and "Vazia" make 2. The people without a
// team are counted among the hired only, which leaves out both the dismissed person and the user.
TEST_F(Dashboard, TeamCounters)
{
    for (int e : {kEmpresa, kGemea}) {
        const qint64 equipe = db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                     {{"EmpresaID", e}, {"Nome", QStringLiteral("Vendas")}});
        db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", QStringLiteral("Vazia")}});
        const int membro = contratado(e, QStringLiteral("Membro"));
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{":e", equipe}, {":c", membro}});
        contratado(e, QStringLiteral("Sem equipe"));
        periodo(e, pessoa(e, QStringLiteral("Demitido")), QDate(2010, 1, 1), QDate(2011, 1, 1));
    }
    const dashboard::Equipes t = dashboard::ContaEquipes(db(), kEmpresa);
    EXPECT_EQ(t.total, 2);
    EXPECT_EQ(t.semEquipe, 1); // "Sem equipe" (the user's person has no period)
}

// --- the window ----------------------------------------------------------------------

TEST_F(Dashboard, AfterTheLoginEveryCounterShowsItsFigure)
{
    // Ana is made to touch several groups at once. She was admitted 10 days ago, so she is in both
    // the 45 and the 90 days, and her birthday was 2 days ago, so she is in the birthdays of the
    // last 7 days but not in the calendar, which starts today. Her admission has no anniversary
    // yet.
    for (int e : {kEmpresa, kGemea}) {
        contratado(e, QStringLiteral("Ana"), hoje().addDays(-2).addYears(-30), hoje().addDays(-10));
        db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", QStringLiteral("A")}});
        db().insertReturningId(QStringLiteral("EstoqueItem"), QStringLiteral("EstoqueItemID"),
                               {{"EmpresaID", e}, {"Titulo", QStringLiteral("Luva")}, {"EstoqueMinimo", 3}, {"Unidade", "PAR"}});
    }
    MensagemScript script;
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(script.vazio());
    // The whole caption is compared, not just the number, so a change of wording in the window has
    // to be made here too. The glove item has a balance of 0 against a minimum of 3, which gives
    // the stock figure, and the team has no members, which leaves Ana without one.
    const struct {
        const char* label;
        const char* texto;
    } esperados[] = {
        {"lblCAtivos", "Admitidos: 1"},  // Ana (the user's person has no period)
        {"lblDemitidos30dias", "Demitidos em 30 dias: 0"},
        {"lblExp45Dias", "Experiência 45 dias: 1"},
        {"lblExp90Dias", "Experiência 90 dias: 1"},
        {"lblAndamento", "Em Andamento: 0"},
        {"lblAplicadas30dias", "Aplicadas em 30 dias: 0"},
        {"lblFeriasVencidas", "Vencidas: 0"},
        {"lblFeriasEsteMes", "A vencer em 30 dias: 0"},
        {"lblFeriasEsteAno", "A vencer em até 6 meses: 0"},
        {"lblAniverEsteMes", "Aniversariantes 7 dias: 1"},
        {"lblAniverEmpresa", "Aniversariantes de Empresa 7 dias: 0"},
        {"lblEstoqueMinimo", "Abaixo do Estoque Mínimo: 1"},
        {"lbl7DiasEstoque", "Movimentação 7 dias: 0"},
        {"lblOcor7Dias", "Nº Ocorrências em 7 dias: 0"},
        {"lblOcor30Dias", "Nº Ocorrências em 30 dias: 0"},
        {"lblEvento", "Eventos para Hoje: 0"},
        {"lblEvento7", "Eventos em até 7 dias: 0"},
        {"lblEvento30", "Eventos em até 30 dias: 0"},
        {"lblExames30dias", "A Vencer 30 dias: 0"},
        {"lblExamesVencidos", "Vencidos: 0"},
        {"lblExamsRenovados30", " Renovados últimos 30 dias: 0"},
        {"lblEquipes", "Total Equipes: 1"},
        {"lblColaboradorSemEquipe", "Colaboradores Sem Equipe: 1"},
    };
    for (const auto& e : esperados)
        EXPECT_EQ(texto(w, e.label), QString::fromUtf8(e.texto)) << e.label;
    EXPECT_EQ(w.TotalEstoqueVencido, 1);
    // isVisibleTo asks whether the picture would be seen if w were shown. The main window is not
    // shown in this test, so isVisible would be false in either case and would prove nothing.
    EXPECT_FALSE(w.ItemDashboard(QStringLiteral("imgFeriasVencidas"))->isVisibleTo(&w));
    const struct {
        const char* grupo;
        const char* titulo;
    } grupos[] = {{"gbColaboradores", "."}, {"GroupBox2", "Gestão de Avaliações"}, {"gbFerias", "Gestão de Férias"},
                  {"gbAniversarios", "Gestão de Aniversariantes"}, {"gbEstoque", "Gestão de Estoque"},
                  {"gbOcorrencias", "Gestão de Ocorrência"}, {"gbCalendario", "Calendário"},
                  {"gbGestaoMedicinaOcupacional", "Gestão de Medicina Ocupacional"}, {"GroupBox1", "Gestão de Equipes"}};
    for (const auto& g : grupos) {
        // The boxes are searched under gpPrincipal, so this also checks that each group is placed
        // inside that container and not merely somewhere in the window.
        auto* caixa = w.gpPrincipal->findChild<QGroupBox*>(QString::fromLatin1(g.grupo));
        ASSERT_TRUE(caixa) << g.grupo;
        EXPECT_EQ(caixa->title(), QString::fromUtf8(g.titulo));
    }
    EXPECT_EQ(w.gpPrincipal->findChild<QGroupBox*>(QStringLiteral("gbColaboradores"))->toolTip(),
              QStringLiteral("Atualizado a cada 30 minutos"));
}

// A team saved in the team form (from the ribbon, then from the dashboard's picture) is
// counted as soon as the form closes, with the main window left open all along.
TEST_F(Dashboard, ATeamSavedInTheTeamFormIsCountedWhenTheFormCloses)
{
    // The hired person without a team should stay at 1 to the end, since the teams saved below get
    // no members. A refresh that mixed up the two figures of the group would show here.
    contratado(kEmpresa, QStringLiteral("Sem equipe"));
    MensagemScript script;
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    ASSERT_EQ(texto(w, "lblEquipes"), QStringLiteral("Total Equipes: 0"));
    ASSERT_EQ(texto(w, "lblColaboradorSemEquipe"), QStringLiteral("Colaboradores Sem Equipe: 1"));

    // Returns the steps to run when the form opens. The name is captured by value because the
    // inner function runs after novaEquipe has returned, when a reference to its parameter would
    // no longer be valid.
    const auto novaEquipe = [](const QString& nome) {
        return [nome](TfrmEquipe* f) {
            f->dsNovo->trigger();
            kvtest::digita(f->edtNome, nome);
            f->dsSalvar->trigger();
        };
    };
    bool abriu = false;
    kvtest::quandoAbrir<TfrmEquipe>(abriu, novaEquipe(QStringLiteral("Obras")));
    // The counters are read right after Executa returns, with no call to a refresh in between. The
    // new figure can only come from the window reading the group again on its own after the form
    // closed.
    w.Executa(QStringLiteral("actEquipe"));
    ASSERT_TRUE(abriu);
    EXPECT_EQ(texto(w, "lblEquipes"), QStringLiteral("Total Equipes: 1"));

    kvtest::quandoAbrir<TfrmEquipe>(abriu, novaEquipe(QStringLiteral("Vendas")));
    QTest::mouseClick(w.ItemDashboard(QStringLiteral("Image11")), Qt::LeftButton);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(texto(w, "lblEquipes"), QStringLiteral("Total Equipes: 2"));
    EXPECT_EQ(texto(w, "lblColaboradorSemEquipe"), QStringLiteral("Colaboradores Sem Equipe: 1"));
    // The twin's teams are not counted.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Equipe where EmpresaID = :e"), {{":e", kGemea}}).toInt(), 0);
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

// A person hired while the main window is open (written as a form would) shows in the
// people counters once any form the user opened closes.
TEST_F(Dashboard, TheCountersOfPeopleAndStockFollowAFormThatClosed)
{
    // The form opened here is the team form, but what changes meanwhile are people and stock. The
    // refresh after a form closes must therefore cover all the groups and not just the one that
    // belongs to that form.
    MensagemScript script;
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    ASSERT_EQ(texto(w, "lblCAtivos"), QStringLiteral("Admitidos: 0"));
    bool abriu = false;
    kvtest::quandoAbrir<TfrmEquipe>(abriu, [&](TfrmEquipe*) {
        contratado(kEmpresa, QStringLiteral("Nova"), QDate(1990, 1, 1), hoje().addDays(-1));
        db().insertReturningId(QStringLiteral("EstoqueItem"), QStringLiteral("EstoqueItemID"),
                               {{"EmpresaID", kEmpresa}, {"Titulo", QStringLiteral("Luva")}, {"EstoqueMinimo", 3}, {"Unidade", "PAR"}});
    });
    w.Executa(QStringLiteral("actEquipe"));
    ASSERT_TRUE(abriu);
    // The new person was admitted yesterday, so the same row raises the admitted, the 45 days and
    // the people without a team. The item has no movement and a minimum of 3, so it is below at
    // once.
    EXPECT_EQ(texto(w, "lblCAtivos"), QStringLiteral("Admitidos: 1"));
    EXPECT_EQ(texto(w, "lblExp45Dias"), QStringLiteral("Experiência 45 dias: 1"));
    EXPECT_EQ(texto(w, "lblColaboradorSemEquipe"), QStringLiteral("Colaboradores Sem Equipe: 1"));
    EXPECT_EQ(texto(w, "lblEstoqueMinimo"), QStringLiteral("Abaixo do Estoque Mínimo: 1"));
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

// The group is filled by calling its own method, without FormShow, so neither the login nor the
// other groups take part. The transaction is committed before the window is built, and 1234 open
// periods are enough to need one separator, written as a point.
TEST_F(Dashboard, LargeFiguresOfHiredPeopleHaveThousandsSeparators)
{
    platform::db::Transaction t(db());
    for (int i = 0; i < 1234; ++i)
        periodo(kEmpresa, pessoa(kEmpresa, QStringLiteral("P%1").arg(i)), QDate(2015, 1, 5));
    t.commit();
    PrincipalComSessao w;
    w.AtualizarInformacoesColaboradores();
    EXPECT_EQ(texto(w, "lblCAtivos"), QStringLiteral("Admitidos: 1.234"));
}

// A period open since 10 January 2022 has vacations overdue by 10 March 2026. The expected number
// is taken from dmFerias and not written as a literal, so the test checks that the window repeats
// that figure in the label and in the tooltip.
TEST_F(Dashboard, OverdueVacationsShowTheWarningPicture)
{
    const int p = contratado(kEmpresa, QStringLiteral("Cansado"), QDate(1980, 7, 1), QDate(2022, 1, 10));
    Q_UNUSED(p);
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    // The first fill counted before generating the periods; the next one sees them.
    w.AtualizarContadoresFerias();
    const int vencidas = dmFerias->retornaQtdFeriasVencidasEmpresa(kEmpresa);
    // Since the expected text is built from this number, a 0 would let the label match while the
    // warning picture stayed untested. dmFerias can be used here because FormShow has already run.
    ASSERT_GT(vencidas, 0);
    EXPECT_EQ(texto(w, "lblFeriasVencidas"), QStringLiteral("Vencidas: %1").arg(vencidas));
    QLabel* aviso = w.ItemDashboard(QStringLiteral("imgFeriasVencidas"));
    EXPECT_TRUE(aviso->isVisibleTo(&w));
    EXPECT_EQ(aviso->toolTip(), QStringLiteral("Atenção: %1 Férias Vencidas").arg(vencidas));
}

// A failing group shows its own dashes and leaves the others alone; the employee group
// changes only its first two labels, the stock group says why.
TEST_F(Dashboard, AFailingFillShowsItsDashAndTheOthersGoOn)
{
    // The window is filled once while the tables are intact. The figures left by that fill, such
    // as the 1 of the 45 days, are what the labels that are not overwritten on failure must still
    // show at the end.
    contratado(kEmpresa, QStringLiteral("Ana"), QDate(1980, 7, 1), hoje().addDays(-10));
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    ASSERT_EQ(texto(w, "lblExp45Dias"), QStringLiteral("Experiência 45 dias: 1"));

    // Taking the tables away by renaming them makes the queries of the groups that read them fail,
    // without any change to the window. Deleting dmFerias does the same for the vacation group.
    // The order matters: FormShow must have succeeded before, or there would be nothing to keep.
    db().execute(QStringLiteral("alter table ColaboradorAdmissaoRescisao rename to PeriodoFora"));
    db().execute(QStringLiteral("alter table EstoqueItemOperacao rename to OperacaoFora"));
    db().execute(QStringLiteral("alter table PainelColaborador rename to PainelFora"));
    db().execute(QStringLiteral("alter table PainelEmpresa rename to PainelEmpresaFora"));
    delete dmFerias;
    db().execute(QStringLiteral("insert into Equipe (EmpresaID, Nome) values (1, 'Nova')"));
    MensagemScript script;
    // The message script is set up just before this call, so it holds only what the failing
    // refresh shows. The call must return normally for the checks to run at all, so the failures
    // have to be dealt with inside the fills.
    w.AtualizarInformacoes();

    EXPECT_EQ(texto(w, "lblCAtivos"), QStringLiteral("Admitidos: -"));
    // The text shown on failure is written separately from the normal one: here it says
    // "Demitido", while a successful fill writes "Demitidos". The vacation labels likewise differ
    // among themselves in using one dash or two. The comparisons follow these exact texts.
    EXPECT_EQ(texto(w, "lblDemitidos30dias"), QStringLiteral("Demitido em 30 dias: -"));
    EXPECT_EQ(texto(w, "lblExp45Dias"), QStringLiteral("Experiência 45 dias: 1")); // kept
    EXPECT_EQ(texto(w, "lblFeriasVencidas"), QStringLiteral("Vencidas: --"));
    EXPECT_EQ(texto(w, "lblFeriasEsteMes"), QStringLiteral("A vencer em 30 dias: -"));
    EXPECT_EQ(texto(w, "lblFeriasEsteAno"), QStringLiteral("A vencer em até 6 meses: --"));
    EXPECT_EQ(texto(w, "lblAniverEsteMes"), QStringLiteral("Aniversariantes 7 dias: -"));
    EXPECT_EQ(texto(w, "lblEvento30"), QStringLiteral("Eventos em até 30 dias: -"));
    // The number behind the label goes back to 0 together with the dash, so code that reads
    // Evento30 does not act on the figure of the earlier fill.
    EXPECT_EQ(w.Evento30, 0);
    EXPECT_EQ(texto(w, "lblColaboradorSemEquipe"), QStringLiteral("Colaboradores Sem Equipe: -"));
    // Groups that do not read the periods go on.
    EXPECT_EQ(texto(w, "lblAndamento"), QStringLiteral("Em Andamento: 0"));
    EXPECT_EQ(texto(w, "lblExamesVencidos"), QStringLiteral("Vencidos: 0"));
    // The stock group shows its error and keeps its labels.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_EQ(texto(w, "lblEstoqueMinimo"), QStringLiteral("Abaixo do Estoque Mínimo: 0"));
    // A refresh must not leave an override cursor behind when fills fail in the middle.
    // overrideCursor() returns null when none is set.
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The row is written behind the window's back, so only a further fill can bring the label to 1.
TEST_F(Dashboard, TheTimerFillsTheDashboardAgain)
{
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    ASSERT_EQ(texto(w, "lblEquipes"), QStringLiteral("Total Equipes: 0"));
    db().execute(QStringLiteral("insert into Equipe (EmpresaID, Nome) values (1, 'Nova')"));
    // Changing the interval of a running QTimer starts it again with the new value, but does not
    // start a stopped one. FormShow must therefore have left the timer active for the next
    // comparison to succeed. QTRY_COMPARE runs the event loop while it waits, which lets the timer
    // fire.
    w.tmrAtualizaPrincipal->setInterval(1);
    QTRY_COMPARE(texto(w, "lblEquipes"), QStringLiteral("Total Equipes: 1"));
    // Still active after firing, so the timer repeats and was not stopped by the fill it caused.
    EXPECT_TRUE(w.tmrAtualizaPrincipal->isActive());
}

// Three behaviours are told apart: the employee labels turn bold and italic, those of the second
// list bold and underlined, and lblExp45Dias does not react. Leaving the label has to undo all of
// it.
TEST_F(Dashboard, HoverStylesOfTheCounters)
{
    PrincipalComSessao w;
    // sendEvent delivers the event before it returns, so the font can be read between entering and
    // leaving. The copy taken in the middle keeps the hovered style after the label has changed
    // back, and the pair gives both states to the caller.
    const auto passa = [&](const char* nome) {
        QLabel* l = w.ItemDashboard(QString::fromLatin1(nome));
        QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(l, &entra);
        const QFont dentro = l->font();
        QEvent sai(QEvent::Leave);
        QApplication::sendEvent(l, &sai);
        return std::make_pair(dentro, l->font());
    };
    for (const char* nome : {"lblCAtivos", "lblDemitidos30dias"}) {
        const auto [dentro, fora] = passa(nome);
        EXPECT_TRUE(dentro.bold() && dentro.italic() && !dentro.underline()) << nome;
        EXPECT_FALSE(fora.bold() || fora.italic() || fora.underline()) << nome;
    }
    for (const char* nome : {"lblEstoqueMinimo", "lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno", "lblEvento",
                             "lblEvento7", "lblEvento30"}) {
        const auto [dentro, fora] = passa(nome);
        EXPECT_TRUE(dentro.bold() && dentro.underline() && !dentro.italic()) << nome;
        EXPECT_FALSE(fora.bold() || fora.italic() || fora.underline()) << nome;
    }
    const auto [dentro, fora] = passa("lblExp45Dias");
    EXPECT_FALSE(dentro.bold());
}

// --- drill-downs ---------------------------------------------------------------------

// Closes the modal dialog that opens next, remembering what it was.
struct FechaModal {
    // Stays empty when no dialog was modal at the time the timer fired. Tests use that emptiness
    // to show that a click opened nothing.
    QString classe;
    // Filled only for TfrmColaboradores, with the id of the option selected in rdg_Selecionado,
    // which the tests compare with a SituacaoColaborador value. For other dialogs it stays at -1.
    int situacao = -1;
    // Must be called before the click. A modal dialog holds up the code that opened it, so the
    // closing has to be queued beforehand; the zero timer then fires in the dialog's own event
    // loop, notes the class and rejects it, and the click returns. One call serves one dialog.
    void arma()
    {
        // The function keeps a pointer to this object, so the object must still exist when the
        // timer fires. If the click opens no dialog, nothing may have run the event loop yet, and
        // the test calls processEvents before the object goes out of scope.
        QTimer::singleShot(0, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                classe = QString::fromLatin1(d->metaObject()->className());
                if (auto* c = qobject_cast<TfrmColaboradores*>(d))
                    situacao = c->rdg_Selecionado->checkedId();
                d->reject();
            }
        });
    }
};

// Level 0 is written for the session's own group before the window is built. Each click must then
// answer with one message and open nothing, including those commands for which no level is written
// here.
TEST_F(Dashboard, DrillDownsWithoutTheCommandSayTheAccessIsInsufficient)
{
    nivel(10, QStringLiteral("actColaborador"), 0);
    nivel(10, QStringLiteral("actEquipe"), 0);
    nivel(10, QStringLiteral("actCalendario"), 0);
    nivel(10, QStringLiteral("actRelAniver"), 0);
    nivel(10, QStringLiteral("actGestaoMedicinaOcupacional"), 0);
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    // Removed commands, and commands whose form is not part of the program yet: no dead click.
    for (const char* nome : {"Image1", "lblCAtivos", "lblDemitidos30dias", "Image11", "Image2", "Image3", "Image4",
                             "lblAniverEsteMes", "Image6", "lblEstoqueMinimo", "Image8", "lblEvento7", "Image9",
                             "lblExamesVencidos", "lblFeriasVencidas", "lblFeriasEsteAno"}) {
        // A new script for each label makes the expected size of 1 refer to that click alone. A
        // message shown twice, or one left over from the label before, would not pass.
        MensagemScript script;
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QString::fromLatin1(nome)), Qt::LeftButton);
        // Lets the queued closing run now, while modal is still alive. The message goes to the
        // script and not to a dialog on the screen, so an empty class means that no form was
        // opened.
        QCoreApplication::processEvents();
        EXPECT_TRUE(modal.classe.isEmpty()) << nome;
        ASSERT_EQ(script.mostradas().size(), 1) << nome;
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente.")) << nome;
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção")) << nome;
        EXPECT_EQ(script.ultima().icone, Icone::Informacao) << nome;
    }
}

// No access level is written here, in contrast to the test before, and the commands open. Each
// block has its own FechaModal, because one closes a single dialog and keeps what it saw.
TEST_F(Dashboard, DrillDownsWithTheCommandOpenTheirForm)
{
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    MensagemScript script;
    {
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblCAtivos")), Qt::LeftButton);
        EXPECT_EQ(modal.classe, QStringLiteral("TfrmColaboradores"));
        // The same form opens from both employee labels, so the class alone would not tell them
        // apart. What differs is the situation already selected in it: the hired for one, the
        // dismissed for the other.
        EXPECT_EQ(modal.situacao, int(SituacaoColaborador::Contratados));
    }
    {
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblDemitidos30dias")), Qt::LeftButton);
        EXPECT_EQ(modal.classe, QStringLiteral("TfrmColaboradores"));
        EXPECT_EQ(modal.situacao, int(SituacaoColaborador::Demitidos));
    }
    // The form's global pointer must be null again once the dialog has closed, so that nothing
    // goes on using a form that is gone.
    EXPECT_FALSE(frmColaboradores);
    // The occurrence box needs no command: the user's reminders of 30 days, then the
    // occurrence counters are read again.
    ocorrencia(kEmpresa, contratado(kEmpresa, QStringLiteral("Ocorrido")), QDateTime(hoje(), QTime(8, 0)), hoje());
    {
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QStringLiteral("Image7")), Qt::LeftButton);
        EXPECT_EQ(modal.classe, QStringLiteral("TfrmOcorrencia"));
        // The occurrence was written straight into the database after the window's first fill. The
        // label shows it because the click leads to a new reading of the occurrence counters once
        // the dialog closes.
        EXPECT_EQ(texto(w, "lblOcor7Dias"), QStringLiteral("Nº Ocorrências em 7 dias: 1"));
    }
    // The birthday counters open the birthday reports.
    for (const char* nome : {"Image4", "lblAniverEsteMes", "lblAniverEmpresa"}) {
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QString::fromLatin1(nome)), Qt::LeftButton);
        EXPECT_EQ(modal.classe, QStringLiteral("TfrmRelatorioAniversariantes")) << nome;
    }
    // The calendar's counters and picture open the month calendar.
    for (const char* nome : {"Image8", "lblEvento", "lblEvento7", "lblEvento30"}) {
        FechaModal modal;
        modal.arma();
        QTest::mouseClick(w.ItemDashboard(QString::fromLatin1(nome)), Qt::LeftButton);
        EXPECT_EQ(modal.classe, QStringLiteral("TfrmCalendario")) << nome;
    }
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    // A counter that opens nothing is not clickable.
    FechaModal modal;
    modal.arma();
    QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblExp90Dias")), Qt::LeftButton);
    // No dialog is expected, so the timer has to be given a turn here; otherwise the empty class
    // would only mean that it had not fired.
    QCoreApplication::processEvents();
    EXPECT_TRUE(modal.classe.isEmpty());
    EXPECT_TRUE(script.vazio());
}

// The stock counter: with its command, nothing below the minimum says so; otherwise the
// stock form opens on the items below it and the counters are read again.
class FormEstoque : public QDialog {
public:
    // The option passed by the factory is kept in exibir and nothing else is added to a plain
    // QDialog, which is enough for FechaModal to find it and reject it.
    explicit FormEstoque(QWidget* dono, int exibir) : QDialog(dono), exibir(exibir) {}
    int exibir;
};

TEST_F(Dashboard, TheStockCounterOpensTheItemsBelowTheMinimum)
{
    // Static so that the factories below can use it without a capture. It is set again on the next
    // line because a static keeps its value between runs. -1 means that the factory with an option
    // has not been called.
    static int aberto;
    aberto = -1;
    // Two registrations are made: one under the command's name, the other under the form's name
    // and with an option. Only the second writes aberto, so the value 1 expected later shows that
    // the counter opened the form through it and passed the option on; the first would leave -1.
    RegistraFormulario(QStringLiteral("actControleEstoque"), [](QWidget* dono) -> QDialog* { return new FormEstoque(dono, 0); });
    RegistraFormularioComOpcao(QStringLiteral("TfrmControleEstoque"), [](QWidget* dono, int opcao) -> QDialog* {
        aberto = opcao;
        return new FormEstoque(dono, opcao);
    });
    PrincipalComSessao w;
    ASSERT_TRUE(w.FormShow());
    {
        MensagemScript script;
        QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblEstoqueMinimo")), Qt::LeftButton);
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há itens abaixo do estoque mínimo."));
        // With no item below the minimum the click ends in the message. aberto still at -1
        // confirms that the form was not created at all, not merely closed quickly.
        EXPECT_EQ(aberto, -1);
    }
    db().insertReturningId(QStringLiteral("EstoqueItem"), QStringLiteral("EstoqueItemID"),
                           {{"EmpresaID", kEmpresa}, {"Titulo", QStringLiteral("Luva")}, {"EstoqueMinimo", 3}, {"Unidade", "PAR"}});
    // The item was written directly, so the window does not know of it until this call. It has no
    // movement and a minimum of 3, which makes the total 1 and changes what the next click does.
    w.AtualizarContadoresEstoque();
    ASSERT_EQ(w.TotalEstoqueVencido, 1);
    // The user adds stock while the form is open: the counter follows when it closes.
    db().execute(QStringLiteral("insert into EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd, DataHora, Titulo)"
                                " select EstoqueItemID, 'E', 3, :q, '' from EstoqueItem"),
                 {{":q", QDateTime(hoje(), QTime(9, 0))}});
    MensagemScript script;
    FechaModal modal;
    modal.arma();
    // The entry of 3 is already in the database, but the window still holds a total of 1 from its
    // last fill, so the click opens the form. The reading after it closes finds a balance of 3
    // against a minimum of 3, which is not below, and the total becomes 0.
    QTest::mouseClick(w.ItemDashboard(QStringLiteral("lblEstoqueMinimo")), Qt::LeftButton);
    EXPECT_EQ(aberto, 1);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(w.TotalEstoqueVencido, 0);
    EXPECT_EQ(texto(w, "lblEstoqueMinimo"), QStringLiteral("Abaixo do Estoque Mínimo: 0"));
    // Back to "not part of the program" for the other cases of this process.
    RegistraFormulario(QStringLiteral("actControleEstoque"), FabricaFormulario());
}

} // namespace

// --- the rows the database keeps for the counts of people ------------------------------

namespace {

// What PainelColaborador must hold, read from the tables themselves: each hired person
// (the rejected too) with whether in no team, rejected, and the birthday's key.
QString linhasDefinidas(Database& db)
{
    // The rejected are included because PainelColaborador keeps them too, marked by its own
    // column. The kept rows and this definition would differ by those people if the option were
    // left off.
    OpcoesSituacao todos;
    todos.incluiRejeitados = true;
    QStringList r;
    for (int e : {kEmpresa, kGemea}) {
        // The month-day key and the condition for being hired come from the same dialect and
        // helper functions the program offers, put in place of %1 and %2. The condition uses the
        // parameter EmpresaID, hence one query for each company.
        QSqlQuery q = db.query(
            QStringLiteral("select C.ColaboradorID, C.EmpresaID,"
                           " case when exists (select 1 from EquipeMembro EM where EM.ColaboradorID = C.ColaboradorID) then 0 else 1 end,"
                           " case when COALESCE(C.Rejeitado, 0) = 0 then 0 else 1 end, %1"
                           " from Colaborador C where %2 order by C.ColaboradorID")
                .arg(db.dialect().monthDayKey(QStringLiteral("C.DataNascimento")), CondicaoSituacao(SituacaoColaborador::Contratados, todos)),
            {{QStringLiteral("EmpresaID"), e}});
        // Each person becomes one piece of text: person, company, 1 if in no team, 1 if rejected,
        // and the birthday key, or "-" when there is no birth date. linhasMantidas must use the
        // same layout, since the two results are compared as strings.
        while (q.next())
            r << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                     .arg(q.value(3).toInt()).arg(q.value(4).isNull() ? QStringLiteral("-") : q.value(4).toString());
    }
    return r.join(QLatin1Char(' '));
}

QString linhasMantidas(Database& db)
{
    // The order by company and person is the order in which linhasDefinidas goes through them.
    // Without it equal contents could give different texts.
    QStringList r;
    QSqlQuery q = db.query(QStringLiteral("select ColaboradorID, EmpresaID, SemEquipe, Rejeitado, MesDiaNascimento from PainelColaborador"
                                          " order by EmpresaID, ColaboradorID"));
    while (q.next())
        r << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                 .arg(q.value(3).toInt()).arg(q.value(4).isNull() ? QStringLiteral("-") : q.value(4).toString());
    return r.join(QLatin1Char(' '));
}

// What PainelEmpresa must hold, read from the tables themselves: per company its open
// periods and its hired people (the rejected too) in no team.
QString empresasDefinidas(Database& db)
{
    OpcoesSituacao todos;
    todos.incluiRejeitados = true;
    QStringList r;
    for (int e : {kEmpresa, kGemea}) {
        const platform::db::Params p{{QStringLiteral("EmpresaID"), e}};
        // This counts open periods, and the next query counts people, so the two can differ for
        // the same company. A period may stand in a company that is not the person's, as one step
        // of the test below does on purpose.
        const int admitidos = db.scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID"
                                                       " and DataRescisao is null"), p).toInt();
        const int semEquipe = db.scalar(QStringLiteral("select count(*) from Colaborador C where %1 and not exists"
                                                       " (select 1 from EquipeMembro EM where EM.ColaboradorID = C.ColaboradorID)")
                                            .arg(CondicaoSituacao(SituacaoColaborador::Contratados, todos)), p).toInt();
        // A company with both figures at 0 is left out, and empresasMantidas filters in the same
        // way. A kept row that went down to zero and one that was never created are then the same
        // for the comparison.
        if (admitidos || semEquipe)
            r << QStringLiteral("%1/%2/%3").arg(e).arg(admitidos).arg(semEquipe);
    }
    return r.join(QLatin1Char(' '));
}

// What PainelAniversario must hold, read from the tables themselves: per company the hired
// people (the rejected too) by birthday key and flag, and the open periods by admission key.
QString aniversariosDefinidos(Database& db)
{
    OpcoesSituacao todos;
    todos.incluiRejeitados = true;
    const platform::db::Dialect& d = db.dialect();
    QStringList r;
    for (int e : {kEmpresa, kGemea}) {
        const platform::db::Params p{{QStringLiteral("EmpresaID"), e}};
        // Two kinds of line are joined: 'A' for admission days, taken from the open periods and
        // always with flag 0, and 'N' for birth days, taken from the hired people and split by
        // whether they are rejected. Rows without the date in question have no key and are left
        // out. Each line reads company/kind/key/flag=count.
        QSqlQuery q = db.query(QStringLiteral("select 'A', %1, 0, count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID"
                                              " and DataRescisao is null and DataAdmissao is not null group by %1"
                                              " union all select 'N', %2, case when COALESCE(C.Rejeitado, 0) = 0 then 0 else 1 end, count(*)"
                                              " from Colaborador C where %3 and C.DataNascimento is not null group by %2,"
                                              " case when COALESCE(C.Rejeitado, 0) = 0 then 0 else 1 end order by 1, 2, 3")
                                   .arg(d.monthDayKey(QStringLiteral("DataAdmissao")), d.monthDayKey(QStringLiteral("C.DataNascimento")),
                                        CondicaoSituacao(SituacaoColaborador::Contratados, todos)),
                               p);
        while (q.next())
            r << QStringLiteral("%1/%2/%3/%4=%5").arg(e).arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                           q.value(3).toString());
    }
    return r.join(QLatin1Char(' '));
}

QString aniversariosMantidos(Database& db)
{
    QStringList r;
    // Rows at 0 are skipped, since the definition produces no group for a day without people. Tipo
    // is trimmed so that blanks added by a fixed-width column do not affect the comparison.
    QSqlQuery q = db.query(QStringLiteral("select EmpresaID, Tipo, MesDia, Rejeitado, Qtd from PainelAniversario where Qtd <> 0"
                                          " order by EmpresaID, Tipo, MesDia, Rejeitado"));
    while (q.next())
        r << QStringLiteral("%1/%2/%3/%4=%5").arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString(),
                                                 q.value(3).toString(), q.value(4).toString());
    return r.join(QLatin1Char(' '));
}

QString empresasMantidas(Database& db)
{
    QStringList r;
    QSqlQuery q = db.query(QStringLiteral("select EmpresaID, Admitidos, SemEquipe from PainelEmpresa"
                                          " where Admitidos <> 0 or SemEquipe <> 0 order by EmpresaID"));
    while (q.next())
        r << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    return r.join(QLatin1Char(' '));
}

} // namespace

// After each step three things are checked: the figures of the session company against written
// values, the kept tables against what the source tables define at that moment, and the twin's
// figures against those from the start. The second check finds an error in a kept row that the few
// figures happen not to show.
TEST_F(Dashboard, TheCountsOfPeopleFollowEveryChangeOfPersonPeriodAndTeam)
{
    // Both companies alike; the steps then change only the session company's people.
    QList<qint64> equipes;
    for (int e : {kEmpresa, kGemea}) {
        equipes << db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", QStringLiteral("Vendas")}});
        contratado(e, QStringLiteral("Bia"), hoje().addDays(-3).addYears(-25));
    }
    // The calendar is asked from 3 days ago, so the first entry of the list is 7 March, the
    // birthday of Bia. That gives the number of events on one past day, while nascimento7 covers
    // the whole week before today.
    const auto contagens = [&](int e) {
        const dashboard::Aniversarios a = dashboard::ContaAniversarios(db(), e, hoje());
        const QList<int> dias = dashboard::EventosPorDia(db(), e, hoje().addDays(-3));
        return QStringLiteral("sem equipe %1, aniversários %2, dia de Bia %3")
            .arg(dashboard::ContaEquipes(db(), e).semEquipe).arg(a.nascimento7).arg(dias.first());
    };
    const QString gemea = contagens(kGemea);
    EXPECT_EQ(gemea, QStringLiteral("sem equipe 1, aniversários 1, dia de Bia 1"));
    // Ana's birthday is on 8 March, one day after Bia's. Her admission therefore raises the
    // birthdays of the week but leaves Bia's day at 1, until a later step moves her birth date
    // there.
    const int ana = pessoa(kEmpresa, QStringLiteral("Ana"), hoje().addDays(-2).addYears(-30));

    struct Passo {
        const char* oQue;
        std::function<void()> faz;
        const char* conta; // the session company's counts afterwards
    };
    // The steps build on each other: each starts from what the one before left in the database, so
    // they cannot be reordered or removed without working out the later figures again. The
    // functions hold references to ana and equipes, which live as long as the list.
    const std::vector<Passo> passos = {
        {"a candidate is not counted", [] {}, "sem equipe 1, aniversários 1, dia de Bia 1"},
        {"admitted", [&] { periodo(kEmpresa, ana, QDate(2020, 1, 1)); }, "sem equipe 2, aniversários 2, dia de Bia 1"},
        {"her admission date corrected", [&] {
             db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataAdmissao = :d where ColaboradorID = :c"),
                          {{":d", QDate(2019, 6, 1)}, {":c", ana}});
         }, "sem equipe 2, aniversários 2, dia de Bia 1"},
        {"joins a team",
         [&] { db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{":e", equipes[0]}, {":c", ana}}); },
         "sem equipe 1, aniversários 2, dia de Bia 1"},
        {"moves to another team (the membership's person changes)",
         [&] {
             // The membership row stays and only its person changes. Two people are affected by
             // one update: Ana is without a team again, and the one who takes her place is a
             // candidate, who is not counted in either case.
             db().execute(QStringLiteral("update EquipeMembro set ColaboradorID = :c where ColaboradorID = :a"),
                          {{":c", pessoa(kEmpresa, QStringLiteral("Candidata"))}, {":a", ana}});
         },
         "sem equipe 2, aniversários 2, dia de Bia 1"},
        {"joins a team and leaves it",
         [&] {
             db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{":e", equipes[0]}, {":c", ana}});
             db().execute(QStringLiteral("delete from EquipeMembro where ColaboradorID = :c"), {{":c", ana}});
         },
         "sem equipe 2, aniversários 2, dia de Bia 1"},
        {"birth date moved onto Bia's day", [&] {
             db().execute(QStringLiteral("update Colaborador set DataNascimento = :d where ColaboradorID = :c"),
                          {{":d", hoje().addDays(-3).addYears(-30)}, {":c", ana}});
         }, "sem equipe 2, aniversários 2, dia de Bia 2"},
        {"birth date cleared", [&] {
             db().execute(QStringLiteral("update Colaborador set DataNascimento = null where ColaboradorID = :c"), {{":c", ana}});
         }, "sem equipe 2, aniversários 1, dia de Bia 1"},
        {"rejected: still hired, not among the birthdays", [&] {
             // The two ways of counting differ here. A rejected person who is still hired is left
             // out of the birthdays of the last 7 days, which stay at 1, but is counted in the
             // calendar, where Bia's day goes to 2.
             db().execute(QStringLiteral("update Colaborador set DataNascimento = :d, Rejeitado = 1 where ColaboradorID = :c"),
                          {{":d", hoje().addDays(-3).addYears(-30)}, {":c", ana}});
         }, "sem equipe 2, aniversários 1, dia de Bia 2"},
        {"terminated", [&] {
             db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = :d where ColaboradorID = :c"),
                          {{":d", hoje().addDays(-1)}, {":c", ana}});
         }, "sem equipe 1, aniversários 1, dia de Bia 1"},
        {"admitted again", [&] { periodo(kEmpresa, ana, hoje().addDays(-1)); }, "sem equipe 2, aniversários 1, dia de Bia 2"},
        {"the new period deleted", [&] {
             db().execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where ColaboradorID = :c and DataRescisao is null"), {{":c", ana}});
         }, "sem equipe 1, aniversários 1, dia de Bia 1"},
        {"Bia's period moved to the twin company", [&] {
             // Bia still belongs to company 1 while her period now belongs to company 2. She then
             // counts as hired in neither: the session company falls to 0 and the twin's figures
             // must not change. The open period itself does move, which the comparison of the
             // company rows covers.
             db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set EmpresaID = :g"
                                         " where ColaboradorID = (select min(ColaboradorID) from Colaborador where Nome = 'Bia' and EmpresaID = :e)"),
                          {{":g", kGemea}, {":e", kEmpresa}});
         }, "sem equipe 0, aniversários 0, dia de Bia 0"},
        {"and back", [&] {
             db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set EmpresaID = :e"
                                         " where ColaboradorID = (select min(ColaboradorID) from Colaborador where Nome = 'Bia' and EmpresaID = :e)"),
                          {{":e", kEmpresa}});
         }, "sem equipe 1, aniversários 1, dia de Bia 1"},
        {"Ana's periods deleted, then Ana", [&] {
             // The periods refer to the person, so they are deleted first. She was already
             // dismissed, so the figures do not change, and what is checked is that no kept row of
             // hers is left.
             db().execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where ColaboradorID = :c"), {{":c", ana}});
             db().execute(QStringLiteral("delete from Colaborador where ColaboradorID = :c"), {{":c", ana}});
         }, "sem equipe 1, aniversários 1, dia de Bia 1"},
    };
    for (const Passo& p : passos) {
        p.faz();
        EXPECT_EQ(contagens(kEmpresa), QString::fromUtf8(p.conta)) << p.oQue;
        EXPECT_EQ(linhasMantidas(db()), linhasDefinidas(db())) << p.oQue;
        EXPECT_EQ(empresasMantidas(db()), empresasDefinidas(db())) << p.oQue;
        EXPECT_EQ(aniversariosMantidos(db()), aniversariosDefinidos(db())) << p.oQue;
        // The twin is compared with the text taken before the first step, since none of these
        // steps should change its figures, not even the one that moves a period into it.
        EXPECT_EQ(contagens(kGemea), gemea) << p.oQue;
    }
}

namespace {

// "key=count key=count ..." in key order: kept rows and their definition compare as text.
QString emTexto(const QMap<QString, int>& n)
{
    QStringList r;
    // QMap goes through its keys in ascending order, so the order in which a query returned its
    // rows has no effect. Each entry has one equals sign, and the migration test counts those
    // signs to know how many entries there are.
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        r << it.key() + QLatin1Char('=') + QString::number(it.value());
    return r.join(QLatin1Char(' '));
}

// The days PainelOcorrenciaDia must hold (those with occurrences), read from the occurrences
// and their people.
QString diasDefinidos(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select C.EmpresaID, CO.DataCadastro, CO.DataOcorrencia from ColaboradorOcorrencia CO"
                                          " join Colaborador C on C.ColaboradorID = CO.ColaboradorID"));
    // One occurrence can add to two entries: one under "C" for the day it was registered and one
    // under "O" for the day it happened, and a null date adds none. Registered on 2 March at 23:59
    // and happening on 11 March, it adds to 1/C/2026-03-02 and 1/O/2026-03-11. The company is the
    // person's, as the occurrence has none of its own.
    while (q.next()) {
        const QString e = q.value(0).toString();
        if (!q.value(1).isNull())
            ++n[e + QStringLiteral("/C/") + Database::toDateTime(q.value(1)).date().toString(Qt::ISODate)];
        if (!q.value(2).isNull())
            ++n[e + QStringLiteral("/O/") + Database::toDate(q.value(2)).toString(Qt::ISODate)];
    }
    return emTexto(n);
}

QString diasMantidos(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select EmpresaID, Tipo, Data, Qtd from PainelOcorrenciaDia where Qtd <> 0"));
    // The value is assigned and not added up, because each kept row already holds the total of its
    // day. In diasDefinidos the same total is reached by counting the occurrences one by one.
    while (q.next())
        n[q.value(0).toString() + QLatin1Char('/') + q.value(1).toString().trimmed() + QLatin1Char('/')
          + Database::toDate(q.value(2)).toString(Qt::ISODate)] = q.value(3).toInt();
    return emTexto(n);
}

} // namespace

// The people here have no admission period, and their occurrences count all the same. The first
// one was registered 8 days ago, a minute before midnight, which puts it in the 30 days but not in
// the 7, and it happens tomorrow.
TEST_F(Dashboard, TheOccurrenceCountsFollowEveryChangeOfOccurrenceAndPerson)
{
    QList<int> pessoas;
    for (int e : {kEmpresa, kGemea}) {
        pessoas << pessoa(e, QStringLiteral("Ana"));
        ocorrencia(e, pessoas.last(), QDateTime(hoje().addDays(-8), QTime(23, 59)), hoje().addDays(1));
    }
    const int ana = pessoas[0];
    const auto contagens = [&](int e) {
        const dashboard::Ocorrencias o = dashboard::ContaOcorrencias(db(), e, hoje());
        const QList<int> dias = dashboard::EventosPorDia(db(), e, hoje());
        return QStringLiteral("7 dias %1, 30 dias %2, amanhã %3, hoje %4").arg(o.dias7).arg(o.dias30).arg(dias.at(1)).arg(dias.at(0));
    };
    const QString gemea = contagens(kGemea);
    EXPECT_EQ(gemea, QStringLiteral("7 dias 0, 30 dias 1, amanhã 1, hoje 0"));
    // Picks the newest occurrence of the person bound as :c. Once the second one has been written,
    // the steps work on it and leave the first alone. After it is given to somebody else this
    // would find the first again, so the later steps do not use it.
    const QString id = QStringLiteral("(select max(ColaboradorOcorrenciaID) from ColaboradorOcorrencia where ColaboradorID = :c)");

    struct Passo {
        const char* oQue;
        std::function<void()> faz;
        const char* conta;
    };
    const std::vector<Passo> passos = {
        {"as made", [] {}, "7 dias 0, 30 dias 1, amanhã 1, hoje 0"},
        {"another, registered today at midnight and happening today",
         [&] { ocorrencia(kEmpresa, ana, QDateTime(hoje(), QTime(0, 0)), hoje()); }, "7 dias 1, 30 dias 2, amanhã 1, hoje 1"},
        {"its registration moved 7 days back", [&] {
             db().execute(QStringLiteral("update ColaboradorOcorrencia set DataCadastro = :d where ColaboradorOcorrenciaID = ") + id,
                          {{":d", QDateTime(hoje().addDays(-7), QTime(0, 0))}, {":c", ana}});
         }, "7 dias 1, 30 dias 2, amanhã 1, hoje 1"},
        {"and to 31 days back", [&] {
             db().execute(QStringLiteral("update ColaboradorOcorrencia set DataCadastro = :d where ColaboradorOcorrenciaID = ") + id,
                          {{":d", QDateTime(hoje().addDays(-31), QTime(12, 0))}, {":c", ana}});
         }, "7 dias 0, 30 dias 1, amanhã 1, hoje 1"},
        {"it happens tomorrow", [&] {
             // The registration is bound as :c2 because :c is already taken by the person inside
             // the subquery. Both dates change in one statement, so the entry for the registration
             // day and the one for the day it happens have to move together.
             db().execute(QStringLiteral("update ColaboradorOcorrencia set DataOcorrencia = :d, DataCadastro = :c2 where ColaboradorOcorrenciaID = ") + id,
                          {{":d", hoje().addDays(1)}, {":c2", QDateTime(hoje(), QTime(8, 0))}, {":c", ana}});
         }, "7 dias 1, 30 dias 2, amanhã 2, hoje 0"},
        {"its date cleared", [&] {
             db().execute(QStringLiteral("update ColaboradorOcorrencia set DataOcorrencia = null where ColaboradorOcorrenciaID = ") + id,
                          {{":c", ana}});
         }, "7 dias 1, 30 dias 2, amanhã 1, hoje 0"},
        {"given to a person of the twin company", [&] {
             db().execute(QStringLiteral("update ColaboradorOcorrencia set ColaboradorID = :g, DataOcorrencia = :d where ColaboradorOcorrenciaID = ") + id,
                          {{":g", pessoas[1]}, {":d", hoje()}, {":c", ana}});
         }, "7 dias 0, 30 dias 1, amanhã 1, hoje 0"},
        {"and back, with its person", [&] {
             // The occurrences themselves are not touched. Since their company is that of the
             // person, moving the person brings both of the twin's along: the first one,
             // registered 8 days ago and due tomorrow, and the one just given. The 30 days go from
             // 1 to 3.
             db().execute(QStringLiteral("update Colaborador set EmpresaID = :e where ColaboradorID = :g"), {{":e", kEmpresa}, {":g", pessoas[1]}});
         }, "7 dias 1, 30 dias 3, amanhã 2, hoje 1"},
        {"the person returns to the twin company", [&] {
             db().execute(QStringLiteral("update Colaborador set EmpresaID = :e where ColaboradorID = :g"), {{":e", kGemea}, {":g", pessoas[1]}});
         }, "7 dias 0, 30 dias 1, amanhã 1, hoje 0"},
        {"Ana's occurrences deleted", [&] {
             db().execute(QStringLiteral("delete from ColaboradorOcorrencia where ColaboradorID = :c"), {{":c", ana}});
         }, "7 dias 0, 30 dias 0, amanhã 0, hoje 0"},
    };
    for (const Passo& p : passos) {
        // Taken again before each step and not just once at the start, because some steps change
        // the twin's figures and the later ones have to be compared with the new state.
        const QString gemeaAntes = contagens(kGemea);
        p.faz();
        EXPECT_EQ(contagens(kEmpresa), QString::fromUtf8(p.conta)) << p.oQue;
        EXPECT_EQ(diasMantidos(db()), diasDefinidos(db())) << p.oQue;
        // Those steps move occurrences between the companies on purpose.
        if (!QByteArray(p.oQue).contains("twin") && !QByteArray(p.oQue).contains("its person")) {
            EXPECT_EQ(contagens(kGemea), gemeaAntes) << p.oQue;
        }
    }
}

namespace {

// The days PainelExameDia must hold (those with exams done), read from the exams.
QString examesDefinidos(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select MedicinaOcupacionalID, DataRealizado from MedicinaOcupacionalExam"
                                          " where DataRealizado is not null"));
    // The key is the exam type and the day it was done. No company is needed in it, because each
    // type belongs to one. The query leaves out exams without a date, which never get a day.
    while (q.next())
        ++n[q.value(0).toString() + QLatin1Char('/') + Database::toDate(q.value(1)).toString(Qt::ISODate)];
    return emTexto(n);
}

QString examesMantidos(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select MedicinaOcupacionalID, Data, Qtd from PainelExameDia where Qtd <> 0"));
    while (q.next())
        n[q.value(0).toString() + QLatin1Char('/') + Database::toDate(q.value(1)).toString(Qt::ISODate)] = q.value(2).toInt();
    return emTexto(n);
}

} // namespace

// The kept rows hold how many exams of a type were done on each day, and the expiry follows from
// the type's DiasValidade. A change of type alone can therefore move an exam from one counter to
// another, which several steps use. The first exam, 400 days old with 365 days of validity,
// expired 35 days ago.
TEST_F(Dashboard, TheExamCountsFollowEveryChangeOfExam)
{
    QList<qint64> anuais, semestrais;
    int ana = 0;
    for (int e : {kEmpresa, kGemea}) {
        const int p = contratado(e, QStringLiteral("Examinada"));
        if (e == kEmpresa)
            ana = p;
        const auto tipo = [&](int dias) {
            return db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                          {{"EmpresaID", e}, {"Titulo", QStringLiteral("Tipo %1").arg(dias)}, {"DiasValidade", dias}});
        };
        anuais << tipo(365);
        semestrais << tipo(180);
        // Expired in both companies.
        db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                               {{"MedicinaOcupacionalID", anuais.last()}, {"ColaboradorID", p}, {"DataRealizado", hoje().addDays(-400)}});
    }
    const auto contagens = [&](int e) {
        const dashboard::MedicinaOcupacional m = dashboard::ContaMedicinaOcupacional(db(), e, hoje());
        return QStringLiteral("a vencer %1, vencidos %2").arg(m.aVencer30).arg(m.vencidos);
    };
    EXPECT_EQ(contagens(kGemea), QStringLiteral("a vencer 0, vencidos 1"));
    const QString id = QStringLiteral("(select max(MedicinaOcupacionalExamID) from MedicinaOcupacionalExam where ColaboradorID = :c)");
    // Updates the newest exam of Ana. The parameters are taken by value so that :c, needed by the
    // subquery, can be added without changing the caller's map. The text given as set goes into
    // the statement as it is, with its own placeholders.
    const auto muda = [&](const QString& set, QVariantMap p) {
        p.insert(QStringLiteral(":c"), ana);
        db().execute(QStringLiteral("update MedicinaOcupacionalExam set %1 where MedicinaOcupacionalExamID = %2").arg(set, id), p);
    };

    struct Passo {
        const char* oQue;
        std::function<void()> faz;
        const char* conta;
    };
    // The figures come from the day done plus the validity. 340 days ago with 365 is due in 25
    // days. 160 days ago with 180 is due in 20, but with 365 only in 205, so going back to the
    // yearly type empties the counter although the date stays the same.
    const std::vector<Passo> passos = {
        {"as made", [] {}, "a vencer 0, vencidos 1"},
        {"another, done 340 days ago (expiring)", [&] {
             db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                    {{"MedicinaOcupacionalID", anuais[0]}, {"ColaboradorID", ana},
                                     {"DataRealizado", hoje().addDays(-340)}});
         }, "a vencer 1, vencidos 1"},
        {"its date moved a year back", [&] { muda(QStringLiteral("DataRealizado = :d"), {{":d", hoje().addDays(-366)}}); },
         "a vencer 0, vencidos 2"},
        {"its type changed to the 180 days one, done 160 days ago",
         [&] { muda(QStringLiteral("MedicinaOcupacionalID = :t, DataRealizado = :d"), {{":t", semestrais[0]}, {":d", hoje().addDays(-160)}}); },
         "a vencer 1, vencidos 1"},
        {"and back to the yearly one on the same day", [&] { muda(QStringLiteral("MedicinaOcupacionalID = :t"), {{":t", anuais[0]}}); },
         "a vencer 0, vencidos 1"},
        {"its date cleared", [&] { muda(QStringLiteral("DataRealizado = null"), {}); }, "a vencer 0, vencidos 1"},
        {"a date again, expired", [&] { muda(QStringLiteral("DataRealizado = :d"), {{":d", hoje().addDays(-365 - 31)}}); },
         "a vencer 0, vencidos 2"},
        {"two renewed in one statement", [&] {
             // Both exams change in a single statement and land on the same day, from two
             // different ones. The kept rows must count each of the changed exams: two old days go
             // down by one and the new day goes up by two. Both are then due in 15 days.
             db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where ColaboradorID = :c"),
                          {{":d", hoje().addDays(-350)}, {":c", ana}});
         }, "a vencer 2, vencidos 0"},
        {"Ana's exams deleted", [&] {
             db().execute(QStringLiteral("delete from MedicinaOcupacionalExam where ColaboradorID = :c"), {{":c", ana}});
         }, "a vencer 0, vencidos 0"},
        {"the yearly type deleted", [&] {
             db().execute(QStringLiteral("delete from MedicinaOcupacional where MedicinaOcupacionalID = :t"), {{":t", anuais[0]}});
         }, "a vencer 0, vencidos 0"},
    };
    for (const Passo& p : passos) {
        const QString gemeaAntes = contagens(kGemea);
        p.faz();
        EXPECT_EQ(contagens(kEmpresa), QString::fromUtf8(p.conta)) << p.oQue;
        EXPECT_EQ(examesMantidos(db()), examesDefinidos(db())) << p.oQue;
        EXPECT_EQ(contagens(kGemea), gemeaAntes) << p.oQue;
    }
    // examesMantidos skips rows with Qtd 0, so a row left at zero for the deleted type would not
    // show in the comparisons above. This count has no such filter.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from PainelExameDia where MedicinaOcupacionalID = :t"), {{":t", anuais[0]}}).toInt(), 0);
}

namespace {

// The days PainelRenovacaoDia must hold (those with renewals), read from the renewals and
// their exams.
QString renovacoesDefinidas(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select E.MedicinaOcupacionalID, L.DataNova from MedicinaOcupacionalExamLog L"
                                          " join MedicinaOcupacionalExam E on E.MedicinaOcupacionalExamID = L.MedicinaOcupacionalExamID"));
    // The day counted is the one the exam was renewed to, under the type the exam has now. When an
    // exam changes its type, its past renewals go with it. The join leaves out renewals whose exam
    // no longer exists.
    while (q.next())
        ++n[q.value(0).toString() + QLatin1Char('/') + Database::toDate(q.value(1)).toString(Qt::ISODate)];
    return emTexto(n);
}

QString renovacoesMantidas(Database& db)
{
    QMap<QString, int> n;
    QSqlQuery q = db.query(QStringLiteral("select MedicinaOcupacionalID, Data, Qtd from PainelRenovacaoDia where Qtd <> 0"));
    while (q.next())
        n[q.value(0).toString() + QLatin1Char('/') + Database::toDate(q.value(1)).toString(Qt::ISODate)] = q.value(2).toInt();
    return emTexto(n);
}

} // namespace

// Renewals are the log rows that appear when the date of an exam changes. An exam keeps all of its
// past ones, so renewing twice counts twice, and the number counts renewals, not exams. Inserting
// an exam adds none.
TEST_F(Dashboard, TheRenewalCountFollowsEveryChangeOfRenewalExamAndType)
{
    QList<qint64> anuais, semestrais, primeiros;
    QList<int> pessoas;
    for (int e : {kEmpresa, kGemea}) {
        pessoas << contratado(e, QStringLiteral("Examinada"));
        const auto tipo = [&](int dias) {
            return db().insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                          {{"EmpresaID", e}, {"Titulo", QStringLiteral("Tipo %1").arg(dias)}, {"DiasValidade", dias}});
        };
        anuais << tipo(365);
        semestrais << tipo(180);
        // Renewed 10 days ago in both companies.
        primeiros << db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                            {{"MedicinaOcupacionalID", anuais.last()}, {"ColaboradorID", pessoas.last()},
                                             {"DataRealizado", QDate(2024, 1, 1)}});
        db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where MedicinaOcupacionalExamID = :id"),
                     {{":d", hoje().addDays(-10)}, {":id", primeiros.last()}});
    }
    const int ana = pessoas[0];
    const auto contagens = [&](int e) {
        const dashboard::MedicinaOcupacional m = dashboard::ContaMedicinaOcupacional(db(), e, hoje());
        return QStringLiteral("renovados %1").arg(m.renovados30);
    };
    EXPECT_EQ(contagens(kGemea), QStringLiteral("renovados 1"));
    // Set by the second step and read through a reference by the later ones, so that step has to
    // run before any that uses mudaSegundo.
    qint64 segundo = 0;
    const auto mudaSegundo = [&](const QString& set, QVariantMap p) {
        p.insert(QStringLiteral(":id"), segundo);
        db().execute(QStringLiteral("update MedicinaOcupacionalExam set %1 where MedicinaOcupacionalExamID = :id").arg(set), p);
    };
    const auto excluiExames = [&](const QString& onde, const QVariantMap& p) {
        db().execute(QStringLiteral("delete from MedicinaOcupacionalExam where ") + onde, p);
    };

    struct Passo {
        const char* oQue;
        std::function<void()> faz;
        const char* conta;
    };
    // After "renewed again" the second exam has two renewals, today and 31 days ago, and only the
    // first is in the window. The change of type takes both along. When DiasValidade becomes 0
    // that type's renewals stop counting, which leaves the one of the first exam; restoring 180
    // brings the other back, so the rows are kept meanwhile.
    const std::vector<Passo> passos = {
        {"as made", [] {}, "renovados 1"},
        {"another exam, renewed today", [&] {
             segundo = db().insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                              {{"MedicinaOcupacionalID", anuais[0]}, {"ColaboradorID", ana},
                                               {"DataRealizado", QDate(2024, 1, 1)}});
             mudaSegundo(QStringLiteral("DataRealizado = :d"), {{":d", hoje()}});
         }, "renovados 2"},
        {"renewed again, to 31 days ago (not counted)",
         [&] { mudaSegundo(QStringLiteral("DataRealizado = :d"), {{":d", hoje().addDays(-31)}}); }, "renovados 2"},
        {"its type changed to the six-month one", [&] { mudaSegundo(QStringLiteral("MedicinaOcupacionalID = :t"), {{":t", semestrais[0]}}); },
         "renovados 2"},
        {"the six-month type loses its validity", [&] {
             db().execute(QStringLiteral("update MedicinaOcupacional set DiasValidade = 0 where MedicinaOcupacionalID = :t"), {{":t", semestrais[0]}});
         }, "renovados 1"},
        {"and gets it back", [&] {
             db().execute(QStringLiteral("update MedicinaOcupacional set DiasValidade = 180 where MedicinaOcupacionalID = :t"), {{":t", semestrais[0]}});
         }, "renovados 2"},
        {"back to the yearly type and renewed 5 days ago in one statement",
         [&] { mudaSegundo(QStringLiteral("MedicinaOcupacionalID = :t, DataRealizado = :d"), {{":t", anuais[0]}, {":d", hoje().addDays(-5)}}); },
         "renovados 3"},
        {"today's renewal deleted by the program", [&] {
             db().execute(QStringLiteral("delete from MedicinaOcupacionalExamLog where MedicinaOcupacionalExamID = :id and DataNova = :d"),
                          {{":id", segundo}, {":d", hoje()}});
         }, "renovados 2"},
        {"both exams renewed yesterday in one statement", [&] {
             // One statement renews both exams, and each gets a renewal of its own dated
             // yesterday. Together with those of 10 and 5 days ago that makes 4.
             db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where ColaboradorID = :c"),
                          {{":d", hoje().addDays(-1)}, {":c", ana}});
         }, "renovados 4"},
        {"a renewal's date corrected to 40 days ago", [&] {
             db().execute(QStringLiteral("update MedicinaOcupacionalExamLog set DataNova = :n where MedicinaOcupacionalExamID = :id and DataNova = :d"),
                          {{":n", hoje().addDays(-40)}, {":id", primeiros[0]}, {":d", hoje().addDays(-1)}});
         }, "renovados 3"},
        {"a renewal moved to the other exam", [&] {
             // The first exam hands its renewal of 10 days ago to the second. Both are of the
             // yearly type by now, so the number does not change, but it matters for the deletion
             // below: the first exam is left only with the renewal dated 40 days ago.
             db().execute(QStringLiteral("update MedicinaOcupacionalExamLog set MedicinaOcupacionalExamID = :o where MedicinaOcupacionalExamID = :id"
                                         " and DataNova = :d"),
                          {{":o", segundo}, {":id", primeiros[0]}, {":d", hoje().addDays(-10)}});
         }, "renovados 3"},
        {"the examined person moves to the other company (the count goes by the type's)", [&] {
             // The exam type still belongs to company 1, so its renewals stay there, and the twin,
             // to which the person now belongs, must show no more than before.
             db().execute(QStringLiteral("update Colaborador set EmpresaID = :e where ColaboradorID = :c"), {{":e", kGemea}, {":c", ana}});
         }, "renovados 3"},
        {"and back", [&] {
             db().execute(QStringLiteral("update Colaborador set EmpresaID = :e where ColaboradorID = :c"), {{":e", kEmpresa}, {":c", ana}});
         }, "renovados 3"},
        {"the first exam deleted with its renewals",
         [&] { excluiExames(QStringLiteral("MedicinaOcupacionalExamID = :id"), {{":id", primeiros[0]}}); }, "renovados 3"},
        {"Ana's exams deleted", [&] { excluiExames(QStringLiteral("ColaboradorID = :c"), {{":c", ana}}); }, "renovados 0"},
        {"the yearly type deleted", [&] {
             db().execute(QStringLiteral("delete from MedicinaOcupacional where MedicinaOcupacionalID = :t"), {{":t", anuais[0]}});
         }, "renovados 0"},
    };
    // The twin's figure is checked after every step without exception, since none of them touches
    // its exams or types. The comparison of the kept rows covers the types of both companies.
    for (const Passo& p : passos) {
        const QString gemeaAntes = contagens(kGemea);
        p.faz();
        EXPECT_EQ(contagens(kEmpresa), QString::fromUtf8(p.conta)) << p.oQue;
        EXPECT_EQ(renovacoesMantidas(db()), renovacoesDefinidas(db())) << p.oQue;
        EXPECT_EQ(contagens(kGemea), gemeaAntes) << p.oQue;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from PainelRenovacaoDia where MedicinaOcupacionalID = :t"), {{":t", anuais[0]}}).toInt(), 0);
    // The one entry left is the yearly type of the twin with its renewal of 10 days ago. It shows
    // that the deletions above took only what belonged to the session company.
    EXPECT_EQ(renovacoesMantidas(db()).count(QLatin1Char('=')), 1); // the twin's
}

TEST(PainelMigracao, TheKeptRowsAreBuiltFromTheDataAlreadyThere)
{
    // A database made before the kept rows existed: its people, periods, teams,
    // occurrences, exams and renewals are counted by the steps that bring them.
    kvtest::TestDatabase test(kvtest::TestDatabaseOptions{.migrate = false});
    // This test has no fixture behind it: the database is its own and starts without any migration
    // applied, so it can be stopped at an earlier state, given data and then taken on to the
    // present one.
    Database& db = test.db();
    QTemporaryDir anteriores;
    ASSERT_TRUE(anteriores.isValid());
    // The scripts are chosen by the number in the first four characters of their names, and those
    // below 423 are copied to a temporary folder. A name that does not begin with a number gives 0
    // in toInt and is copied too. The steps from 423 on are left for migrateMainDatabase.
    const QDir fontes(QStringLiteral(":/hosted/sql"));
    for (const QString& f : fontes.entryList({QStringLiteral("*.sql")}, QDir::Files))
        if (f.left(4).toInt() < 423) {
            ASSERT_TRUE(QFile::copy(fontes.filePath(f), anteriores.filePath(f))) << f.toStdString();
        }
    platform::db::Migrator(db, anteriores.path(), QStringLiteral(":/hosted/data")).migrate();

    for (int e : {kEmpresa, kGemea}) {
        db.execute(QStringLiteral("insert into Empresa (EmpresaID, RazaoSocial, NomeFantasia) values (:id, 'R', 'F')"), {{":id", e}});
        const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", "Vendas"}});
        const qint64 tipo = db.insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                                 {{"Tipo", QStringLiteral("Saúde")}, {"EmpresaID", e}});
        // The four people differ on purpose. P0 is a candidate; P1 was dismissed in 2021; P2 is
        // hired, rejected and in the team; P3 is hired, has no birth date and no team. Only P2 and
        // P3 can appear among the kept rows of hired people.
        for (int i = 0; i < 4; ++i) {
            const qint64 c = db.insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                  {{"EmpresaID", e}, {"Nome", QStringLiteral("P%1").arg(i)},
                                                   {"DataNascimento", i == 3 ? QVariant() : QVariant(QDate(1980 + i, 3, 1 + i))},
                                                   {"Rejeitado", i == 2 ? 1 : 0}});
            if (i > 0) // the first is a candidate
                db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                                     {{"EmpresaID", e}, {"ColaboradorID", c}, {"DataAdmissao", QDate(2020, 1, 1)},
                                      {"DataRescisao", i == 1 ? QVariant(QDate(2021, 1, 1)) : QVariant()}, {"Tipo", "M"},
                                      {"DataInicioFerias", QDate(2020, 1, 1)}});
            if (i == 2)
                db.execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{":e", equipe}, {":c", c}});
            db.insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                                 {{"ColaboradorID", c}, {"Ocorrencia", QStringLiteral("Atraso")}, {"ColaboradorOcorrenciaTipoID", tipo},
                                  {"DataCadastro", QDateTime(QDate(2026, 3, 1 + i % 2), QTime(9, 30))},
                                  {"DataOcorrencia", QDate(2026, 2, 20 + i % 2)}, {"DataFim", QDate(2026, 2, 20 + i % 2)}});
            // Each person has an exam type to themselves, and person i has i + 1 exams of it. The
            // days alternate between 1 and 2 May 2025 and the fourth exam has no date. The update
            // that follows moves those of 1 May to March 2026, which leaves one day for P0 and two
            // for each of the others.
            const qint64 exame = db.insertReturningId(QStringLiteral("MedicinaOcupacional"), QStringLiteral("MedicinaOcupacionalID"),
                                                      {{"EmpresaID", e}, {"Titulo", QStringLiteral("Periódico %1").arg(i)}, {"DiasValidade", 365}});
            for (int j = 0; j <= i; ++j)
                db.insertReturningId(QStringLiteral("MedicinaOcupacionalExam"), QStringLiteral("MedicinaOcupacionalExamID"),
                                     {{"MedicinaOcupacionalID", exame}, {"ColaboradorID", c},
                                      {"DataRealizado", j == 3 ? QVariant() : QVariant(QDate(2025, 5, 1 + j % 2))}});
            // Renewals recorded before the kept rows of renewals existed.
            db.execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where ColaboradorID = :c and DataRealizado = :a"),
                       {{":d", QDate(2026, 3, 1 + i % 2)}, {":c", c}, {":a", QDate(2025, 5, 1)}});
        }
    }
    // Applies the remaining steps to a database that already holds data. The kept rows for what
    // was written above have to be built by those steps, since no row of it changes afterwards.
    hosted::migrateMainDatabase(db);

    // Each person's text has four slashes, so 16 of them mean four people, two for each company.
    // Besides matching their definition, the texts are checked for size, because two empty results
    // would be equal as well.
    EXPECT_EQ(linhasMantidas(db).count(QLatin1Char('/')), 4 * 4); // two hired people in each company
    EXPECT_EQ(linhasMantidas(db), linhasDefinidas(db));
    // For each company there are two open periods, those of P2 and P3, and one hired person
    // without a team, P3.
    EXPECT_EQ(empresasMantidas(db), QStringLiteral("1/2/1 2/2/1"));
    EXPECT_EQ(empresasMantidas(db), empresasDefinidas(db));
    // P3 has no birth date, so the only birthday key is that of P2. Both open periods began on 1
    // January 2020 and share one admission key.
    EXPECT_EQ(aniversariosMantidos(db).count(QLatin1Char('=')), 2 * (1 + 1)); // one birthday key, one admission key
    EXPECT_EQ(aniversariosMantidos(db), aniversariosDefinidos(db));
    // For each company there are two registration days, 1 and 2 March, and two days on which the
    // occurrences happened, 20 and 21 February. That is four entries, each counting two
    // occurrences.
    EXPECT_EQ(diasMantidos(db).count(QLatin1Char('=')), 8);
    EXPECT_EQ(diasMantidos(db), diasDefinidos(db));
    EXPECT_EQ(examesMantidos(db).count(QLatin1Char('=')), 2 * (1 + 2 + 2 + 2)); // a type per person, up to two days each
    EXPECT_EQ(examesMantidos(db), examesDefinidos(db));
    // The exams of 1 May were all moved to one day for each person, so each of the four types has
    // a single renewal day. For P2 and P3 that day counts two renewals, which still makes one
    // entry.
    EXPECT_EQ(renovacoesMantidas(db).count(QLatin1Char('=')), 2 * 4); // a day per type
    EXPECT_EQ(renovacoesMantidas(db), renovacoesDefinidas(db));
}
