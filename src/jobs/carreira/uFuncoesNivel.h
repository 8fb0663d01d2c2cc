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

} // namespace carreira
