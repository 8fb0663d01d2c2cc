// The loan rules without the window: the checks of a loan, of a typed instalment and of a
// series in the order the screen shows them, and the writes scoped to the session company
// with the loan re-stamped by each instalment change.
#include "core/colaborador/CasosContratados.h"
#include "personnel/Pessoal.h"
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "personnel/emprestimos/Emprestimos.h"
#include "platform/Error.h"
#include "platform/Money.h"

#include <QSqlQuery>

#include <variant>

using platform::Money;
using namespace emprestimo;

namespace {

// A row of the refusal table: what was typed, the message it must give and the field the screen
// must be told about. The loop below demands a refusal for all rows, so a null message only leaves
// the wording open and asks for some non-empty text.
struct CasoParcela {
    const char* nome;
    // The braces fill this by position: description, value, due date, payment date, way of
    // payment, notes. The check order is different, as the due date is judged before the value.
    ParcelaDigitada digitada;
    const char* recusa; // nullptr: accepted
    CampoParcela campo;
};

} // namespace

TEST(EmprestimoRegras, InstalmentChecksComeInTheScreensOrder)
{
    // Each text is one character over its limit: 100 for the description, 200 for the way of
    // payment, 500 for the notes.
    const QString longa101 = QString(101, QLatin1Char('d'));
    const QString longa201 = QString(201, QLatin1Char('f'));
    const QString longa501 = QString(501, QLatin1Char('o'));
    // Most rows carry a second mistake that is checked later, so a change of order shows up. The
    // first has no value and "xx" as payment date, yet the due date is what gets reported; the
    // payment date row also has a 101-character description, which must wait its turn.
    const CasoParcela casos[] = {
        {"no due date before anything else", {"", "", "", "xx", "", ""},
         "Necessário informar uma Data do Vencimento da Parcela.", CampoParcela::DataVencimento},
        {"a due date that is no date", {"", "", "31/02/2026", "", "", ""}, "'31/02/2026' não é uma data válida.",
         CampoParcela::DataVencimento},
        {"no value", {"", " ", "10/04/2026", "xx", "", ""}, "Necessário informar um Valor da Parcela.", CampoParcela::Valor},
        {"a value that is no number", {"", "12a", "10/04/2026", "", "", ""}, "'12a' não é um valor numérico válido.",
         CampoParcela::Valor},
        {"a zero value", {"", "0", "10/04/2026", "", "", ""}, "Necessário informar um Valor da Parcela maior que zero.",
         CampoParcela::Valor},
        {"a negative value", {"", "-5", "10/04/2026", "", "", ""}, "Necessário informar um Valor da Parcela maior que zero.",
         CampoParcela::Valor},
        {"a payment date that is no date", {longa101, "5", "10/04/2026", "amanhã", "", ""}, "'amanhã' não é uma data válida.",
         CampoParcela::DataPagamento},
        {"a description too long", {longa101, "5", "10/04/2026", "", longa201, ""}, nullptr, CampoParcela::Descricao},
        {"a way too long", {"", "5", "10/04/2026", "", longa201, longa501}, nullptr, CampoParcela::FormaPag},
        {"notes too long", {"", "5", "10/04/2026", "", "", longa501}, nullptr, CampoParcela::Obs},
    };
    for (const CasoParcela& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = VerificaParcela(c.digitada);
        // std::get throws on the wrong alternative, so the kind of result is asserted first; a row
        // accepted by mistake ends the test here.
        ASSERT_TRUE(std::holds_alternative<RecusaParcela>(r));
        const RecusaParcela& recusa = std::get<RecusaParcela>(r);
        EXPECT_EQ(recusa.campo, c.campo);
        // The length refusals are held to their field and to having some text, not to exact words.
        if (c.recusa)
            EXPECT_EQ(recusa.texto.toStdString(), QString::fromUtf8(c.recusa).toStdString());
        else
            EXPECT_FALSE(recusa.texto.isEmpty());
    }
    // Exactly at the limits every length passes.
    const auto limite = VerificaParcela({QString(100, QLatin1Char('d')), "5", "10/04/2026", "", QString(200, QLatin1Char('f')),
                                         QString(500, QLatin1Char('o'))});
    EXPECT_TRUE(std::holds_alternative<Parcela>(limite));
}

TEST(EmprestimoRegras, AcceptedInstalmentIsExactTrimmedAndReadsShortYears)
{
    // The dot groups thousands and the comma marks decimals, so "1.234,56" must become 1234.56.
    // Day and month may have one digit, and outer spaces are dropped from the texts, which leaves
    // a blank way of payment empty.
    const auto r = VerificaParcela({" Entrada ", "1.234,56", "5/4/2026", "01/03/49", "  ", " pix "});
    ASSERT_TRUE(std::holds_alternative<Parcela>(r));
    const Parcela& p = std::get<Parcela>(r);
    EXPECT_EQ(p.Descricao, QStringLiteral("Entrada"));
    EXPECT_EQ(p.Valor, Money::fromDecimalText(QStringLiteral("1234.56")).value());
    EXPECT_EQ(p.DataVencimento, QDate(2026, 4, 5));
    EXPECT_EQ(p.DataPagamento, QDate(2049, 3, 1)); // a two-digit year before 50 is of this century
    EXPECT_TRUE(p.FormaPag.isEmpty());
    EXPECT_EQ(p.Obs, QStringLiteral("pix"));

    // One cent is enough to pass the greater-than-zero check. A blank payment date is no mistake:
    // the instalment is accepted with an invalid QDate, which stands for not paid yet.
    const auto semPagamento = VerificaParcela({"", "0,01", "10/04/26", "", "", ""});
    ASSERT_TRUE(std::holds_alternative<Parcela>(semPagamento));
    EXPECT_FALSE(std::get<Parcela>(semPagamento).DataPagamento.isValid());
    EXPECT_EQ(std::get<Parcela>(semPagamento).DataVencimento, QDate(2026, 4, 10));
    EXPECT_EQ(std::get<Parcela>(semPagamento).Valor, Money::fromDecimalText(QStringLiteral("0.01")).value());

    // DataDigitada reports blank text through this flag, since the null date it returns for blank
    // text cannot say by itself why there is no date.
    bool vazio = false;
    // The other side of the two-digit year limit: 49 was read as 2049 above, 50 is read as 1950.
    EXPECT_EQ(DataDigitada(QStringLiteral("31/12/50"), vazio), QDate(1950, 12, 31));
    EXPECT_FALSE(vazio);
    EXPECT_EQ(DataDigitada(QStringLiteral("  "), vazio), QDate());
    EXPECT_TRUE(vazio);
}

TEST(EmprestimoRegras, LoanAndSeriesChecksInOrder)
{
    // Both title and person are missing here, and the title must be the one reported. A title of
    // spaces counts as missing.
    EXPECT_EQ(VerificaEmprestimo(QStringLiteral("  "), 0)->campo, CampoEmprestimo::Titulo);
    EXPECT_EQ(VerificaEmprestimo(QStringLiteral("  "), 0)->texto, QStringLiteral("Necessário informar um título."));
    EXPECT_EQ(VerificaEmprestimo(QStringLiteral("Carro"), 0)->texto, QStringLiteral("Necessário selecionar um colaborador."));
    EXPECT_EQ(VerificaEmprestimo(QStringLiteral("Carro"), 0)->campo, CampoEmprestimo::Colaborador);
    // Acceptance is an empty result, so success reads as false. A person id of 0 is what means
    // nobody was selected.
    EXPECT_FALSE(VerificaEmprestimo(QStringLiteral("Carro"), 7));

    // The flag says whether the series has a down payment; then come the down payment, the
    // instalment value and the quantity, checked in that order.
    EXPECT_EQ(VerificaSerie(true, "", "", "")->texto, QStringLiteral("Necessário informar um valor de entrada."));
    EXPECT_EQ(VerificaSerie(true, "", "", "")->campo, CampoSerie::ValorEntrada);
    // Without a down payment its empty text is ignored and the first complaint moves on to the
    // instalment value.
    EXPECT_EQ(VerificaSerie(false, "", "", "")->campo, CampoSerie::ValorParcela);
    EXPECT_EQ(VerificaSerie(false, "", "", "")->texto, QStringLiteral("Necessário informar o valor da parcela."));
    EXPECT_EQ(VerificaSerie(true, "100", "50", "")->texto, QStringLiteral("Necessário informar a quantidade de parcelas."));
    EXPECT_EQ(VerificaSerie(true, "100", "50", "")->campo, CampoSerie::QtdParcelas);
    EXPECT_FALSE(VerificaSerie(false, "", "50", "3"));
    // A quantity of 0 passes only because there is a down payment; the table in the next test
    // refuses the same 0 without one.
    EXPECT_FALSE(VerificaSerie(true, "100", "50", "0"));
}

TEST(EmprestimoRegras, SeriesQuantityIsBoundedWithAMessage)
{
    const QString fora = QStringLiteral("A quantidade de parcelas deve estar entre 1 e 480.");
    struct Caso {
        bool entrada;
        const char* quantidade;
        bool aceita;
    };
    // The lower bound depends on the down payment: 0 is accepted with it and refused without it,
    // while 480 is the top either way. Leading zeros are harmless, so "0480" reads as 480, and
    // text that is no number gets the same range message as 481.
    const Caso casos[] = {
        {false, "1", true},   {false, "480", true},  {false, "481", false},      {false, "0", false},
        {true, "0", true},    {true, "480", true},   {true, "481", false},       {false, "999999999", false},
        {false, "0480", true}, {false, "12a", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + (c.entrada ? " with a down payment" : ""));
        const auto r = VerificaSerie(c.entrada, QStringLiteral("100"), QStringLiteral("50"), QString::fromLatin1(c.quantidade));
        // An empty result means accepted, hence the negation.
        EXPECT_EQ(!r, c.aceita);
        if (r) {
            EXPECT_EQ(r->texto, fora);
            EXPECT_EQ(r->campo, CampoSerie::QtdParcelas);
        }
    }
    // The earlier checks still come first.
    EXPECT_EQ(VerificaSerie(false, "", "", "481")->campo, CampoSerie::ValorParcela);
}

// Sets up two companies side by side: one person with an open period in each, and in the twin
// company a loan with a single instalment of 300. Tests act as the first company and use the
// twin's rows to show that nothing crosses over.
class EmprestimoDados : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        PessoalTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana"));
        // The null QDate leaves the period without an end, which keeps this person among those
        // offered for a loan.
        periodo(empresa, ana, QDate(2020, 1, 1), QDate(), QDate(2020, 1, 1));
        gemeo = criaPessoa(gemea, QStringLiteral("Gêmeo"));
        periodo(gemea, gemeo, QDate(2020, 1, 1), QDate(), QDate(2020, 1, 1));
        Emprestimo g;
        g.Titulo = QStringLiteral("Da gêmea");
        g.ColaboradorID = gemeo;
        g.DataCadastro = antes;
        // An id of 0 makes SalvaEmprestimo insert and return the new id; any other id is an
        // update. The loan is dated with the earlier time, so a later re-stamp would be visible.
        doGemeo = SalvaEmprestimo(db(), gemea, 0, g, 5, antes);
        parcelaGemeo = insereParcela(doGemeo, "300");
    }

    // Inserts straight into the table, past SalvaParcela, so neither the company scope nor the
    // re-stamping of the loan takes part and the twin's loan keeps its original time.
    qint64 insereParcela(qint64 emprestimoID, const char* valorTexto)
    {
        return db().insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
                                      {{"EmprestimoID", emprestimoID}, {"Valor", valor(valorTexto)},
                                       {"DataVencimento", QDate(2026, 5, 1)}});
    }

    // Goes through VerificaParcela so the tests save what the screen would have produced. Text or
    // dates that it refuses make std::get throw, so pass only valid ones.
    Parcela parcela(const char* texto, const QDate& vencimento)
    {
        return std::get<Parcela>(VerificaParcela({QStringLiteral("d"), QString::fromLatin1(texto), vencimento.toString("dd/MM/yyyy"),
                                                  QString(), QString(), QString()}));
    }

    // Reads one value by id with no company filter, which is what lets a test look at the twin's
    // rows after a scoped call should have left them alone. The SQL must use the :id placeholder.
    QVariant coluna(const char* sql, qint64 id) { return db().scalar(QString::fromLatin1(sql), {{"id", id}}); }

    // Two fixed times instead of the clock: a loan still at the first was not re-stamped, one at
    // the second was.
    const QDateTime antes{QDate(2026, 1, 2), QTime(9, 0)};
    const QDateTime agora{QDate(2026, 3, 10), QTime(14, 30)};
    int ana = 0, gemeo = 0;
    qint64 doGemeo = 0, parcelaGemeo = 0;
};

TEST_F(EmprestimoDados, InstalmentWritesReStampTheLoanAndStayInTheCompany)
{
    Emprestimo e;
    e.Titulo = QStringLiteral("  Carro  ");
    e.ColaboradorID = ana;
    // Notes made of spaces are stored as NULL, not as an empty text, and the title loses its outer
    // spaces.
    e.Obs = QStringLiteral("  ");
    e.DataCadastro = antes;
    const qint64 id = SalvaEmprestimo(db(), empresa, 0, e, 5, antes);
    EXPECT_EQ(coluna("SELECT Titulo FROM Emprestimo WHERE EmprestimoID = :id", id).toString(), QStringLiteral("Carro"));
    EXPECT_TRUE(coluna("SELECT Obs FROM Emprestimo WHERE EmprestimoID = :id", id).isNull());
    EXPECT_EQ(coluna("SELECT EmpresaID FROM Emprestimo WHERE EmprestimoID = :id", id).toInt(), empresa);

    // The later due date is saved first, so the order checked below can only come from the sorting
    // in Parcelas, not from the order of insertion. The id 0 asks for a new instalment.
    SalvaParcela(db(), empresa, id, 0, parcela("150,25", QDate(2026, 6, 1)), 9, agora);
    SalvaParcela(db(), empresa, id, 0, parcela("100", QDate(2026, 4, 1)), 9, agora);
    EXPECT_EQ(platform::db::Database::toDateTime(coluna("SELECT UltimaAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id)), agora);
    // The user recorded is the one who saved the instalment, 9, no longer the 5 who created the
    // loan.
    EXPECT_EQ(coluna("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id).toInt(), 9);

    const QList<ParcelaLida> lidas = Parcelas(db(), empresa, id);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].DataVencimento, QDate(2026, 4, 1)); // by due date
    EXPECT_EQ(lidas[1].Valor, Money::fromDecimalText(QStringLiteral("150.25")));
    EXPECT_EQ(CarregaTotais(db(), empresa).value(id).quantidade, 2);
    // 150.25 + 100 = 250.25, exact to the cent.
    EXPECT_EQ(CarregaTotais(db(), empresa).value(id).valor, Money::fromDecimalText(QStringLiteral("250.25")).value());
    EXPECT_FALSE(CarregaTotais(db(), empresa).contains(doGemeo));

    // The twin company's loan is neither read, changed, re-stamped nor emptied from here.
    EXPECT_FALSE(LeEmprestimo(db(), empresa, doGemeo));
    EXPECT_TRUE(Parcelas(db(), empresa, doGemeo).isEmpty());
    // The ids are real and belong together; only the company is wrong. The call must neither throw
    // nor write, which the value of 300 and the old time then confirm.
    SalvaParcela(db(), empresa, doGemeo, parcelaGemeo, parcela("1", QDate(2026, 5, 1)), 9, agora);
    EXPECT_EQ(Money::fromDatabase(coluna("SELECT Valor FROM EmprestimoParcela WHERE EmprestimoParcelaID = :id", parcelaGemeo)),
              Money::fromDecimalText(QStringLiteral("300")));
    EXPECT_EQ(platform::db::Database::toDateTime(coluna("SELECT UltimaAlteracao FROM Emprestimo WHERE EmprestimoID = :id", doGemeo)),
              antes);
    ExcluiParcela(db(), empresa, doGemeo, parcelaGemeo, 9, agora);
    ExcluiEmprestimo(db(), empresa, doGemeo);
    // Counted without the company filter: a scoped read would return nothing even if the rows had
    // been deleted.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoID = :id", doGemeo).toInt(), 1);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM Emprestimo WHERE EmprestimoID = :id", doGemeo).toInt(), 1);

    // Changing an instalment of the company's loan writes every column and re-stamps.
    const qint64 primeira = lidas[0].EmprestimoParcelaID;
    Parcela p = std::get<Parcela>(VerificaParcela({"Nova", "99,99", "02/04/2026", "03/04/2026", "boleto", "ok"}));
    // A new user and a time one minute later set this change apart from the two saves above.
    SalvaParcela(db(), empresa, id, primeira, p, 11, agora.addSecs(60));
    // Still the first in the list, since 2 April comes before the other instalment's 1 June.
    const ParcelaLida alterada = Parcelas(db(), empresa, id).first();
    EXPECT_EQ(alterada.Descricao, QStringLiteral("Nova"));
    EXPECT_EQ(alterada.Valor, Money::fromDecimalText(QStringLiteral("99.99")));
    EXPECT_EQ(alterada.DataVencimento, QDate(2026, 4, 2));
    EXPECT_EQ(alterada.DataPagamento, QDate(2026, 4, 3));
    EXPECT_EQ(alterada.FormaPag, QStringLiteral("boleto"));
    EXPECT_EQ(alterada.Obs, QStringLiteral("ok"));
    EXPECT_EQ(coluna("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id).toInt(), 11);

    // Removing an instalment counts as a change to the loan, so it also records its user.
    ExcluiParcela(db(), empresa, id, primeira, 12, agora.addSecs(120));
    EXPECT_EQ(Parcelas(db(), empresa, id).size(), 1);
    EXPECT_EQ(coluna("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id).toInt(), 12);

    // Deleting the loan takes its instalments with it.
    ExcluiEmprestimo(db(), empresa, id);
    // Counts the table directly, as Parcelas could hide orphaned rows once the loan is gone.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoID = :id", id).toInt(), 0);
    EXPECT_FALSE(LeEmprestimo(db(), empresa, id));
}

TEST_F(EmprestimoDados, LoanUpdateStaysInTheCompanyAndPeopleOfferedHaveAnOpenPeriod)
{
    Emprestimo e;
    e.Titulo = QStringLiteral("Tomado");
    e.ColaboradorID = ana;
    // The id exists, but in the twin company, so the update must match no row; the title read next
    // shows it was not taken over.
    SalvaEmprestimo(db(), empresa, doGemeo, e, 5, agora);
    EXPECT_EQ(coluna("SELECT Titulo FROM Emprestimo WHERE EmprestimoID = :id", doGemeo).toString(), QStringLiteral("Da gêmea"));

    const int demitida = criaPessoa(empresa, QStringLiteral("Bia Demitida"));
    // This period has an end in the past, so the person must be missing from the two rows counted
    // below.
    periodo(empresa, demitida, QDate(2020, 1, 1), QDate(2025, 1, 1), QDate(2020, 1, 1));
    const int aurea = criaPessoa(empresa, QStringLiteral("Áurea"));
    periodo(empresa, aurea, QDate(2021, 1, 1), QDate(), QDate(2021, 1, 1));
    const auto pessoas = ColaboradoresAtivos(db(), empresa);
    ASSERT_EQ(pessoas.size(), 2);
    EXPECT_EQ(pessoas[0].first, ana); // Portuguese order: Ana before Áurea
    EXPECT_EQ(pessoas[1].first, aurea);
}

TEST_F(EmprestimoDados, PeopleOfferedAreTheHiredOfTheStatusRule)
{
    // Before the status rule, a rejected person with an open period, an open period without
    // admission date and an open period of another company put a person on the list, and
    // two open periods still one row.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    // A list rather than a set, so a person offered twice because of two open periods would make
    // the comparison fail.
    QList<qint64> ids;
    for (const auto& [id, nome] : ColaboradoresAtivos(db(), empresa))
        if (id != ana)
            ids << id;
    // The people come ordered by name while the comparison is by id, so the ids are sorted first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, casos.contratados());
}

// Adds the helpers for whole series: a fresh loan, a list of monthly instalments, and direct reads
// of the row count and of the loan's last change.
class EmprestimoSerieDados : public EmprestimoDados {
protected:
    qint64 novoEmprestimo()
    {
        Emprestimo e;
        e.Titulo = QStringLiteral("Casa");
        e.ColaboradorID = ana;
        e.DataCadastro = antes;
        return SalvaEmprestimo(db(), empresa, 0, e, 5, antes);
    }

    // Starts on 31 January on purpose, so that February forces the day down. The value is typed
    // text with a decimal comma, as in "12,5".
    static QList<Parcela> serie(int quantidade, const char* valorTexto = "10")
    {
        QList<Parcela> ps;
        for (const QDate& d : VencimentosMensais(QDate(2026, 1, 31), quantidade)) {
            Parcela p;
            p.Valor = Money::parse(QString::fromLatin1(valorTexto)).value();
            p.DataVencimento = d;
            ps << p;
        }
        return ps;
    }

    int contaParcelas(qint64 id) { return coluna("SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoID = :id", id).toInt(); }
    QDateTime alteracao(qint64 id)
    {
        return platform::db::Database::toDateTime(coluna("SELECT UltimaAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id));
    }
};

TEST_F(EmprestimoSerieDados, AFailureAtInstalment300LeavesNoneAndReapplyingGivesOneSeries)
{
    const qint64 id = novoEmprestimo();
    // Due before the series begins, so it stays at index 0 and the series fills indexes 1 to 480.
    SalvaParcela(db(), empresa, id, 0, parcela("7", QDate(2025, 12, 1)), 5, antes); // one the loan already had
    // The condition counts the rows already there: the old one plus 299 of the series make 300, so
    // the 300th insert of the series fails.
    kvtest::FalhaAoGravar(db(), QStringLiteral("EmprestimoParcela"), QStringLiteral("INSERT"),
                          QStringLiteral("(SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoID = NEW.EmprestimoID) >= 300"));
    EXPECT_THROW(InsereSerie(db(), empresa, id, serie(480), 9, agora), platform::db::DbError);
    // The failed call must also close its transaction, or later writes would land inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(contaParcelas(id), 1);    // the 299 before the failure went with it
    EXPECT_EQ(alteracao(id), antes);    // nor was the loan re-stamped
    // Must go before the second attempt, which would otherwise stop at the same row.
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("EmprestimoParcela"));

    // The return value is the number of instalments written.
    EXPECT_EQ(InsereSerie(db(), empresa, id, serie(480, "12,5"), 9, agora), 480);
    const QList<ParcelaLida> lidas = Parcelas(db(), empresa, id);
    ASSERT_EQ(lidas.size(), 481);
    EXPECT_EQ(lidas[1].DataVencimento, QDate(2026, 1, 31));
    EXPECT_EQ(lidas[2].DataVencimento, QDate(2026, 2, 28));
    // The 480th month from January 2026 is December 2065. The day is 28 and not 31: once February
    // has shortened it, the following dates keep it.
    EXPECT_EQ(lidas[480].DataVencimento, QDate(2065, 12, 28));
    EXPECT_EQ(lidas[480].Valor, Money::fromDecimalText(QStringLiteral("12.5")));
    EXPECT_TRUE(lidas[480].Descricao.isEmpty());
    // 480 × 12.50 = 6000, plus the 7 of the older instalment.
    EXPECT_EQ(CarregaTotais(db(), empresa).value(id).valor, Money::fromDecimalText(QStringLiteral("6007")).value());
    EXPECT_EQ(alteracao(id), agora);
    EXPECT_EQ(coluna("SELECT UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :id", id).toInt(), 9);
}

TEST_F(EmprestimoSerieDados, ACancelledSeriesLeavesNoneAndTheTwinsLoanTakesNone)
{
    const qint64 id = novoEmprestimo();
    int ouvidas = 0;
    // The callback runs once per instalment with the number done so far, starting at 1, and the
    // total. Returning false cancels, which surfaces as platform::Abort and undoes the rows
    // already inserted.
    EXPECT_THROW(InsereSerie(db(), empresa, id, serie(200), 9, agora,
                             [&ouvidas](int feitas, int total) {
                                 ++ouvidas;
                                 EXPECT_EQ(total, 200);
                                 EXPECT_EQ(feitas, ouvidas);
                                 // Calls 1 to 149 return true; the 150th returns false and must be
                                 // the last one heard.
                                 return feitas < 150;
                             }),
                 platform::Abort);
    EXPECT_EQ(ouvidas, 150);
    EXPECT_EQ(contaParcelas(id), 0);
    EXPECT_EQ(db().transactionDepth(), 0);

    // The twin company's loan is not this company's to add to.
    EXPECT_EQ(InsereSerie(db(), empresa, doGemeo, serie(3), 9, agora), 0);
    EXPECT_EQ(contaParcelas(doGemeo), 1);
    EXPECT_EQ(alteracao(doGemeo), antes);

    // An empty series writes nothing and leaves the loan as it was.
    EXPECT_EQ(InsereSerie(db(), empresa, id, {}, 9, agora), 0);
    EXPECT_EQ(alteracao(id), antes);
}
