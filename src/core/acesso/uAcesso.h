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
//
// And the access groups of a company, as the form "Configuração de Grupo de Acesso" reads
// and writes them (no widgets: the form shows these).
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
namespace platform::db {
class Database;
}

// An action the access rights took away carries this property (true), so a form that
// shows or hides its actions by its own state leaves it hidden.
inline constexpr char kSemAcesso[] = "semAcesso";

// Levels of the form item, then on-off items at level 0, then every tab widget shows its
// first visible tab. No item for the form: only the on-off items apply. Level 0 leaves
// nothing usable: the tagged actions hidden, the datasets read-only, every other action
// and every part of the window disabled (a form the gate refuses is never made, but this
// holds whatever route made it). Errors reading the levels pass to the caller (the form's
// show event shows them).
void AplicaAcessoFormulario(QWidget* Form);
// The same with the level of another form's item: a dialog that belongs to that form
// follows its level (the training's files follow the training). The on-off items are
// still the dialog's own.
void AplicaAcessoFormulario(QWidget* Form, const QString& FormularioDoNivel);

// Shows and enables the form's action named NomeItem when the group's level on the
// selection-module item ("P") of that name is above 0; hides and disables it otherwise.
// No such item in the group: nothing changes.
void AplicaAcessoAcoes(QWidget* Form, const QString& NomeItem);

// The one gate every opening of a form passes, whatever the route (a ribbon command, the
// dashboard, another form's button, the calendar): the session group's level on the form's
// item (the item whose FormularioPai is the form's object name; the lowest ItemID when
// several name it). nullopt: the form has no item, the group no row for it, or there is
// no session; the form opens.
std::optional<int> NivelAcessoFormulario(const QString& NomeFormulario);
// False at level 0, after the box "Nível de acesso insuficiente."; nothing may open then.
// Errors reading the level pass to the caller (which shows them and opens nothing).
bool PodeAbrirFormulario(const QString& NomeFormulario, QWidget* Pai = nullptr);
// Tests watch the gate: the observer hears every question, with the form's object name and
// the answer, before the box is shown. Answers the observer it replaces.
using ObservadorPortao = std::function<void(const QString& formulario, bool abre)>;
ObservadorPortao DefineObservadorPortao(ObservadorPortao observador);

// ---- The access groups of a company -----------------------------------------------------

// The company's groups: GrupoAcessoID, EmpresaID, Grupo, Descricao; parameter :EmpresaID.
QString SqlGruposAcesso();
// The company's groups for a choice: GrupoAcessoID, Grupo; parameter :EmpresaID.
QString SqlGruposAcessoEscolha();
// A group's levels on the items, the item's columns beside them; parameters :GrupoAcessoID
// and :EmpresaID (a group of another company reads nothing). ItensPai: the items without a
// parent form, with FormularioPai, by Recurso and Nome; otherwise every item, with
// NomeFormPai, by Descricao.
QString SqlNiveisGrupoAcesso(bool ItensPai);
// The highest level of an item: 1 for an on-off item (CampoLogico 1), 4 for a form.
int NivelMaximoItem(int CampoLogico);
// Whether a typed level is a number from 0 to Maximo (null is not).
bool NivelAcessoValido(const QVariant& Nivel, int Maximo);
// Gives the company's group a row at level 0 for every item it has none for, in one
// statement under the write lock (two desktops filling the same group add each item
// once). A group of another company gets nothing.
void PreencheGrupoAcessoItens(platform::db::Database& db, int EmpresaID, int GrupoAcessoID);
// Deletes the company's group with its levels in one transaction. False, and nothing
// deleted, when a user has the group (the database also refuses a user given it meanwhile).
bool ExcluiGrupoAcesso(platform::db::Database& db, int EmpresaID, int GrupoAcessoID);
