// The rules every writer of the job structure keeps: what a catalogue row is, and the
// unlinking of a family copied from the catalogue.
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "jobs/estrutura/uEstruturaCargos.h"

using kvtest::DatabaseTest;
using platform::db::Params;

// Pins the boundary between 0 and 1: 0 and -3 are company rows, 1 is already a catalogue row.
TEST(LinhaDeCatalogo, AnIDPaiAboveZeroAndNullCountsAsZero)
{
    // Both kinds of null are tried, an untyped QVariant and a typed LongLong one, since a database
    // column can yield either. The text "12" must count as the number 12.
    const struct {
        QVariant idPai;
        bool catalogo;
    } casos[] = {{QVariant(), false}, {QVariant(QMetaType(QMetaType::LongLong)), false}, {0, false}, {-3, false},
                 {1, true}, {9001, true}, {QStringLiteral("12"), true}};
    for (const auto& c : casos)
        EXPECT_EQ(LinhaDeCatalogo(c.idPai), c.catalogo) << c.idPai.toString().toStdString();
}

class DesvinculoFamilia : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below already use db().
        DatabaseTest::SetUp();
        // Two companies get the same copy, so a call for one family can be checked against the
        // other.
        for (int e : {1, 2})
            db().execute(QStringLiteral("insert into Empresa (EmpresaID, NomeFantasia) values (:e, 'E')"), {{"e", e}});
        familia = copia(1);
        gemea = copia(2);
    }

    qint64 ins(const QString& tabela, const QString& chave, const Params& v) { return db().insertReturningId(tabela, chave, v); }

    // A family of the company as a catalogue copy leaves it: every row linked to its source.
    qint64 copia(int empresa)
    {
        // One fixed stamp serves every row. vinculos() only asks whether a stamp is null, so its
        // value does not matter.
        const QString quando = QStringLiteral("2026-01-02 03:04:05");
        const qint64 f = ins("Familia", "FamiliaID",
                             {{"EmpresaID", empresa}, {"Codigo", "C"}, {"Familia", "Cópia"}, {"Matriz", 1},
                              {"FamiliaIDPai", 405}, {"UltimaAtualizacao", quando}, {"UltimaAtualizacaoCliente", quando}});
        // The two titles get sources 405001 and 405002, so Titulo adds 2 to the count where the
        // other tables add 1 each.
        for (int i = 1; i <= 2; ++i)
            ins("Titulo", "TituloID",
                {{"EmpresaID", empresa}, {"FamiliaID", f}, {"Titulo", "T"}, {"TituloIDPai", 405000 + i}, {"UltimaAtualizacao", quando}});
        // Rows go in parent first: the key returned here is needed by the responsibility and the
        // knowledge link, and the link's key in turn by the specialist row.
        const qint64 a = ins("AreaAtividade", "AreaAtividadeID",
                             {{"EmpresaID", empresa}, {"FamiliaID", f}, {"Area", "A"}, {"AreaAtividadeIDPai", 7}, {"UltimaAtualizacao", quando}});
        ins("Atividade", "AtividadeID", {{"AreaAtividadeID", a}, {"Atividade", "R"}, {"AtividadeIDPai", 8}, {"UltimaAtualizacao", quando}});
        // No stamp is written on the two knowledge tables, and vinculos() looks only at their
        // source ids.
        const qint64 g = ins("AreaAtividadeCHAGenerico", "AreaAtividadeCHAGenericoID",
                             {{"AreaAtividadeID", a}, {"GenericoCHAID", 1}, {"AreaAtividadeCHAGenericoIDPai", 9}});
        ins("AreaAtividadeCHAEspecialista", "AreaAtividadeCHAEspecialistaID",
            {{"AreaAtividadeCHAGenericoID", g}, {"EspecialistaCHAID", 1}, {"AreaAtividadeCHAEspecialistaIDPai", 10}});
        return f;
    }

    // The links and stamps left on a family's rows (0 when every one is cleared).
    int vinculos(qint64 f)
    {
        // The six queries share the one parameter :f. Each counts rows, not columns, so a Familia
        // row with Matriz, source id and stamp all set still adds 1. A fresh copy therefore gives
        // 1 + 2 + 1 + 1 + 1 + 1 = 7.
        const Params p{{"f", f}};
        const auto n = [&](const char* sql) { return db().scalar(QString::fromUtf8(sql), p).toInt(); };
        return n("select count(*) from Familia where FamiliaID = :f and (Matriz <> 0 or FamiliaIDPai is not null "
                 "or UltimaAtualizacao is not null)")
            + n("select count(*) from Titulo where FamiliaID = :f and (TituloIDPai is not null or UltimaAtualizacao is not null)")
            + n("select count(*) from AreaAtividade where FamiliaID = :f and (AreaAtividadeIDPai is not null "
                "or UltimaAtualizacao is not null)")
            + n("select count(*) from Atividade at inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                "where a.FamiliaID = :f and (at.AtividadeIDPai is not null or at.UltimaAtualizacao is not null)")
            + n("select count(*) from AreaAtividadeCHAGenerico g inner join AreaAtividade a on a.AreaAtividadeID = g.AreaAtividadeID "
                "where a.FamiliaID = :f and g.AreaAtividadeCHAGenericoIDPai is not null")
            + n("select count(*) from AreaAtividadeCHAEspecialista e inner join AreaAtividadeCHAGenerico g "
                "on g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID inner join AreaAtividade a "
                "on a.AreaAtividadeID = g.AreaAtividadeID where a.FamiliaID = :f and e.AreaAtividadeCHAEspecialistaIDPai is not null");
    }

    qint64 familia = 0, gemea = 0;
};

TEST_F(DesvinculoFamilia, LeavesEveryIDPaiOfTheFamilyNullAndTouchesNoOtherFamily)
{
    // Asserted before the call, because a count of 0 afterwards proves nothing unless all seven
    // rows were linked to begin with.
    ASSERT_EQ(vinculos(familia), 1 + 2 + 1 + 1 + 1 + 1);
    DesvinculaFamilia(db(), familia, 1);
    EXPECT_EQ(vinculos(familia), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select Matriz from Familia where FamiliaID = :f"), {{"f", familia}}).toInt(), 0);
    // vinculos() leaves this stamp out of its count, so its survival is checked apart.
    EXPECT_FALSE(db().scalar(QStringLiteral("select UltimaAtualizacaoCliente from Familia where FamiliaID = :f"), {{"f", familia}})
                     .isNull())
        << "not a catalogue link";
    EXPECT_EQ(vinculos(gemea), 7);
}

TEST_F(DesvinculoFamilia, AFamilyOfAnotherCompanyStaysLinked)
{
    // The family belongs to company 2 while the call names company 1. The mismatch must leave all
    // seven rows as they were.
    DesvinculaFamilia(db(), gemea, 1);
    EXPECT_EQ(vinculos(gemea), 7);
}

TEST_F(DesvinculoFamilia, ARefusalInTheMiddleLeavesEveryLink)
{
    // The titles are unlinked after the knowledge links and responsibilities.
    kvtest::FalhaAoGravar(db(), QStringLiteral("Titulo"), QStringLiteral("UPDATE"));
    // The forced failure hits the UPDATE of Titulo, after other tables were already cleared.
    // Getting 7 again shows that the whole unlinking is undone together.
    EXPECT_ANY_THROW(DesvinculaFamilia(db(), familia, 1));
    EXPECT_EQ(vinculos(familia), 7) << "the links cleared before the refusal are back";
}
