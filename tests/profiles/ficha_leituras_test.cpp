// The employee record's list of analyses shows the readings in its own variant and the team
// reference key from dmNexum.
#include "support/Colaboradores.h"

#include "core/colaborador/uColaboradores.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"
#include "profiles/udmNexum.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPointer>
#include <QTest>

namespace {

class FichaLeiturasTest : public kvtest::ColaboradoresTest {
protected:
    void TearDown() override
    {
        delete form.data();
        nexum.reset();
        ColaboradoresTest::TearDown();
    }
    std::unique_ptr<TdmNexum> nexum;
    QPointer<TfrmColaboradores> form;
};

TEST_F(FichaLeiturasTest, AnalisesDaPessoaComLeiturasEChave)
{
    nexum = std::make_unique<TdmNexum>();
    db().insertReturningId(QStringLiteral("EquipeNexica"), QStringLiteral("EquipeNexicaID"),
                           {{"TCReferencia", QStringLiteral("Realizador")}, {"A", QStringLiteral("+")}, {"C", QStringLiteral("-")},
                            {"E", QStringLiteral("-")}, {"R", QStringLiteral("média")}, {"AC", QStringLiteral("A>C")},
                            {"AR", QStringLiteral("variável")}, {"ER", QStringLiteral("variável")}});
    db().insertReturningId(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"),
                           {{"EmpresaID", empresa}, {"ColaboradorID", pessoas.bruno}, {"A", QStringLiteral("8")},
                            {"C", QStringLiteral("-3")}, {"E", QStringLiteral("-6")}, {"R", QStringLiteral("0")},
                            {"ECP", 20}, {"ENS", 30}, {"ED", -7}, {"EDMAX", 12}, {"EDMIN", -12},
                            {"RealizadoEm", QDateTime(QDate(2025, 7, 9), QTime(9, 30))}});

    form = new TfrmColaboradores();
    form->resize(1280, 720);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QAbstractItemView* grade = form->DBGrid1;
    const QPoint bruno = grade->visualRect(grade->model()->index(1, 1)).center();   // Ana, Bruno
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, bruno);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, bruno);

    ASSERT_NE(frmColaboradores, nullptr);
    const platform::db::DataSet& analises = frmColaboradores->AnalisesPerfil();
    ASSERT_EQ(analises.recordCount(), 1);
    const auto texto = [&](const char* campo) { return analises.value(QString::fromLatin1(campo)).toString(); };
    EXPECT_EQ(texto("calcMapeadoEm"), QStringLiteral("Mapeado em Quarta-Feira, 9 de Julho de 2025"));
    EXPECT_EQ(texto("calcTCReferencia"), QStringLiteral("Realizador"));
    EXPECT_EQ(texto("calcEnergia"), QStringLiteral("Médio"));
    EXPECT_EQ(texto("calcMoral"), QStringLiteral(" Baixo  ( Tendência a somatizar )"));
    EXPECT_EQ(texto("calcAproveitamento"), QStringLiteral("Equilibrado"));
    EXPECT_EQ(texto("calcDecisao"), QStringLiteral("@ Subjetivo"));
}

} // namespace
