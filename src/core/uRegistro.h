#pragma once
// What each subsystem gives the main window: the forms its commands open, the work done
// after such a form closes, and the data modules that live for a logged session. Every
// subsystem registers its own in one small function of its folder (RegistraColaboradores,
// RegistraDepartamentoPessoal, …), which the shell calls once at start; the shell keeps
// the captions, icons and places of the commands and opens what is registered here, so a
// subsystem never includes the shell.
//
//   void RegistraColaboradores()
//   {
//       RegistraFormulario<TfrmColaboradores>(QStringLiteral("actColaborador"), [] {
//           if (dmBeneficio)
//               dmBeneficio->Refresh();
//       });
//   }
#include "core/acesso/uAcesso.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

class QDialog;
class QObject;
class QWidget;

// Creates a command's form with the given owner; null opens nothing. The form's
// constructor sets its global instance and its destructor clears it.
using FabricaFormulario = std::function<QDialog*(QWidget* dono)>;
// Work done after the form closed and before it is released (refreshes of data modules
// and of the main window's counters).
using PassoAposFechar = std::function<void()>;

struct FormularioRegistrado {
    QString formulario;                 // the form's object name (its access item's FormularioPai)
    FabricaFormulario fabrica;          // empty: no form yet, the command stays disabled
    QList<PassoAposFechar> depois;      // in the order they were registered
};

// The object name of a form class's instances: the class name without its "T"
// (TfrmColaboradores -> frmColaboradores), which is its access item's FormularioPai.
QString NomeFormularioDaClasse(const QString& classe);
template <class Formulario>
QString NomeFormulario()
{
    return NomeFormularioDaClasse(QString::fromLatin1(Formulario::staticMetaObject.className()));
}

// The one way a registered form is opened, whatever the route (the ribbon, the dashboard,
// a button of another form, the calendar): the user's level on the form is checked first
// (core/acesso/uAcesso.h, PodeAbrirFormulario); at level 0 the box "Nível de acesso
// insuficiente." is shown and nothing is created (null).
//   if (QPointer<TfrmColaboradores> ficha = CriaFormulario<TfrmColaboradores>(this)) { … }
template <class Formulario, class... Argumentos>
Formulario* CriaFormulario(QWidget* dono, Argumentos&&... argumentos)
{
    if (!PodeAbrirFormulario(NomeFormulario<Formulario>(), dono))
        return nullptr;
    return new Formulario(dono, std::forward<Argumentos>(argumentos)...);
}

// The form that the action opens (action names ignore letter case). A second factory
// for one action replaces the first. The factory runs behind the access gate of the
// form named `formulario` (empty: no gate, for forms without an access item).
void RegistraFormulario(const QString& acao, const QString& formulario, FabricaFormulario fabrica,
                        PassoAposFechar depois = {});
inline void RegistraFormulario(const QString& acao, FabricaFormulario fabrica, PassoAposFechar depois = {})
{
    RegistraFormulario(acao, QString(), std::move(fabrica), std::move(depois));
}
template <class Formulario>
void RegistraFormulario(const QString& acao, PassoAposFechar depois = {})
{
    RegistraFormulario(acao, NomeFormulario<Formulario>(), [](QWidget* dono) -> QDialog* { return new Formulario(dono); },
                       std::move(depois));
}
// A form made with more than its owner (TfrmBeneficio(dono, false)).
template <class Formulario>
void RegistraFormulario(const QString& acao, std::function<Formulario*(QWidget*)> fabrica, PassoAposFechar depois = {})
{
    RegistraFormulario(acao, NomeFormulario<Formulario>(),
                       [fabrica = std::move(fabrica)](QWidget* dono) -> QDialog* { return fabrica(dono); }, std::move(depois));
}
// One more step after the action's form closes, registered by whoever must react to it.
void RegistraPassoAposFechar(const QString& acao, PassoAposFechar passo);
// What is registered for an action; null when nothing is. Its factory already passes the
// access gate.
const FormularioRegistrado* FormularioDoComando(const QString& acao);

// Shows the form that a command opens, from another form: made with `dono` as owner (behind
// its access gate), shown modally and released; the command's after-close steps are the
// ribbon's and do not run. False when no form is registered (or the gate refused it).
// Errors pass to the caller.
bool MostraFormularioDoComando(const QString& acao, QWidget* dono);

// A form opened with a setting of its caller instead of by a command (the dashboard's
// drill-downs: the vacation report with its IndexRelatorio, the stock form on the items
// below their minimum, the occurrence reminders with a window of days). The subsystem that
// owns the form registers it under the form's class name; the caller shows it modally (or
// only creates it, for a report that prints while created) and releases it. Nothing
// registered: the form is not part of the program yet. The stored factory passes the
// access gate of the form (its object name from the class name): refused, it answers null.
using FabricaFormularioComOpcao = std::function<QDialog*(QWidget* dono, int opcao)>;
void RegistraFormularioComOpcao(const QString& formulario, FabricaFormularioComOpcao fabrica);
const FabricaFormularioComOpcao* FormularioComOpcao(const QString& formulario);
// Makes such a form with its option, shows it modally and releases it; false when it is not
// registered or answered no form. Errors pass to the caller.
bool MostraFormularioComOpcao(const QString& formulario, int opcao, QWidget* dono);

// A dialog of one subsystem that a form of another opens with the caller's values (the
// employee record's benefit, vacation and payslip dialogs of personnel, the career plan's
// experience selection of recruitment, …): the subsystem that owns it registers a factory
// under the form's class name that reads the named values it needs; the caller includes
// no header of that subsystem. A dialog that prints while it is made (a report) is only
// made and released. What the caller reads back is a property of the dialog
// (QObject::property, a Q_PROPERTY of the form), never its class.
//   RegistraDialogo(QStringLiteral("TfrmFeriasGozar"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
//       return new TfrmFeriasGozar(dono, a.value("ColaboradorID").toInt(), a.value("ColaboradorFeriasID").toInt(), 0);
//   });
//   MostraDialogo(QStringLiteral("TfrmFeriasGozar"), this, {{"ColaboradorID", pessoa}, {"ColaboradorFeriasID", periodo}});
// The stored factory passes the access gate of the form (its object name from the class
// name), as CriaFormulario does: at level 0 the box "Nível de acesso insuficiente." shows
// and nothing is made.
using ArgumentosDialogo = QVariantMap;
using FabricaDialogo = std::function<QDialog*(QWidget* dono, const ArgumentosDialogo& argumentos)>;
void RegistraDialogo(const QString& formulario, FabricaDialogo fabrica);
bool DialogoRegistrado(const QString& formulario);
// Makes the dialog (behind its gate) with `dono` as owner; null when it is not registered
// or the gate refused it. The form's own errors (platform::Abort among them) pass to the
// caller, which releases what it gets.
QDialog* CriaDialogo(const QString& formulario, QWidget* dono, const ArgumentosDialogo& argumentos = {});
// Makes it, shows it modally and releases it; false when nothing was made.
bool MostraDialogo(const QString& formulario, QWidget* dono, const ArgumentosDialogo& argumentos = {});

// A frame of one subsystem that a form of another places in its own page (the employee
// record's tiles of evaluation criteria, of recruitment), registered under the frame's
// class name. A frame is part of the form that hosts it, which passed its own gate: no
// gate of its own. Null when nothing is registered.
using FabricaQuadro = std::function<QWidget*(QWidget* pai, const ArgumentosDialogo& argumentos)>;
void RegistraQuadro(const QString& quadro, FabricaQuadro fabrica);
QWidget* CriaQuadro(const QString& quadro, QWidget* pai, const ArgumentosDialogo& argumentos = {});

// The object names of every form the registry makes (a command's, a form with an option, a
// dialog), each once, sorted: what a check of the gate's routes looks for.
QStringList FormulariosRegistrados();

// A data module created after the login and owned by the main window (dmBeneficio,
// dmFerias, …). The function makes it unless it already exists.
using CriaModulo = std::function<void(QObject* dono)>;
void RegistraModuloSessao(CriaModulo cria);
// Makes every session module, in the order they were registered.
void CriaModulosSessao(QObject* dono);
