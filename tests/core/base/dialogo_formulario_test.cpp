// The dialog base of the forms with FormShow and FormCloseQuery: FormShow once at the first
// show, the close question asked once per attempt by the close button and by Esc, a refusal
// keeping the form open, and FormClose only on a close that goes ahead.
#include "core/base/uPerguntaFechar.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class TDialogoTeste : public TDialogoFormulario {
public:
    using TDialogoFormulario::TDialogoFormulario;
    void FormShow() override
    {
        m_mostrado = true;
        ++mostras;
    }
    bool FormCloseQuery() override
    {
        ++perguntas;
        return resposta;
    }
    void FormClose() override { ++fechamentos; }

    int mostras = 0;
    int perguntas = 0;
    int fechamentos = 0;
    bool resposta = false;
};

// Only FormShow: the question is yes by default.
class TDialogoSemPergunta : public TDialogoFormulario {
public:
    void FormShow() override { m_mostrado = true; }
};

} // namespace

TEST(DialogoFormulario, FormShowSoNaPrimeiraVezQueAparece)
{
    TDialogoTeste d;
    EXPECT_EQ(d.mostras, 0);
    d.show();
    EXPECT_EQ(d.mostras, 1);
    d.hide();
    d.show();
    EXPECT_EQ(d.mostras, 1);

    // Called by hand before the first show, it is not run again by the show.
    TDialogoTeste manual;
    manual.FormShow();
    manual.show();
    EXPECT_EQ(manual.mostras, 1);
}

// Esc and the close button each ask once; a no keeps the form shown, a yes closes it. Only a
// close that goes ahead runs FormClose, and Esc (which only hides) does not.
TEST(DialogoFormulario, PerguntaUmaVezPorTentativaERecusaMantemAberto)
{
    struct Caso {
        const char* nome;
        bool esc;
    };
    for (const Caso c : {Caso{"Esc", true}, Caso{"fechar", false}}) {
        SCOPED_TRACE(c.nome);
        TDialogoTeste d;
        d.show();
        const auto tenta = [&] {
            if (c.esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        };
        tenta();
        EXPECT_EQ(d.perguntas, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.fechamentos, 0);

        d.resposta = true;
        tenta();
        EXPECT_EQ(d.perguntas, 2);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.fechamentos, c.esc ? 0 : 1);
    }
}

TEST(DialogoFormulario, SemPerguntaFechaPorEscEPeloBotao)
{
    TDialogoSemPergunta esc;
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());

    TDialogoSemPergunta botao;
    botao.show();
    EXPECT_TRUE(botao.close());
    EXPECT_FALSE(botao.isVisible());
}
