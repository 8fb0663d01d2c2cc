/*
 * Sorts ideal profiles into the three validation lists, picks the word, code and picture of a
 * factor, records the customer's answer, and supplies the SQL texts the forms open. The list tests
 * read the flags through one helper, so a null flag behaves like 0; the update states the same
 * condition for an open profile again in SQL, where it is checked at the moment of writing. No
 * state is kept between calls. The SQL functions only return text: the caller binds the parameters
 * and opens the dataset.
 */
#include "profiles/perfil/uPerfilIdeal.h"

#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

namespace {

// Only the integer value 1 counts as set: null, 0 and 2 all give false.
bool marcado(const QVariant& v)
{
    return !v.isNull() && v.toInt() == 1;
}

} // namespace

bool PertenceVisao(VisaoPerfilIdeal Visao, const QVariant& PermitirValidar, const QVariant& ValidadoCliente,
                   const QVariant& AprovadoCliente)
{
    // A profile not released belongs to no list, even if its other two flags are 1.
    if (!marcado(PermitirValidar))
        return false;
    // AprovadoCliente matters only once ValidadoCliente is 1. With flags 1, 1 and null the row is
    // in Reprovados; with 1, null and 1 it is still in Abertos.
    switch (Visao) {
    case VisaoPerfilIdeal::Abertos:
        return !marcado(ValidadoCliente);
    case VisaoPerfilIdeal::Aprovados:
        return marcado(ValidadoCliente) && marcado(AprovadoCliente);
    case VisaoPerfilIdeal::Reprovados:
        return marcado(ValidadoCliente) && !marcado(AprovadoCliente);
    }
    // Reached only by a value outside the enum, for example one cast from a combo index of -1.
    return false;
}

bool PertenceVisao(VisaoPerfilIdeal Visao, const platform::db::Record& Linha)
{
    return PertenceVisao(Visao, Linha.value(QStringLiteral("PermitirValidar")), Linha.value(QStringLiteral("ValidadoCliente")),
                         Linha.value(QStringLiteral("AprovadoCliente")));
}

FatorMostrado MostraFator(QChar Letra, const QVariant& TipoPos, const QVariant& TipoNeg)
{
    FatorMostrado f;
    // A blank positive word gives way to the negative side: TipoPos "  ", TipoNeg "Preferencial"
    // and letter 'r' give "Preferencial", "-R" and Prata. With both sides empty the code is still
    // "-R", but the picture stays Nenhuma, so detalhe() is false.
    const bool positivo = !TipoPos.isNull() && !TipoPos.toString().trimmed().isEmpty();
    f.Palavra = positivo ? TipoPos.toString() : TipoNeg.toString();
    f.Codigo = QString(positivo ? QLatin1Char('+') : QLatin1Char('-')) + Letra.toUpper();
    // Trimmed for the comparison only; Palavra keeps its spaces. The comparison is case-sensitive.
    const QString palavra = f.Palavra.trimmed();
    if (palavra == QLatin1String("Fundamental"))
        f.figura = FatorMostrado::Figura::Ouro;
    else if (palavra == QLatin1String("Preferencial"))
        f.figura = FatorMostrado::Figura::Prata;
    return f;
}

void GravaValidacaoPerfilIdeal(platform::db::Database& Banco, const ValidacaoPerfilIdeal& v)
{
    // The where clause tests and the update writes in the same statement, so of two users
    // answering the same profile only the first finds ValidadoCliente still 0 or null. A separate
    // select before it would leave a gap between test and write. A null observation is bound as an
    // empty text.
    const int linhas = Banco.execute(
        QStringLiteral("update AreaAtividadePerfilIdeal set ValidadoCliente = 1, UsuarioIDValidado = :UsuarioID, "
                       "ValidadoNaData = :Data, AprovadoCliente = :Aprovado, ObsAprovadoCliente = :Obs "
                       "where AreaAtividadePerfilIdealID = :ID and EmpresaID = :EmpresaID and PermitirValidar = 1 "
                       "and coalesce(ValidadoCliente, 0) = 0"),
        {{QStringLiteral("UsuarioID"), v.UsuarioID},
         {QStringLiteral("Data"), v.ValidadoNaData},
         {QStringLiteral("Aprovado"), v.Aprovado ? 1 : 0},
         {QStringLiteral("Obs"), v.Observacao.isNull() ? QStringLiteral("") : v.Observacao},
         {QStringLiteral("ID"), v.AreaAtividadePerfilIdealID},
         {QStringLiteral("EmpresaID"), v.EmpresaID}});
    // Zero rows means that some condition failed: unknown id, another company, not released or
    // already answered. All of these raise the same error.
    if (linhas != 1)
        throw platform::Error(QStringLiteral("Este perfil ideal não está mais aberto para validação: outro usuário já o "
                                             "aprovou ou reprovou. A lista será atualizada."));
}

// ---- The statements of the ideal profile forms --------------------------------------------

QString SqlPerfisIdeaisEmpresa()
{
    // The left joins keep a profile whose family, function or analyst has no match; its name is
    // then null. EmpresaID inside the join conditions blanks a name of another company instead of
    // dropping the row, which the same test in the where clause would do.
    return QStringLiteral(
        "select P.AreaAtividadePerfilIdealID, P.AreaAtividadeID, P.FamiliaID, P.PermitirValidar, P.ValidadoCliente, "
        "P.AprovadoCliente, P.ObsParaCliente, F.Familia, A.Area, AN.Nome "
        "from AreaAtividadePerfilIdeal P "
        "left join Familia F on F.FamiliaID = P.FamiliaID and F.EmpresaID = P.EmpresaID "
        "left join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = P.EmpresaID "
        "left join AnalistaNexico AN on AN.AnalistaNexicoID = P.AnalistaNexicoID "
        "where P.EmpresaID = :EmpresaID");
}

QString SqlPerfilIdeal()
{
    // The id alone does not select the row: an id of another company returns nothing.
    return QStringLiteral(
        "select P.*, F.Familia, A.Area, AN.Nome from AreaAtividadePerfilIdeal P "
        "left join Familia F on F.FamiliaID = P.FamiliaID and F.EmpresaID = P.EmpresaID "
        "left join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = P.EmpresaID "
        "left join AnalistaNexico AN on AN.AnalistaNexicoID = P.AnalistaNexicoID "
        "where P.AreaAtividadePerfilIdealID = :AreaAtividadePerfilIdealID and P.EmpresaID = :EmpresaID");
}

QString SqlOpcoesPerfilIdeal()
{
    // The company is tested on the parent profile, reached through the inner join, so the options
    // of another company's profile are not returned.
    return QStringLiteral(
        "select PC.PerfilIdealCargoID, PC.Opcao from PerfilIdealCargo PC "
        "inner join AreaAtividadePerfilIdeal P on P.AreaAtividadePerfilIdealID = PC.AreaAtividadePerfilIdealID "
        "where PC.AreaAtividadePerfilIdealID = :AreaAtividadePerfilIdealID and P.EmpresaID = :EmpresaID");
}

QString SqlRelatorioOpcaoPerfilIdeal()
{
    // Keyed by the option, not the profile; the join is there only to test the company.
    return QStringLiteral(
        "select PC.PerfilIdealCargoID, PC.Opcao, PC.RelatorioPerfil from PerfilIdealCargo PC "
        "inner join AreaAtividadePerfilIdeal P on P.AreaAtividadePerfilIdealID = PC.AreaAtividadePerfilIdealID "
        "where PC.PerfilIdealCargoID = :PerfilIdealCargoID and P.EmpresaID = :EmpresaID");
}

QString SqlTextosFator()
{
    // Filters by factor alone and has no company parameter. The order keeps several texts of one
    // factor in a fixed sequence.
    return QStringLiteral("select FatorPIFID, Fator, NomeFator, Resumo, Descritivo, Risco from FatorPIF where Fator = :Fator "
                          "order by FatorPIFID");
}
