#pragma once
// Forms of other subsystems that the team screens open, reached through what their own
// subsystems register (so the team screens build and run before those forms exist; a
// command whose form is not registered stays disabled).
//
// Registered with RegistraFormularioComOpcao (core/uRegistro.h) under the form's class name:
//   "TfrmBudget"                                 option = BudgetID: the budget form opened on
//       that budget's details, its commands "actExcluirBudget" and "actNovoBudget" hidden;
//       null when the budget is not found (nothing is shown).
//   "TfrmRelatorioVencimentoCNHEquipeSeleciona"  option = EquipeID: the driving-licence report
//       chooser positioned on that team.
//
// Registered here, for reports that need more than one number:
//   RegistraRelatorioCompatibilidadePerfilFuncao([](QWidget* dono, int ColaboradorID, int EmpresaID,
//                                                   int AreaAtividadeID) { … prints … });
//   RegistraRelatorioFeriasColaboradores([](QWidget* dono, const QStringList& ColaboradorIDs) { … });
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

inline const QString kFormularioBudget = QStringLiteral("TfrmBudget");
inline const QString kFormularioVencimentoCNHEquipe = QStringLiteral("TfrmRelatorioVencimentoCNHEquipeSeleciona");

// The person-versus-function compatibility report, printed for one person, company and
// function (it opens its own preview and shows its own failures).
using RelatorioCompatibilidadePerfilFuncao = std::function<void(QWidget* dono, int ColaboradorID, int EmpresaID,
                                                                int AreaAtividadeID)>;
void RegistraRelatorioCompatibilidadePerfilFuncao(RelatorioCompatibilidadePerfilFuncao Relatorio);
// Empty while nobody registered it.
const RelatorioCompatibilidadePerfilFuncao& RelatorioCompatibilidadePerfilFuncaoRegistrado();

// The vacation report over a list of people (ColaboradorID texts), shown modally.
using RelatorioFeriasColaboradores = std::function<void(QWidget* dono, const QStringList& ColaboradorIDs)>;
void RegistraRelatorioFeriasColaboradores(RelatorioFeriasColaboradores Relatorio);
const RelatorioFeriasColaboradores& RelatorioFeriasColaboradoresRegistrado();
