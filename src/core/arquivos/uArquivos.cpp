#include "core/arquivos/uArquivos.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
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
    if (NomeArquivo.size() > TamanhoMaximoNomeArquivo)
        throw platform::Error(RecusaArquivoNovo(NomeArquivo, Conteudo.size()));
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

QString SqlArquivos()
{
    return QStringLiteral(
        "select ArquivosID, EmpresaID, TreinamentoID, Titulo, NomeArquivo, Bytes, Obs, DataHora, UsuarioID from Arquivos "
        "where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID order by ArquivosID");
}

QString SqlUsuariosArquivos()
{
    return QStringLiteral(
        "select U.UsuarioID, C.Apelido, coalesce(C.Nome, U.Nome) as Nome from Usuario U "
        "left join Colaborador C on C.ColaboradorID = U.ColaboradorID where U.EmpresaID = :EmpresaID");
}

QString NomeQuemInseriu(const QString& Apelido, const QString& Nome)
{
    const QString apelido = Apelido.trimmed();
    return apelido.isEmpty() ? Nome : apelido;
}

QString TituloTreinamento(platform::db::Database& Db, int EmpresaID, int TreinamentoID)
{
    return Db.scalar(QStringLiteral("select Titulo from Treinamento where TreinamentoID = :TreinamentoID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("TreinamentoID"), TreinamentoID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

QString RecusaArquivoNovo(const QString& NomeArquivo, qint64 Tamanho)
{
    QString motivo;
    if (ArquivoExecutavel(NomeArquivo))
        motivo = QStringLiteral(" a lista, poís o mesmo tem a extenção '.") + RetornaExtensaoArquivo(NomeArquivo)
            + QStringLiteral("'.");
    else if (Tamanho > TamanhoMaximoArquivo)
        motivo = QStringLiteral(" a lista, poís o mesmo excede 10MB.");
    else if (NomeArquivo.size() > TamanhoMaximoNomeArquivo)
        motivo = QStringLiteral(" a lista, pois o nome do arquivo passa de %1 caracteres (tem %2).")
                     .arg(TamanhoMaximoNomeArquivo)
                     .arg(NomeArquivo.size());
    else
        return {};
    return QStringLiteral("Impossível adicionar ") + NomeArquivo + motivo;
}

namespace {
// Each name followed by "\r".
QString linhas(const QStringList& nomes)
{
    QString texto;
    for (const QString& n : nomes)
        texto += n + QLatin1Char('\r');
    return texto;
}
} // namespace

QString ResumoArquivosAdicionados(const QStringList& Salvos, const QStringList& Erros)
{
    const QString salvos =
        QStringLiteral("Arquivo(s) Salvos com Sucesso ") + QString::number(Salvos.size()) + QLatin1Char('\r') + linhas(Salvos);
    const QString erros =
        QStringLiteral("Arquivo(s) com Erro ") + QString::number(Erros.size()) + QLatin1Char('\r') + linhas(Erros);
    if (Salvos.isEmpty())
        return erros;
    if (!Erros.isEmpty())
        return salvos + erros;
    return salvos;
}
