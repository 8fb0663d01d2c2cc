/*
 * Seeds the database rows that each test on level functions starts from, and offers helpers for
 * adding more. SetUp runs the base fixture, then inserts parents before children, keeping the
 * returned ids in members for later inserts and for test bodies. The company's own functions start
 * without a link to any level: a test creates one with vincula and passes the returned id to the
 * escolhe helpers. The twin gets its link and choice at once, and gemeaIntacta counts them again
 * after the test has acted.
 */
#pragma once
// Fixture of the career-plan level's functions and C.H.R: a family with two titles (one
// with three levels), three functions, a responsibility list, knowledge items with
// specialists and skills attached to "Compras"; the twin company has the same names and
// links that must never show nor change.
#include "jobs/estrutura/Ocupacao.h"

#include "platform/ui/Grid.h"

#include <QTest>

namespace kvtest {

// Double-clicks a cell of a grid as the user does.
inline void duploClique(platform::ui::Grid* grade, int linha, int col)
{
    // visualRect answers in viewport coordinates, which is why the events go to viewport() and not
    // to the grid. The cell must be scrolled into view, or its centre falls outside the clickable
    // area.
    const QPoint p = grade->visualRect(grade->model()->index(linha, col)).center();
    // The plain click makes this cell the pressed index first, because an item view accepts a
    // double click only on the index that was last pressed.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
}

class FuncoesNivelTest : public OcupacaoTest {
protected:
    void SetUp() override
    {
        // Must come first, since the inserts below rely on the database and company the base
        // prepares.
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        auxiliar = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Auxiliar"));
        junior = nivelNomeado(analista, 1, QStringLiteral("Júnior"));
        pleno = nivelNomeado(analista, 2, QStringLiteral("Pleno"));
        senior = nivelNomeado(analista, 3, QStringLiteral("Sênior"));
        // Ordem counts within a title, so it restarts at 1 here although Júnior of Analista also
        // has 1.
        aux1 = nivelNomeado(auxiliar, 1, QStringLiteral("Auxiliar I"));
        compras = funcao(empresa, adm, QStringLiteral("Compras"));
        vendas = funcao(empresa, adm, QStringLiteral("Vendas"));
        estoque = funcao(empresa, adm, QStringLiteral("Estoque"));
        // Ids are appended in this order, so responsabilidades[0] is "Negociar contratos" and [4]
        // is "Conferir notas". Ordem is left null for all five.
        for (const char* t : {"Negociar contratos", "Cotar preços", "Emitir pedidos", "Avaliar fornecedores", "Conferir notas"})
            responsabilidades << atividade(compras, QString::fromUtf8(t));
        const qint64 grupo = db().insertReturningId(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"),
                                                    {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Suprimentos")}});
        // The member keeps the id of the attachment to Compras that liga returns, not the id of
        // the item itself.
        negociacao = liga(compras, item(empresa, grupo, QStringLiteral("Negociação"), "C"));
        logistica = liga(compras, item(empresa, grupo, QStringLiteral("Logística"), "C"));
        planilhas = liga(compras, item(empresa, grupo, QStringLiteral("Planilhas"), "H"));
        // The item's own id was not kept, so it is read back through the attachment. Specialists
        // hang from the item, while ligaEspecialista needs the attachment.
        const qint64 gNeg = valor(QStringLiteral("select GenericoCHAID from AreaAtividadeCHAGenerico where "
                                                 "AreaAtividadeCHAGenericoID = :g"),
                                  {{"g", negociacao}})
                                .toLongLong();
        contratos = ligaEspecialista(negociacao, especialista(empresa, gNeg, QStringLiteral("Contratos de longo prazo")));
        importacao = ligaEspecialista(negociacao, especialista(empresa, gNeg, QStringLiteral("Importação")));

        // The twin: a title, a level, a function with a responsibility, linked and chosen.
        const qint64 fg = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        // The family was looked up with a literal company 2, so gemea must stand for that same
        // company.
        const qint64 tg = titulo(gemea, fg, QStringLiteral("G7"), QStringLiteral("Analista"));
        const qint64 ng = nivelNomeado(tg, 1, QStringLiteral("Júnior"));
        const qint64 cg = funcao(gemea, fg, QStringLiteral("Compras"));
        // This text differs from those of the main company, so a leaked twin row can be recognised
        // even though title, level and function names match.
        const qint64 ag = atividade(cg, QStringLiteral("Responsabilidade da gêmea"));
        linkGemea = vincula(tg, cg, ng);
        db().execute(QStringLiteral("insert into TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) "
                                    "values (:l, :a)"),
                     {{"l", linkGemea}, {"a", ag}});
    }

    qint64 nivelNomeado(qint64 t, int ordem, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", t}, {"Titulo", nome}, {"Ordem", ordem}});
    }
    // Without pai the parent column gets a null, which makes a function with no parent.
    qint64 funcao(int e, qint64 f, const QString& area, const QVariant& pai = {})
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", area}, {"AreaAtividadeIDPai", pai}});
    }
    qint64 atividade(qint64 f, const QString& texto, const QVariant& ordem = {})
    {
        return db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                      {{"AreaAtividadeID", f}, {"Atividade", texto}, {"Ordem", ordem}});
    }
    qint64 item(int e, qint64 g, const QString& descricao, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                      {{"EmpresaID", e}, {"GrupoCHAID", g}, {"Descricao", descricao},
                                       {"Tipo", QString::fromLatin1(tipo)}});
    }
    // Here g is a GenericoCHAID, not the attachment id that ligaEspecialista takes.
    qint64 especialista(int e, qint64 g, const QString& descricao)
    {
        return db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                      {{"EmpresaID", e}, {"GenericoCHAID", g}, {"Descricao", descricao}});
    }
    qint64 liga(qint64 f, qint64 g)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                      {{"AreaAtividadeID", f}, {"GenericoCHAID", g}});
    }
    qint64 ligaEspecialista(qint64 anexo, qint64 e)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                      QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                      {{"AreaAtividadeCHAGenericoID", anexo}, {"EspecialistaCHAID", e}});
    }
    // Nothing here checks that level n belongs to title t, so callers must pair them, as with
    // analista and junior. The same function on junior and pleno gives two links, each with its
    // own choices.
    qint64 vincula(qint64 t, qint64 f, qint64 n)
    {
        return db().insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                      {{"TituloID", t}, {"AreaAtividadeID", f}, {"TituloPlanoCarreiraID", n}});
    }
    void escolheResponsabilidade(qint64 link, qint64 a, const QVariant& ordem = {})
    {
        db().execute(QStringLiteral("insert into TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID, Ordem) "
                                    "values (:l, :a, :o)"),
                     {{"l", link}, {"a", a}, {"o", ordem}});
    }
    // Takes an attachment id such as negociacao, not a GenericoCHAID.
    void escolheGenerico(qint64 link, qint64 anexo)
    {
        db().execute(QStringLiteral("insert into TAAAACHAGenerico (TituloAreaAtividadeID, AreaAtividadeCHAGenericoID) "
                                    "values (:l, :a)"),
                     {{"l", link}, {"a", anexo}});
    }
    // Here anexo is a specialist attachment such as contratos. Only that row is written, so a test
    // that also wants negociacao chosen calls escolheGenerico too.
    void escolheEspecialista(qint64 link, qint64 anexo)
    {
        db().execute(QStringLiteral("insert into TAAAACHAEspecialista (TituloAreaAtividadeID, AreaAtividadeCHAEspecialistaID) "
                                    "values (:l, :a)"),
                     {{"l", link}, {"a", anexo}});
    }
    // The twin's link and its one choice, as set up.
    void gemeaIntacta()
    {
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloAreaAtividadeID = :l"),
                        {{"l", linkGemea}}),
                  1);
        // A deleted choice would give 0 and an added one 2. Both checks use EXPECT, so this one
        // runs even if the link check fails.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :l"),
                        {{"l", linkGemea}}),
                  1);
    }

    qint64 adm = 0, analista = 0, auxiliar = 0, junior = 0, pleno = 0, senior = 0, aux1 = 0;
    qint64 compras = 0, vendas = 0, estoque = 0;
    // Ids of attachments to Compras, the last two being specialists attached under negociacao.
    qint64 negociacao = 0, logistica = 0, planilhas = 0, contratos = 0, importacao = 0;
    qint64 linkGemea = 0;
    QList<qint64> responsabilidades;
};

} // namespace kvtest
