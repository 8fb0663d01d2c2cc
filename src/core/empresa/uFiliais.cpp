#include "core/empresa/uFiliais.h"

#include "core/empresa/uCampoCNPJ.h"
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

// ---- what the company forms read ----------------------------------------------------------------

QString SqlEmpresa()
{
    return QStringLiteral("select * from Empresa where EmpresaID = :EmpresaID");
}

QString SqlMissaoVisaoValores()
{
    // Only the three texts: the rest of the row belongs to the company record.
    return QStringLiteral("select EmpresaID, Missao, Visao, Valores from Empresa where EmpresaID = :EmpresaID");
}

QString SqlBancos()
{
    return QStringLiteral("select BancoID, Numero, Nome from Banco");
}

QString SqlCidadesDoEstado()
{
    return QStringLiteral("select CidadeID, EstadoID, Cidade from Cidade where EstadoID = :EstadoID");
}

QString SqlContasBancarias()
{
    return QStringLiteral("select * from EmpresaBanco where EmpresaID = :EmpresaID");
}

QString SqlContasBancariasComFiliais()
{
    return QStringLiteral("select * from EmpresaBanco where EmpresaID in "
                          "(select EmpresaID from Empresa where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID)");
}

QString SqlFiliais()
{
    return QStringLiteral("select * from Empresa where EmpresaMatrizID = :EmpresaID");
}

QString SqlMatrizEFiliais()
{
    return QStringLiteral(
        "select 1 as Matriz, EmpresaID, NomeFantasia, RazaoSocial from Empresa where EmpresaID = :EmpresaID "
        "union all "
        "select 0 as Matriz, EmpresaID, NomeFantasia, RazaoSocial from Empresa where EmpresaMatrizID = :EmpresaID");
}

int ContaContasBancarias(Database& Db, int EmpresaID)
{
    return Db.scalar(QStringLiteral("select count(*) from EmpresaBanco where EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

QString TextoTotalFiliais(int Filiais)
{
    if (Filiais == 0)
        return QStringLiteral("Nenhuma filial cadastrada");
    if (Filiais == 1)
        return QStringLiteral("Total de 1 Filial");
    return QStringLiteral("Total de ") + QString::number(Filiais) + QStringLiteral(" Filiais  ");
}

std::optional<RecusaFilial> ConfereFilial(const QString& RazaoSocial, const QString& NomeFantasia, const QString& CNPJ)
{
    if (RazaoSocial.trimmed().isEmpty())
        return RecusaFilial{QStringLiteral("Necessário preencher uma Razão Social."), QStringLiteral("RazaoSocial")};
    if (NomeFantasia.trimmed().isEmpty())
        return RecusaFilial{QStringLiteral("Necessário preencher um Nome Fantasia."), QStringLiteral("NomeFantasia")};
    switch (SituacaoDoCNPJ(CNPJ)) {
    case SituacaoCNPJ::Vazio: return RecusaFilial{QStringLiteral("Necessário preencher um CNPJ."), QStringLiteral("CNPJ")};
    case SituacaoCNPJ::Invalido:
        return RecusaFilial{QStringLiteral("Necessário preencher um CNPJ válido."), QStringLiteral("CNPJ")};
    case SituacaoCNPJ::Valido: break;
    }
    return std::nullopt;
}
