#pragma once
// Access rights of the session's access group applied to an open form.
//
// The form's object name is the item's form name (FormularioPai / NomeFormPai, compared
// exactly). What the routines touch is found among the form's children:
//   - QAction with an integer property "tag": 1 new, 2 save, 3 cancel, 4 delete (and the
//     job structure's text import and export), 5 other changes, 0 or none never touched;
//   - platform::db::DataSet children (give the form's datasets the form as parent):
//     read-only at level 1, automatic editing off at level 2;
//   - QPushButton with "tag" 1: hidden below level 3;
//   - on-off items by object name, letter case ignored: "Action" (QAction), "Tab" (a page
//     of a QTabWidget), "Speed" (QToolButton), "GroupBox" (QGroupBox). An object of
//     another kind than its item says is left alone, so a form is never half-restricted.
// The routines only hide, disable and make read-only.
#include <optional>

class QWidget;
class QString;

// Levels of the form item, then on-off items at level 0, then every tab widget shows its
// first visible tab. No item for the form: only the on-off items apply. Errors reading
// the levels pass to the caller (the form's show event shows them).
void AplicaAcessoFormulario(QWidget* Form);

// Shows and enables the form's action named NomeItem when the group's level on the
// selection-module item ("P") of that name is above 0; hides and disables it otherwise.
// No such item in the group: nothing changes.
void AplicaAcessoAcoes(QWidget* Form, const QString& NomeItem);

// The session group's level on a form (its item's FormularioPai, "frmGestaoTreinamento"):
// the item with the lowest ItemID, as AplicaAcessoFormulario reads it; none when the form
// has no item. For a screen that writes what another form owns and follows that form's level.
std::optional<int> NivelAcessoFormulario(const QString& NomeFormulario);
