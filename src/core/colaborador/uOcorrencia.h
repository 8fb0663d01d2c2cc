#pragma once
// Rules of an occurrence (ColaboradorOcorrencia) shared by the forms that edit one
// (occurrence management, the employee record's occurrence page).
#include <QString>

#include <optional>

namespace platform::db {
class DataSet;
}

// Access item: with it (level above 0) a user sees every occurrence; without it, or when
// the group's rows cannot be read, only the ones he recorded.
constexpr int kItemOcorrenciasTodosUsuarios = 243;

// Declares the typed fields of ColaboradorOcorrencia on a closed dataset (dates read as
// dates on every backend) and its update table and key.
void DeclaraCamposOcorrencia(platform::db::DataSet& Ocorrencias);

// A reminder that cannot be saved: the message and the field to bring forward.
struct FalhaAvisoOcorrencia {
    QString Mensagem;
    QString Campo;
};

// When the current row asks for a reminder (AviseMe), it needs its date and at least one
// address, and every address must be valid; the addresses are then written back
// normalised, separated by ", ", and a reminder already sent whose day or addresses
// changed is sent again. Nothing is checked without AviseMe. The row is in edit.
std::optional<FalhaAvisoOcorrencia> ConfereAvisoOcorrencia(platform::db::DataSet& Ocorrencia);

// Whether the session's access group may see every user's occurrences: its level on item
// 243 is above 0. Reads the group's rows itself; false when they cannot be read.
bool VeOcorrenciasDeTodos();

// The SELECT texts of the occurrence forms' datasets (:EmpresaID bound by AbreDataSetEmpresa):
// every occurrence type of the company;
QString SqlTiposOcorrencia();
// the occurrences of the company's people; with SoDoUsuario only those the user bound as
// :UsuarioID recorded;
QString SqlOcorrenciasEmpresa(bool SoDoUsuario);
// the occurrences the user bound as :UsuarioID recorded on the company's people, with the
// person's name (Nome) and the type's (TipoOcorrencia);
QString SqlOcorrenciasDoUsuario();
// the hired people of the company (ColaboradorID, EstadoID, Nome, EmpresaIDFilial); with
// PorEquipe only the members of the team bound as :EquipeID.
QString SqlColaboradoresOcorrencias(bool PorEquipe);
