#pragma once
// Program-wide constants that forms of every subsystem read.
#include <QString>

// Module code of this program: "T" (talent management); never changed at run time. The
// code also knows "CV" (recruitment and selection) and "A" (shared questionnaire templates).
inline const QString TipoSistema = QStringLiteral("T");
// Build number of this program on the update channel of module "T".
constexpr int VersaoUpdateT = 201;
// Build number used when the module code is "CV".
constexpr int VersaoUpdateCV = 2;

// The build number of the running module on its update channel (0 for an unknown module).
inline int VersaoUpdate()
{
    if (TipoSistema == QLatin1String("T"))
        return VersaoUpdateT;
    if (TipoSistema == QLatin1String("CV"))
        return VersaoUpdateCV;
    return 0;
}

// The fresh-installation marker, "TempBancos" in the data folder: left by the installer,
// or by the first run on a database without users, while no login ini exists; removed
// after the first login.
QString ArquivoInstalacaoRecente();
