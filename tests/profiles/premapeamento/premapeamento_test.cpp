// The picture pre-mapping wizard: the signs of the four steps, the step label and button,
// the choice required on each step, one row per company, person and user, and a failed
// insert that keeps the user's earlier pre-mapping.
#include "support/Perfis.h"
#include "support/FalhaGravacao.h"

#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "profiles/premapeamento/ufrmPreMapeamento.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>

namespace {

using platform::ui::Icone;
using platform::ui::MensagemScript;

class PreMapeamentoTest : public kvtest::PerfisTest {
protected:
    // Runs the wizard choosing the left side where `esquerda` says, one step after the other.
    void percorre(TfrmPreMapeamento& f, const std::array<bool, 4>& esquerda)
    {
        QRadioButton* const lados[4][2] = {{f.rbA1, f.rbA2}, {f.rbC1, f.rbC2}, {f.rbE1, f.rbE2}, {f.rbR1, f.rbR2}};
        for (int etapa = 0; etapa < 4; ++etapa) {
            lados[etapa][esquerda[etapa] ? 0 : 1]->click();
            f.btnProximo->click();
        }
    }
    QList<QSqlRecord> linhas()
    {
        return db().records(QStringLiteral("select EmpresaID, ColaboradorID, UsuarioID, A, C, E, R, DataHora from PreMapeamento "
                                           "order by PreMapeamentoID"));
    }
};

TEST_F(PreMapeamentoTest, EtapasSinaisEMensagens)
{
    MensagemScript mensagens;
    dm->UsuarioID = 7;
    TfrmPreMapeamento f(nullptr, pessoas.ana);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Oportunidade de Trabalho"));
    EXPECT_EQ(f.lblNome->text(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(f.lblEtapa->text(), QStringLiteral("Etapa: 1/4"));
    EXPECT_EQ(f.btnProximo->text(), QStringLiteral("&Próxima Etapa"));
    EXPECT_FALSE(f.pgcEtapas->tabBar()->isVisible());
    // No choice: the step stays, with the message.
    f.btnProximo->click();
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens.ultima().icone, Icone::Informacao);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Selecione ao menos uma opção."));
    EXPECT_EQ(f.pgcEtapas->currentIndex(), 0);
    // Left, right, left: the label counts the steps; the last one finishes.
    f.rbA1->click();
    f.btnProximo->click();
    EXPECT_EQ(f.lblEtapa->text(), QStringLiteral("Etapa: 2/4"));
    f.rbC2->click();
    f.btnProximo->click();
    f.rbE1->click();
    f.btnProximo->click();
    EXPECT_EQ(f.lblEtapa->text(), QStringLiteral("Etapa: 4/4"));
    EXPECT_EQ(f.btnProximo->text(), QStringLiteral("&Finalizar"));
    f.btnProximo->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Selecione ao menos uma opção."));
    EXPECT_TRUE(linhas().isEmpty());
    f.rbR2->click();
    f.btnProximo->click();
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Processo Realizado com Sucesso."));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QList<QSqlRecord> r = linhas();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toInt(), empresa);
    EXPECT_EQ(r[0].value(1).toInt(), pessoas.ana);
    EXPECT_EQ(r[0].value(2).toInt(), 7);
    EXPECT_EQ((QList<int>{r[0].value(3).toInt(), r[0].value(4).toInt(), r[0].value(5).toInt(), r[0].value(6).toInt()}),
              (QList<int>{5, -5, 5, -5}));
    EXPECT_EQ(platform::db::Database::toDateTime(r[0].value(7)), platform::sys::Clock::pinnedServer().value_or(QDateTime()));
}

TEST_F(PreMapeamentoTest, UmaLinhaPorUsuarioEFalhaMantemAAnterior)
{
    MensagemScript mensagens;
    dm->UsuarioID = 7;
    {
        TfrmPreMapeamento f(nullptr, pessoas.ana);
        f.show();
        percorre(f, {true, true, true, true});
    }
    {
        TfrmPreMapeamento f(nullptr, pessoas.ana);
        f.show();
        percorre(f, {false, false, false, false});
    }
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(linhas()[0].value(3).toInt(), -5);
    dm->UsuarioID = 8;
    {
        TfrmPreMapeamento f(nullptr, pessoas.ana);
        f.show();
        percorre(f, {true, false, true, false});
    }
    ASSERT_EQ(linhas().size(), 2);

    // A failed insert: the message, the wizard stays on its last step, user 8's row stays.
    kvtest::FalhaAoGravar(db(), QStringLiteral("PreMapeamento"), QStringLiteral("INSERT"));
    TfrmPreMapeamento f(nullptr, pessoas.ana);
    f.show();
    percorre(f, {false, true, false, true});
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(mensagens.ultima().icone, Icone::Erro);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Ocorreu um problema ao gravar o registro, tente novamente."));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pgcEtapas->currentIndex(), 3);
    const QList<QSqlRecord> r = linhas();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(2).toInt(), 8);
    EXPECT_EQ(r[1].value(3).toInt(), 5);
    EXPECT_EQ(r[1].value(4).toInt(), -5);
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("PreMapeamento"));

    // The twin company's person is not recorded.
    TfrmPreMapeamento g(nullptr, pessoasGemea.ana);
    g.show();
    EXPECT_TRUE(g.lblNome->text().isEmpty());
    percorre(g, {true, true, true, true});
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Ocorreu um problema ao gravar o registro, tente novamente."));
    EXPECT_EQ(linhas().size(), 2);
}

} // namespace
