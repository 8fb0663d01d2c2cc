#pragma once
// How a form's tool buttons take their commands, written once for every form.
//
//   LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);   // spdNovo shows actNovo, spdSalvar actSalvar, …
//   BotaoDeBarra(spdFechar);                           // the look of the record forms' toolbars
class QToolButton;
class QWidget;

#include <Qt>

// Each action that is a direct child of Dono ("actNome") goes to the tool button named
// "spdNome" found anywhere below Dono: the button takes the action's caption, picture and
// enabled state, hides with it (access rights, form modes) and is drawn in Estilo. Actions
// without such a button are left alone.
void LigaBotoesAsAcoes(QWidget* Dono, Qt::ToolButtonStyle Estilo);

// The look of a button of the record forms' toolbars: a 32-pixel picture above its caption,
// raised under the mouse only, at least 64 pixels wide.
void BotaoDeBarra(QToolButton* Botao);
