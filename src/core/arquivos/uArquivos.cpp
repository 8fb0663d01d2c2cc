#include "core/arquivos/uArquivos.h"

#include "core/Utils.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace sys = platform::sys;

TipoDocumento TipoDocumentoDoNome(const QString& NomeArquivo)
{
    const QString nome = NomeArquivoSeguro(NomeArquivo);
    if (!nome.contains(QLatin1Char('.')))
        return TipoDocumento::Outro;
    const QString ext = sys::files::extension(nome).toLower();
    if (ext == QLatin1String("pdf"))
        return TipoDocumento::Pdf;
    static const QSet<QString> imagens = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
                                          QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("png")};
    return imagens.contains(ext) ? TipoDocumento::Imagem : TipoDocumento::Outro;
}

bool ExtensaoExecutavel(const QString& Extensao)
{
    // Programs, installers and launchers of Windows (run through Wine) and of Linux desktops.
    static const QSet<QString> executaveis = {
        QStringLiteral("exe"),       QStringLiteral("msi"),      QStringLiteral("com"),      QStringLiteral("bat"),
        QStringLiteral("cmd"),       QStringLiteral("scr"),      QStringLiteral("pif"),      QStringLiteral("ps1"),
        QStringLiteral("vbs"),       QStringLiteral("lnk"),      QStringLiteral("sh"),       QStringLiteral("bash"),
        QStringLiteral("zsh"),       QStringLiteral("csh"),      QStringLiteral("ksh"),      QStringLiteral("fish"),
        QStringLiteral("run"),       QStringLiteral("bin"),      QStringLiteral("desktop"),  QStringLiteral("appimage"),
        QStringLiteral("jar"),       QStringLiteral("deb"),      QStringLiteral("rpm"),      QStringLiteral("snap"),
        QStringLiteral("flatpak"),   QStringLiteral("flatpakref"),
    };
    return executaveis.contains(Extensao.trimmed().toLower());
}

bool ArquivoExecutavel(const QString& NomeArquivo)
{
    const QString nome = NomeArquivoSeguro(NomeArquivo);
    return nome.contains(QLatin1Char('.')) && ExtensaoExecutavel(sys::files::extension(nome));
}

QString NomeArquivoSeguro(const QString& NomeArquivo)
{
    QString nome;
    for (const QChar c : sys::files::fileName(NomeArquivo))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            nome.append(c);
    nome = nome.trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("arquivo");
    return nome;
}

QString CaminhoTemporarioArquivo(const QString& NomeArquivo)
{
    // A folder of its own per copy keeps the file's own name (the viewer shows it).
    const QString pasta = sys::Paths::inside(sys::Paths::tempDir(), GeraCodigoUnico(true));
    if (!sys::Paths::makePrivateFolder(pasta))
        throw platform::Error(QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(pasta));
    return sys::Paths::inside(pasta, NomeArquivoSeguro(NomeArquivo));
}

void GravaArquivoPrivado(const QString& Caminho, const QByteArray& Conteudo)
{
    QSaveFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(Conteudo) != Conteudo.size() || !f.commit())
        throw platform::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(Caminho), f.errorString());
    sys::Paths::makePrivateFile(Caminho);
}

qint64 InsereArquivo(platform::db::Database& Db, int EmpresaID, int UsuarioID, int TreinamentoID, const QString& NomeArquivo,
                     const QByteArray& Conteudo, const QDateTime& DataHora)
{
    const QVariant treinamento =
        Db.scalar(QStringLiteral("select TreinamentoID from Treinamento where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID"),
                  {{QStringLiteral("TreinamentoID"), TreinamentoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (treinamento.isNull())
        throw platform::Error(QStringLiteral("Treinamento não encontrado."));
    return Db.insertReturningId(QStringLiteral("Arquivos"), QStringLiteral("ArquivosID"),
                                {{QStringLiteral("EmpresaID"), EmpresaID},
                                 {QStringLiteral("TreinamentoID"), TreinamentoID},
                                 {QStringLiteral("Titulo"), NomeArquivo},
                                 {QStringLiteral("NomeArquivo"), NomeArquivo},
                                 {QStringLiteral("Bytes"), qint64(Conteudo.size())},
                                 {QStringLiteral("DataHora"), platform::db::Database::bindable(DataHora)},
                                 {QStringLiteral("UsuarioID"), UsuarioID},
                                 // An empty file is an empty value, not a missing one.
                                 {QStringLiteral("Arquivo"), Conteudo.isNull() ? QByteArray("", 0) : Conteudo}});
}

QByteArray LeConteudoArquivo(platform::db::Database& Db, int EmpresaID, qint64 ArquivosID)
{
    const QVariant v = Db.scalar(QStringLiteral("select Arquivo from Arquivos where ArquivosID = :ArquivosID and EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("ArquivosID"), ArquivosID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (v.isNull())
        throw platform::Error(QStringLiteral("Arquivo não encontrado."));
    return v.toByteArray();
}

bool ExcluiArquivo(platform::db::Database& Db, int EmpresaID, qint64 ArquivosID)
{
    return Db.execute(QStringLiteral("delete from Arquivos where ArquivosID = :ArquivosID and EmpresaID = :EmpresaID"),
                      {{QStringLiteral("ArquivosID"), ArquivosID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        > 0;
}
