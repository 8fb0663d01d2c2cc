#pragma once
// The branch and team lists that filter lists of people (occurrence management, the
// occurrence reports, the employee statement). Each fills a combo box with a first entry
// that chooses nothing (item data 0) followed by the session company's rows (item data =
// their key), in Portuguese alphabetical order:
//   CarregaFiliais(cmbFIlial);  // "Selecione uma Filial", then the company's branches
//   CarregaEquipes(cmbEquipe);  // "Selecione uma Equipe", then the teams with members
// The first entry is selected. Errors reading the rows pass to the caller.
class QComboBox;

// Branches: the Empresa rows whose EmpresaMatrizID is the session company, by NomeFantasia.
void CarregaFiliais(QComboBox* Combo);
// Teams of the session company that have at least one member (EquipeMembro), by Nome.
void CarregaEquipes(QComboBox* Combo);
// Teams of the session company with at least one employed member (CondicaoColaboradorEmpregado),
// by Nome, without a first entry (the first team is selected).
void CarregaEquipesComMembrosAdmitidos(QComboBox* Combo);
// The key chosen in such a list: 0 for the first entry or none.
int IdSelecionado(const QComboBox* Combo);
