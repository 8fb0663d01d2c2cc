// Qt's own texts (the right-click menu of a text field, standard buttons, file dialogs) come
// in Brazilian Portuguese once the program installs Qt's translations.
#include "platform/ui/style/TraducoesQt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

TEST(TraducoesQt, QtsOwnMenusButtonsAndDialogsSpeakPortuguese)
{
    ASSERT_TRUE(platform::ui::instalaTraducoesQt());
    EXPECT_TRUE(platform::ui::instalaTraducoesQt()); // once is enough; a second call changes nothing

    QLineEdit campo;
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList itens;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            itens << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(itens.contains(QStringLiteral("Desfazer"))) << itens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Copiar"))) << itens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(itens.contains(QStringLiteral("Copy")));

    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));

    QFileDialog arquivos;
    arquivos.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(arquivos.labelText(QFileDialog::FileType), QStringLiteral("Arquivos do tipo:"));
}
