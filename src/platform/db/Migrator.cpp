#include "platform/db/Migrator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace platform::db {

namespace {
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler o arquivo de esquema %1.").arg(path));
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

const QRegularExpression& identifierRx()
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return rx;
}
} // namespace

Migrator::Migrator(Database& db, QString sqlDir, QString dataDir)
    : m_db(db), m_sqlDir(std::move(sqlDir)), m_dataDir(std::move(dataDir))
{
}

QList<Migration> Migrator::available() const
{
    static const QRegularExpression rx(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
    QList<Migration> out;
    const QStringList files = QDir(m_sqlDir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const auto m = rx.match(f);
        if (!m.hasMatch())
            continue;
        out.append({m.captured(1).toInt(), m.captured(2), m_sqlDir + QLatin1Char('/') + f});
    }
    std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

int Migrator::currentVersion()
{
    m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS kv_schema_version ("
                                "Versao INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(200) NOT NULL, "
                                "AplicadaEm VARCHAR(19) NOT NULL)"));
    return m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(Versao), 0) FROM kv_schema_version")).toInt();
}

int Migrator::migrate()
{
    const int current = currentVersion();
    int applied = 0;
    for (const Migration& m : available()) {
        if (m.version <= current)
            continue;
        apply(m);
        ++applied;
    }
    return applied;
}

QStringList Migrator::splitStatements(const QString& text)
{
    QStringList out;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("-- @"))) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            out << trimmed;
            continue;
        }
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            out << stmt.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QStringList Migrator::parseCsvLine(const QString& line)
{
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    cur += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields << cur;
    return fields;
}

void Migrator::load(const QString& table, const QString& file)
{
    if (!identifierRx().match(table).hasMatch() || file.contains(QLatin1String("..")) || file.contains(QLatin1Char('/')))
        throw DbError(QStringLiteral("Diretiva de carga inválida: %1 %2.").arg(table, file));
    const QString text = readAll(m_dataDir + QLatin1Char('/') + file);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    const QStringList columns = parseCsvLine(lines.takeFirst());
    for (const QString& c : columns)
        if (!identifierRx().match(c).hasMatch())
            throw DbError(QStringLiteral("Coluna inválida em %1: %2.").arg(file, c));

    // Multi-row inserts keep loading thousands of rows quick on every backend.
    const int perStatement = std::max(1, 400 / int(columns.size()));
    for (int start = 0; start < lines.size(); start += perStatement) {
        const int end = std::min<int>(lines.size(), start + perStatement);
        QStringList tuples;
        Params params;
        for (int r = start; r < end; ++r) {
            const QStringList values = parseCsvLine(lines.at(r));
            if (values.size() != columns.size())
                throw DbError(QStringLiteral("Linha %1 de %2 tem %3 campos; esperados %4.")
                                  .arg(r + 2).arg(file).arg(values.size()).arg(columns.size()));
            QStringList marks;
            for (int c = 0; c < columns.size(); ++c) {
                const QString mark = QStringLiteral(":r%1c%2").arg(r - start).arg(c);
                marks << mark;
                params.insert(mark, values.at(c).isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(values.at(c)));
            }
            tuples << QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(table, columns.join(QLatin1String(", ")), tuples.join(QLatin1String(", "))),
                     params);
    }
    // Rows loaded with explicit keys must not collide with the next generated key.
    if (m_db.backend() == Backend::PostgreSQL) {
        const QString key = columns.first();
        m_db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), false)")
                        .arg(table.toLower(), key.toLower()));
    }
}

void Migrator::apply(const Migration& m)
{
    const QStringList statements = splitStatements(readAll(m.path));
    Transaction tx(m_db);
    static const QRegularExpression loadRx(QStringLiteral("^-- @load\\s+(\\S+)\\s+(\\S+)\\s*$"));
    for (const QString& stmt : statements) {
        const auto lm = loadRx.match(stmt);
        if (lm.hasMatch()) {
            load(lm.captured(1), lm.captured(2));
            continue;
        }
        if (stmt.startsWith(QLatin1String("-- @")))
            throw DbError(QStringLiteral("Diretiva desconhecida em %1: %2").arg(m.path, stmt));
        try {
            m_db.execute(m_db.dialect().expand(stmt));
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("Falha ao aplicar a migração %1 (%2): %3")
                              .arg(m.version).arg(m.name, e.message()),
                          e.driverText());
        }
    }
    m_db.execute(QStringLiteral("INSERT INTO kv_schema_version (Versao, Nome, AplicadaEm) VALUES (:v, :n, :t)"),
                 {{QStringLiteral(":v"), m.version},
                  {QStringLiteral(":n"), m.name},
                  {QStringLiteral(":t"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    tx.commit();
}

} // namespace platform::db
