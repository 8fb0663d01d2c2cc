// What the career-plan report dialogs offer, read through the report units without a window:
// families and titles with a level, the teams and people of the advance report and a team's
// name, all of the session company only.
#include "PlanoCarreiraRelatorios.h"

#include "core/colaborador/CasosContratados.h"

#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "jobs/relatorios/carreira/RelatorioPlanoCarreira.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include <algorithm>

namespace {

class EscolhasRelatorios : public kvtest::PlanoCarreiraRelatoriosTest {
protected:
    QList<qint64> chaves(const QString& sql)
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(sql, {{"EmpresaID", empresa}}))
            out << r.value(0).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(EscolhasRelatorios, FamiliasECargosComNivel)
{
    // Portuguese order: "Área" beside "Arte", before "Zona"; families without a level go.
    const qint64 zona = familia(empresa, QStringLiteral("Zona"));
    const qint64 area = familia(empresa, QStringLiteral("Área"));
    const qint64 arte = familia(empresa, QStringLiteral("Arte"));
    const qint64 vazia = familia(empresa, QStringLiteral("Sem níveis"));
    const qint64 daGemea = familia(gemea, QStringLiteral("Área"));
    const qint64 tz = titulo(empresa, zona, QStringLiteral("Zelador"));
    const qint64 ta = titulo(empresa, area, QStringLiteral("Analista"));
    const qint64 tr = titulo(empresa, arte, QStringLiteral("Restaurador"));
    const qint64 oculto = titulo(empresa, arte, QStringLiteral("Oculto"), QStringLiteral("C2"), 1);
    titulo(empresa, vazia, QStringLiteral("Sem nível"));
    const qint64 tg = titulo(gemea, daGemea, QStringLiteral("Analista"));
    for (qint64 t : {tz, ta, tr, oculto, tg})
        nivel(t, QStringLiteral("I"), 1, 0, 1000, 2000);

    QStringList nomes;
    for (const carreira::FamiliaComPlano& f : carreira::FamiliasComPlano(db(), empresa))
        nomes << f.Nome;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Área"), QStringLiteral("Arte"), QStringLiteral("Zona")}));
    // A hidden title is not offered, nor a title without a level.
    EXPECT_EQ(chaves(carreira::SqlCargosComPlano()), (QList<qint64>{tz, ta, tr}));
}

TEST_F(EscolhasRelatorios, EquipesEPessoasDoAvanco)
{
    const qint64 f = familia(empresa, QStringLiteral("ADM"));
    const qint64 t = titulo(empresa, f, QStringLiteral("Analista"));
    const qint64 n = nivel(t, QStringLiteral("I"), 1, 0, 1000, 2000);
    const int comNivel = pessoa(empresa, QStringLiteral("Ana"), t, n);
    const int semNivel = pessoa(empresa, QStringLiteral("Bia"), t);
    const int demitida = pessoa(empresa, QStringLiteral("Cida"), t, n);
    const int lider = pessoa(empresa, QStringLiteral("Davi"), t, n);
    periodo(empresa, comNivel, QDate(2020, 1, 2), 1500);
    periodo(empresa, semNivel, QDate(2020, 1, 2), 1500);
    periodo(empresa, demitida, QDate(2020, 1, 2), 1500, QDate(2024, 1, 2));
    periodo(empresa, lider, QDate(2020, 1, 2), 1500);
    const qint64 comMembro = equipe(empresa, QStringLiteral("Com membro"));
    membro(comMembro, comNivel);
    const qint64 soLider = equipe(empresa, QStringLiteral("Só líder"), lider);
    membro(soLider, semNivel);
    const qint64 semNinguem = equipe(empresa, QStringLiteral("Sem nível"));
    membro(semNinguem, semNivel);
    const qint64 daGemea = equipe(gemea, QStringLiteral("Da Gêmea"));

    EXPECT_EQ(chaves(carreira::SqlEquipesDoAvanco()), (QList<qint64>{comMembro, soLider}));
    // On a level with an open period.
    QList<qint64> esperadas{comNivel, lider};
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(chaves(carreira::SqlPessoasDoAvanco()), esperadas);

    EXPECT_EQ(carreira::NomeEquipe(db(), empresa, soLider), QStringLiteral("Só líder"));

    // Before the status rule, a rejected person with an open period and an open period
    // without admission date were offered; now the employed ones of the status rule only.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea, {{"TituloID", t}, {"TituloPlanoCarreiraID", n}});
    esperadas << casos.contratados();
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(chaves(carreira::SqlPessoasDoAvanco()), esperadas);
    EXPECT_EQ(carreira::NomeEquipe(db(), empresa, daGemea), QString());
}

// The teams offered by the report of people without a career plan, and each team's list:
// hired members of the status rule only (CondicaoColaboradorEmpregado). Before it a rejected
// person with an open period, an open period without admission date and a candidate
// without periods were listed, and a person whose only open period is of another company
// made her team offered with an empty list. Each edge person alone in a team, and all in
// one: a team is offered exactly when its list has someone.
TEST_F(EscolhasRelatorios, EquipesEMembrosSemPlanoSaoOsContratadosDaRegra)
{
    const qint64 t = titulo(empresa, familia(empresa, QStringLiteral("ADM")), QStringLiteral("Analista"));
    const QDate admissao(2020, 2, 3);
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea, {{"TituloID", t}}, admissao);
    const int candidata = pessoa(empresa, QStringLiteral("Caso Candidata"), t);
    const QList<qint64> fora = casos.foraDaRegra() + QList<qint64>{candidata};
    const QList<qint64> todas = casos.contratados() + fora;
    QHash<qint64, qint64> equipeDe;
    for (qint64 p : todas) {
        equipeDe[p] = equipe(empresa, QStringLiteral("Equipe %1").arg(p));
        membro(equipeDe[p], int(p));
    }
    const qint64 deTodas = equipe(empresa, QStringLiteral("Equipe de todas"));
    for (qint64 p : todas)
        membro(deTodas, int(p));

    const auto membros = [&](qint64 eq) {
        QList<qint64> ids;
        for (const carreira::PessoaSemPlano& m : carreira::MembrosSemPlanoCarreira(db(), empresa, eq))
            ids << m.ColaboradorID;
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    QList<qint64> oferecidas;
    for (const carreira::EquipeSemPlano& e : carreira::EquipesComPessoasSemPlano(db(), empresa))
        oferecidas << e.EquipeID;
    std::sort(oferecidas.begin(), oferecidas.end());
    QList<qint64> esperadas{deTodas, equipeDe[casos.contratada], equipeDe[casos.duasAbertas]};
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(oferecidas, esperadas);
    for (qint64 p : casos.contratados())
        EXPECT_EQ(membros(equipeDe[p]), QList<qint64>{p}) << p;
    for (qint64 p : fora)
        EXPECT_EQ(membros(equipeDe[p]), QList<qint64>{}) << p;
    EXPECT_EQ(membros(deTodas), casos.contratados());
    // The salary and admission of the latest open period.
    for (const carreira::PessoaSemPlano& m : carreira::MembrosSemPlanoCarreira(db(), empresa, deTodas)) {
        ASSERT_TRUE(m.Salario.has_value());
        EXPECT_EQ(m.Salario->toDecimalText(), platform::Money::fromWhole(2000).toDecimalText());
        EXPECT_EQ(m.DataAdmissao, m.ColaboradorID == casos.duasAbertas ? admissao.addDays(1) : admissao);
    }
}

} // namespace
