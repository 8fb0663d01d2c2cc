/*
 * Builds the SQL that sorts people into statuses by their employment periods. Everything rests on
 * CondicaoSituacao, which combines the company, the rejection flag and one or two period
 * sub-queries; the list, the count and the employed-person condition wrap its result. The text is
 * only assembled here: the caller runs it and binds :EmpresaID, which appears several times under
 * the same name. The caller's query must give Colaborador the alias passed in the options.
 */
#include "uSituacaoColaborador.h"

#include "platform/Error.h"

#include <QRegularExpression>

namespace {

QString aliasValido(const QString& alias)
{
    // The alias becomes part of the SQL text, because a parameter cannot stand for a name. Only a
    // plain identifier passes: "C" does, while "C.Nome" or an empty alias throws.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(alias).hasMatch())
        throw platform::Error(QStringLiteral("Apelido de tabela inválido na consulta de situação: \"%1\".").arg(alias));
    return alias;
}

// The people with periods in the session company that meet `condicao`. Not correlated
// with the outer query, so that the database reads the company's periods once.
QString pessoasComPeriodo(const QString& condicao)
{
    return QStringLiteral("(select SitP.ColaboradorID from ColaboradorAdmissaoRescisao SitP "
                          "where SitP.EmpresaID = :EmpresaID%1)")
        .arg(condicao);
}

// The same tested for the person `c`: "exists (…)", read through the person's periods.
QString periodoDaPessoa(const QString& c, const QString& condicao)
{
    // The sub-query refers to the caller's alias, so that alias must not be SitP: the inner table
    // would hide the outer one and each period would be compared with itself.
    return QStringLiteral("exists (select 1 from ColaboradorAdmissaoRescisao SitP where SitP.ColaboradorID = %1.ColaboradorID "
                          "and SitP.EmpresaID = :EmpresaID%2)")
        .arg(c, condicao);
}

} // namespace

QString CondicaoSituacao(SituacaoColaborador situacao, const OpcoesSituacao& opcoes)
{
    const QString c = aliasValido(opcoes.alias);
    QString sql = c + QStringLiteral(".EmpresaID = :EmpresaID");
    // A person recorded without the flag (imports, other programs) is not rejected.
    if (!opcoes.incluiRejeitados)
        sql += QStringLiteral(" and COALESCE(") + c + QStringLiteral(".Rejeitado, 0) = 0");
    // ColaboradorAdmissaoRescisao.ColaboradorID is never null, so "not in" means what it says.
    const QString aberto = QStringLiteral(" and SitP.DataAdmissao is not null and SitP.DataRescisao is null");
    const QString fechado = QStringLiteral(" and SitP.DataAdmissao is not null and SitP.DataRescisao is not null");
    // Unlike `aberto`, this does not ask for an admission date. A person with one closed period
    // and a second one without either date is therefore kept out of Demitidos, and is not in
    // Contratados either.
    const QString semRescisao = QStringLiteral(" and SitP.DataRescisao is null");
    // Both forms select the same people; only the shape of the sub-queries differs, so a change to
    // a status has to be made in both switches.
    if (opcoes.porPessoa) {
        const QString e = QStringLiteral(" and ");
        switch (situacao) {
        case SituacaoColaborador::Contratados: return sql + e + periodoDaPessoa(c, aberto);
        case SituacaoColaborador::Demitidos:
            return sql + e + periodoDaPessoa(c, fechado) + e + QStringLiteral("not ") + periodoDaPessoa(c, semRescisao);
        case SituacaoColaborador::ProcessoSelecao: return sql + e + QStringLiteral("not ") + periodoDaPessoa(c, QString());
        }
    }
    const QString pessoa = QStringLiteral(" and ") + c + QStringLiteral(".ColaboradorID ");
    switch (situacao) {
    case SituacaoColaborador::Contratados:
        return sql + pessoa + QStringLiteral("in ") + pessoasComPeriodo(aberto);
    case SituacaoColaborador::Demitidos:
        return sql + pessoa + QStringLiteral("in ") + pessoasComPeriodo(fechado) + pessoa + QStringLiteral("not in ")
            + pessoasComPeriodo(semRescisao);
    case SituacaoColaborador::ProcessoSelecao:
        return sql + pessoa + QStringLiteral("not in ") + pessoasComPeriodo(QString());
    }
    // Reached only with a value outside the enumeration, for instance one cast from an integer; in
    // the per-person form it falls through the first switch and ends here too.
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
    // Periods are tested in sub-queries and not joined, so someone hired twice counts once.
    return QStringLiteral("select count(*) As Qtd from Colaborador %1 where %2").arg(c, CondicaoSituacao(situacao, opcoes));
}

QString CondicaoColaboradorEmpregado(const QString& alias)
{
    // The other options keep their defaults: rejected candidates stay out and the company's
    // periods are read as one set.
    OpcoesSituacao opcoes;
    opcoes.alias = alias;
    return CondicaoSituacao(SituacaoColaborador::Contratados, opcoes);
}
