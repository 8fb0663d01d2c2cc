#include "core/uSistema.h"

#include "platform/sys/Paths.h"

QString ArquivoInstalacaoRecente()
{
    return platform::sys::Paths::dataDir() + QStringLiteral("/TempBancos");
}
