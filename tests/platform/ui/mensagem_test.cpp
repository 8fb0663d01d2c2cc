// Message boxes: an exception's technical detail is behind a "Detalhes" button, never in
// the text.
#include "platform/db/Database.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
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
