#pragma once
// The pre-mapping of a person: four choices between the two poles of each factor, written
// as +5 (the left, positive pole) or -5 per factor. No widgets: TfrmPreMapeamento asks the
// four choices and calls these.
//
//   GravaPreMapeamento(db, EmpresaID, {ColaboradorID, UsuarioID, true, false, true, true, agora});
#include <QDateTime>
#include <QString>

namespace platform::db {
class Database;
}

// The value a factor is written with: +5 for the left pole, -5 for the right.
int ValorPolo(bool Esquerdo);

// The person's name in the company (empty when the company has no such person).
QString NomeColaboradorPreMapeamento(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);

struct PreMapeamento {
    qint64 ColaboradorID = 0;
    qint64 UsuarioID = 0;
    // The left pole of each factor chosen.
    bool A = false, C = false, E = false, R = false;
    QDateTime DataHora;
};

// Writes the pre-mapping in one transaction, replacing the same user's earlier one for the
// person: a failure keeps the earlier. Throws platform::Error "Colaborador não encontrado
// nesta empresa." when the company has no such person.
void GravaPreMapeamento(platform::db::Database& db, qint64 EmpresaID, const PreMapeamento& Mapeamento);
