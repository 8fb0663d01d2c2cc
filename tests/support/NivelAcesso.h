#pragma once
// A group of the company at level 0 on one form, for the tests that a route to the form
// passes its access gate. Most dialogs have no item of their own in the catalogue (and
// open for every group); one is added then, as the catalogue's rows are, under the form's
// object name. The caller makes the group the session's (dm->GrupoAcessoID).
//
//   dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmFeriasGozar"));
#include "platform/db/Database.h"

#include <QString>

namespace kvtest {

inline int GrupoSemAcessoAo(platform::db::Database& db, int EmpresaID, const QString& FormularioPai)
{
    QVariant item = db.scalar(QStringLiteral("select min(ItemID) from Item where FormularioPai = :f"), {{"f", FormularioPai}});
    if (item.isNull())
        item = db.insertReturningId(QStringLiteral("Item"), QStringLiteral("ItemID"),
                                    {{"Nome", FormularioPai},
                                     {"Recurso", QStringLiteral("Teste")},
                                     {"FormularioPai", FormularioPai},
                                     {"CampoLogico", 0},
                                     {"Tipo", QStringLiteral("Form")},
                                     {"TipoSys", QStringLiteral("T")}});
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                              {{"EmpresaID", EmpresaID}, {"Grupo", QStringLiteral("Sem acesso")}});
    db.execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 0)"),
               {{"g", grupo}, {"i", item}});
    return int(grupo);
}

} // namespace kvtest
