#pragma once
// Scores of many people against a few functions, for team building: the latest analysis of
// every person asked is read set-based once, each function's ideal options once
// (dmNexum->LeOpcoesPerfilIdeal), and each score is the engine's (PontuaOpcoes), with the
// meaning of dmNexum->PontuacoesCompatibilidade: the latest analysis is the one with the
// greatest RealizadoEm (one without a date counts as the oldest; the greater key breaks a tie).
//
//   PontuacoesEquipe notas(db, EmpresaID);
//   notas.LeAnalises(pessoas);
//   notas.LeFuncao(AreaAtividadeID);                 // for each need
//   QList<double> n = notas.Pontua(AreaAtividadeID, ColaboradorID);
#include "profiles/udmNexum.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// Whether analysis a (its RealizadoEm and key) is later than b: a date beats none, the later
// date wins, the greater key breaks a tie.
bool AnaliseMaisRecente(const QDateTime& RealizadoA, qint64 IdA, const QDateTime& RealizadoB, qint64 IdB);

class PontuacoesEquipe {
public:
    PontuacoesEquipe(platform::db::Database& db, qint64 EmpresaID) : m_db(db), m_empresa(EmpresaID) {}

    // The latest analysis in the company of each of these people.
    void LeAnalises(const QList<int>& Pessoas);
    // The function's ideal options in the company (through dmNexum when it exists).
    void LeFuncao(int AreaAtividadeID);
    // Those of many functions in one read (functions already read are not read again).
    void LeFuncoes(const QList<int>& Areas);

    // One score per ideal option, in Opcao order; empty without an analysis or an option.
    // Throws platform::Error when the person's latest analysis has a factor that is not a
    // whole number.
    QList<double> Pontua(int AreaAtividadeID, int ColaboradorID) const;

    // Factors as read: a factor that does not read leaves the person's error instead.
    struct Analise {
        std::optional<FatoresPerfil> Fatores;
        QString Erro;
    };
    const QHash<int, Analise>& Analises() const { return m_analises; }

private:
    platform::db::Database& m_db;
    qint64 m_empresa;
    QHash<int, Analise> m_analises;
    QHash<int, QList<OpcaoPerfilIdeal>> m_opcoes;
};
