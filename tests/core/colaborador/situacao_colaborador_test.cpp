// The one status query of people: hired, dismissed and candidates by their employment
// periods, rejected people left out unless asked, the company limit always there.
#include "support/Colaboradores.h"

#include "CasosContratados.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace {

// Runs the status conditions as real SQL against two companies filled alike, so a condition that
// ignored the bound EmpresaID would bring in the twin's people and fail. The tests compare person
// ids, both for the complete queries and for the bare conditions placed in a caller's own select.
class SituacaoColaboradorTest : public kvtest::ColaboradoresTest {
protected:
    // Reads only the first column, so the query must select the id there. EmpresaID is the one
    // parameter bound; a query with others, such as :Filial, has to call db().records itself.
    QList<int> ids(const QString& sql, int empresaDaSessao)
    {
        QList<int> out;
        for (const QSqlRecord& r : db().records(sql, {{"EmpresaID", empresaDaSessao}}))
            out << r.value(0).toInt();
        return out;
    }
};

TEST_F(SituacaoColaboradorTest, CadaSituacaoPelosPeriodosDaEmpresa)
{
    OpcoesSituacao comRejeitados;
    comRejeitados.incluiRejeitados = true;
    for (int e : {empresa, gemea}) {
        const Pessoas& p = e == empresa ? pessoas : pessoasGemea;
        const struct {
            SituacaoColaborador situacao;
            OpcoesSituacao opcoes;
            QList<int> esperados;   // in the order of the names
        } casos[] = {
            {SituacaoColaborador::Contratados, {}, {p.ana, p.bruno}},
            {SituacaoColaborador::Demitidos, {}, {p.carla}},
            {SituacaoColaborador::ProcessoSelecao, {}, {p.eva, p.iara}},
            {SituacaoColaborador::ProcessoSelecao, comRejeitados, {p.eva, p.fabio, p.iara}},
            {SituacaoColaborador::Contratados, comRejeitados, {p.ana, p.bruno}},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << "empresa " << e << " situação " << int(c.situacao)
                                            << (c.opcoes.incluiRejeitados ? " com rejeitados" : ""));
            QString sql = SqlColaboradoresPorSituacao(c.situacao, c.opcoes);
            // Works only while the query holds the exact text "select C.*". If that text changed,
            // replace would do nothing and ids would read whatever column comes first.
            sql.replace(QStringLiteral("select C.*"), QStringLiteral("select C.ColaboradorID"));
            EXPECT_EQ(ids(sql, e), c.esperados);
            // The total is a query of its own, so it is checked against the same list to keep the
            // two from drifting apart.
            EXPECT_EQ(db().scalar(SqlTotalPorSituacao(c.situacao, c.opcoes), {{"EmpresaID", e}}).toInt(),
                      c.esperados.size());
        }
    }
}

TEST_F(SituacaoColaboradorTest, CondicaoEntraNaConsultaDeQuemChamaComOutroApelido)
{
    OpcoesSituacao opcoes;
    opcoes.alias = QStringLiteral("Pessoa");
    const QString sql = QStringLiteral("select Pessoa.ColaboradorID from Colaborador Pessoa where ")
        + CondicaoSituacao(SituacaoColaborador::Demitidos, opcoes)
        + QStringLiteral(" and Pessoa.EmpresaIDFilial = :Filial order by Pessoa.Nome");
    const QList<QSqlRecord> linhas = db().records(sql, {{"EmpresaID", empresa}, {"Filial", filial}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(0).toInt(), pessoas.carla);

    // The alias becomes part of the SQL text and cannot be bound as a parameter, so one that is
    // not a plain name must throw before any SQL is returned.
    opcoes.alias = QStringLiteral("C; drop table Colaborador");
    EXPECT_THROW(CondicaoSituacao(SituacaoColaborador::Contratados, opcoes), platform::Error);
}

TEST_F(SituacaoColaboradorTest, EmpregadoDaEmpresaContadoUmaVez)
{
    // Two open periods and no rejection flag: employed, once. Rejected with an open period: not.
    const int gil = criaPessoa(empresa, QStringLiteral("Gil Dois Períodos"), empresa, QVariant());
    periodo(empresa, gil, QDate(2019, 1, 7), {});
    periodo(empresa, gil, QDate(2023, 5, 2), {});
    const int rui = criaPessoa(empresa, QStringLiteral("Rui Rejeitado Admitido"), empresa, 1);
    periodo(empresa, rui, QDate(2023, 5, 2), {});
    const QString sql = QStringLiteral("select P.ColaboradorID from Colaborador P where ") + CondicaoColaboradorEmpregado(QStringLiteral("P"))
        + QStringLiteral(" order by P.Nome");
    // Gil has two open periods but appears once, which a plain join on the periods would not give.
    EXPECT_EQ(ids(sql, empresa), (QList<int>{pessoas.ana, pessoas.bruno, gil}));
    EXPECT_EQ(ids(sql, gemea), (QList<int>{pessoasGemea.ana, pessoasGemea.bruno}));
}

} // namespace

// The edge people the lists of other areas are tested with: the hired ones once each, none
// of the others, by both forms of the condition.
TEST_F(SituacaoColaboradorTest, CasosDeContratadosDasOutrasListas)
{
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    OpcoesSituacao porPessoa;
    porPessoa.porPessoa = true;
    // Both forms of the condition must give the same people; the printed porPessoa value tells
    // which one failed.
    for (const OpcoesSituacao& o : {OpcoesSituacao{}, porPessoa}) {
        QList<qint64> lista;
        // Ana and Bruno come from the fixture and are hired as well, so they are taken out before
        // comparing with the edge cases.
        for (const int id : ids(QStringLiteral("select C.ColaboradorID from Colaborador C where ")
                                    + CondicaoSituacao(SituacaoColaborador::Contratados, o),
                                empresa))
            if (id != pessoas.ana && id != pessoas.bruno)
                lista << id;
        // The select has no order by, so the ids are sorted here; contratados() has to be in
        // ascending order too.
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(lista, casos.contratados()) << o.porPessoa;
    }
}
