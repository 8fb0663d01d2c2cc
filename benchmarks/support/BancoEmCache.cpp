#include "support/BancoEmCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace kvbench {

// Defined by every benchmark program (benchmarks/CMakeLists.txt).
extern const char kAssinaturaGerador[];

namespace {

void somaArquivo(QCryptographicHash& hash, const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;
    hash.addData(QFileInfo(caminho).fileName().toUtf8());
    hash.addData(f.readAll());
}

// What made the database: the generator's and the benchmark's sources (their hash made at
// build time: a source's path as the compiler gives it may be relative to a folder long
// left), and the schema compiled into the program.
QString assinatura()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray(kAssinaturaGerador));
    QStringList arquivos;
    for (const char* pasta : {":/hosted/sql", ":/hosted/data"}) {
        QDirIterator it(QString::fromLatin1(pasta), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
    }
    arquivos.sort();
    for (const QString& a : arquivos)
        somaArquivo(hash, a);
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QJsonArray lista(const QList<int>& v)
{
    QJsonArray a;
    for (int i : v)
        a.append(i);
    return a;
}

QList<int> lista(const QJsonValue& v)
{
    QList<int> out;
    for (const QJsonValue& i : v.toArray())
        out << i.toInt();
    return out;
}

QString descricao(const QString& arquivo)
{
    return arquivo + QStringLiteral(".json");
}

} // namespace

BancoEmCache::BancoEmCache(const QString& nome, int pessoas, const char* /*fonte*/)
{
    QString pasta = qEnvironmentVariable("KV_BENCH_CACHE");
    if (pasta == QLatin1String("off"))
        return;
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache");
    if (!QDir().mkpath(pasta))
        return;
    m_arquivo = QStringLiteral("%1/%2-%3-%4.db").arg(pasta, nome).arg(pessoas).arg(assinatura());
}

bool BancoEmCache::copiaPara(const QString& destino, EmpresaGerada& empresa) const
{
    if (!ativo() || !QFile::exists(m_arquivo))
        return false;
    QFile f(descricao(m_arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(destino + QLatin1String(sufixo));
    if (!QFile::copy(m_arquivo, destino))
        return false;
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    empresa.empresaId = o.value(QStringLiteral("empresaId")).toInt();
    empresa.filiais = lista(o.value(QStringLiteral("filiais")));
    empresa.titulos = lista(o.value(QStringLiteral("titulos")));
    empresa.contratados = o.value(QStringLiteral("contratados")).toInt();
    empresa.demitidos = o.value(QStringLiteral("demitidos")).toInt();
    empresa.candidatos = o.value(QStringLiteral("candidatos")).toInt();
    empresa.rejeitados = o.value(QStringLiteral("rejeitados")).toInt();
    empresa.periodos = o.value(QStringLiteral("periodos")).toInt();
    empresa.gemeaId = o.value(QStringLiteral("gemeaId")).toInt();
    std::printf("banco gerado lido de %s\n", qPrintable(m_arquivo));
    return true;
}

void BancoEmCache::guarda(const QString& origem, const EmpresaGerada& empresa) const
{
    if (!ativo())
        return;
    const QJsonObject o{{QStringLiteral("empresaId"), empresa.empresaId},
                        {QStringLiteral("filiais"), lista(empresa.filiais)},
                        {QStringLiteral("titulos"), lista(empresa.titulos)},
                        {QStringLiteral("contratados"), empresa.contratados},
                        {QStringLiteral("demitidos"), empresa.demitidos},
                        {QStringLiteral("candidatos"), empresa.candidatos},
                        {QStringLiteral("rejeitados"), empresa.rejeitados},
                        {QStringLiteral("periodos"), empresa.periodos},
                        {QStringLiteral("gemeaId"), empresa.gemeaId}};
    // Written aside and renamed into place: a run that stops halfway leaves no half file.
    const QString provisorio = m_arquivo + QStringLiteral(".novo%1").arg(QCoreApplication::applicationPid());
    QFile::remove(provisorio);
    if (!QFile::copy(origem, provisorio))
        return;
    QFile d(descricao(m_arquivo));
    if (!d.open(QIODevice::WriteOnly | QIODevice::Truncate) || d.write(QJsonDocument(o).toJson()) < 0) {
        QFile::remove(provisorio);
        return;
    }
    d.close();
    QFile::remove(m_arquivo);
    if (!QFile::rename(provisorio, m_arquivo))
        QFile::remove(provisorio);
    else
        std::printf("banco gerado guardado em %s\n", qPrintable(m_arquivo));
}

} // namespace kvbench
