#pragma once
// What the grids of occurrences share (occurrence management, the user's reminders, the
// employee record's occurrence page): the "Validado?" and "Me Avise por E-mail" pictures
// and the type column chosen from the company's types.
//
//   DeclaraCamposOcorrencia(cdsCO);          // core/colaborador/uOcorrencia.h
//   DeclaraFigurasOcorrencia(cdsCO);         // calcValidado, calcAviseMe
#include "core/uCaixaMarcada.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QStyledItemDelegate>

#include <functional>

class QAction;

namespace platform::ui {
class Grid;
}


// Picture fields calcValidado and calcAviseMe (boxes of Validado and AviseMe); on a closed dataset.
void DeclaraFigurasOcorrencia(platform::db::DataSet& Ocorrencias);
// Shows the two picture columns as 16-pixel pictures with their titles.
void PreparaFigurasOcorrencia(platform::ui::Grid* Grade);
// The grid of a person's occurrences shown on Ocorrencias (fields declared, figures
// included): "Validado?", "Ocorrência", "Categoria Tipo Ocorrência" (chosen from Tipos),
// "Data Ocorrência", "Data Término", "Me Avise por E-mail".
void PreparaGradeOcorrencias(platform::ui::Grid* Grade, platform::db::DataSet& Ocorrencias, platform::db::DataSet& Tipos);

// What the grids of a person's occurrences do alike:
// the proposals of a new row (the person, the session user, the local clock's day and time,
// no reminder, not validated, the user's e-mail);
void PropoeOcorrencia(platform::db::DataSet& Ocorrencias, const QVariant& ColaboradorID);
// each post and delete written at once and the list read again (a refused delete puts the
// row back), then `depois`;
void GravaOcorrenciasAoAlterar(platform::db::DataSet& Ocorrencias, std::function<void()> depois);
// the commands new (a row appended and its text cell opened, when `podeIncluir`), cancel
// and delete, their errors shown over `Dono`;
struct AcoesOcorrencias {
    QAction* novo;
    QAction* cancelar;
    QAction* excluir;
};
void LigaAcoesOcorrencias(QWidget* Dono, platform::ui::Grid* Grade, platform::db::DataSet& Ocorrencias,
                          const AcoesOcorrencias& Acoes, std::function<bool()> podeIncluir);
// saving an edit in progress (the open cell's text taken first): false when refused, the
// refusal shown.
bool GravaOcorrencia(QWidget* Dono, platform::ui::Grid* Grade, platform::db::DataSet& Ocorrencias);
