// The dialog base of the forms with FormShow and FormCloseQuery: FormShow once at the first
// show, the close question asked once per attempt by the close button and by Esc, a refusal
// keeping the form open, and FormClose only on a close that goes ahead.
#include "core/base/uPerguntaFechar.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QTest>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::MensagemScript;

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

// A record being typed whose save its own check refuses: the form's question says no.
class TDialogoComRegistro : public TDialogoFormulario {
public:
    TDialogoComRegistro()
    {
        registro.addField(QStringLiteral("Nome"), FieldType::String, 40).required = true;
        registro.createDataSet();
        registro.append();
    }
    void FormShow() override { m_mostrado = true; }
    bool FormCloseQuery() override
    {
        try {
            registro.post();
            return true;
        } catch (const std::exception& e) {
            platform::ui::Mensagem::aviso(e, this);
            return false;
        }
    }
    void FormClose() override { ++fechamentos; }

    DataSet registro{this};
    int fechamentos = 0;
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

TEST(DialogoFormulario, RegistroQueNaoGravaPerguntaSeDescartaENuncaPrende)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "button");
        TDialogoComRegistro d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto fecha = [&] {
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        };
        MensagemScript script;
        fecha();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.fechamentos, 0);
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas().first().texto, QStringLiteral("O campo \"Nome\" precisa ser preenchido."));
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?"));
        EXPECT_TRUE(d.registro.isEditing());

        script.limpa();
        script.responde(true);
        fecha();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.fechamentos, esc ? 0 : 1);      // Esc only hides, as for any dialog of this base
        EXPECT_EQ(script.mostradas().size(), 2);   // the refusal again, then the question
        EXPECT_FALSE(d.registro.isEditing());
        EXPECT_EQ(d.registro.recordCount(), 0);
    }
}
