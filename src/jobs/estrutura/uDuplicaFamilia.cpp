/*
 * Duplicates a company family by copying its catalogue source afresh, not by copying the company's
 * own rows, so changes made to the selected family do not appear in the new one. The steps are
 * check, copy, unlink, rename, and a failure in any of them leaves before the commit.
 */
#include "jobs/estrutura/uDuplicaFamilia.h"

#include "jobs/ExportarCargosFuncoes.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "platform/Error.h"

#include <QSqlRecord>

namespace {
constexpr int kTamanhoNome = 120;
}

qint64 DuplicaFamilia(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID)
{
    platform::db::Transaction t(db);
    const auto origem = db.records(QStringLiteral("select FamiliaIDPai from Familia where FamiliaID = :F and EmpresaID = :E"),
                                   {{QStringLiteral("F"), FamiliaID}, {QStringLiteral("E"), EmpresaID}});
    if (origem.isEmpty())
        throw platform::Error(QStringLiteral("A família selecionada não pertence à empresa."));
    const qint64 catalogo = origem.first().value(0).toLongLong();
    if (catalogo <= 0)
        throw platform::Error(QStringLiteral("A família selecionada não foi copiada do catálogo e não pode ser duplicada."));
    const qint64 nova = ExportarCargosFuncoes(db, catalogo, EmpresaID, true, true);
    if (nova <= 0)
        throw platform::Error(QStringLiteral("A família de origem não foi encontrada no catálogo."));
    // Must come before the update below: it sets FamiliaIDPai to null, and that update puts the
    // catalogue id back.
    DesvinculaFamilia(db, nova, EmpresaID);
    const QString nome = db.scalar(QStringLiteral("select Familia from Familia where FamiliaID = :N"),
                                   {{QStringLiteral("N"), nova}})
                             .toString();
    // The name is cut before the suffix is added so that the suffix survives whole: it has 8
    // characters, so at most 112 of the name are kept and the result fits in 120.
    db.execute(QStringLiteral("update Familia set Familia = :Nome, flag_Exibir = 1, FamiliaIDPai = :Pai "
                              "where FamiliaID = :N and EmpresaID = :E"),
               {{QStringLiteral("Nome"), nome.left(kTamanhoNome - kSufixoDuplicada.size()) + kSufixoDuplicada},
                {QStringLiteral("Pai"), catalogo},
                {QStringLiteral("N"), nova},
                {QStringLiteral("E"), EmpresaID}});
    t.commit();
    return nova;
}
