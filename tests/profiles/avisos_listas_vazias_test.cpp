// The profile screens whose lists are filled from elsewhere (the analysts' ideal profiles, the
// profile questionnaire's analyses) say so inside the list on a company that has none yet,
// and say nothing once the data is there: the ideal profiles, the best person for a function,
// the best function for a person and team building.
#include "profiles/equipes/Equipes.h"

#include "platform/ui/Grid.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/perfil/ufrmMelhorFuncaoColaborador.h"
#include "profiles/perfil/ufrmPerfilIdealFuncao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

const QString kPerfisIdeais =
    QStringLiteral("Nenhum perfil ideal nesta lista: os perfis ideais chegam quando os analistas do método os liberam "
                   "para a empresa.");
const QString kSemPerfilAprovado =
    QStringLiteral("Nenhum perfil ideal aprovado: os perfis ideais são liberados pelos analistas do método e aprovados "
                   "pela empresa em \"Perfil Ideal Função\".");
const QString kSemMapeado =
    QStringLiteral("Nenhum colaborador mapeado nesta lista: as análises de perfil chegam pelo questionário de perfil.");
const QString kSemEquipe =
    QStringLiteral("Nenhum colaborador sem equipe com análise de perfil: entram aqui os colaboradores admitidos que "
                   "responderam ao questionário de perfil e não estão em nenhuma equipe.");
const QString kSemCargo =
    QStringLiteral("Nenhum cargo com colaboradores mapeados: os cargos vêm dos colaboradores admitidos que já têm análise "
                   "de perfil, feita pelo questionário de perfil.");

class AvisosListasVazias : public kvtest::EquipesTest {
protected:
    void SetUp() override
    {
        EquipesTest::SetUp();
        // The session company's ideal profiles released to it.
        db().execute(QStringLiteral("UPDATE AreaAtividadePerfilIdeal SET PermitirValidar = 1 WHERE EmpresaID = :e"),
                     {{"e", empresa}});
    }
    void TearDown() override
    {
        delete form.data();
        EquipesTest::TearDown();
    }
    // The form shown on the session company (a company just made, when nova).
    template <class F>
    F* abre(bool nova)
    {
        if (nova)
            dm->EmpresaID = criaEmpresa(QStringLiteral("Empresa Nova"), 0);
        auto* f = new F();
        form = f;
        f->resize(1280, 720);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
    // The notice of a grid: its text when it shows, empty when it does not (pages not shown
    // count: the notice is judged against the grid).
    static QString aviso(platform::ui::Grid* grade, const QString& nome)
    {
        auto* l = grade->findChild<platform::ui::EmptyNotice*>(nome);
        if (!l) {
            ADD_FAILURE() << "no notice " << nome.toStdString();
            return QStringLiteral("<sem aviso>");
        }
        return l->isVisibleTo(grade) ? l->text() : QString();
    }
    QPointer<QDialog> form;
};

TEST_F(AvisosListasVazias, PerfisIdeais)
{
    auto* nova = abre<TfrmPerfilIdealFuncao>(true);
    EXPECT_EQ(aviso(nova->grdPerfilIdeal, QStringLiteral("lblNenhumPerfilIdeal")), kPerfisIdeais);
    delete form.data();
    dm->EmpresaID = empresa;
    auto* f = abre<TfrmPerfilIdealFuncao>(false);
    ASSERT_GT(f->cdsAreaAtividadePerfilIdeal.recordCount(), 0);
    EXPECT_EQ(aviso(f->grdPerfilIdeal, QStringLiteral("lblNenhumPerfilIdeal")), QString());
}

TEST_F(AvisosListasVazias, MelhorColaboradorPorFuncao)
{
    auto* nova = abre<TfrmAnaliseCompatibilidadePorArea>(true);
    EXPECT_EQ(nova->cbxFamilia->count(), 0);
    EXPECT_EQ(aviso(nova->grdPerfilIdeal, QStringLiteral("lblSemPerfilIdeal")), kSemPerfilAprovado);
    delete form.data();
    // With approved profiles the list is only waiting for a function to be chosen: no notice.
    dm->EmpresaID = empresa;
    auto* f = abre<TfrmAnaliseCompatibilidadePorArea>(false);
    EXPECT_EQ(aviso(f->grdPerfilIdeal, QStringLiteral("lblSemPerfilIdeal")), QString());
    f->cbxFamilia->setCurrentIndex(f->cbxFamilia->findText(QStringLiteral("Comercial")));
    f->cbxAreaAtividade->setCurrentIndex(f->cbxAreaAtividade->findText(QStringLiteral("Vendas")));
    EXPECT_EQ(f->cdsPerfilIdeal.recordCount(), 2);
    EXPECT_EQ(aviso(f->grdPerfilIdeal, QStringLiteral("lblSemPerfilIdeal")), QString());
}

TEST_F(AvisosListasVazias, MelhorFuncaoParaOColaborador)
{
    auto* nova = abre<TfrmMelhorFuncaoColaborador>(true);
    EXPECT_EQ(aviso(nova->grdColaborador, QStringLiteral("lblSemColaboradorMapeado")), kSemMapeado);
    delete form.data();
    dm->EmpresaID = empresa;
    auto* f = abre<TfrmMelhorFuncaoColaborador>(false);
    ASSERT_GT(f->cdsColaborador.recordCount(), 0);
    EXPECT_EQ(aviso(f->grdColaborador, QStringLiteral("lblSemColaboradorMapeado")), QString());
    // A search that finds nobody is not a missing analysis.
    kvtest::digita(f->edtBuscarNome, QStringLiteral("zzz"));
    EXPECT_EQ(f->cdsColaborador.recordCount(), 0);
    EXPECT_EQ(aviso(f->grdColaborador, QStringLiteral("lblSemColaboradorMapeado")), QString());
}

TEST_F(AvisosListasVazias, ConstituirEquipe)
{
    auto* nova = abre<TfrmConstituirEquipe>(true);
    EXPECT_EQ(aviso(nova->dbgSemEquipe, QStringLiteral("lblNenhumSemEquipe")), kSemEquipe);
    EXPECT_EQ(aviso(nova->dbgTitulo, QStringLiteral("lblNenhumCargoMapeado")), kSemCargo);
    delete form.data();
    dm->EmpresaID = empresa;
    auto* f = abre<TfrmConstituirEquipe>(false);
    ASSERT_GT(f->cdsSemEquipe.recordCount(), 0);
    ASSERT_GT(f->cdsTitulo.recordCount(), 0);
    EXPECT_EQ(aviso(f->dbgSemEquipe, QStringLiteral("lblNenhumSemEquipe")), QString());
    EXPECT_EQ(aviso(f->dbgTitulo, QStringLiteral("lblNenhumCargoMapeado")), QString());
}

} // namespace
