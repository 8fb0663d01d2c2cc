#include "core/offline/udmOff.h"

#include "core/udm.h"
#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TdmOff* dmOff = nullptr;

namespace {

// Offset added to each character code of the settings file (seven digits).
constexpr qint64 kDeslocamento = 4718293;

// Control characters (and DEL) in a name typed or read from config.txt.
bool temControle(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The program's own database files, which the copy must never take as its file.
QStringList arquivosDoPrograma()
{
    QStringList out;
    if (!dm)
        return out;
    for (platform::db::Database* banco : {&dm->sqlConnMSSQL(), &dm->sqlConnMySQL()})
        if (banco->params().backend == platform::db::Backend::SQLite)
            out << banco->params().file;
    return out;
}

} // namespace

TdmOff::TdmOff(QObject* parent) : QObject(parent) {}

TdmOff::~TdmOff() = default;

void TdmOff::Conecta(const QString& pasta, const QString& arquivo)
{
    Desconecta();
    const QString nome = arquivo.trimmed();
    // The file name is one name inside the folder, never a path of its own.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome == QLatin1String(".")
        || nome == QLatin1String(".."))
        throw platform::Error(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(nome));
    if (temControle(nome) || temControle(pasta))
        throw platform::Error(QStringLiteral("O nome do arquivo e a pasta não podem ter caracteres de controle."));
    const QDir dir(pasta.trimmed());
    if (pasta.trimmed().isEmpty() || !dir.exists())
        throw platform::Error(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta.trimmed()));
    platform::db::ConnectionParams p;
    p.backend = platform::db::Backend::SQLite;
    p.file = dir.absoluteFilePath(nome);
    // Checked before the file is opened: opening it already writes to it.
    offline::VerificaArquivoOffline(p.file, arquivosDoPrograma());
    auto banco = std::make_unique<platform::db::Database>(p);
    banco->open();
    // Reading the catalogue proves the file is an SQLite database.
    banco->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    m_offline = std::move(banco);
}

void TdmOff::Desconecta()
{
    if (m_offline)
        m_offline->close();
    m_offline.reset();
}

platform::db::Database& TdmOff::sqlConOffline()
{
    if (!m_offline)
        throw platform::Error(QStringLiteral("Banco de dados não conectado."));
    return *m_offline;
}

offline::ResultadoCopia TdmOff::Atualiza(const char* tabela)
{
    const offline::TabelaOffline* t = offline::ProcuraTabelaOffline(QLatin1String(tabela));
    Q_ASSERT(t);
    return offline::CopiaTabela(dm->sqlConnMSSQL(), sqlConOffline(), dm->EmpresaID, *t);
}

QString TdmOff::CriptografaConfig(const QString& Texto)
{
    QString r;
    for (const QChar c : Texto)
        r += QLatin1Char('.') + QString::number(qint64(c.unicode()) + kDeslocamento);
    return r;
}

QString TdmOff::DesCriptografaConfig(const QString& Texto)
{
    QString r;
    QString numero;
    auto converte = [&] {
        bool ok = false;
        const qint64 n = numero.toLongLong(&ok);
        const qint64 codigo = n - kDeslocamento;
        if (!ok || codigo < 0 || codigo > 0xFFFF)
            throw platform::Error(QStringLiteral("\"%1\" não é um valor válido.").arg(numero.left(40)));
        r += QChar(char16_t(codigo));
        numero.clear();
    };
    for (const QChar c : Texto) {
        if (c != QLatin1Char('.'))
            numero += c;
        else if (!numero.isEmpty())
            converte();
    }
    if (!numero.isEmpty())
        converte();
    return r;
}
