// What a career-plan level asks, through uFuncoesNivel without a window: the usage status of
// the C.H.R dialog's items, the choices read for a function, and the trainings, education and
// experiences of a level, each write limited to the session company's levels and rows.
#include "FuncoesNivel.h"

#include "jobs/carreira/uFuncoesNivel.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace carreira;

namespace {

TEST(StatusUsoPorItem, TextosPorItem)
{
    // Item 10 chosen only at link 1, item 20 at links 2 and 1, item 30 at links 2, 3 and 4.
    const QList<EscolhaItem> escolhas{{10, 1, QStringLiteral("Júnior")}, {20, 2, QStringLiteral("Pleno")},
                                      {20, 1, QStringLiteral("Júnior")}, {30, 2, QStringLiteral("Pleno")},
                                      {30, 3, QStringLiteral("Sênior")}, {30, 4, QStringLiteral("Master")}};
    const QHash<qint64, QString> status = StatusUsoPorItem(escolhas, 1);
    EXPECT_EQ(status.value(0), QStringLiteral("Nenhum Plano de Carreira"));
    EXPECT_EQ(status.value(10), QStringLiteral("Somente neste Plano de Carreira"));
    EXPECT_EQ(status.value(20), QStringLiteral("\"Pleno\" e \"Júnior\""));
    EXPECT_EQ(status.value(30), QStringLiteral("\"Pleno\", \"Sênior\" e \"Master\""));
    EXPECT_EQ(status.size(), 4);
    // Seen from another link, the item chosen only at link 1 is not "only here".
    EXPECT_EQ(StatusUsoPorItem(escolhas, 2).value(10), QStringLiteral("\"Júnior\""));
    EXPECT_EQ(StatusUsoPorItem({}, 1), (QHash<qint64, QString>{{0, QStringLiteral("Nenhum Plano de Carreira")}}));

    const struct {
        qint64 link, item;
        bool escolhido;
    } casos[] = {{1, 10, true}, {2, 10, false}, {1, 20, true}, {4, 30, true}, {4, 20, false}, {1, 99, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("link %1 item %2").arg(c.link).arg(c.item).toStdString());
        EXPECT_EQ(ItemEscolhido(escolhas, c.link, c.item), c.escolhido);
    }
}

class RequisitosNivel : public kvtest::FuncoesNivelTest {
protected:
    qint64 treinamento(int e, const QString& titulo, const QVariant& validade = QVariant(QMetaType(QMetaType::Int)))
    {
        return db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                      {{"EmpresaID", e}, {"Titulo", titulo}, {"Concluido", 0}, {"Validade", validade},
                                       {"TipoValidade", validade.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant("M")}});
    }
    qint64 categoria(int e, const QString& titulo, const char* tipo)
    {
        return db().insertReturningId(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                                      {{"EmpresaID", e}, {"Titulo", titulo}, {"Tipo", QString::fromLatin1(tipo)}});
    }
    QList<qint64> treinamentosDo(qint64 n)
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select TreinamentoID from TituloPlanoCarreiraTreinamento "
                                                               "where TituloPlanoCarreiraID = :n order by TreinamentoID"),
                                                {{"n", n}}))
            out << r.value(0).toLongLong();
        return out;
    }
    qint64 nivelGemea()
    {
        return valor(QStringLiteral("select tpc.TituloPlanoCarreiraID from TituloPlanoCarreira tpc inner join Titulo t "
                                    "on t.TituloID = tpc.TituloID where t.EmpresaID = :e"),
                     {{"e", gemea}})
            .toLongLong();
    }
};

TEST_F(RequisitosNivel, EscolhasDaFuncaoNaOrdemFeita)
{
    const qint64 linkPleno = vincula(analista, compras, pleno);
    const qint64 linkJunior = vincula(analista, compras, junior);
    escolheResponsabilidade(linkPleno, responsabilidades[2]);
    escolheResponsabilidade(linkJunior, responsabilidades[0]);
    escolheGenerico(linkJunior, logistica);
    escolheGenerico(linkPleno, negociacao);
    escolheEspecialista(linkPleno, contratos);

    const EscolhasFuncao e = LeEscolhasFuncao(db(), empresa, compras);
    ASSERT_EQ(e.Responsabilidades.size(), 2);
    EXPECT_EQ(e.Responsabilidades[0].Item, responsabilidades[2]);
    EXPECT_EQ(e.Responsabilidades[0].Link, linkPleno);
    EXPECT_EQ(e.Responsabilidades[0].Nivel, QStringLiteral("Pleno"));
    EXPECT_EQ(e.Responsabilidades[1].Item, responsabilidades[0]);
    EXPECT_EQ(e.Responsabilidades[1].Nivel, QStringLiteral("Júnior"));
    ASSERT_EQ(e.Genericos.size(), 2);
    EXPECT_EQ(e.Genericos[0].Item, logistica);
    EXPECT_EQ(e.Genericos[1].Item, negociacao);
    ASSERT_EQ(e.Especialistas.size(), 1);
    EXPECT_EQ(e.Especialistas[0].Item, contratos);
    EXPECT_EQ(e.Especialistas[0].Link, linkPleno);

    // The twin's choices are never read, whichever company is asked about our function.
    const EscolhasFuncao gemeas = LeEscolhasFuncao(db(), gemea, compras);
    EXPECT_TRUE(gemeas.Responsabilidades.isEmpty());
    EXPECT_TRUE(gemeas.Genericos.isEmpty());
    EXPECT_EQ(NomeNivel(db(), empresa, pleno), QStringLiteral("Pleno"));
    EXPECT_EQ(NomeNivel(db(), empresa, nivelGemea()), QString());
}

TEST_F(RequisitosNivel, TreinamentosDoNivel)
{
    const qint64 seguranca = treinamento(empresa, QStringLiteral("Segurança"));
    const qint64 excel = treinamento(empresa, QStringLiteral("Excel"), 0);
    const qint64 comValidade = treinamento(empresa, QStringLiteral("NR-10"), 12);
    const qint64 daGemea = treinamento(gemea, QStringLiteral("Da Gêmea"));

    InsereTreinamentosNivel(db(), empresa, pleno, {seguranca, comValidade, daGemea, excel});
    EXPECT_EQ(treinamentosDo(pleno), (QList<qint64>{seguranca, excel}));
    InsereTreinamentosNivel(db(), empresa, pleno, {seguranca}); // not twice
    EXPECT_EQ(treinamentosDo(pleno), (QList<qint64>{seguranca, excel}));
    InsereTreinamentosNivel(db(), empresa, nivelGemea(), {seguranca});
    EXPECT_TRUE(treinamentosDo(nivelGemea()).isEmpty());

    // The picker offers the company's trainings without validity the level does not ask yet.
    QList<qint64> oferecidos;
    for (const QSqlRecord& r : db().records(SqlTreinamentosParaNivel(), {{"EmpresaID", empresa}, {"TituloPlanoCarreiraID", junior}}))
        oferecidos << r.value(0).toLongLong();
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (QList<qint64>{seguranca, excel}));

    const qint64 linha = valor(QStringLiteral("select TituloPlanoCarreiraTreinamentoID from TituloPlanoCarreiraTreinamento "
                                              "where TituloPlanoCarreiraID = :n and TreinamentoID = :t"),
                               {{"n", pleno}, {"t", excel}})
                             .toLongLong();
    EXPECT_EQ(RemoveTreinamentoNivel(db(), gemea, linha), 0);
    EXPECT_EQ(RemoveTreinamentoNivel(db(), empresa, linha), 1);
    EXPECT_EQ(treinamentosDo(pleno), (QList<qint64>{seguranca}));
}

TEST_F(RequisitosNivel, InstrucaoDoNivel)
{
    const qint64 superior = categoria(empresa, QStringLiteral("Superior"), "C");
    const qint64 orcamento = categoria(empresa, QStringLiteral("Orçamento"), "B");
    const qint64 daGemea = categoria(gemea, QStringLiteral("Superior"), "C");
    const QString recusa = QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário.");

    InsereInstrucaoNivel(db(), empresa, senior, superior, QStringLiteral("Incompleto"));
    EXPECT_EQ(valor(QStringLiteral("select Status from TituloPlanoCarreiraInstrucao where TituloPlanoCarreiraID = :n "
                                   "and CategoriaID = :c"),
                    {{"n", senior}, {"c", superior}})
                  .toString(),
              QStringLiteral("Incompleto"));
    const struct {
        const char* caso;
        qint64 nivel, categoria;
    } recusados[] = {
        {"categoria que não é de curso", senior, orcamento},
        {"categoria da gêmea", senior, daGemea},
        {"nível da gêmea", nivelGemea(), superior},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.caso);
        try {
            InsereInstrucaoNivel(db(), empresa, c.nivel, c.categoria, QStringLiteral("Completo"));
            ADD_FAILURE() << "gravou";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), recusa);
        }
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreiraInstrucao")), 1);

    const qint64 linha = valor(QStringLiteral("select TituloPlanoCarreiraInstrucaoID from TituloPlanoCarreiraInstrucao")).toLongLong();
    EXPECT_EQ(RemoveInstrucaoNivel(db(), gemea, linha), 0);
    EXPECT_EQ(RemoveInstrucaoNivel(db(), empresa, linha), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreiraInstrucao")), 0);
}

TEST_F(RequisitosNivel, ExperienciaSaiSoDoNivelDaEmpresa)
{
    const qint64 experiencia = db().insertReturningId(QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
                                                      {{"EmpresaID", empresa}, {"Experiencia", QStringLiteral("Liderança")}});
    for (qint64 n : {pleno, nivelGemea()})
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) values (:n, :b)"),
                     {{"n", n}, {"b", experiencia}});
    EXPECT_EQ(RemoveExperienciaNivel(db(), empresa, nivelGemea(), experiencia), 0);
    EXPECT_EQ(RemoveExperienciaNivel(db(), empresa, pleno, experiencia), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreiraBE where TituloPlanoCarreiraID = :n"), {{"n", nivelGemea()}}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreiraBE where TituloPlanoCarreiraID = :n"), {{"n", pleno}}), 0);
}

} // namespace
