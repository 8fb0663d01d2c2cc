#pragma once
// What a career-plan level of a job title asks of its holder: the functions of the family
// linked to the level (TituloAreaAtividade, one row per title, function and level) and,
// per link, the chosen responsibilities (TituloAreaAtividadeAtividade), generic knowledge
// items and skills (TAAAACHAGenerico) and specialist knowledge items (TAAAACHAEspecialista).
// The level dialogs and the "Função e C.H.R" page write only through FuncoesNivel, so the
// rules hold in one place:
//   - every statement requires the title (and so the link) to be the session company's,
//     the function to be of the title's family, and a chosen item to be an attachment of
//     the link's own function;
//   - a specialist is chosen only with its generic attachment: choosing it chooses the
//     generic first, unchoosing the generic unchooses its specialists first;
//   - a pair is never stored twice;
//   - a link that goes takes its choices with it (left behind they would point nowhere);
//   - each write is one transaction (the bulk commands wrap their walk in one too).
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>

namespace carreira {

// The order of the chosen responsibilities of a link, as the ordering dialog keeps it.
struct OrdemResponsabilidade {
    qint64 TAAAtividadeID = 0;
    int Ordem = 0;
};

class FuncoesNivel {
public:
    FuncoesNivel(platform::db::Database& db, qint64 EmpresaID) : m_db(db), m_empresa(EmpresaID) {}

    // --- functions of a level ------------------------------------------------------------
    // Links the function to the level, or unlinks it (with the link's choices) when linked.
    // Answers true when the function is linked afterwards.
    bool AlternaFuncao(qint64 TituloID, qint64 TituloPlanoCarreiraID, qint64 AreaAtividadeID);
    // The function leaves every level of the title, with the choices of its links.
    void RemoveFuncaoDoTitulo(qint64 TituloID, qint64 AreaAtividadeID);

    // --- choices of a link ---------------------------------------------------------------
    void InsereResponsabilidade(qint64 TituloAreaAtividadeID, qint64 AtividadeID);
    void RemoveResponsabilidade(qint64 TituloAreaAtividadeID, qint64 AtividadeID);
    void InsereGenerico(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAGenericoID);
    // The generic choice with the link's specialist choices under it.
    void RemoveGenerico(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAGenericoID);
    // The specialist choice, choosing its generic attachment first when it is not chosen.
    void InsereEspecialista(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAEspecialistaID);
    void RemoveEspecialista(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAEspecialistaID);

    // --- priority of the chosen responsibilities -----------------------------------------
    // Writes every order given, only for rows of the link (bound values, one transaction).
    void GravaOrdem(qint64 TituloAreaAtividadeID, const QList<OrdemResponsabilidade>& ordens);

    // --- deletion of a link's rows (the deletion guards use it too) ----------------------
    // Deletes the choices of the links selected by a condition on TituloAreaAtividade
    // (alias "ta", from code only) and then the links themselves; in the caller's transaction.
    static void ExcluiVinculos(platform::db::Database& db, const QString& condicao, const platform::db::Params& p);

private:
    // The link, when it is the session company's: its title and function; throws otherwise.
    struct Vinculo {
        qint64 TituloID = 0;
        qint64 AreaAtividadeID = 0;
    };
    Vinculo vinculo(qint64 TituloAreaAtividadeID);
    bool generoEscolhido(qint64 link, qint64 generico);

    platform::db::Database& m_db;
    qint64 m_empresa;
};

// The usage status of an item: the links that chose it (in the order of the choices), the
// dialog's own link and the plan level title of every link. None gives "Nenhum Plano de
// Carreira"; only this link "Somente neste Plano de Carreira"; otherwise the level titles
// in double quotes, joined by ", " and the last one by " e ".
QString TextoStatusUso(const QList<qint64>& linksDasEscolhas, qint64 linkAtual, const QHash<qint64, QString>& nivelDoLink);

// --- what the "Função e C.H.R" page and its dialogs read ------------------------------------
// Statements bound with :EmpresaID; only rows of links whose title is the company's.

// The links of the company's titles with the function's name (Area), by it.
QString SqlFuncoesDosNiveis();
// The links of the company's title :TituloID (the function picker).
QString SqlFuncoesDoTitulo();
// The company's functions of the family :FamiliaID (AreaAtividadeID, Area).
QString SqlFuncoesDaFamilia();
// The chosen responsibilities, generic items and specialist items of every link, each with
// its link (TituloAreaAtividadeID) and text.
QString SqlResponsabilidadesEscolhidas();
QString SqlGenericosEscolhidos();
QString SqlEspecialistasEscolhidos();
// The chosen responsibilities of the link :Link with their order (the ordering dialog).
QString SqlOrdemResponsabilidades();
// What a link may choose: the responsibilities, generic and specialist attachments of the
// function :AreaAtividadeID when it is the company's and of the family :FamiliaID.
QString SqlResponsabilidadesDaFuncao();
QString SqlGenericosDaFuncao();
QString SqlEspecialistasDaFuncao();

// A choice of an item (responsibility or attachment) at a link, with the link's level title.
struct EscolhaItem {
    qint64 Item = 0;
    qint64 Link = 0;
    QString Nivel;
};
struct EscolhasFuncao {
    QList<EscolhaItem> Responsabilidades, Genericos, Especialistas;
};
// The choices of the function's items at every link of the company's titles, each list in
// the order the choices were made.
EscolhasFuncao LeEscolhasFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID);
// Whether the link chose the item.
bool ItemEscolhido(const QList<EscolhaItem>& Escolhas, qint64 Link, qint64 Item);
// The usage status text (TextoStatusUso) of every chosen item, by item, seen from the link;
// key 0 holds the text of an item nobody chose.
QHash<qint64, QString> StatusUsoPorItem(const QList<EscolhaItem>& Escolhas, qint64 Link);

// The name of a level of one of the company's titles; empty otherwise.
QString NomeNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID);

// --- the level page: levels and what else a level asks -----------------------------------
// Statements bound with :EmpresaID, rows of the company's titles only.

// Every level of the company's titles, by title and order.
QString SqlNiveis();
// The experiences (BaseExperiencia), trainings (of the level :TituloPlanoCarreiraID) and
// education (Categoria with its Status) the levels ask.
QString SqlExperienciasDosNiveis();
QString SqlTreinamentosDoNivel();
QString SqlInstrucaoDosNiveis();
// The pickers: the company's trainings without validity not yet asked by the level
// :TituloPlanoCarreiraID, and the company's course categories (Tipo 'C').
QString SqlTreinamentosParaNivel();
QString SqlCategoriasCurso();

// Each write is one transaction and touches only a level of the company's titles.
// The training (the company's, without validity) asked by the level, once each.
void InsereTreinamentosNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID,
                             const QList<qint64>& Treinamentos);
// The course category (the company's) asked by the level with its status ("Completo",
// "Incompleto", "Parado"); refuses a level or category not found.
void InsereInstrucaoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID, qint64 CategoriaID,
                          const QString& Status);
// Take an experience, a training row or an education row off a level; answer the rows deleted.
int RemoveExperienciaNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID,
                           qint64 BaseExperienciaID);
int RemoveTreinamentoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraTreinamentoID);
int RemoveInstrucaoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraInstrucaoID);

} // namespace carreira
