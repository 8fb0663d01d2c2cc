#include "core/empresa/uFiliais.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

using platform::db::Database;
using platform::db::Params;

int ContaColaboradoresFilial(Database& Db, int EmpresaMatrizID, int EmpresaIDFilial)
{
    return Db.scalar(QStringLiteral("select count(*) from Colaborador where EmpresaID = :EmpresaID and EmpresaIDFilial = :Filial"),
                     {{QStringLiteral("EmpresaID"), EmpresaMatrizID}, {QStringLiteral("Filial"), EmpresaIDFilial}})
        .toInt();
}

void ExcluiFilial(Database& Db, int EmpresaMatrizID, int EmpresaIDFilial)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaMatrizID}, {QStringLiteral("Filial"), EmpresaIDFilial}};
    platform::db::Transaction t(Db);
    const int filiais = Db.scalar(QStringLiteral("select count(*) from Empresa where EmpresaID = :Filial and EmpresaMatrizID = :EmpresaID"), p)
                            .toInt();
    if (EmpresaIDFilial == EmpresaMatrizID || filiais != 1)
        throw platform::Error(QStringLiteral("A filial selecionada não pertence a esta empresa."));
    Db.execute(QStringLiteral("update Colaborador set EmpresaIDFilial = :EmpresaID where EmpresaID = :EmpresaID and EmpresaIDFilial = :Filial"), p);
    Db.execute(QStringLiteral("delete from EmpresaBanco where EmpresaID = :Filial"), {{QStringLiteral("Filial"), EmpresaIDFilial}});
    Db.execute(QStringLiteral("delete from Empresa where EmpresaID = :Filial and EmpresaMatrizID = :EmpresaID"), p);
    t.commit();
}
