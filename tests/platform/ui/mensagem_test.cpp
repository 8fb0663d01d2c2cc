// Message boxes: an exception's technical detail is behind a "Detalhes" button, never in
// the text.
#include "platform/db/Database.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using platform::ui::Mensagem;

TEST(Mensagem, TheDetailOfAnErrorIsShownOnlyOnDemand)
{
    const platform::db::DbError erro(QStringLiteral("O banco de dados recusou a operação: falta um valor obrigatório."),
                                     QStringLiteral("NOT NULL constraint failed: Usuario.Email"),
                                     platform::db::DbError::Kind::Required);
    QString texto;
    QString detalhe;
    QStringList botoes;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        texto = box->text();
        detalhe = box->detailedText();
        for (QAbstractButton* b : box->buttons())
            botoes << b->text();
        box->accept();
    });
    Mensagem::aviso(erro);
    EXPECT_EQ(texto, erro.message());
    EXPECT_EQ(detalhe, QStringLiteral("NOT NULL constraint failed: Usuario.Email"));
    EXPECT_TRUE(botoes.contains(QStringLiteral("Detalhes..."))) << botoes.join(QLatin1Char('|')).toStdString();

    // The same through a script, as the form tests read it.
    platform::ui::MensagemScript script;
    Mensagem::aviso(erro);
    EXPECT_EQ(script.ultima().texto, erro.message());
    EXPECT_EQ(script.ultima().detalhe, erro.driverText());
}

// A refusal: the field at fault takes the focus, the text is an "Atenção" box, and the
// operation stops silently.
TEST(Mensagem, ARefusalFocusesTheFieldShowsTheTextAndStopsSilently)
{
    QWidget janela;
    auto* primeiro = new QLineEdit(&janela);
    auto* campo = new QLineEdit(&janela);
    janela.show();
    primeiro->setFocus();
    platform::ui::MensagemScript script;
    bool parou = false;
    try {
        platform::ui::recusa(&janela, campo, QStringLiteral("Necessário informar titulo."));
    } catch (const platform::Abort&) {
        parou = true;
    }
    EXPECT_TRUE(parou);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar titulo."));
    EXPECT_EQ(janela.focusWidget(), campo);

    // Without a field the focus stays where it was.
    script.limpa();
    primeiro->setFocus();
    EXPECT_THROW(platform::ui::recusa(&janela, nullptr, QStringLiteral("Selecione um plano para excluir.")), platform::Abort);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione um plano para excluir."));
    EXPECT_EQ(janela.focusWidget(), primeiro);
}
