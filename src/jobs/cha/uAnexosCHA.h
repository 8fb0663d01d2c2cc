#pragma once
// The knowledge items, skills and specialist knowledge attached to an owner: what a
// function demands, or (its twin) what a person holds. The owner is described once by a
// DonoCHA: the table of its generic attachments (one row per owner and generic item), the
// table of its specialist attachments (one row per generic attachment and specialist
// item, hung under the owner's attachment of the item's generic item), and how to know an
// owner of the session company. The attachment wizard (ufrmCHAAdd.h) and every screen that
// removes an attachment write only through AnexosCHA, so both owners keep the same rules:
//   - every statement requires the owner to be the session company's, an attached item to
//     be of the catalogue the writer works in, and a specialist item to refine the generic
//     item of the attachment it goes under;
//   - an item is never attached twice (checked inside the transaction; unique indexes too);
//   - attaching a specialist item attaches its generic item first when it is missing, both
//     in one transaction;
//   - removing a generic attachment removes the specialist attachments under it and every
//     row that names either of them (DonoCHA::Dependentes…), in one transaction, so nothing
//     is left pointing at a removed attachment.
// Each write answers true when it is done (or was already so) and false when it was
// refused: a database error (logged, never shown) or an owner, item or attachment outside
// the session company or the catalogue.
#include "jobs/cha/uCatalogoCHA.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

#include <functional>

namespace cha {

// An owner of attachments. Every name comes from code, never from what a user typed.
struct DonoCHA {
    QString TabelaGenerico;      // e.g. AreaAtividadeCHAGenerico
    QString ChaveGenerico;       // its key, e.g. AreaAtividadeCHAGenericoID
    QString ColunaDono;          // the owner's column in it, e.g. AreaAtividadeID
    QString TabelaEspecialista;  // e.g. AreaAtividadeCHAEspecialista (its generic column is ChaveGenerico)
    QString ChaveEspecialista;   // its key, e.g. AreaAtividadeCHAEspecialistaID
    // A select of the keys of the session company's owners, reading the bound :EmpresaID.
    QString DonosDaEmpresa;
    // Other tables whose rows name a generic (or specialist) attachment by its key and go
    // with it: {table, column}.
    QList<QPair<QString, QString>> DependentesGenerico;
    QList<QPair<QString, QString>> DependentesEspecialista;
};

// A function (AreaAtividade): AreaAtividadeCHAGenerico and AreaAtividadeCHAEspecialista,
// with the career-plan levels' choices (TAAAACHAGenerico, TAAAACHAEspecialista) as dependants.
const DonoCHA& DonoFuncao();
// A person (Colaborador): ColaboradorCHAGenerico and ColaboradorCHAEspecialista.
const DonoCHA& DonoColaborador();

class AnexosCHA {
public:
    // Writes in the catalogue given (the items attached must be of it) for the session
    // company EmpresaID (the owners must be of it).
    AnexosCHA(platform::db::Database& db, DonoCHA dono, qint64 EmpresaID, CatalogoCHA catalogo);

    const DonoCHA& Dono() const { return m_dono; }

    // --- in memory: the attachments of one owner, read by Le --------------------------
    // Reads the owner's generic and specialist attachments (an owner of another company
    // reads none).
    void Le(qint64 DonoID);
    qint64 DonoLido() const { return m_donoLido; }
    // Generic attachments of the owner and item (0 or 1; 0 for another owner than the one read).
    int ContaGenerico(qint64 DonoID, qint64 GenericoCHAID) const;
    // The key of the owner's attachment of the item, or 0.
    qint64 GenericoID(qint64 GenericoCHAID) const;
    // Specialist attachments of the item under the generic attachment (0 when its key is not above 0).
    int ContaEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID) const;

    // --- writes, each one transaction -------------------------------------------------
    bool InsereGenerico(qint64 DonoID, qint64 GenericoCHAID);
    bool InsereEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID);
    // The specialist item under the owner's attachment of its generic item, attaching that
    // generic item first when the owner does not have it.
    bool InsereEspecialistaDoItem(qint64 DonoID, qint64 EspecialistaCHAID);
    // Every attachment of the owner and item, with the specialist attachments under it.
    bool ExcluiGenerico(qint64 DonoID, qint64 GenericoCHAID);
    bool ExcluiEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID);
    bool ExcluiTodosEspecialistas(qint64 AnexoGenericoID);

private:
    platform::db::Params parametros(std::initializer_list<std::pair<const char*, QVariant>> outros) const;
    bool donoDaEmpresa(qint64 DonoID);
    // The generic item of an attachment of an owner of the company, or 0.
    qint64 itemDoAnexo(qint64 AnexoGenericoID);
    qint64 insereGenerico(qint64 DonoID, qint64 GenericoCHAID); // the attachment's key, 0 when refused
    bool insereEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID);
    void excluiEspecialistas(const QString& condicao, const platform::db::Params& p);
    bool escreve(const char* oque, const std::function<bool()>& passos);

    platform::db::Database& m_db;
    DonoCHA m_dono;
    qint64 m_empresa;
    CatalogoCHA m_catalogo;
    qint64 m_donoLido = 0;
    QHash<qint64, qint64> m_genericos;            // item → the owner's attachment
    QSet<QPair<qint64, qint64>> m_especialistas;  // (attachment, specialist item)
};

} // namespace cha
