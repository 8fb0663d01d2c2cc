#pragma once
// The C.H.R compatibility report of one employee: for each function mapped to the person that
// has an ideal profile, the profile compatibility with ideal options 1 to 3 (blue above 50,
// red otherwise), and the share of the function's knowledge items (with the specialist items
// the function demands under them), skills and responsibilities that the person holds, each
// item with its check mark; optionally the person's courses after every function.
//
//   const DadosCompatibilidadeCHR d = CarregaCompatibilidadeCHR(db, EmpresaID, ColaboradorID, Cursos);
//   auto r = RelatorioCompatibilidadeCHR(logo, d);   // platform::report::preview(*r, dono)
//
// The shares are one pure function (CalculaPartesCHR): a share whose count is 0 is 0.
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct ItemCHR {
    QString Descricao;
    bool Tem = false;              // the person holds it
    QList<ItemCHR> Especialistas;  // knowledge items: the specialist items the function demands under it
};

struct FuncaoCHR {
    int AreaAtividadeID = 0;
    QString Area;
    QList<std::optional<double>> Opcoes; // ideal options 1 to 3 (missing ones empty)
    QList<ItemCHR> Conhecimentos;
    QList<ItemCHR> Habilidades;
    QList<ItemCHR> Responsabilidades;
};

struct CursoCHR {
    QString Curso, Situacao, Categoria;
    QVariant CargaHoraria;
};

struct DadosCompatibilidadeCHR {
    QString Nome;
    QList<FuncaoCHR> Funcoes;
    bool ComCursos = false;
    QList<CursoCHR> Cursos;
};

// Shares in percent (0 to 100).
struct PartesCHR {
    double Conhecimento = 0; // held among the knowledge items and their demanded specialist items
    double Habilidade = 0;
    double Responsabilidade = 0;
};
PartesCHR CalculaPartesCHR(const FuncaoCHR& Funcao);
// "50,00 %"; the responsibility share as "Exercendo 75,00 % da função".
QString TextoParteCHR(double Parte);
QString TextoResponsabilidadeCHR(double Parte);
// An option score prints in blue above 50 and in red otherwise (exactly 50 too).
bool OpcaoCHRAzul(double Pontuacao);

// The people the report may be asked for: employed people of the company bound as :EmpresaID
// (uSituacaoColaborador.h) with a profile analysis in it and a function that has an ideal
// profile; ColaboradorID and Nome.
QString SqlColaboradoresCompatibilidadeCHR();

// What the report prints for the person of the session company EmpresaID: nothing of another
// company's functions, items, responsibilities or courses. Scores through dmNexum.
DadosCompatibilidadeCHR CarregaCompatibilidadeCHR(platform::db::Database& Db, qint64 EmpresaID, int ColaboradorID, bool Cursos);

std::unique_ptr<platform::report::BandReport> RelatorioCompatibilidadeCHR(const QImage& Logo, const DadosCompatibilidadeCHR& Dados);
