#pragma once
// Team statistics: for every distinct member (a person of the company) of the chosen teams
// who has a profile analysis, the readings of his latest analysis in the company (the words
// of profiles/LeiturasPerfil.h), the counts of those words, the shares of the seven pairs
// and their two-slice pie charts.
//
//   EstatisticaEquipes e = CalculaEstatisticaEquipes(db, EmpresaID, {3, 7});
//   e.Pessoas … e.Contagem.QtdProAtivo … e.Porcentagens.NSProAtivo …
//   for (const platform::chart::ChartSpec& g : GraficosEstatistica(e.Porcentagens)) …
#include "platform/chart/Chart.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {
class Database;
}

// The readings of one person's latest analysis.
struct LeiturasPessoaEquipe {
    QString Nome;
    QString Acao;            // A
    QString Comunicao;       // C
    QString Estabilidade;    // E
    QString Referencias;     // R
    QString Orientacao;      // A/C
    QString Lente;           // A/R
    QString FollowUp;        // E/R
    QString EstiloDescisao;  // ED (empty for 0 or none)
};

struct ContagemEstatistica {
    int LinhasLista = 0;
    int QtdProAtivo = 0, QtdCooperativo = 0, QtdProCoop = 0;
    int QtdPersuasivo = 0, QtdAnalitico = 0, QtdPerAna = 0;
    int QtdPaciente = 0, QtdAgil = 0, QtdPacAgil = 0;
    int QtdPlanejamento = 0, QtdInovador = 0, QtdPlaneInovador = 0;
    int QtdResultado = 0, QtdPessoa = 0;
    int QtdTravado = 0, QtdGeneralista = 0, QtdEspecialista = 0;
    int QtdLivre = 0, QtdPreocupado = 0;
    int QtdObjetivo = 0, QtdSubjetivo = 0;
};

struct PorcentagensEstatistica {
    double NSProAtivo = 0, NSCooperativo = 0, NSPersuasivo = 0, NSAnalitico = 0, NSPaciente = 0, NSAgil = 0;
    double NSPlanejamento = 0, NSInovador = 0, NSObjetiva = 0, NSSubjetiva = 0;
    double CFPessoas = 0, CFResultados = 0, CFEspecialista = 0, CFGeneralista = 0, CFLivre = 0, CFPreocupado = 0;
};

struct EstatisticaEquipes {
    QList<LeiturasPessoaEquipe> Pessoas;   // analysed people, by name
    ContagemEstatistica Contagem;          // the "both" counts already added to both sides
    PorcentagensEstatistica Porcentagens;
};

// The readings of factors A, C, E, R and ED.
LeiturasPessoaEquipe LeiturasDaAnalise(const QString& Nome, int A, int C, int E, int R, std::optional<int> ED);
// Counts one person's readings.
void ContaLeituras(ContagemEstatistica& Contagem, const LeiturasPessoaEquipe& Leituras);
// Adds the "both" counts to both sides (once) and answers the shares: count against the
// other side × 100, 0 when both are 0; objective and subjective over the people listed.
PorcentagensEstatistica CalculaPorcentagens(ContagemEstatistica& Contagem);

// The distinct members of the company's teams asked for, in the teams' order given.
QList<int> MembrosDistintos(platform::db::Database& db, qint64 EmpresaID, const QList<int>& Equipes);
// Everything the report shows, for those teams.
EstatisticaEquipes CalculaEstatisticaEquipes(platform::db::Database& db, qint64 EmpresaID, const QList<int>& Equipes);

// The seven pies, in report order, each with its two slices (silver and light blue) and the
// legend "Legenda:".
QList<platform::chart::ChartSpec> GraficosEstatistica(const PorcentagensEstatistica& P);
// The seven pies as pictures for the report.
QList<QImage> ImagensEstatistica(const PorcentagensEstatistica& P);

// "Todas as Equipes da Empresa." when every listed team is marked, else the marked names
// joined with ", " and a final ".".
QString TextoEquipesEstatistica(const QStringList& Marcadas, int Listadas);
