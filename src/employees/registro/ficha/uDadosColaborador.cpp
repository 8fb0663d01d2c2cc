/*
 * Supplies SQL text for a caller to bind and run, and runs a few queries and writes itself on the
 * Database it is handed, keeping no state between calls. Statements on a person's documents,
 * dependants, jobs and occurrences join Colaborador, so the company is tested on the person's row
 * and a key from another company finds nothing. VerificaPessoa and PodeRejeitar only answer; they
 * stop nothing, so the caller asks them before it writes. The two writes open a Transaction and
 * commit as their last step.
 */
#include "uDadosColaborador.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

namespace dadoscolaborador {

QString SqlPessoa()
{
    return QStringLiteral("select C.* from Colaborador C where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID");
}

QString SqlOcorrencias(bool SoDoUsuario)
{
    const QString sql = QStringLiteral(
        "select CO.* from ColaboradorOcorrencia CO inner join Colaborador C on C.ColaboradorID = CO.ColaboradorID "
        "where C.EmpresaID = :EmpresaID and CO.ColaboradorID = :ColaboradorID");
    // The condition can simply be appended because the base text ends inside its where clause; an
    // order by added there would break this form. :UsuarioID exists only in the longer text, so it
    // is bound only when SoDoUsuario is true.
    return SoDoUsuario ? sql + QStringLiteral(" and CO.UsuarioID = :UsuarioID") : sql;
}

QString SqlUsuariosDiretores()
{
    return QStringLiteral("select UsuarioID, ColaboradorID, Diretor from Usuario where EmpresaID = :EmpresaID");
}

QString SqlFiliais()
{
    // The left joins keep a branch whose state or city is not filled in; inner joins would drop it
    // from the list. :EmpresaID stands twice, for the company's own row and for the rows that name
    // it in EmpresaMatrizID.
    return QStringLiteral(
        "select E.EmpresaID, E.RazaoSocial, E.NomeFantasia, Es.Estado, Ci.Cidade from Empresa E "
        "left join Estado Es on Es.EstadoID = E.EstadoID left join Cidade Ci on Ci.CidadeID = E.CidadeID "
        "where E.EmpresaID = :EmpresaID or E.EmpresaMatrizID = :EmpresaID order by E.NomeFantasia");
}

QString SqlFiltroFiliais()
{
    return QStringLiteral(
        "select EmpresaID, NomeFantasia from Empresa where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID "
        "order by NomeFantasia");
}

QString SqlAnalisesPerfil()
{
    // The company is tested on the analysis itself, not through the person. An analysis with no
    // matching analyst stays in the list with a null Nome.
    return QStringLiteral(
        "select H.*, AN.Nome from HistoricoAPR H left join AnalistaNexico AN on AN.AnalistaNexicoID = H.AnalistaNexicoID "
        "where H.EmpresaID = :EmpresaID and H.ColaboradorID = :ColaboradorID order by H.RealizadoEm desc");
}

QString SqlCidades()
{
    return QStringLiteral("select CidadeID, EstadoID, Cidade from Cidade");
}

QString SqlBancos()
{
    return QStringLiteral("select BancoID, Numero, Nome from Banco");
}

QString SqlDocumento()
{
    return QStringLiteral(
        "select D.* from ColaboradorDocumento D inner join Colaborador C on C.ColaboradorID = D.ColaboradorID "
        "where D.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID");
}

QString SqlDependentes()
{
    return QStringLiteral(
        "select D.* from ColaboradorDependente D inner join Colaborador C on C.ColaboradorID = D.ColaboradorID "
        "where C.EmpresaID = :EmpresaID");
}

QString SqlDependente()
{
    return QStringLiteral(
        "select D.* from ColaboradorDependente D inner join Colaborador C on C.ColaboradorID = D.ColaboradorID "
        "where D.ColaboradorDependenteID = :ColaboradorDependenteID and C.EmpresaID = :EmpresaID");
}

QString SqlEmpregos()
{
    return QStringLiteral(
        "select E.* from ColaboradorEmprego E inner join Colaborador C on C.ColaboradorID = E.ColaboradorID "
        "where E.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID order by E.Admissao");
}

RecusaPessoa VerificaPessoa(const QString& Nome, qint64 TituloID)
{
    // The name is asked first: a name of spaces with TituloID 0 gives SemNome, and the missing
    // title is reported only once the name is filled in.
    if (Nome.trimmed().isEmpty())
        return RecusaPessoa::SemNome;
    if (TituloID <= 0)
        return RecusaPessoa::SemCargo;
    return RecusaPessoa::Nenhuma;
}

QString MensagemRecusaPessoa(RecusaPessoa Recusa)
{
    // Nenhuma leaves the switch and gives an empty string. Without a default label the compiler
    // can warn when a new refusal has no message.
    switch (Recusa) {
    case RecusaPessoa::SemNome: return QStringLiteral("Campo Nome deve ser informado.");
    case RecusaPessoa::SemCargo: return QStringLiteral("Necessário informar um Cargo.");
    case RecusaPessoa::Nenhuma: break;
    }
    return {};
}

bool GuardaDataEstadoCivil(const QString& EstadoCivil)
{
    // The comparison is exact, case and spaces included: "casado" gives false.
    return EstadoCivil == QStringLiteral("Casado");
}

QSet<qint64> CargosTravados(Database& db, qint64 EmpresaID)
{
    QSet<qint64> pessoas;
    // Both titles must be filled in, so an adjustment that lacks either one locks nobody. A person
    // with several adjustments comes back once.
    QSqlQuery q = db.query(
        QStringLiteral("select distinct CR.ColaboradorID from ColaboradorReajuste CR inner join Colaborador C "
                       "on C.ColaboradorID = CR.ColaboradorID where C.EmpresaID = :EmpresaID "
                       "and CR.TituloIDDe is not null and CR.TituloIDPara is not null"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        pessoas.insert(q.value(0).toLongLong());
    return pessoas;
}

bool PodeRejeitar(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // Any period of the person counts, whatever company it names.
    return db.scalar(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao CAR inner join Colaborador C "
                                    "on C.ColaboradorID = CAR.ColaboradorID "
                                    "where CAR.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        == 0;
}

// Does not ask PodeRejeitar itself; the caller does so first. UsuarioID on the person's row is
// overwritten with the user who rejects. A person of another company matches no row, and the call
// ends without an error.
void RejeitaColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 UsuarioID, const QDateTime& Agora)
{
    Transaction tx(db);
    db.execute(QStringLiteral("update Colaborador set Rejeitado = 1, UsuarioID = :UsuarioID, DataRejeitado = :Agora "
                              "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
               {{QStringLiteral("UsuarioID"), UsuarioID},
                {QStringLiteral("Agora"), Agora},
                {QStringLiteral("ColaboradorID"), ColaboradorID},
                {QStringLiteral("EmpresaID"), EmpresaID}});
    tx.commit();
}

void ExcluiDependente(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 ColaboradorDependenteID)
{
    Transaction tx(db);
    const Params chaves{{QStringLiteral("Dependente"), ColaboradorDependenteID},
                        {QStringLiteral("ColaboradorID"), ColaboradorID},
                        {QStringLiteral("EmpresaID"), EmpresaID}};
    // Shared by both deletes, so a dependant's key paired with the wrong person or company removes
    // nothing from either table.
    const QString daPessoa = QStringLiteral(
        " and ColaboradorID = :ColaboradorID "
        "and ColaboradorID in (select ColaboradorID from Colaborador where EmpresaID = :EmpresaID)");
    // The dependant's benefits go with him.
    db.execute(QStringLiteral("delete from ColaboradorBeneficio where ColaboradorDependenteID = :Dependente") + daPessoa, chaves);
    // Runs after the benefits, which name the dependant and could otherwise block this delete or
    // be left pointing at a missing row.
    db.execute(QStringLiteral("delete from ColaboradorDependente where ColaboradorDependenteID = :Dependente") + daPessoa, chaves);
    tx.commit();
}

std::optional<SituacaoColaborador> SituacaoAtual(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // The statuses are tried in this order with one count each, and the first that matches is
    // returned; later ones are not asked.
    for (const SituacaoColaborador s :
         {SituacaoColaborador::Contratados, SituacaoColaborador::Demitidos, SituacaoColaborador::ProcessoSelecao}) {
        const QString sql = QStringLiteral("select count(*) from Colaborador C where ") + CondicaoSituacao(s)
            + QStringLiteral(" and C.ColaboradorID = :ColaboradorID");
        if (db.scalar(sql, {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}}).toInt() > 0)
            return s;
    }
    return std::nullopt;
}

QList<int> CriteriosDoColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    QList<int> criterios;
    // The case expression puts unranked criteria last whatever place the database gives nulls in a
    // descending sort. Scores 7, null and 9 come out as 9, 7, null; equal scores, and the unranked
    // among themselves, follow the title.
    QSqlQuery q = db.query(
        QStringLiteral("select CAC.CriterioAvaliacaoID from CriterioAvaliacaoColaborador CAC "
                       "inner join CriterioAvaliacao CA on CA.CriterioAvaliacaoID = CAC.CriterioAvaliacaoID "
                       "inner join Colaborador C on C.ColaboradorID = CAC.ColaboradorID "
                       "where CAC.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID "
                       "order by case when CAC.PontuacaoRanking is null then 1 else 0 end, CAC.PontuacaoRanking desc, CA.Titulo"),
        {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        criterios << q.value(0).toInt();
    return criterios;
}

} // namespace dadoscolaborador
