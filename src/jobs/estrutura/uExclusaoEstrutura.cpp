/*
 * Carries out the deletions of the job structure by running SQL and asking the user between the
 * steps. Each public function binds its keys once in a Params and first looks the row up together
 * with the company, returning false without a message when it is not there. It then runs its
 * guards and questions, and last deletes from the outermost dependants inwards in one Transaction.
 * The sets of rows to delete travel as text: a select of keys is nested into the where clause of
 * each delete, so the rows such a select reads must still exist when a statement uses it. True is
 * returned only after the commit.
 */
#include "jobs/estrutura/uExclusaoEstrutura.h"

#include "jobs/carreira/uFuncoesNivel.h"
#include "jobs/estrutura/dialogos/ufrmExibeRelacao.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QCollator>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

void informa(const QString& texto, QWidget* parent)
{
    Mensagem::atencao(texto, parent);
}

// A deletion the database refused: the command's own text, the database's as detail.
void falhou(const QString& texto, const std::exception& e, QWidget* parent)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Erro, parent, QString::fromUtf8(e.what()));
}

// The rows of a query as texts, sorted by the first column in Portuguese order.
QList<QStringList> linhas(Database& db, const QString& sql, const Params& p)
{
    // Each value goes through QVariant::toString, so a null column, such as the title of a person
    // without one, shows as empty text.
    QList<QStringList> out;
    for (const QSqlRecord& r : db.records(sql, p)) {
        QStringList l;
        for (int c = 0; c < r.count(); ++c)
            l << r.value(c).toString();
        out << l;
    }
    // Names with accents sort by the Portuguese rules and not by code point: "Água" comes near
    // "Agua", where a plain comparison would put it after "Zelador". The sort is stable, so rows
    // with equal first columns keep the order the query gave.
    const QCollator colacao{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(out.begin(), out.end(),
                     [&](const QStringList& a, const QStringList& b) { return colacao.compare(a.value(0), b.value(0)) < 0; });
    return out;
}

// For count(*) statements, which always answer one row with one number.
int conta(Database& db, const QString& sql, const Params& p)
{
    return db.scalar(sql, p).toInt();
}

// The people of the session company that hold one of the given titles, levels or
// functions (selects of keys, written in code), each with their own title.
QString pessoasQue(const QString& condicao)
{
    // The left join keeps people with no title; an inner join would hide them from the list
    // although they block the deletion. The parentheses around the condition matter because
    // callers pass several tests joined by "or": without them "and" would bind to the first test
    // only, and people of other companies would be listed.
    return QStringLiteral("select c.Nome, t.Titulo from Colaborador c left join Titulo t on t.TituloID = c.TituloID "
                          "where c.EmpresaID = :EmpresaID and (")
        + condicao + QLatin1Char(')');
}

// What goes with functions (a select of their keys): their level links with the choices,
// the choices of their items at any link, their attachments, responsibilities and lists.
void excluiDependentesFuncoes(Database& db, const QString& funcoes, const Params& p)
{
    // The level links go first, through the shared helper; the condition names the link table by
    // the alias ta. The select in funcoes is used again by every statement below and carries its
    // own placeholders, so p must bind them, and the caller may delete the AreaAtividade rows only
    // after this function returns.
    carreira::FuncoesNivel::ExcluiVinculos(db, QStringLiteral("ta.AreaAtividadeID in (") + funcoes + QLatin1Char(')'), p);
    const QString genericos =
        QStringLiteral("select AreaAtividadeCHAGenericoID from AreaAtividadeCHAGenerico where AreaAtividadeID in (") + funcoes
        + QLatin1Char(')');
    // Nested three deep: functions give their generic links, and those give the specialist links.
    // The text of genericos is repeated inside, so this select finds nothing once the
    // AreaAtividadeCHAGenerico rows are deleted.
    const QString especialistas = QStringLiteral("select AreaAtividadeCHAEspecialistaID from AreaAtividadeCHAEspecialista "
                                                 "where AreaAtividadeCHAGenericoID in (")
        + genericos + QLatin1Char(')');
    const QString atividades =
        QStringLiteral("select AtividadeID from Atividade where AreaAtividadeID in (") + funcoes + QLatin1Char(')');
    // The choices are found through the items they point to and not through the level links, so a
    // choice is removed at whichever link it stands. This must come before the loop below deletes
    // the Atividade rows that the inner select reads.
    db.execute(QStringLiteral("delete from TituloAreaAtividadeAtividade where AtividadeID in (") + atividades
                   + QLatin1Char(')'),
               p);
    db.execute(QStringLiteral("delete from TAAAACHAEspecialista where AreaAtividadeCHAEspecialistaID in (") + especialistas
                   + QLatin1Char(')'),
               p);
    db.execute(QStringLiteral("delete from TAAAACHAGenerico where AreaAtividadeCHAGenericoID in (") + genericos
                   + QLatin1Char(')'),
               p);
    // Must run after the specialist choices are deleted, since their select reads this table, and
    // before the generic links go, since this one finds its rows through them.
    db.execute(QStringLiteral("delete from AreaAtividadeCHAEspecialista where AreaAtividadeCHAGenericoID in (") + genericos
                   + QLatin1Char(')'),
               p);
    // These tables hold the function's key directly, so one statement pattern serves them all. The
    // two-argument form of arg fills %1 and %2 in one pass, so nothing inside the inserted select
    // is taken for a place marker.
    for (const char* tabela : {"AreaAtividadeCHAGenerico", "Atividade", "AreaAtividadeResultadoE", "AreaAtividadeRecurso",
                               "AreaAtividadeDesafios", "AreaAtividadeContato"})
        db.execute(QStringLiteral("delete from %1 where AreaAtividadeID in (%2)").arg(QLatin1String(tabela), funcoes), p);
}

// What goes with levels (a select of their keys): experiences, trainings and education.
void excluiDependentesNiveis(Database& db, const QString& niveis, const Params& p)
{
    // Callers delete the TituloPlanoCarreira rows afterwards, because the select in niveis reads
    // them. Level links to functions are not touched here: for a single level the guard has
    // already refused when there are some.
    for (const char* tabela : {"TituloPlanoCarreiraBE", "TituloPlanoCarreiraTreinamento", "TituloPlanoCarreiraInstrucao"})
        db.execute(QStringLiteral("delete from %1 where TituloPlanoCarreiraID in (%2)").arg(QLatin1String(tabela), niveis), p);
}

// What goes with titles (a select of their keys): teams, reporting titles and level links.
void excluiDependentesTitulos(Database& db, const QString& titulos, const Params& p)
{
    carreira::FuncoesNivel::ExcluiVinculos(db, QStringLiteral("ta.TituloID in (") + titulos + QLatin1Char(')'), p);
    db.execute(QStringLiteral("delete from EquipeTitulo where TituloID in (") + titulos + QLatin1Char(')'), p);
    // A title can stand on either side of a report, so both columns are tested: if title 5 reports
    // to 8, deleting either of them removes the pair. The single arg call fills both %1 markers.
    db.execute(QStringLiteral("delete from TituloReporte where TituloID in (%1) or TituloIDReporte in (%1)").arg(titulos), p);
}

} // namespace

bool ExcluiFamilia(Database& db, qint64 EmpresaID, qint64 FamiliaID, QWidget* parent)
{
    // Held in an optional so that the wait cursor can be ended by hand before a dialog opens; a
    // return before that point ends it too.
    std::optional<CursorGuard> ampulheta(std::in_place);
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("FamiliaID"), FamiliaID}};
    const QList<QSqlRecord> familia = db.records(
        QStringLiteral("select FamiliaIDPai from Familia where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID"), p);
    if (familia.isEmpty())
        return false;
    // These three selects define what belongs to the family, and the guards and the deletes use
    // the same text, so what is checked and what is deleted follow one definition. Levels have no
    // family of their own and are reached through the titles.
    const QString titulos = QStringLiteral("select TituloID from Titulo where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID");
    const QString funcoes =
        QStringLiteral("select AreaAtividadeID from AreaAtividade where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID");
    const QString niveis =
        QStringLiteral("select TituloPlanoCarreiraID from TituloPlanoCarreira where TituloID in (") + titulos + QLatin1Char(')');

    // A person blocks the family in any of four ways: by title, by level, by a function held, or
    // by a responsibility held under one of its functions. The tests are joined by "or" on one row
    // of Colaborador, so someone who matches several is still listed once.
    const QList<QStringList> pessoas = linhas(
        db,
        pessoasQue(QStringLiteral("c.TituloID in (%1) or c.TituloPlanoCarreiraID in (%2) "
                                  "or c.ColaboradorID in (select ColaboradorID from ColaboradorArea where AreaAtividadeID in (%3)) "
                                  "or c.ColaboradorID in (select ColaboradorID from ColaboradorAtividade where AreaAtividadeID in (%3))")
                       .arg(titulos, niveis, funcoes)),
        p);
    if (!pessoas.isEmpty()) {
        ampulheta.reset();
        TFrmExibeRelacao::Exibe(
            QStringLiteral("Essa família está relacionada com um ou mais colaboradores. Remova o vínculo para poder excluir."),
            {QStringLiteral("Nome"), QStringLiteral("Cargo")}, pessoas);
        return false;
    }
    // One row per ideal profile, so a function with two profiles appears twice in the list.
    const QList<QStringList> perfis = linhas(
        db,
        QStringLiteral("select a.Area from AreaAtividadePerfilIdeal pi inner join AreaAtividade a on "
                       "a.AreaAtividadeID = pi.AreaAtividadeID where a.AreaAtividadeID in (")
            + funcoes + QLatin1Char(')'),
        p);
    if (!perfis.isEmpty()) {
        ampulheta.reset();
        TFrmExibeRelacao::Exibe(
            QStringLiteral("Essa família está relacionada com Perfil Ideal. É necessário remover o vínculo para poder excluir."),
            {QStringLiteral("Função")}, perfis);
        return false;
    }
    ampulheta.reset();
    // A null FamiliaIDPai reads as 0, so a family of the company's own gets the ordinary question,
    // while one with, say, 57 there gets the catalogue wording. Unlike titles and functions, a
    // catalogue family is not refused, only asked about differently.
    const bool matriz = familia.first().value(0).toLongLong() >= 1;
    if (!Mensagem::pergunta(matriz ? QStringLiteral("Tem certeza que deseja excluir uma familia matriz?")
                                   : QStringLiteral("Tem certeza que deseja excluir este registro?"),
                            parent))
        return false;
    // Only the deletion is inside the try: an exception from a guard query above goes on to the
    // caller. The cursor guard and the transaction are local to the block, so both have ended
    // before the handler opens its message.
    try {
        CursorGuard espera;
        Transaction t(db);
        // The parents go last: the selects for functions, levels and titles read AreaAtividade,
        // TituloPlanoCarreira and Titulo, so deleting one of those earlier would leave its select
        // empty and its dependants in place without any error.
        excluiDependentesFuncoes(db, funcoes, p);
        excluiDependentesNiveis(db, niveis, p);
        db.execute(QStringLiteral("delete from TituloPlanoCarreira where TituloID in (") + titulos + QLatin1Char(')'), p);
        excluiDependentesTitulos(db, titulos, p);
        db.execute(QStringLiteral("delete from AreaAtividade where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID"), p);
        db.execute(QStringLiteral("delete from Titulo where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID"), p);
        db.execute(QStringLiteral("delete from Familia where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID"), p);
        t.commit();
    } catch (const std::exception& e) {
        falhou(QStringLiteral("Familia sendo utilizada."), e, parent);
        return false;
    }
    return true;
}

bool ExcluiTitulo(Database& db, qint64 EmpresaID, qint64 TituloID, QWidget* parent,
                  const std::function<void()>& mostraPlanos)
{
    std::optional<CursorGuard> ampulheta(std::in_place);
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("TituloID"), TituloID}};
    const QList<QSqlRecord> titulo = db.records(
        QStringLiteral("select TituloIDPai from Titulo where TituloID = :TituloID and EmpresaID = :EmpresaID"), p);
    if (titulo.isEmpty())
        return false;
    // Only the number matters here, since the refusal is a plain message and not a list of names.
    if (conta(db, QStringLiteral("select count(*) from Colaborador where TituloID = :TituloID and EmpresaID = :EmpresaID"), p)
        > 0) {
        ampulheta.reset();
        informa(QStringLiteral("É impossível Título/Ocupação, pois está sendo utlizada por alguns colaboradores "
                               "utilizando.\r\rEm caso de dúvidas entrar em contato com o GrupoVelmo."),
                parent);
        return false;
    }
    ampulheta.reset();
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o Título/Cargo Selecionado?"), parent))
        return false;
    // Checked after the question, so a user who agrees may still be refused. With 3 levels the
    // caller's page opens first and the message then appears over it. The callback may be empty,
    // hence the test. As no level is left past this point, the deletion below does not call
    // excluiDependentesNiveis.
    if (conta(db, QStringLiteral("select count(*) from TituloPlanoCarreira where TituloID = :TituloID"), p) > 0) {
        if (mostraPlanos)
            mostraPlanos();
        informa(QStringLiteral("Remova o vínculo de Plano de Carreira antes de excluir."), parent);
        return false;
    }
    // Null or 0 in TituloIDPai marks a title of the company's own and passes; a positive id is a
    // catalogue title and is refused.
    if (titulo.first().value(0).toLongLong() > 0) {
        informa(QStringLiteral("Impossível excluir um cargo matriz."), parent);
        return false;
    }
    try {
        CursorGuard espera;
        Transaction t(db);
        // Selecting the single title by key and company lets the helper for whole families serve
        // here unchanged. The Titulo row is deleted after it because this select reads that row.
        const QString este = QStringLiteral("select TituloID from Titulo where TituloID = :TituloID and EmpresaID = :EmpresaID");
        excluiDependentesTitulos(db, este, p);
        db.execute(QStringLiteral("delete from Titulo where TituloID = :TituloID and EmpresaID = :EmpresaID"), p);
        t.commit();
    } catch (const std::exception& e) {
        falhou(QStringLiteral("Familia sendo utilizada."), e, parent);
        return false;
    }
    return true;
}

bool ExcluiNivelPlanoCarreira(Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID, QWidget* parent,
                              const std::function<void()>& mostraFuncoes)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Nivel"), TituloPlanoCarreiraID}};
    // TituloPlanoCarreira is tied to a company only through its title, so the join is what keeps a
    // level of another company out. The same text serves the existence check and the deletes.
    const QString este = QStringLiteral(
        "select tpc.TituloPlanoCarreiraID from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
        "where tpc.TituloPlanoCarreiraID = :Nivel and t.EmpresaID = :EmpresaID");
    // The count is 0 both for a key that does not exist and for a level of another company's
    // title; either way nothing is shown.
    if (conta(db, QStringLiteral("select count(*) from (") + este + QStringLiteral(") x"), p) == 0)
        return false;
    // Linked functions are refused and not cascaded, so the user has to unlink them on the page
    // that the callback opens.
    if (conta(db, QStringLiteral("select count(*) from TituloAreaAtividade where TituloPlanoCarreiraID = :Nivel"), p) > 0) {
        if (mostraFuncoes)
            mostraFuncoes();
        informa(QStringLiteral("Remova o vínculo de funções do Plano de Carreira antes de excluir."), parent);
        return false;
    }
    const QList<QStringList> pessoas = linhas(db, pessoasQue(QStringLiteral("c.TituloPlanoCarreiraID = :Nivel")), p);
    if (!pessoas.isEmpty()) {
        TFrmExibeRelacao::Exibe(QStringLiteral("Esse plano de carreira está relacionado com um ou mais colaboradores. "
                                               "Remova o vínculo para poder excluir."),
                                {QStringLiteral("Nome"), QStringLiteral("Cargo")}, pessoas);
        return false;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir?"), parent))
        return false;
    try {
        CursorGuard espera;
        Transaction t(db);
        // The rows under the level go first, because the select in este finds them through the
        // level itself, which the next statement deletes.
        excluiDependentesNiveis(db, este, p);
        db.execute(QStringLiteral("delete from TituloPlanoCarreira where TituloPlanoCarreiraID in (") + este
                       + QLatin1Char(')'),
                   p);
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, parent);
        return false;
    }
    return true;
}

bool ExcluiFuncao(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID, QWidget* parent)
{
    std::optional<CursorGuard> ampulheta(std::in_place);
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("AreaAtividadeID"), AreaAtividadeID}};
    const QList<QSqlRecord> funcao = db.records(QStringLiteral("select AreaAtividadeIDPai from AreaAtividade where "
                                                               "AreaAtividadeID = :AreaAtividadeID and EmpresaID = :EmpresaID"),
                                                p);
    if (funcao.isEmpty())
        return false;
    // Counts the people of this company who hold the function, through the join to Colaborador, as
    // ColaboradorArea is not filtered by company itself.
    if (conta(db,
              QStringLiteral("select count(*) from ColaboradorArea ca inner join Colaborador c on c.ColaboradorID = "
                             "ca.ColaboradorID where ca.AreaAtividadeID = :AreaAtividadeID and c.EmpresaID = :EmpresaID"),
              p)
        > 0) {
        ampulheta.reset();
        informa(QStringLiteral("É impossível excluir Área, pois está sendo utilizada por algum colaborador.\r\rEm caso de "
                               "dúvidas entrar em contato com o GrupoVelmo."),
                parent);
        return false;
    }
    ampulheta.reset();
    // Here the catalogue test comes before the question, so the user is not asked about a function
    // that can never be deleted while linked. A null AreaAtividadeIDPai counts as 0 and passes.
    if (funcao.first().value(0).toLongLong() > 0) {
        informa(QStringLiteral("Impossível excluir uma função matriz."), parent);
        return false;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), parent))
        return false;
    // Runs after the user has agreed, so a yes can still end in this refusal.
    if (conta(db, QStringLiteral("select count(*) from AreaAtividadePerfilIdeal where AreaAtividadeID = :AreaAtividadeID"), p)
        > 0) {
        informa(QStringLiteral("Impossível excluir função, poís a mesma se encontra vínculada a um Mapeamento da Função "
                               "Ideal (MPIF)."),
                parent);
        return false;
    }
    try {
        CursorGuard espera;
        Transaction t(db);
        const QString esta = QStringLiteral(
            "select AreaAtividadeID from AreaAtividade where AreaAtividadeID = :AreaAtividadeID and EmpresaID = :EmpresaID");
        // The function's own row stays until the helper is done, since every select it builds
        // starts from that row.
        excluiDependentesFuncoes(db, esta, p);
        db.execute(QStringLiteral("delete from AreaAtividade where AreaAtividadeID = :AreaAtividadeID and EmpresaID = :EmpresaID"),
                   p);
        t.commit();
    } catch (const std::exception& e) {
        falhou(QStringLiteral("Familia sendo utilizada"), e, parent);
        return false;
    }
    return true;
}

bool ExcluiResponsabilidade(Database& db, qint64 EmpresaID, qint64 AtividadeID, QWidget* parent)
{
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("AtividadeID"), AtividadeID}};
    // A responsibility gets its company from the function it belongs to, hence the join.
    const QString esta = QStringLiteral(
        "select at.AtividadeID from Atividade at inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
        "where at.AtividadeID = :AtividadeID and a.EmpresaID = :EmpresaID");
    if (conta(db, QStringLiteral("select count(*) from (") + esta + QStringLiteral(") x"), p) == 0)
        return false;
    // People holding the responsibility do not block it, unlike in the other deletions: the number
    // found is only put in the warning.
    const int n = conta(db,
                        QStringLiteral("select count(*) from ColaboradorAtividade x inner join Atividade at on "
                                       "at.AtividadeID = x.AtividadeID and at.AreaAtividadeID = x.AreaAtividadeID "
                                       "where x.AtividadeID = :AtividadeID"),
                        p);
    // With n = 0 the short circuit skips this warning and only the final question is asked; with n
    // = 3 the user must agree twice, and a no to either leaves everything as it was.
    if (n >= 1
        && !Mensagem::pergunta(QStringLiteral("Foi encontrado ") + QString::number(n)
                                   + QStringLiteral(" colaborador(es) utilizando está atividade.")
                                   + QStringLiteral("\r\r")
                                   + QStringLiteral("Caso a exclusão seja efetuada, será removido também do(s) "
                                                    "colaborador(es).")
                                   + QStringLiteral("\r\r") + QStringLiteral("Deseja continuar?"),
                               parent))
        return false;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), parent))
        return false;
    try {
        CursorGuard espera;
        Transaction t(db);
        // The choices and the people's rows go before the responsibility, because esta reads the
        // Atividade row and would select nothing once it is gone.
        db.execute(QStringLiteral("delete from TituloAreaAtividadeAtividade where AtividadeID in (") + esta + QLatin1Char(')'),
                   p);
        db.execute(QStringLiteral("delete from ColaboradorAtividade where AtividadeID in (") + esta + QLatin1Char(')'), p);
        db.execute(QStringLiteral("delete from Atividade where AtividadeID in (") + esta + QLatin1Char(')'), p);
        t.commit();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, parent);
        return false;
    }
    return true;
}
