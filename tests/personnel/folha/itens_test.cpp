// The pay item catalogue without its window: the checks in the order the screen shows them
// and the writes limited to the company's own items.
#include "FolhaTest.h"

#include <variant>

using namespace folha;

// VerificaItemFolha returns a variant, either the refusal or the converted item, so this runs as a
// plain TEST with no database.
TEST(FolhaItens, ChecksInOrderAndTheAcceptedItem)
{
    struct Caso {
        ItemFolhaDigitado d;
        const char* recusa;
        CampoItemFolha campo;
        bool erro;
    };
    // Every row fills the fields before the one it reports, so the table also fixes the order of
    // the checks. Blanks count as missing, as in " " for the code. The last row is different: the
    // value is present but not a number, and that alone sets erro.
    const Caso casos[] = {
        {{" ", "", "", "", ""}, "Necessário informar uma Código de Referência.", CampoItemFolha::Codigo, false},
        {{"12", " ", "", "", ""}, "Necessário informar uma Descrição.", CampoItemFolha::Descricao, false},
        {{"12", "Hora extra", "", "A", "5"}, "Necessário informar um Tipo de Valor.", CampoItemFolha::TipoValor, false},
        {{"12", "Hora extra", "P", "", "5"}, "Necessário informar um Tipo de Desconto.", CampoItemFolha::TipoDesconto, false},
        {{"12", "Hora extra", "P", "A", "  "}, "Necessário informar um Valor.", CampoItemFolha::Valor, false},
        {{"12", "Hora extra", "P", "A", "5x"}, "'5x' não é um valor numérico válido.", CampoItemFolha::Valor, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        const auto r = VerificaItemFolha(c.d);
        // Fatal, because std::get on the other alternative would throw.
        ASSERT_TRUE(std::holds_alternative<RecusaItemFolha>(r));
        const RecusaItemFolha& recusa = std::get<RecusaItemFolha>(r);
        EXPECT_EQ(recusa.texto.toStdString(), c.recusa);
        EXPECT_EQ(recusa.campo, c.campo);
        EXPECT_EQ(recusa.erro, c.erro);
    }
    // The five texts follow the order code, description, value type, discount type, value. Blanks
    // around the description are trimmed, and "1.234,5" is read in Brazilian notation as 1234.5.
    ItemFolhaDigitado d{"12", " Hora extra ", "N", "D", "1.234,5"};
    d.Bonificacao = true;
    const auto r = VerificaItemFolha(d);
    ASSERT_TRUE(std::holds_alternative<ItemFolha>(r));
    const ItemFolha& item = std::get<ItemFolha>(r);
    EXPECT_EQ(item.Codigo, 12);
    EXPECT_EQ(item.Descricao, QStringLiteral("Hora extra"));
    EXPECT_EQ(item.TipoValor, QStringLiteral("N"));
    EXPECT_EQ(item.TipoDesconto, QStringLiteral("D"));
    EXPECT_EQ(item.ValorReferencia, kvtest::M("1234.5"));
    EXPECT_TRUE(item.Bonificacao);
}

// A separate suite name is needed, as googletest does not let TEST and TEST_F share one suite. The
// base fixture supplies the database and the two companies.
class FolhaItensDados : public kvtest::FolhaTest {};

TEST_F(FolhaItensDados, WritesStayWithTheCompanysOwnItems)
{
    const ItemFolha item{40, QStringLiteral("Comissão"), QStringLiteral("P"), QStringLiteral("A"), kvtest::M("2.5"), false};
    // Id 0 inserts a new item. The new id is not taken from the call, so it is looked up by
    // company and code.
    SalvaItemFolha(db(), empresa, 0, item);
    const qint64 id = db().scalar(QStringLiteral("SELECT FolhaPagamentoItemID FROM FolhaPagamentoItem WHERE EmpresaID = :e AND Codigo = 40"),
                                  {{"e", empresa}})
                          .toLongLong();
    // Must stop here on failure: an id of 0 would turn the later saves into inserts.
    ASSERT_GT(id, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Padrao FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id"), {{"id", id}}).toInt(), 0);
    // The catalogue keeps the percentage as typed, 2.5; the fraction 0.025 belongs to payslip
    // lines.
    EXPECT_EQ(platform::Money::fromDatabase(
                  db().scalar(QStringLiteral("SELECT ValorReferencia FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id"), {{"id", id}})),
              kvtest::M("2.5"));

    // The twin company cannot change nor delete it.
    ItemFolha outro = item;
    outro.Descricao = QStringLiteral("Tomado");
    // A write from the wrong company changes nothing and raises no error, so the row itself has to
    // be read back.
    SalvaItemFolha(db(), gemea, id, outro);
    ExcluiItemFolha(db(), gemea, id);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Descricao FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id"), {{"id", id}}).toString(),
              QStringLiteral("Comissão"));
    // The same data and id succeed for the owner, which shows that the company was what stopped
    // the earlier attempt.
    SalvaItemFolha(db(), empresa, id, outro);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Descricao FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id"), {{"id", id}}).toString(),
              QStringLiteral("Tomado"));
    // No payslip line refers to the item, so the count of uses is zero before it is deleted.
    EXPECT_EQ(UsosItemFolha(db(), id), 0);
    ExcluiItemFolha(db(), empresa, id);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoItem WHERE FolhaPagamentoItemID = :id"), {{"id", id}}).toInt(), 0);
}
