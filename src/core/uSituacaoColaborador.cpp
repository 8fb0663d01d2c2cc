#include "core/uSituacaoColaborador.h"

#include "platform/Error.h"

#include <QRegularExpression>

namespace {

QString aliasValido(const QString& alias)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(alias).hasMatch())
        throw platform::Error(QStringLiteral("Apelido de tabela inválido na consulta de situação: \"%1\".").arg(alias));
    return alias;
}

// The person's periods in the session company that meet `condicao` exist.
QString existePeriodo(const QString& pessoa, const QString& condicao)
{
    return QStringLiteral("exists (select 1 from ColaboradorAdmissaoRescisao SitP where SitP.ColaboradorID = %1.ColaboradorID "
                          "and SitP.EmpresaID = :EmpresaID%2)")
        .arg(pessoa, condicao);
}

} // namespace

QString CondicaoSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes)
{
    const QString c = aliasValido(opcoes.alias);
    QString sql = c + QStringLiteral(".EmpresaID = :EmpresaID");
    // A person recorded without the flag (imports, other programs) is not rejected.
    if (!opcoes.incluiRejeitados)
        sql += QStringLiteral(" and COALESCE(") + c + QStringLiteral(".Rejeitado, 0) = 0");
    switch (situacao) {
    case SituacaoColaborador::Contratados:
        return sql + QStringLiteral(" and ")
            + existePeriodo(c, QStringLiteral(" and SitP.DataAdmissao is not null and SitP.DataRescisao is null"));
    case SituacaoColaborador::Demitidos:
        return sql + QStringLiteral(" and ")
            + existePeriodo(c, QStringLiteral(" and SitP.DataAdmissao is not null and SitP.DataRescisao is not null"))
            + QStringLiteral(" and not ") + existePeriodo(c, QStringLiteral(" and SitP.DataRescisao is null"));
    case SituacaoColaborador::ProcessoSelecao:
        return sql + QStringLiteral(" and not ") + existePeriodo(c, QString());
    }
    throw platform::Error(QStringLiteral("Situação de colaborador desconhecida."));
}

QString SqlColaboradoresPorSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes)
{
    const QString c = aliasValido(opcoes.alias);
    return QStringLiteral("select %1.* from Colaborador %1 where %2 order by %1.Nome").arg(c, CondicaoSituacao(situacao, opcoes));
}

QString SqlTotalPorSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes)
{
    const QString c = aliasValido(opcoes.alias);
    return QStringLiteral("select count(*) As Qtd from Colaborador %1 where %2").arg(c, CondicaoSituacao(situacao, opcoes));
}
