#include "core/acesso/uSenha.h"

#include "core/Utils.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

namespace {
// Letters of both cases and digits (GeraTextoAleatorio), well inside the rule.
constexpr int TamanhoSenhaInicial = 10;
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
    const QString recusa = RecusaSenha(Senha);
    if (!recusa.isEmpty())
        throw platform::Error(recusa);
    const int gravados = db.execute(
        QStringLiteral("update Usuario set Senha = :Senha where UsuarioID = :UsuarioID and EmpresaID = :EmpresaID"),
        {{QStringLiteral("Senha"), CriptografaSenha(Senha)},
         {QStringLiteral("UsuarioID"), UsuarioID},
         {QStringLiteral("EmpresaID"), EmpresaID}});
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
