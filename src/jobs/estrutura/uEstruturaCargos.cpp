/*
 * Holds the SQL of the job structure editor: texts for its lists and choosers, small lookups, and
 * the writes that link titles to teams and to other titles. The Sql functions only build text; the
 * caller binds the named parameters and opens the query. Ids are not taken on trust: the
 * statements also test the company, so an id of another company finds or changes nothing instead
 * of raising an error. Each public write runs in its own transaction.
 */
#include "jobs/estrutura/uEstruturaCargos.h"

#include <QSqlRecord>

using platform::db::Database;
using platform::db::Params;

// Tells whether a row still points to a catalogue row. Null, zero and negative ids all count as
// the company's own row, which is the state DesvinculaFamilia leaves.
bool LinhaDeCatalogo(const QVariant& IDPai)
{
    return !IDPai.isNull() && IDPai.toLongLong() > 0;
}

// Cuts a family and what hangs below it from the catalogue by clearing the parent ids of its
// specialist and generic links, responsibilities, functions, titles and the family itself. The
// last four also lose UltimaAtualizacao. All rows are reached through the two subqueries, so a
// family of another company makes every update match nothing, with no error raised.
void DesvinculaFamilia(Database& db, qint64 FamiliaID, qint64 EmpresaID)
{
    const Params p{{QStringLiteral("F"), FamiliaID}, {QStringLiteral("E"), EmpresaID}};
    // The family, only when it is the company's, and its functions.
    static const QString familia = QStringLiteral("select FamiliaID from Familia where FamiliaID = :F and EmpresaID = :E");
    static const QString funcoes = QStringLiteral(
        "select a.AreaAtividadeID from AreaAtividade a inner join Familia f on f.FamiliaID = a.FamiliaID "
        "where f.FamiliaID = :F and f.EmpresaID = :E");
    platform::db::Transaction t(db);
    db.execute(QStringLiteral("update AreaAtividadeCHAEspecialista set AreaAtividadeCHAEspecialistaIDPai = null "
                              "where AreaAtividadeCHAGenericoID in (select aag.AreaAtividadeCHAGenericoID "
                              "from AreaAtividadeCHAGenerico aag where aag.AreaAtividadeID in (")
                   + funcoes + QStringLiteral("))"),
               p);
    db.execute(QStringLiteral("update AreaAtividadeCHAGenerico set AreaAtividadeCHAGenericoIDPai = null "
                              "where AreaAtividadeID in (")
                   + funcoes + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update Atividade set AtividadeIDPai = null, UltimaAtualizacao = null "
                              "where AreaAtividadeID in (")
                   + funcoes + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update AreaAtividade set AreaAtividadeIDPai = null, UltimaAtualizacao = null "
                              "where FamiliaID in (")
                   + familia + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update Titulo set TituloIDPai = null, UltimaAtualizacao = null where FamiliaID in (")
                   + familia + QStringLiteral(")"),
               p);
    // Clears FamiliaIDPai too; a caller that wants to keep the source, as DuplicaFamilia does,
    // must write it again afterwards.
    db.execute(QStringLiteral("update Familia set Matriz = 0, FamiliaIDPai = null, UltimaAtualizacao = null "
                              "where FamiliaID = :F and EmpresaID = :E"),
               p);
    t.commit();
}

// ---- The job structure editor's lists ------------------------------------------------------------

namespace {

// The functions of the session company whose rows a list may show.
const QString kFuncaoDaEmpresa =
    QStringLiteral("AreaAtividadeID in (select AreaAtividadeID from AreaAtividade where EmpresaID = :EmpresaID)");

} // namespace

// The left join keeps a family in the list even without a matching Empresa row;
// ExibirPesquisaSalario is null then.
QString SqlFamilias()
{
    return QStringLiteral(
        "select f.FamiliaID, f.EmpresaID, f.Codigo, f.Familia, f.Descricao, f.FamiliaIDPai, f.Matriz, "
        "f.UltimaAtualizacao, f.UltimaAtualizacaoCliente, f.flag_Exibir, e.ExibirPesquisaSalario "
        "from Familia f left join Empresa e on e.EmpresaID = f.EmpresaID "
        "where f.EmpresaID = :EmpresaID order by f.Familia");
}

// Hidden titles are included, with Ocultar among the columns, unlike in SqlNiveisDaFuncao.
QString SqlTitulos()
{
    return QStringLiteral(
        "select TituloID, EmpresaID, FamiliaID, Codigo, Titulo, Descricao, TituloIDPai, UltimaAtualizacao, Ocultar, "
        "Revisao, DataUltimaRevisao from Titulo where EmpresaID = :EmpresaID and FamiliaID = :FamiliaID order by Titulo");
}

QString SqlFuncoes()
{
    return QStringLiteral(
        "select AreaAtividadeID, EmpresaID, FamiliaID, Area, Objetivo, AreaAtividadeIDPai, UltimaAtualizacao "
        "from AreaAtividade where EmpresaID = :EmpresaID and FamiliaID = :FamiliaID order by Area");
}

// The function is named by :AreaAtividadeID, and the shared condition then tests that it belongs
// to :EmpresaID, because Atividade is not filtered by a company column of its own.
QString SqlResponsabilidadesFuncao()
{
    return QStringLiteral("select AtividadeID, AreaAtividadeID, Atividade, AtividadeIDPai, UltimaAtualizacao from Atividade "
                          "where AreaAtividadeID = :AreaAtividadeID and ")
        + kFuncaoDaEmpresa + QStringLiteral(" order by Atividade");
}

// The text before the shared condition ends in "aag." on purpose: it qualifies the column name
// with which that condition begins. Both types of item come back, told apart by Tipo.
QString SqlGenericosFuncao()
{
    // The links name items of the company's own catalogue only.
    return QStringLiteral(
               "select aag.AreaAtividadeCHAGenericoID, aag.AreaAtividadeID, aag.GenericoCHAID, g.Descricao, g.Tipo "
               "from AreaAtividadeCHAGenerico aag inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID "
               "where aag.AreaAtividadeID = :AreaAtividadeID and g.EmpresaID = :EmpresaID and aag.")
        + kFuncaoDaEmpresa + QStringLiteral(" order by g.Descricao");
}

// Starts from one generic link, not from a function. The join to AreaAtividadeCHAGenerico is there
// to reach the function, whose company is then tested.
QString SqlEspecialistasFuncao()
{
    return QStringLiteral(
               "select aae.AreaAtividadeCHAEspecialistaID, aae.AreaAtividadeCHAGenericoID, aae.EspecialistaCHAID, e.Descricao "
               "from AreaAtividadeCHAEspecialista aae inner join EspecialistaCHA e on e.EspecialistaCHAID = aae.EspecialistaCHAID "
               "inner join AreaAtividadeCHAGenerico aag on aag.AreaAtividadeCHAGenericoID = aae.AreaAtividadeCHAGenericoID "
               "where aae.AreaAtividadeCHAGenericoID = :AreaAtividadeCHAGenericoID and e.EmpresaID = :EmpresaID and aag.")
        + kFuncaoDaEmpresa + QStringLiteral(" order by e.Descricao");
}

// Builds the query for tables of the same shape. The names become part of the SQL, since
// identifiers cannot be bound, so they must be fixed names from code and never user input. With
// Contato the Tipo column is read and :Tipo must be bound; without it neither appears. For table
// X, key K and column N with Contato, the text begins "select K, AreaAtividadeID, N, Tipo from X"
// and ends "order by N".
QString SqlListaDescritiva(const QString& Tabela, const QString& Chave, const QString& Coluna, bool Contato)
{
    return QStringLiteral("select %1, AreaAtividadeID, %2%3 from %4 where AreaAtividadeID = :AreaAtividadeID ")
               .arg(Chave, Coluna, Contato ? QStringLiteral(", Tipo") : QString(), Tabela)
        + (Contato ? QStringLiteral("and Tipo = :Tipo ") : QString())
        + QStringLiteral("and AreaAtividadeID in (select AreaAtividadeID from AreaAtividade "
                         "where EmpresaID = :EmpresaID) order by ")
        + Coluna;
}

// Takes no title parameter: one read covers all the company's titles, and TituloID in each row
// lets the caller pick those of one title. The rows come in no set order.
QString SqlEquipesDosTitulos()
{
    // Both ends of a link must be the company's.
    return QStringLiteral("select et.EquipeID, et.TituloID, e.Nome from EquipeTitulo et "
                          "inner join Equipe e on e.EquipeID = et.EquipeID inner join Titulo t on t.TituloID = et.TituloID "
                          "where e.EmpresaID = :EmpresaID and t.EmpresaID = :EmpresaID");
}

// Titulo is joined twice: o is the title that reports, used only to test its company, and t is the
// one reported to, whose name is shown.
QString SqlReportesDoTitulo()
{
    return QStringLiteral(
        "select r.TituloID, r.TituloIDReporte, t.Titulo from TituloReporte r "
        "inner join Titulo o on o.TituloID = r.TituloID inner join Titulo t on t.TituloID = r.TituloIDReporte "
        "where r.TituloID = :TituloID and o.EmpresaID = :EmpresaID and t.EmpresaID = :EmpresaID order by t.Titulo");
}

// Offers titles of one family, matching the same-family condition in InsereReporte, and leaves out
// the title itself and those it already reports to.
QString SqlCargosParaReporte()
{
    return QStringLiteral(
        "select TituloID, Titulo from Titulo where EmpresaID = :EmpresaID and FamiliaID = :FamiliaID "
        "and TituloID <> :TituloID "
        "and TituloID not in (select TituloIDReporte from TituloReporte where TituloID = :TituloID) order by Titulo");
}

// Leaves out the teams already linked to the title, so a choice from this list is normally a new
// pair for VinculaEquipesTitulo.
QString SqlEquipesParaTitulo()
{
    return QStringLiteral("select EquipeID, Nome from Equipe where EmpresaID = :EmpresaID "
                          "and EquipeID not in (select EquipeID from EquipeTitulo where TituloID = :TituloID) order by Nome");
}

// Both Titulo and TituloPlanoCarreira have a column Titulo, hence the aliases Cargo and Plano.
QString SqlNiveisDaFuncao()
{
    // A hidden title's levels are not offered; a null Ocultar counts as not hidden.
    return QStringLiteral(
        "select tpc.TituloPlanoCarreiraID, t.Titulo as Cargo, tpc.Titulo as Plano, a.Area, tpc.Ordem "
        "from TituloAreaAtividade taa "
        "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID "
        "inner join Titulo t on t.TituloID = tpc.TituloID "
        "inner join AreaAtividade a on a.AreaAtividadeID = taa.AreaAtividadeID "
        "where taa.AreaAtividadeID = :AreaAtividadeID and t.EmpresaID = :EmpresaID and a.EmpresaID = :EmpresaID "
        "and coalesce(t.Ocultar, 0) = 0 order by tpc.Ordem");
}

QString NomeTitulo(Database& db, qint64 EmpresaID, qint64 TituloID)
{
    return db.scalar(QStringLiteral("select Titulo from Titulo where TituloID = :TituloID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("TituloID"), TituloID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

QString NomeFuncao(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID)
{
    return db.scalar(QStringLiteral("select Area from AreaAtividade where AreaAtividadeID = :ID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("ID"), AreaAtividadeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

// Counts the career-plan levels of each title of a family. A title without levels has no entry, so
// read the result with value(), which gives 0 for a missing key: levels 1, 2 and 3 on title 7 and
// none on title 8 give only the entry 7 to 3.
QHash<qint64, int> NiveisPorTitulo(Database& db, qint64 EmpresaID, qint64 FamiliaID)
{
    QHash<qint64, int> niveis;
    const auto linhas = db.records(QStringLiteral("select tpc.TituloID, count(*) from TituloPlanoCarreira tpc "
                                                  "inner join Titulo t on t.TituloID = tpc.TituloID "
                                                  "where t.EmpresaID = :EmpresaID and t.FamiliaID = :FamiliaID group by tpc.TituloID"),
                                   {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("FamiliaID"), FamiliaID}});
    for (const QSqlRecord& r : linhas)
        niveis.insert(r.value(0).toLongLong(), r.value(1).toInt());
    return niveis;
}

// Counts links, including those to levels of hidden titles, so the number can be higher than the
// rows of SqlNiveisDaFuncao.
int NiveisDaFuncao(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID)
{
    return db.scalar(QStringLiteral("select count(*) from TituloAreaAtividade where AreaAtividadeID = :ID and ") + kFuncaoDaEmpresa,
                     {{QStringLiteral("ID"), AreaAtividadeID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

namespace {

// Selecting the two ids from their own tables makes checks and insert one statement: it yields one
// row when all conditions hold and none otherwise. The count answered is therefore 1 or 0. It
// opens no transaction, leaving that to the caller.
int insereEquipeTitulo(Database& db, qint64 EmpresaID, qint64 EquipeID, qint64 TituloID)
{
    // Only a team and a title of the session company, and a pair not linked yet.
    return db.execute(QStringLiteral("insert into EquipeTitulo (EquipeID, TituloID) "
                                     "select e.EquipeID, t.TituloID from Equipe e, Titulo t "
                                     "where e.EquipeID = :EquipeID and e.EmpresaID = :EmpresaID "
                                     "and t.TituloID = :TituloID and t.EmpresaID = :EmpresaID "
                                     "and not exists (select 1 from EquipeTitulo x "
                                     "where x.EquipeID = e.EquipeID and x.TituloID = t.TituloID)"),
                      {{QStringLiteral("EquipeID"), EquipeID},
                       {QStringLiteral("TituloID"), TituloID},
                       {QStringLiteral("EmpresaID"), EmpresaID}});
}

} // namespace

// Links all the teams or, if a statement fails, none. The counts are not looked at: a team already
// linked, repeated in the list or of another company is passed over and the rest go on.
void VinculaEquipesTitulo(Database& db, qint64 EmpresaID, const QList<qint64>& Equipes, qint64 TituloID)
{
    platform::db::Transaction t(db);
    for (qint64 equipe : Equipes)
        insereEquipeTitulo(db, EmpresaID, equipe, TituloID);
    t.commit();
}

// Answers true only when a new pair was written. False covers an existing pair, a title of another
// company and titles of different families alike, without telling which.
bool InsereReporte(Database& db, qint64 EmpresaID, qint64 TituloID, qint64 TituloIDReporte)
{
    platform::db::Transaction t(db);
    // Both titles must be the company's; a pair already there is not written twice.
    const int n = db.execute(QStringLiteral("insert into TituloReporte (TituloID, TituloIDReporte) "
                                            "select t.TituloID, r.TituloID from Titulo t, Titulo r "
                                            "where t.TituloID = :TituloID and t.EmpresaID = :EmpresaID "
                                            "and r.TituloID = :TituloIDReporte and r.EmpresaID = :EmpresaID and r.FamiliaID = t.FamiliaID "
                                            "and not exists (select 1 from TituloReporte x "
                                            "where x.TituloID = t.TituloID and x.TituloIDReporte = r.TituloID)"),
                             {{QStringLiteral("TituloID"), TituloID},
                              {QStringLiteral("TituloIDReporte"), TituloIDReporte},
                              {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n > 0;
}

// The company is tested through the title. Answers the rows deleted, so 0 means that the pair was
// already gone or is not the company's.
int RemoveEquipeTitulo(Database& db, qint64 EmpresaID, qint64 EquipeID, qint64 TituloID)
{
    platform::db::Transaction t(db);
    const int n = db.execute(QStringLiteral("delete from EquipeTitulo where EquipeID = :EquipeID and TituloID = :TituloID "
                                            "and TituloID in (select TituloID from Titulo where EmpresaID = :EmpresaID)"),
                             {{QStringLiteral("EquipeID"), EquipeID},
                              {QStringLiteral("TituloID"), TituloID},
                              {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

// The direction matters: removing 5 reporting to 9 leaves a pair of 9 reporting to 5 in place. The
// company is tested on the title that reports.
int RemoveReporte(Database& db, qint64 EmpresaID, qint64 TituloID, qint64 TituloIDReporte)
{
    platform::db::Transaction t(db);
    const int n = db.execute(QStringLiteral("delete from TituloReporte where TituloID = :TituloID and TituloIDReporte = :TituloIDReporte "
                                            "and TituloID in (select TituloID from Titulo where EmpresaID = :EmpresaID)"),
                             {{QStringLiteral("TituloID"), TituloID},
                              {QStringLiteral("TituloIDReporte"), TituloIDReporte},
                              {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}
