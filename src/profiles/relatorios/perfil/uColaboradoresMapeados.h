#pragma once
// Mapped people: an employed person of the company is "mapped" when he has a profile
// analysis of the company. One rule decides the lists, the totals and the marks: "Ambos"
// reads every employed person once with the mark, and its totals count those marks.
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace mapeados {

enum class Opcao { Mapeados = 0, NaoMapeados = 1, Ambos = 2 };

struct Pessoa {
    int ColaboradorID = 0;
    QString Nome, Telefone, Celular, Email;
    bool Mapeado = false;
};

struct Lista {
    QList<Pessoa> Pessoas;   // by name, Portuguese order; one row per person
    int Map = -1;            // the totals printed; -1 hides one
    int NaoMap = -1;
};

// The report's title of an option.
QString Titulo(Opcao opcao);
// The employed people of the company for the option, with their marks and totals.
Lista Carrega(platform::db::Database& db, int EmpresaID, Opcao opcao);

} // namespace mapeados
