#include "uCategoriaColaborador.h"

#include "platform/db/Database.h"

#include <QSqlDatabase>
#include <QStringList>

using platform::db::Database;
using platform::db::Transaction;

namespace {

// A kind's users live in tables that come with their own registers (people's courses,
// budgets); until such a table exists nothing can use the category.
bool tabelaExiste(Database& db, const QString& tabela)
{
    for (const QString& nome : db.connection().tables())
        if (nome.section(QLatin1Char('.'), -1).compare(tabela, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString SqlCategorias()
{
    return QStringLiteral("select * from Categoria where EmpresaID = :EmpresaID order by Titulo");
}

int UsosCategoria(Database& db, qint64 EmpresaID, qint64 CategoriaID, UsoCategoria Uso)
{
    // Table names come from this function only.
    const QString tabela = Uso == UsoCategoria::CursoColaborador ? QStringLiteral("ColaboradorCursos") : QStringLiteral("BudgetCategoria");
    if (!tabelaExiste(db, tabela))
        return 0;
    return db.scalar(QStringLiteral("select count(*) as Qtd from %1 U inner join Categoria K on K.CategoriaID = U.CategoriaID "
                                    "where U.CategoriaID = :ID and K.EmpresaID = :EmpresaID")
                         .arg(tabela),
                     {{QStringLiteral("ID"), CategoriaID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

int OcorrenciasDoTipo(Database& db, qint64 EmpresaID, qint64 ColaboradorOcorrenciaTipoID)
{
    return db.scalar(QStringLiteral("select count(*) as Qtd from ColaboradorOcorrencia O inner join ColaboradorOcorrenciaTipo T "
                                    "on T.ColaboradorOcorrenciaTipoID = O.ColaboradorOcorrenciaTipoID "
                                    "where O.ColaboradorOcorrenciaTipoID = :ID and T.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("ID"), ColaboradorOcorrenciaTipoID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

void ExcluiOcorrenciasDoTipo(Database& db, qint64 EmpresaID, qint64 ColaboradorOcorrenciaTipoID)
{
    Transaction tx(db);
    db.execute(QStringLiteral("delete from ColaboradorOcorrencia where ColaboradorOcorrenciaTipoID = :ID "
                              "and ColaboradorOcorrenciaTipoID in (select ColaboradorOcorrenciaTipoID from ColaboradorOcorrenciaTipo "
                              "where EmpresaID = :EmpresaID)"),
               {{QStringLiteral("ID"), ColaboradorOcorrenciaTipoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    tx.commit();
}
