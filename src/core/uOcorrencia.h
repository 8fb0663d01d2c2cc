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
// normalised, separated by ", ". Nothing is checked without AviseMe. The row is in edit.
std::optional<FalhaAvisoOcorrencia> ConfereAvisoOcorrencia(platform::db::DataSet& Ocorrencia);

// Whether the session's access group may see every user's occurrences: its level on item
// 243 is above 0. Reads the group's rows itself; false when they cannot be read.
bool VeOcorrenciasDeTodos();
