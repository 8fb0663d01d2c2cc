/*
 * Carries out the deletes and restores of the financial page and supplies its lists, labels and
 * checks. A delete with rules follows one path: open a Transaction, read the rows limited to the
 * company, throw platform::Error if a rule refuses, write, and commit last, so that a throw on the
 * way never reaches the commit. The Sql functions only return text for the page to bind.
 * LeCargosDosPeriodos has to run before CargoDoPeriodo, which works on what it loaded. Nothing is
 * remembered between calls: what one leaves for the next is in the database.
 */
#include "uFinanceiroColaborador.h"

#include "core/uValores.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

using platform::Money;
using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

namespace {

// DataReajuste plays no part in the choice: an adjustment with key 12 outranks key 11 even when it
// is dated earlier.
const QString kSqlUltimoReajuste = QStringLiteral(
    "select ColaboradorReajusteID from ColaboradorReajuste where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID "
    "order by ColaboradorReajusteID desc LIMIT 1");

} // namespace

qint64 UltimoReajusteColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return ChaveDe(db.scalar(kSqlUltimoReajuste, {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}}));
}

void ExcluiUltimoReajuste(Database& db, qint64 EmpresaID, qint64 ColaboradorReajusteID)
{
    Transaction tx(db);
    // Read before any write, because this row is the source of the old values and is deleted at
    // the end. The fields are taken by position below, 0 for the person up to 5 for the step, so a
    // change of the select list must be matched in the r.value calls.
    const auto linhas = db.records(
        QStringLiteral("select ColaboradorID, ColaboradorAdmissaoRescisaoID, SalarioAnterior, TipoAnterior, TituloIDDe, "
                       "TituloPlanoCarreiraIDDe from ColaboradorReajuste where ColaboradorReajusteID = :ID and EmpresaID = :EmpresaID"),
        {{QStringLiteral("ID"), ColaboradorReajusteID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("Reajuste não encontrado."));
    const QSqlRecord& r = linhas.first();
    // The person comes from the adjustment itself, not from the caller, so the check and the
    // updates below concern the one person it belongs to.
    const qint64 pessoa = ChaveDe(r.value(0));
    // Only the latest may go: what it restores is what the person had just before it.
    if (UltimoReajusteColaborador(db, EmpresaID, pessoa) != ColaboradorReajusteID)
        throw platform::Error(QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."));

    // The base of both updates: it is copied into periodo and cargo, and each copy adds the
    // placeholders of its own statement.
    const Params pessoaDaEmpresa{{QStringLiteral("ColaboradorID"), pessoa}, {QStringLiteral("EmpresaID"), EmpresaID}};
    // The salary and type go back on the period the adjustment changed, open or closed.
    QString tipo = r.value(3).toString().trimmed();
    // Without a previous salary the optional is empty and the period's Salario is set to null, so
    // the adjusted salary does not stay behind.
    const std::optional<Money> salario = Money::fromDatabase(r.value(2));
    Params periodo = pessoaDaEmpresa;
    periodo.insert(QStringLiteral("Periodo"), ChaveDe(r.value(1)));
    periodo.insert(QStringLiteral("Salario"), salario ? salario->toDatabase() : Money::nullDatabaseValue());
    // Only "M" or "H" is written back. Anything else, a null read as empty text included, restores
    // the salary alone and leaves the period's Tipo as it stands.
    if (tipo == QLatin1String("M") || tipo == QLatin1String("H")) {
        periodo.insert(QStringLiteral("Tipo"), tipo);
        db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :Salario, Tipo = :Tipo "
                                  "where ColaboradorAdmissaoRescisaoID = :Periodo and ColaboradorID = :ColaboradorID "
                                  "and EmpresaID = :EmpresaID"),
                   periodo);
    } else {
        db.execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :Salario "
                                  "where ColaboradorAdmissaoRescisaoID = :Periodo and ColaboradorID = :ColaboradorID "
                                  "and EmpresaID = :EmpresaID"),
                   periodo);
    }

    const qint64 tituloDe = ChaveDe(r.value(4));
    const qint64 planoDe = ChaveDe(r.value(5));
    Params cargo = pessoaDaEmpresa;
    cargo.insert(QStringLiteral("Plano"), ChaveOuNula(planoDe));
    // A missing previous title must not be written, or the person would lose the present one; the
    // step is written either way. With tituloDe 7 and planoDe 3 both change; with tituloDe 0 and
    // planoDe 3 the title stays and only the step becomes 3.
    if (tituloDe > 0) {
        cargo.insert(QStringLiteral("Titulo"), tituloDe);
        db.execute(QStringLiteral("update Colaborador set TituloID = :Titulo, TituloPlanoCarreiraID = :Plano "
                                  "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                   cargo);
    } else {
        db.execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :Plano "
                                  "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                   cargo);
    }
    // With this row gone the adjustment before it becomes the latest, so repeated calls step back
    // through the adjustments one at a time.
    db.execute(QStringLiteral("delete from ColaboradorReajuste where ColaboradorReajusteID = :ID and EmpresaID = :EmpresaID"),
               {{QStringLiteral("ID"), ColaboradorReajusteID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    tx.commit();
}

// Answers the first reason that applies, in the order not found, not the latest, has adjustments,
// has vacations. An older period that also has adjustments is therefore reported as NaoEUltimo. It
// opens no transaction of its own; ExcluiPeriodoAdmissao calls it inside its own.
RecusaExclusaoPeriodo VerificaExclusaoPeriodo(Database& db, qint64 EmpresaID, qint64 ColaboradorAdmissaoRescisaoID)
{
    const auto linhas = db.records(
        QStringLiteral("select ColaboradorID from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :ID "
                       "and EmpresaID = :EmpresaID"),
        {{QStringLiteral("ID"), ColaboradorAdmissaoRescisaoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        return RecusaExclusaoPeriodo::NaoEncontrado;
    const qint64 pessoa = ChaveDe(linhas.first().value(0));
    const Params p{{QStringLiteral("ColaboradorID"), pessoa}, {QStringLiteral("EmpresaID"), EmpresaID},
                   {QStringLiteral("ID"), ColaboradorAdmissaoRescisaoID}};
    // The latest admission: the newest DataAdmissao, and of one day the greatest key.
    const qint64 ultimo = ChaveDe(db.scalar(
        QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao where ColaboradorID = :ColaboradorID "
                       "and EmpresaID = :EmpresaID "
                       "order by case when DataAdmissao is null then 1 else 0 end, DataAdmissao desc, "
                       "ColaboradorAdmissaoRescisaoID desc LIMIT 1"),
        p));
    // With key 5 and key 8 both admitted on 2020-01-01 and key 9 without a date, the latest is 8:
    // the dated ones come first and the greater key breaks the tie. An undated period is the
    // latest only when the person has no dated one.
    if (ultimo != ColaboradorAdmissaoRescisaoID)
        return RecusaExclusaoPeriodo::NaoEUltimo;
    // Only adjustments of this very period count, since each one restores its salary on the period
    // it names.
    if (db.scalar(QStringLiteral("select count(*) from ColaboradorReajuste where ColaboradorID = :ColaboradorID "
                                 "and ColaboradorAdmissaoRescisaoID = :ID and EmpresaID = :EmpresaID"),
                  p)
            .toInt()
        > 0)
        return RecusaExclusaoPeriodo::TemReajustes;
    // Vacations are counted for the person as a whole, not for the period: a single
    // ColaboradorFerias row is enough to refuse.
    if (db.scalar(QStringLiteral("select count(*) from ColaboradorFerias F inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                                 "where F.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
                  p)
            .toInt()
        > 0)
        return RecusaExclusaoPeriodo::TemFerias;
    return RecusaExclusaoPeriodo::Nenhuma;
}

QString MensagemRecusaPeriodo(RecusaExclusaoPeriodo Recusa)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a newly added reason. Nenhuma ends in an empty text, so callers test for it before they
    // show a message.
    switch (Recusa) {
    case RecusaExclusaoPeriodo::NaoEUltimo:
        return QStringLiteral("Impossível excluir, poís há admissão posterior a admissão selecionada.");
    case RecusaExclusaoPeriodo::TemReajustes:
        return QStringLiteral("Impossível excluir, poís há reajustes vínculados a este salário.");
    case RecusaExclusaoPeriodo::TemFerias:
        return QStringLiteral("Não é possível excluir, poís existem registro de férias deste colaborador.");
    case RecusaExclusaoPeriodo::NaoEncontrado:
        return QStringLiteral("Admissão não encontrada.");
    case RecusaExclusaoPeriodo::Nenhuma:
        break;
    }
    return {};
}

void ExcluiPeriodoAdmissao(Database& db, qint64 EmpresaID, qint64 ColaboradorAdmissaoRescisaoID)
{
    Transaction tx(db);
    // Rows may have changed since a caller last asked, so it is this answer that decides.
    const RecusaExclusaoPeriodo recusa = VerificaExclusaoPeriodo(db, EmpresaID, ColaboradorAdmissaoRescisaoID);
    if (recusa != RecusaExclusaoPeriodo::Nenhuma)
        throw platform::Error(MensagemRecusaPeriodo(recusa));
    db.execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :ID and EmpresaID = :EmpresaID"),
               {{QStringLiteral("ID"), ColaboradorAdmissaoRescisaoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    tx.commit();
}

int ReiniciaFeriasColaborador(Database& db, int EmpresaID, qint64 ColaboradorID)
{
    Transaction tx(db);
    const Params p{{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    // Asked first because for a person of another company both deletes would match nothing without
    // a word, and the generator would still be called.
    if (db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"), p)
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("Colaborador não encontrado."));
    // The portions first: none is left without its period, whatever the foreign keys do.
    db.execute(QStringLiteral("delete from ColaboradorFeriasGozo where ColaboradorFeriasID in "
                              "(select F.ColaboradorFeriasID from ColaboradorFerias F inner join Colaborador C "
                              "on C.ColaboradorID = F.ColaboradorID where F.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID)"),
               p);
    // Comes second because the delete above finds the portions through these rows; in the reverse
    // order its subselect would match nothing.
    db.execute(QStringLiteral("delete from ColaboradorFerias where ColaboradorID = :ColaboradorID and ColaboradorID in "
                              "(select ColaboradorID from Colaborador where EmpresaID = :EmpresaID)"),
               p);
    // Called before the commit, so that a failure in the generator also takes back the two deletes
    // and the person keeps the former periods.
    const int criados = hosted::prcAtualizaFeriasColaborador(db, EmpresaID, ColaboradorID);
    tx.commit();
    return criados;
}

QString MensagemGozoColetivo()
{
    return QStringLiteral("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.\r\r"
                          "Se necessário, vá até a Gestão de Férias Coletivas para excluír este registro.");
}

void ExcluiGozoFerias(Database& db, qint64 EmpresaID, qint64 ColaboradorFeriasGozoID)
{
    Transaction tx(db);
    const Params p{{QStringLiteral("ID"), ColaboradorFeriasGozoID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    // The company is reached in steps, from portion to vacation period to person. A portion of
    // another company therefore yields no row and is reported as not found.
    const auto linhas = db.records(
        QStringLiteral("select G.ColaboradorFeriasColetivaID from ColaboradorFeriasGozo G "
                       "inner join ColaboradorFerias F on F.ColaboradorFeriasID = G.ColaboradorFeriasID "
                       "inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                       "where G.ColaboradorFeriasGozoID = :ID and C.EmpresaID = :EmpresaID"),
        p);
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("Gozo de férias não encontrado."));
    // A key above 0 ties the portion to a collective vacation; one without that key may be deleted
    // here.
    if (ChaveDe(linhas.first().value(0)) > 0)
        throw platform::Error(MensagemGozoColetivo());
    // The company condition is repeated in the delete itself, so the statement stays limited even
    // apart from the check above.
    db.execute(QStringLiteral("delete from ColaboradorFeriasGozo where ColaboradorFeriasGozoID = :ID and ColaboradorFeriasID in "
                              "(select F.ColaboradorFeriasID from ColaboradorFerias F inner join Colaborador C "
                              "on C.ColaboradorID = F.ColaboradorID where C.EmpresaID = :EmpresaID)"),
               p);
    tx.commit();
}

void ExcluiBeneficioColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorBeneficioID)
{
    // A single statement needs no Transaction around it. The number of deleted rows is not looked
    // at, so a key that is absent or belongs to another company ends without a refusal, unlike in
    // ExcluiGozoFerias.
    db.execute(QStringLiteral("delete from ColaboradorBeneficio where ColaboradorBeneficioID = :ID and ColaboradorID in "
                              "(select ColaboradorID from Colaborador where EmpresaID = :EmpresaID)"),
               {{QStringLiteral("ID"), ColaboradorBeneficioID}, {QStringLiteral("EmpresaID"), EmpresaID}});
}

// ---- what the page reads ------------------------------------------------------------------

QString SqlPeriodosColaborador()
{
    // Same order as in VerificaExclusaoPeriodo, so the first row of the list is the one period
    // that check accepts as the latest.
    return QStringLiteral(
        "select CAR.* from ColaboradorAdmissaoRescisao CAR where CAR.ColaboradorID = :ColaboradorID and CAR.EmpresaID = :EmpresaID "
        "order by case when CAR.DataAdmissao is null then 1 else 0 end, CAR.DataAdmissao desc, CAR.ColaboradorAdmissaoRescisaoID desc");
}

QString SqlBeneficiosColaborador()
{
    // The left join keeps the person's own benefits, whose NomeDependente is null; the inner join
    // on Beneficio leaves out a row whose benefit does not exist.
    return QStringLiteral(
        "select CB.*, B.Nome as NomeBeneficio, D.Nome as NomeDependente from ColaboradorBeneficio CB "
        "inner join Colaborador C on C.ColaboradorID = CB.ColaboradorID inner join Beneficio B on B.BeneficioID = CB.BeneficioID "
        "left join ColaboradorDependente D on D.ColaboradorDependenteID = CB.ColaboradorDependenteID "
        "where CB.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID order by CB.ColaboradorBeneficioID");
}

QString SqlReajustesPeriodo()
{
    // Titulo and TituloPlanoCarreira are each joined twice, for the value before and after. Left
    // joins keep an adjustment that names no title or step. The order is by date, so the last row
    // need not be the one UltimoReajusteColaborador answers: key 12 dated in January is listed
    // before key 11 dated in March of that year.
    return QStringLiteral(
        "select CR.*, T1.Titulo as CargoDe, T2.Titulo as CargoPara, P1.Titulo as PlanoDe, P2.Titulo as PlanoPara "
        "from ColaboradorReajuste CR left join Titulo T1 on T1.TituloID = CR.TituloIDDe left join Titulo T2 on T2.TituloID = CR.TituloIDPara "
        "left join TituloPlanoCarreira P1 on P1.TituloPlanoCarreiraID = CR.TituloPlanoCarreiraIDDe "
        "left join TituloPlanoCarreira P2 on P2.TituloPlanoCarreiraID = CR.TituloPlanoCarreiraIDPara "
        "where CR.ColaboradorID = :ColaboradorID and CR.ColaboradorAdmissaoRescisaoID = :Periodo and CR.EmpresaID = :EmpresaID "
        "order by CR.DataReajuste, CR.ColaboradorReajusteID");
}

QString SqlFeriasColaborador()
{
    return QStringLiteral(
        "select F.* from ColaboradorFerias F inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
        "where F.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID order by F.DataSistema, F.ColaboradorFeriasID");
}

QString SqlFeriasGozoColaborador()
{
    // The portions of all the person's periods come in one list by key, not grouped, so
    // ColaboradorFeriasID tells which period each belongs to.
    return QStringLiteral(
        "select G.* from ColaboradorFeriasGozo G inner join ColaboradorFerias F on F.ColaboradorFeriasID = G.ColaboradorFeriasID "
        "inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
        "where F.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID order by G.ColaboradorFeriasGozoID");
}

QString SqlFolhasValidadasPeriodo()
{
    // A payslip whose Validado is null is left out as well, since null never equals 1. Within one
    // reference the key sets the order.
    return QStringLiteral(
        "select FP.* from FolhaPagamento FP inner join Colaborador C on C.ColaboradorID = FP.ColaboradorID "
        "where FP.Validado = 1 and FP.ColaboradorID = :ColaboradorID and FP.ColaboradorAdmissaoRescisaoID = :Periodo "
        "and C.EmpresaID = :EmpresaID order by FP.Referencia, FP.FolhaPagamentoID");
}

CargosDosPeriodos LeCargosDosPeriodos(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    CargosDosPeriodos cargos;
    const Params p{{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select CR.ColaboradorAdmissaoRescisaoID, T.Titulo, P.Titulo from ColaboradorReajuste CR "
                            "left join Titulo T on T.TituloID = CR.TituloIDDe "
                            "left join TituloPlanoCarreira P on P.TituloPlanoCarreiraID = CR.TituloPlanoCarreiraIDDe "
                            "where CR.ColaboradorID = :C and CR.EmpresaID = :EmpresaID"),
             p)) {
        // The operator[] creates a pair of empty texts on first sight of a period, and the pair
        // stays empty if its adjustments name neither title nor step. An entry in the hash is thus
        // no proof of a title.
        auto& par = cargos.PorPeriodo[r.value(0).toLongLong()];
        // Title and step are compared separately, so they may come from different adjustments:
        // ("Analista", "II") and ("Gerente", "I") give ("Gerente", "II"). A null reads as empty
        // text and never replaces anything.
        if (r.value(1).toString() > par.first)
            par.first = r.value(1).toString();
        if (r.value(2).toString() > par.second)
            par.second = r.value(2).toString();
    }
    const auto atual = db.records(QStringLiteral("select T.Titulo, P.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID "
                                                 "left join TituloPlanoCarreira P on P.TituloPlanoCarreiraID = C.TituloPlanoCarreiraID "
                                                 "where C.ColaboradorID = :C and C.EmpresaID = :EmpresaID"),
                                  p);
    // Without a matching person in the company both texts stay empty, and CargoDoPeriodo then has
    // no fallback but "Nenhum".
    if (!atual.isEmpty()) {
        cargos.Cargo = atual.first().value(0).toString();
        cargos.Plano = atual.first().value(1).toString();
    }
    return cargos;
}

QString CargoDoPeriodo(const CargosDosPeriodos& Cargos, qint64 ColaboradorAdmissaoRescisaoID, bool Aberto, bool Plano)
{
    const auto it = Cargos.PorPeriodo.constFind(ColaboradorAdmissaoRescisaoID);
    // A period without an entry and one with an empty text are treated alike: both move on to the
    // person's own title or step.
    const QString deReajuste = it == Cargos.PorPeriodo.constEnd() ? QString() : (Plano ? it->second : it->first);
    if (!deReajuste.isEmpty())
        return deReajuste;
    const QString atual = Plano ? Cargos.Plano : Cargos.Cargo;
    // A closed period does not borrow the person's present title or step, which may have changed
    // since it ended; it shows "Nenhum" instead.
    if (Aberto && !atual.isEmpty())
        return atual;
    return QStringLiteral("Nenhum");
}

ContagemPeriodos ContaPeriodosColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    ContagemPeriodos n;
    const auto r = db.records(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN DataRescisao IS NULL THEN 1 ELSE 0 END) "
                                             "FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND EmpresaID = :e"),
                              {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}});
    // For a person without periods COUNT gives 0 and SUM gives null, which toInt also reads as 0.
    // Three periods of which one has no DataRescisao give Periodos 3 and Abertos 1.
    if (!r.isEmpty()) {
        n.Periodos = r.first().value(0).toInt();
        n.Abertos = r.first().value(1).toInt();
    }
    return n;
}

qint64 PeriodoMaisRecente(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // The order must stay the same as in VerificaExclusaoPeriodo and SqlPeriodosColaborador;
    // otherwise the period shown first would no longer be the one that may be deleted.
    return ChaveDe(db.scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                          "WHERE ColaboradorID = :c AND EmpresaID = :e "
                                          "ORDER BY CASE WHEN DataAdmissao IS NULL THEN 1 ELSE 0 END, DataAdmissao DESC, "
                                          "ColaboradorAdmissaoRescisaoID DESC LIMIT 1"),
                           {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}}));
}

// ---- checks of the benefit commands ---------------------------------------------------------

bool ExistePlanoSaude(Database& db, qint64 EmpresaID)
{
    // The company is taken from the benefit's type, so a plan counts only when both its benefit
    // and that benefit's type exist.
    return db.scalar(QStringLiteral("select count(*) from PlanoSaude PS inner join Beneficio B on B.BeneficioID = PS.BeneficioID "
                                    "inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                    "where BT.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}

bool TemPlanoSaudeProprio(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // Two conditions make a plan the person's own: no dependant on the row and a PlanoSaudeID.
    // Other benefits of the person do not count.
    return db.scalar(QStringLiteral("select count(*) from ColaboradorBeneficio CB inner join Colaborador C on C.ColaboradorID = CB.ColaboradorID "
                                    "where CB.ColaboradorID = :C and C.EmpresaID = :EmpresaID and CB.ColaboradorDependenteID is null "
                                    "and CB.PlanoSaudeID is not null"),
                     {{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}

bool TemDependentes(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    // The join with Colaborador limits the count to the company: a person of another company
    // answers false even with dependants.
    return db.scalar(QStringLiteral("select count(*) from ColaboradorDependente D inner join Colaborador C on C.ColaboradorID = D.ColaboradorID "
                                    "where D.ColaboradorID = :C and C.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("C"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}

bool ExisteBeneficioVariavel(Database& db, qint64 EmpresaID)
{
    // The subselect counts a benefit once, however many BeneficioVariavel rows it has; one such
    // benefit is enough for true.
    return db.scalar(QStringLiteral("select count(*) from Beneficio B inner join BeneficioTipo BT on BT.BeneficioTipoID = B.BeneficioTipoID "
                                    "where BT.EmpresaID = :EmpresaID and B.BeneficioID in (select BeneficioID from BeneficioVariavel)"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
               .toInt()
        > 0;
}
