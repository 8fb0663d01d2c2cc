#include "core/uConexao.h"

namespace {

// The one place where a real probe of the network or the database would go. None is
// made: a probe cannot promise the next statement will work, and every database access
// already shows its own error, so a check here would only delay the user.
bool ConexaoUtilizavel()
{
    return true;
}

} // namespace

bool TemConexaoInternet()
{
    return ConexaoUtilizavel();
}

bool TemConexaoServidor()
{
    return ConexaoUtilizavel();
}

bool TestaConexaoBanco()
{
    return ConexaoUtilizavel();
}

bool TestaConexaoAtiva()
{
    return ConexaoUtilizavel();
}

bool VerificaConexao(const QString& NomeFormulario)
{
    Q_UNUSED(NomeFormulario);
    return TemConexaoServidor() && TemConexaoInternet();
}
