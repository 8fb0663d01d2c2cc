/*
 * Runs the database side of a login and supplies SELECT texts for the main window's lists. The
 * functions keep no state of their own: they work on the Database handed in, or return SQL whose
 * named parameters the caller must bind. In the login window ValidaLogin comes first, and the ids
 * it returns go to GravaLogAcesso, which also runs for an inactive user because Ativo is judged
 * after it.
 */
#include "shell/uSessao.h"

#include "core/Utils.h"
#include "core/acesso/uSenha.h"
#include "hosted/Pc_CadastroEmpresa.h"

#include <QSqlRecord>

using platform::db::Database;

bool HaUsuarios(Database& db)
{
    // count(*) gives one row even on an empty table, so a database without users reads as 0 and
    // answers false.
    return db.scalar(QStringLiteral("select count(*) from Usuario")).toInt() != 0;
}

std::optional<UsuarioLogin> ValidaLogin(Database& db, const QString& Email, const QString& Senha)
{
    // Only the stored address is lowered here, so the caller must pass Email already in lower
    // case: a stored "ABC" is found by "abc" but not by "ABC". The inner join leaves out a user
    // whose company row does not exist.
    const auto linhas = db.records(QStringLiteral("select Usuario.UsuarioID, Usuario.EmpresaID, Empresa.NomeFantasia, Usuario.Nome, "
                                                  "Usuario.GrupoAcessoID, Usuario.Ativo, Usuario.Senha "
                                                  "from Usuario inner join Empresa on Empresa.EmpresaID = Usuario.EmpresaID "
                                                  "where LOWER(Usuario.Email) = :Email"),
                                   {{QStringLiteral("Email"), Email}});
    // Field names are matched without letter case (PostgreSQL answers them in lower case).
    const bool existe = !linhas.isEmpty() && linhas.first().value(QStringLiteral("UsuarioID")).toInt() > 0;
    // The hash is checked first, whatever the rule says, so a refusal always takes as long.
    const bool confere = ConfereSenha(Senha, existe ? linhas.first().value(QStringLiteral("Senha")).toString() : QString());
    // The three refusals give the same nullopt, so the caller cannot tell them apart. The test of
    // existe must stay in front of the code below, because first() needs a row.
    if (!confere || !existe || !RecusaSenha(Senha).isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    UsuarioLogin u;
    u.UsuarioID = r.value(QStringLiteral("UsuarioID")).toInt();
    u.EmpresaID = r.value(QStringLiteral("EmpresaID")).toInt();
    u.NomeFantasia = r.value(QStringLiteral("NomeFantasia")).toString();
    u.Nome = r.value(QStringLiteral("Nome")).toString();
    u.GrupoAcessoID = r.value(QStringLiteral("GrupoAcessoID")).toInt();
    // An inactive user is still returned, so that the login window can show him its own message. A
    // null Ativo reads as 0 and counts as inactive.
    u.Ativo = r.value(QStringLiteral("Ativo")).toInt() == 1;
    return u;
}

void GravaLogAcesso(Database& db, int EmpresaID, int UsuarioID, const QDateTime& Agora, const QString& VersaoAplicativo,
                    int VersaoUpdate, bool EsqueceSenhaInicial, const QString& Email)
{
    platform::db::Transaction t(db);
    const platform::db::Params chave{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("UsuarioID"), UsuarioID}};
    const QVariant id = db.scalar(
        QStringLiteral("select LogAcessoID from LogAcesso where EmpresaID = :EmpresaID and UsuarioID = :UsuarioID"), chave);
    // A null id means no row yet for this company and user: the first login inserts it and later
    // ones update it.
    if (id.isNull()) {
        db.insertReturningId(QStringLiteral("LogAcesso"), QStringLiteral("LogAcessoID"),
                             {{QStringLiteral("EmpresaID"), EmpresaID},
                              {QStringLiteral("UsuarioID"), UsuarioID},
                              {QStringLiteral("VersaoAplicativo"), VersaoAplicativo},
                              {QStringLiteral("VersaoUpdate"), VersaoUpdate},
                              {QStringLiteral("ultimoAcesso"), Database::bindable(Agora)}});
    } else {
        db.execute(QStringLiteral("update LogAcesso set VersaoAplicativo = :VersaoAplicativo, "
                                  "VersaoUpdate = :VersaoUpdate, ultimoAcesso = :ultimoAcesso "
                                  "where LogAcessoID = :LogAcessoID"),
                   {{QStringLiteral("VersaoAplicativo"), VersaoAplicativo},
                    {QStringLiteral("VersaoUpdate"), VersaoUpdate},
                    {QStringLiteral("ultimoAcesso"), Database::bindable(Agora)},
                    {QStringLiteral("LogAcessoID"), id}});
    }
    // The parameter hides the function of the same name, hence the hosted:: prefix. The login
    // window passes false for the automatic login after a registration, so the mailer's password
    // outlives that one.
    if (EsqueceSenhaInicial)
        hosted::EsqueceSenhaInicial(db, EmpresaID, Email);
    // An exception above skips this line, so the log row and the dropped password are committed
    // together or not at all.
    t.commit();
}

// The where clause makes an inner join: a user without a matching Colaborador row is missing from
// the list.
QString SqlUsuariosEmpresa()
{
    return QStringLiteral("select U.UsuarioID, U.EmpresaID, U.ColaboradorID, U.GrupoAcessoID, U.GrupoPermissaoID, U.Nome, U.Email,"
                          " U.CriadoEm, U.Ativo, C.Apelido"
                          " from Usuario U, Colaborador C"
                          " where U.EmpresaID = :EmpresaID and C.ColaboradorID = U.ColaboradorID"
                          " order by U.Nome");
}

// Ordering by the row's own id keeps the list in the same order from one run to the next.
QString SqlItensAcessoVerificacao()
{
    return QStringLiteral("select GrupoAcessoItem.GrupoAcessoItemID, GrupoAcessoItem.GrupoAcessoID, GrupoAcessoItem.ItemID,"
                          " GrupoAcessoItem.NivelAcesso, Item.Nome as NomeItem, Item.Tipo, Item.TipoSys"
                          " from GrupoAcessoItem, Item"
                          " where GrupoAcessoID = :GrupoAcessoID"
                          " and GrupoAcessoItem.ItemID = Item.ItemID"
                          " and Item.FormularioPai is not null"
                          " and Item.TipoSys = 'T'"
                          " order by GrupoAcessoItem.GrupoAcessoItemID");
}

// A null RazaoSocial turns into an empty string through QVariant::toString.
QString RazaoSocialEmpresa(Database& db, qint64 EmpresaID)
{
    return db.scalar(QStringLiteral("select RazaoSocial from Empresa where EmpresaID = :EmpresaID"),
                     {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}
