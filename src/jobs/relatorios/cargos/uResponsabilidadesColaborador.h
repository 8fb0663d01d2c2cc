#pragma once
// What the employee responsibilities report prints for one person of the session company:
// the header row (photo, age, time in the company or "Demitido", job title, admission
// date), the knowledge items held with their specialist items, the skills held, and each
// function with the person's responsibilities in it. Each list is one query; the
// refusals (no job title, no function) are raised as Recusa with their texts.
#include "platform/Error.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Database;
}

namespace responsabilidades {

// A refusal to print, shown as an information box.
class Recusa : public platform::Error {
public:
    using platform::Error::Error;
};

struct Conhecimento {
    QString Descricao;
    QStringList Especialistas;   // by description
};

struct Funcao {
    QString Nome;
    QStringList Responsabilidades; // by text
};

struct Dados {
    int ColaboradorID = 0;
    QString Nome, Apelido, Email, Cargo;
    QImage Foto;                 // null without a photo
    QVariant Idade;              // whole years; null without a birth date
    bool Admitido = false;       // has an open employment period
    QString TempoEmpresa;        // the span since admission, or "Demitido"
    QString DataAdmissao;        // dd/MM/yyyy: of the open period, else the latest
    QList<Conhecimento> Conhecimentos;
    QStringList Habilidades;
    QList<Funcao> Funcoes;       // by name
};

struct Opcoes {
    bool Conhecimentos = true;
    bool Habilidades = true;
};

// The person list of the form: the company's people with an open period (Admitido 1) and
// those with closed periods only (0), one row each; rejected people are not listed.
QString SqlListaColaboradores();

// The data of one person of the company; Hoje is the server's date.
Dados Carrega(platform::db::Database& db, int EmpresaID, int ColaboradorID, const Opcoes& opcoes, const QDate& Hoje);

} // namespace responsabilidades
