/*
 * Checks, generates and writes user passwords, and gathers the queries and checks behind saving or
 * deleting a company's user. RecusaSenha holds the length rule that the password change, the
 * direct write and the new-user check all go through. TrocaSenhaUsuario chains the text checks,
 * the check of the current hash and the write, in that order. Expected refusals come back as
 * values carrying a message and, for a save or a password change, a field to point at, while a
 * failed write is thrown. Queries on a user take EmpresaID with UsuarioID, so an id from another
 * company finds no row.
 */
#include "core/acesso/uSenha.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "hosted/Normaliza.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

namespace {
// Letters of both cases and digits (GeraTextoAleatorio), well inside the rule.
constexpr int TamanhoSenhaInicial = 10;
// 10 lies between 5 and 64; moving either limit past it stops the build instead of yielding
// initial passwords that RecusaSenha would refuse.
static_assert(TamanhoSenhaInicial >= TamanhoMinimoSenha && TamanhoSenhaInicial <= TamanhoMaximoSenha);
} // namespace

QString MensagemSenhaCurta()
{
    return QStringLiteral("A senha deve conter no mínimo %1 digitos!\r\rDica: Para aumentar sua segurança informe "
                          "números e caracteres especiais em sua senha!")
        .arg(TamanhoMinimoSenha);
}

QString MensagemSenhaLonga()
{
    return QStringLiteral("A senha deve conter no máximo %1 caracteres.").arg(TamanhoMaximoSenha);
}

QString RecusaSenha(const QString& Senha)
{
    // Blanks at the ends do not count: "  abcd  " has 8 characters but measures 4 and is refused.
    // Both limits are allowed values, so 5 and 64 pass. size() counts UTF-16 units, so a character
    // such as an emoji counts as 2.
    const qsizetype tamanho = Senha.trimmed().size();
    if (tamanho < TamanhoMinimoSenha)
        return MensagemSenhaCurta();
    if (tamanho > TamanhoMaximoSenha)
        return MensagemSenhaLonga();
    return {};
}

QString GeraSenhaInicial()
{
    return GeraTextoAleatorio(TamanhoSenhaInicial, true, true, true);
}

void GravaSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, const QString& Senha)
{
    // The rule is applied here too, so a caller that did not check first still cannot store a
    // password of refused length; the throw comes before the database is touched.
    const QString recusa = RecusaSenha(Senha);
    if (!recusa.isEmpty())
        throw platform::Error(recusa);
    const int gravados = db.execute(
        QStringLiteral("update Usuario set Senha = :Senha where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID"),
        {{QStringLiteral("Senha"), CriptografaSenha(Senha)},
         {QStringLiteral("UsuarioID"), UsuarioID},
         {QStringLiteral("EmpresaID"), EmpresaID}});
    // The count of updated rows is the only sign that the user exists in this company: 0 means the
    // id is unknown or belongs to another one.
    if (gravados != 1)
        throw platform::Error(QStringLiteral("O usuário não foi encontrado: ele pode ter sido excluído por outro usuário."));
}

bool ConfereSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, const QString& Senha)
{
    const QVariant hash = db.scalar(
        QStringLiteral("select Senha from Usuario where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID"),
        {{QStringLiteral("UsuarioID"), UsuarioID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    // An unknown user is checked against no hash, which costs the same and fails.
    return ConfereSenha(Senha, hash.isValid() && !hash.isNull() ? hash.toString() : QString());
}

std::optional<RecusaTrocaSenha> ConfereTextosTrocaSenha(const QString& SenhaAtual, const QString& NovaSenha,
                                                        const QString& Confirmacao)
{
    // The first failing check decides the message and the field. With all three filled and "abc"
    // as the new password, the length rule answers and points at NovaSenha. Whether the
    // confirmation matches is not tested here: TrocaSenhaUsuario does that after the current
    // password.
    if (SenhaAtual.trimmed().isEmpty())
        return RecusaTrocaSenha{QStringLiteral("Informe a senha atual."), CampoTrocaSenha::SenhaAtual};
    if (NovaSenha.trimmed().isEmpty())
        return RecusaTrocaSenha{QStringLiteral("Informe a nova senha."), CampoTrocaSenha::NovaSenha};
    if (Confirmacao.trimmed().isEmpty())
        return RecusaTrocaSenha{QStringLiteral("Informe a confirmação da nova senha."), CampoTrocaSenha::Confirmacao};
    if (const QString regra = RecusaSenha(NovaSenha.trimmed()); !regra.isEmpty())
        return RecusaTrocaSenha{regra, CampoTrocaSenha::NovaSenha};
    return std::nullopt;
}

std::optional<RecusaTrocaSenha> TrocaSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID,
                                                  const QString& SenhaAtual, const QString& NovaSenha,
                                                  const QString& Confirmacao)
{
    // Trimmed once, so the same texts are checked, compared and finally stored.
    const QString atual = SenhaAtual.trimmed();
    const QString nova = NovaSenha.trimmed();
    const QString confirmacao = Confirmacao.trimmed();
    if (auto recusa = ConfereTextosTrocaSenha(atual, nova, confirmacao))
        return recusa;
    if (!ConfereSenhaUsuario(db, EmpresaID, UsuarioID, atual))
        return RecusaTrocaSenha{QStringLiteral("Senha Atual inválida!"), CampoTrocaSenha::SenhaAtual};
    // Letter case counts in this comparison. It comes after the current password, so a wrong
    // current password is reported first even when the two new texts differ as well.
    if (nova != confirmacao)
        return RecusaTrocaSenha{QStringLiteral("A Nova Senha não confere, digite novamente."), CampoTrocaSenha::NovaSenha};
    // If the user was deleted since the check above, this throws; the caller gets an exception
    // then, not a refusal.
    GravaSenhaUsuario(db, EmpresaID, UsuarioID, nova);
    return std::nullopt;
}

QString NomeUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID)
{
    return db.scalar(QStringLiteral("select Nome from Usuario where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("UsuarioID"), UsuarioID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

QString SqlUsuarios()
{
    // The stored hashes never come to the form: Senha is read empty and holds only the
    // hash of a new user's password until it is written.
    return QStringLiteral(
        "select UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, GrupoPermissaoID, Nome, Email, "
        "cast(null as varchar(255)) as Senha, CriadoEm, Ativo, Diretor from Usuario where EmpresaID = :EmpresaID");
}

QString SqlColaboradoresUsuario()
{
    // Nothing filters by situation, so dismissed people are listed too; ConfereUsuario turns them
    // away when a new user is saved.
    return QStringLiteral("select ColaboradorID, Nome from Colaborador where EmpresaID = :EmpresaID");
}

namespace {
const QString kImpossivelCriar = QStringLiteral("Impossível criar usuario de acesso.\r\r");

// Puts the common opening before the reason. Email and Nome stay empty, so a caller must test
// aceita() before using them.
ConferenciaUsuario recusaUsuario(const QString& motivo, CampoUsuario campo)
{
    ConferenciaUsuario c;
    c.Motivo = kImpossivelCriar + motivo;
    c.Campo = campo;
    return c;
}
} // namespace

ConferenciaUsuario ConfereUsuario(platform::db::Database& db, int EmpresaID, bool Novo, const QString& Email,
                                  const QString& Senha, int ColaboradorID, int GrupoAcessoID)
{
    // Stored and compared as the login compares it.
    const QString email = hosted::NormalizaEmail(Email);
    const QString senha = Senha.trimmed();
    if (email.isEmpty())
        return recusaUsuario(QStringLiteral("É preciso informar um Email."), CampoUsuario::Email);
    // An empty password gets its own message before the length rule is asked. For an existing user
    // the password is not looked at in this method.
    if (Novo && senha.isEmpty())
        return recusaUsuario(QStringLiteral("É preciso informar uma Senha."), CampoUsuario::Senha);
    if (Novo) {
        // The rule's message goes out as it is, without the opening that recusaUsuario adds.
        if (const QString regra = RecusaSenha(senha); !regra.isEmpty()) {
            ConferenciaUsuario c;
            c.Motivo = regra;
            c.Campo = CampoUsuario::Senha;
            return c;
        }
    }
    if (!hosted::EmailValido(email))
        return recusaUsuario(QStringLiteral("É preciso informar um Email Válido."), CampoUsuario::Email);
    // Zero or less stands for no choice made, so it is refused before any query runs.
    if (ColaboradorID <= 0)
        return recusaUsuario(QStringLiteral("É preciso selecionar um Colaborador."), CampoUsuario::Colaborador);
    if (GrupoAcessoID <= 0)
        return recusaUsuario(QStringLiteral("É preciso selecionar um Grupo de Acesso."), CampoUsuario::GrupoAcesso);
    // Asked for new users alone: someone who already has a user can still be saved after being
    // dismissed.
    if (Novo) {
        if (hosted::EmailPossuiUsuario(db, email))
            return recusaUsuario(
                QStringLiteral("O Email Informado já está sendo utilizado por outro Usuário."), CampoUsuario::Email);
        OpcoesSituacao opcoes;
        opcoes.incluiRejeitados = true;
        // The situation condition is joined as text after the last "and", and the table carries
        // the alias C for it. The count is also 0 when the person is not in this company, so that
        // case ends in the refusal below for a new user.
        const bool contratado =
            db.scalar(QStringLiteral("select count(*) from Colaborador C where C.EmpresaID = :EmpresaID "
                                     "and C.ColaboradorID = :ColaboradorID and ")
                          + CondicaoSituacao(SituacaoColaborador::Contratados, opcoes),
                      {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}})
                .toInt()
            > 0;
        if (!contratado)
            return recusaUsuario(QStringLiteral("O Colaborador selecionado está demitido."), CampoUsuario::Nenhum);
    }
    const QVariant nome = db.scalar(
        QStringLiteral("select Nome from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
        {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    // An invalid value is taken as no such person in the company. For an existing user this is the
    // first check that the id is real.
    if (!nome.isValid())
        return recusaUsuario(QStringLiteral("É preciso selecionar um Colaborador."), CampoUsuario::Colaborador);
    ConferenciaUsuario c;
    c.Email = email;
    // A longer name is cut, not refused: of 180 characters the first 150 are kept.
    c.Nome = nome.toString().left(150);
    return c;
}

QString MotivoNaoExcluiUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, int UsuarioSessaoID)
{
    const QString rodape = QStringLiteral(
        "\r\rCaso necessário é possível desativar esse usuário.\r\rEm caso de dúvidas entre em contato com o GrupoVelmo.");
    const platform::db::Params p{{QStringLiteral("UsuarioID"), UsuarioID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    // Each query counts the rows that still refer to the user and is paired with its message. All
    // share the parameters above, so a new entry must use :UsuarioID and :EmpresaID. The texts
    // hold accents, hence fromUtf8 below.
    const struct {
        const char* sql;
        const char* motivo;
    } guardas[] = {
        {"select count(*) from AreaAtividadePerfilIdeal where UsuarioIDValidado = :UsuarioID and EmpresaID = :EmpresaID",
         "Impossível excluir o Usuário, pois o mesmo já validou um mapeamento de perfil ideal."},
        {"select count(*) from Colaborador where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID",
         "Impossível excluir o Usuário, pois o mesmo já recusou um colaborador."},
        {"select count(*) from EmpresaPlanoPedido where UsuarioIDEfetivado = :UsuarioID and EmpresaID = :EmpresaID",
         "Impossível excluir o Usuário, pois o mesmo já efetivou o uso de um produto na empresa."},
        {"select count(*) from EmpresaPlanoPedido where UsuarioIDSolicitado = :UsuarioID and EmpresaID = :EmpresaID",
         "Impossível excluir o Usuario, pois o mesmo já solicitou o uso de um produto na empresa."},
    };
    // The first count above 0 ends the search, so a user with several ties gets the message of the
    // earliest entry alone.
    for (const auto& g : guardas) {
        if (db.scalar(QString::fromUtf8(g.sql), p).toInt() > 0)
            return QString::fromUtf8(g.motivo) + rodape;
    }
    // Comes last: a session user who also validated a profile is told about the profile.
    if (UsuarioID == UsuarioSessaoID)
        return QStringLiteral("Impossível excluir o Usuário selecionado, pois encontra-se logado no sistema atualmente.")
            + rodape;
    return {};
}

void ExcluiUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, platform::db::DataSet& Usuarios)
{
    // The commit is reached when neither step threw. The log rows go first, while the user they
    // refer to still exists.
    platform::db::Transaction t(db);
    db.execute(QStringLiteral("delete from LogAcesso where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID"),
               {{QStringLiteral("UsuarioID"), UsuarioID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    // Sends whatever the dataset holds pending, not just this user, so the caller must have marked
    // the deletion and left no other edits waiting.
    Usuarios.applyUpdates(-1);
    t.commit();
}
