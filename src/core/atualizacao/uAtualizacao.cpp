#include "core/atualizacao/uAtualizacao.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Shell.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QtDebug>

namespace sys = platform::sys;

ModuloAtualizacao ModuloAtualizacaoDoSistema(const QString& Tipo)
{
    if (Tipo == QLatin1String("CV"))
        return {QStringLiteral("R"), VersaoUpdateCV, QStringLiteral("Recrutamento")};
    return {QStringLiteral("T"), VersaoUpdateT, QStringLiteral("Rovodidu")};
}

VersaoPublicada LeVersaoPublicada(platform::db::Database& Db, const ModuloAtualizacao& Modulo)
{
    const QList<QSqlRecord> linhas =
        Db.records(QStringLiteral("select versao, Sha256 from Atualizacao where Atualizar = 'true' and modulo = :modulo "
                                  "order by versao desc limit 1"),
                   {{QStringLiteral("modulo"), Modulo.Modulo}});
    VersaoPublicada v;
    if (!linhas.isEmpty()) {
        v.Versao = linhas.first().value(0).toInt();
        v.Sha256 = linhas.first().value(1).toString().trimmed().toLower();
    }
    return v;
}

QString PastaAtualizacao(const ModuloAtualizacao& Modulo)
{
    return sys::Paths::dataDir() + QStringLiteral("/UpdateFiles/") + Modulo.Palavra;
}

QString ArquivoMarcadorAtualizacao(const ModuloAtualizacao& Modulo)
{
    return PastaAtualizacao(Modulo) + QStringLiteral("/ConfigLiveOK.pll");
}

QString ArquivoPacoteAtualizacao(const ModuloAtualizacao& Modulo)
{
    const QString nome = sys::Settings::text(QString::fromLatin1(sys::keys::UpdatePackage)).trimmed();
    // A file name only: the package lies in the update folder, never elsewhere.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..") || nome.contains(QLatin1Char('/'))
        || nome.contains(QLatin1Char('\\')))
        return {};
    return PastaAtualizacao(Modulo) + QLatin1Char('/') + nome;
}

QString ProgramaAtualizador()
{
    const QString caminho = sys::Settings::text(QString::fromLatin1(sys::keys::UpdateCommand)).trimmed();
    if (caminho.isEmpty())
        return {};
    const QFileInfo info(caminho);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) {
        qWarning("update/command is not the absolute path of an executable file; no updater is used");
        return {};
    }
    return QDir::cleanPath(caminho);
}

QStringList ArgumentosAtualizador(QChar Modo, const ModuloAtualizacao& Modulo, int UsuarioID, int EmpresaID)
{
    return {QString(Modo), QFileInfo(QCoreApplication::applicationFilePath()).fileName(), QString::number(UsuarioID),
            QString::number(EmpresaID), Modulo.Palavra};
}

bool VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(const QString& Nome)
{
    const QString nome = Nome.trimmed();
    return !nome.isEmpty() && sys::Shell::isRunning(nome, Qt::CaseInsensitive);
}

bool IniciaAtualizador(QChar Modo, const ModuloAtualizacao& Modulo, int UsuarioID, int EmpresaID)
{
    const QString programa = ProgramaAtualizador();
    if (programa.isEmpty() || VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(QFileInfo(programa).fileName()))
        return false;
    // The updater works in its own folder; it is made here, private, so it can write there.
    const QString pasta = PastaAtualizacao(Modulo);
    sys::Paths::makePrivateFolder(pasta);
    sys::Shell::startDetached(programa, ArgumentosAtualizador(Modo, Modulo, UsuarioID, EmpresaID), pasta);
    return true;
}

QString Sha256Arquivo(const QString& Caminho)
{
    QFile f(Caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

namespace {

// A failed download: the package, then the marker (each only while the marker is still
// there: the updater may have cleaned up meanwhile), and the error row.
void RecusaPacote(platform::db::Database& Db, const ModuloAtualizacao& Modulo, const QString& Pacote, int UsuarioID,
                  int EmpresaID)
{
    const QString marcador = ArquivoMarcadorAtualizacao(Modulo);
    if (QFile::exists(marcador))
        QFile::remove(Pacote);
    if (QFile::exists(marcador))
        QFile::remove(marcador);
    Db.execute(QStringLiteral("insert into AtualizacaoErroLog (Validado, EmpresaID, UsuarioID, Modulo, DataHora) "
                              "values (0, :EmpresaID, :UsuarioID, 'P', :DataHora)"),
               {{QStringLiteral("EmpresaID"), EmpresaID},
                {QStringLiteral("UsuarioID"), UsuarioID},
                {QStringLiteral("DataHora"), platform::db::Database::bindable(Db.serverNow())}});
}

} // namespace

EntregaAtualizacao EntregaAtualizacaoAposLogin(platform::db::Database& Db, const ModuloAtualizacao& Modulo, int UsuarioID,
                                               int EmpresaID)
{
    const VersaoPublicada publicada = LeVersaoPublicada(Db, Modulo);
    if (!ExisteVersaoNova(publicada, Modulo))
        return EntregaAtualizacao::NadaNovo;
    if (ProgramaAtualizador().isEmpty())
        return EntregaAtualizacao::SemAtualizador;
    if (!QFile::exists(ArquivoMarcadorAtualizacao(Modulo))) {
        IniciaAtualizador(QLatin1Char('d'), Modulo, UsuarioID, EmpresaID);
        return EntregaAtualizacao::Baixando;
    }
    const QString pacote = ArquivoPacoteAtualizacao(Modulo);
    const QFileInfo info(pacote);
    if (pacote.isEmpty() || !info.isFile())
        return EntregaAtualizacao::PacoteAusente;
    if (info.size() > 0 && !publicada.Sha256.isEmpty() && Sha256Arquivo(pacote) == publicada.Sha256) {
        IniciaAtualizador(QLatin1Char('a'), Modulo, UsuarioID, EmpresaID);
        return EntregaAtualizacao::Aplicando;
    }
    RecusaPacote(Db, Modulo, pacote, UsuarioID, EmpresaID);
    return EntregaAtualizacao::PacoteRecusado;
}

void VerificaAtualizacaoLogin()
{
    if (!dm || dm->EmpresaID <= 0)
        return;
    try {
        EntregaAtualizacaoAposLogin(dm->sqlConnMSSQL(), ModuloAtualizacaoDoSistema(), dm->UsuarioID, dm->EmpresaID);
    } catch (const std::exception& e) {
        // The login goes on; the next login or the ribbon command tries again.
        qWarning("Update hand-off failed: %s", qPrintable(platform::errorText(e)));
    }
}

QString TextoPainelAtualizacao(platform::db::Database& Db, const ModuloAtualizacao& Modulo)
{
    if (!ExisteVersaoNova(LeVersaoPublicada(Db, Modulo), Modulo))
        return TextoAtualizacaoNenhuma;
    if (QFile::exists(ArquivoMarcadorAtualizacao(Modulo)))
        return TextoAtualizacaoConcluida;
    const QString programa = ProgramaAtualizador();
    if (!programa.isEmpty() && VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(QFileInfo(programa).fileName()))
        return TextoAtualizacaoBaixando;
    return TextoAtualizacaoDisponivel;
}
