#pragma once
// What the two "best fit" analyses share (best person for a function, best function for a
// person): the threshold choice, the filter over the option columns of a result, and the
// title-click sort that remembers each column's direction.
//
//   const std::optional<double> limiar = LimiarDoFiltro(cbxFiltro->currentIndex()); // 50, 80, 90 or none
//   ds.setFilter(FiltroCompatibilidade(ds, {"Opcao1", "Opcao2"}, limiar, equipe));
//   connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, … ordenacao.Grid_Ordena_e_PintaTitulo(grade, c, ds));
//
// Scores are numbers from 0 to 100 kept in the result's option fields; an empty score never
// passes a threshold. The result lives in memory only: filtering and sorting never score again.
#include "platform/db/DataSet.h"

#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::db {
class Database;
}
namespace platform::ui {
class Grid;
}

// ---- Best person for a function -------------------------------------------------------------

// The people scored: employed and not rejected people of the company bound as :EmpresaID who
// are members of a team of that company, one row per membership (ColaboradorID, EquipeID,
// Nome, Equipe).
QString SqlColaboradoresAtivosEmEquipe();
// The family of a function of the company (the job structure opens the analysis on its
// selected function); nothing when the company has no such function.
std::optional<qint64> FamiliaDaFuncao(platform::db::Database& Db, qint64 EmpresaID, int AreaAtividadeID);
// How many employed, not rejected people of the company are in none of its teams (people,
// however many open periods each has).
int ContaColaboradoresSemEquipe(platform::db::Database& Db, qint64 EmpresaID);

// Fills a fresh dataset (no field declared yet) with the result of a calculation: CalcID
// (running number from 1), ColaboradorID, EquipeID, Nome, Equipe and Opcao1 … OpcaoN (the
// score of each ideal option of the function, empty without one). The people and their latest
// analyses are read once, the options once; every score is the engine's, as
// dmNexum->PontuacoesCompatibilidade answers it. A person whose analysis cannot be scored
// keeps empty scores and is told to ErroPessoa (name, message). Returns the option fields.
QStringList CalculaResultadoPorFuncao(platform::db::DataSet& Resultado, platform::db::Database& Db, qint64 EmpresaID,
                                      int AreaAtividadeID, int Opcoes,
                                      const std::function<void(const QString&, const QString&)>& ErroPessoa = {});

// The items of the threshold choice, in order (the first is preselected).
QStringList ItensFiltroCompatibilidade();
// The threshold of item Indice: 50, 80, 90; nothing for "Todos" (or any other index).
std::optional<double> LimiarDoFiltro(int Indice);
// Whether any of the scores reaches the threshold; without threshold every row passes.
bool AtingeLimiar(const QList<QVariant>& Notas, std::optional<double> Limiar);
// The rows whose option fields reach the threshold and, when EquipeID is given, of that team
// (field "EquipeID").
platform::db::DataSet::Predicate FiltroCompatibilidade(const platform::db::DataSet& Resultado, const QStringList& CamposOpcao,
                                                       std::optional<double> Limiar, std::optional<qint64> EquipeID = {});

// ---- Best function for a person ------------------------------------------------------------

// The people to choose from: not rejected people of the company bound as :EmpresaID with a
// profile analysis in it; Admitidos with an open employment period of the company, or
// (ProcessoSelecao) without one: candidates and former employees.
QString SqlColaboradoresComAnalise(bool Admitidos);
// Declares the function list of the best-function analysis: AreaAtividadePerfilIdealID,
// AreaAtividadeID, Area, the scores Opcaox1 … Opcaox3 (numbers kept with the row) and their
// texts Opcao1 … Opcao3 ("81,20 %"), over the company's ideal profiles that the customer
// validated and approved.
void DeclaraFuncoesCompatibilidade(platform::db::DataSet& Funcoes, platform::db::Database& Db);
// (Re)opens the function list for the company and scores the person against the first three
// ideal options of each function: the person's latest analysis is read once, each function's
// options once. A function that cannot be scored keeps empty scores and is told to ErroFuncao.
void CalculaFuncoesDoColaborador(platform::db::DataSet& Funcoes, qint64 EmpresaID, int ColaboradorID,
                                 const std::function<void(const QString&, const QString&)>& ErroFuncao = {});
inline const QStringList& CamposOpcaoFuncao()
{
    static const QStringList campos{QStringLiteral("Opcaox1"), QStringLiteral("Opcaox2"), QStringLiteral("Opcaox3")};
    return campos;
}

// The title row of a result grid: sections shown in bold on demand (the sorted column).
class CabecalhoCompatibilidade : public QHeaderView {
    Q_OBJECT
public:
    explicit CabecalhoCompatibilidade(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    void defineNegrito(const QSet<int>& Colunas)
    {
        m_negrito = Colunas;
        viewport()->update();
    }
    bool negrito(int Coluna) const { return m_negrito.contains(Coluna); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QSet<int> m_negrito;
};

// Puts the bold-capable title row on a grid and sends its clicks to Clique (the grid's own
// title sort is turned off).
CabecalhoCompatibilidade* InstalaCabecalhoCompatibilidade(platform::ui::Grid* Grade, const std::function<void(int)>& Clique);

// The title-click sort of a result grid. A first click on a column sorts ascending, each
// further click on it reverses, and coming back to a column restores the direction it had.
// The sorted column's title is bold, the others normal. Closed datasets and calculated
// fields are not sorted (false).
class OrdenacaoPorTitulo {
public:
    bool Grid_Ordena_e_PintaTitulo(platform::ui::Grid* Grade, int Coluna, platform::db::DataSet& DataSet);
    // Forgets the directions and the current column (a new result); titles back to normal.
    void Esquece(platform::ui::Grid* Grade);

private:
    QHash<QString, bool> m_ascendente; // field (lower case) → its last direction
    QString m_atual;                   // field sorted now (lower case)
};

// ---- The statements of the compatibility forms --------------------------------------------
// Each binds :EmpresaID (AbreDataSetEmpresa) and the keys it names.

// The session company (EmpresaID, NomeFantasia).
QString SqlEmpresaCompatibilidade();
// The company's families with a function whose ideal profile the customer validated and
// approved.
QString SqlFamiliasComPerfilAprovado();
// The company's functions of one family (:FamiliaID).
QString SqlFuncoesDaFamilia();
// The ideal options (A, C, E, R, Observacao) of a function (:AreaAtividadeID) of a family
// (:FamiliaID), by option.
QString SqlOpcoesPerfilIdealFuncao();
