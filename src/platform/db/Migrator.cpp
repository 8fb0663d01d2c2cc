#include "platform/db/Migrator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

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
    currentVersion(); // makes the version table when missing
    // Every file not yet recorded is applied, also one numbered below the newest applied
    // (work merged from a parallel branch).
    QSet<int> done;
    for (const QSqlRecord& row : m_db.records(QStringLiteral("SELECT Versao FROM kv_schema_version")))
        done.insert(row.value(0).toInt());
    int applied = 0;
    for (const Migration& m : available()) {
        if (done.contains(m.version))
            continue;
        // Two instances may start together on one database: each step is taken under the
        // write lock and skipped when the other instance applied it meanwhile.
        Transaction tx(m_db);
        if (m_db.backend() == Backend::PostgreSQL)
            m_db.execute(QStringLiteral("LOCK TABLE kv_schema_version IN EXCLUSIVE MODE"));
        if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM kv_schema_version WHERE Versao = :v"),
                        {{QStringLiteral("v"), m.version}})
                .toInt()
            > 0)
            continue;
        apply(m);
        tx.commit();
        ++applied;
    }
    if (applied > 0 && m_db.backend() == Backend::SQLite) {
        Transaction tx(m_db);
        enforceDeclaredLengths();
        tx.commit();
    }
    return applied;
}

bool Migrator::sectionApplies(const QString& directive) const
{
    // "-- @backend all" or "-- @backend sqlite postgresql …"
    const QStringList names = directive.mid(QStringLiteral("-- @backend").size()).simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.isEmpty())
        throw DbError(QStringLiteral("Diretiva sem banco de dados: %1").arg(directive));
    bool applies = false;
    for (const QString& n : names) {
        if (n == QLatin1String("all")) {
            applies = true;
            continue;
        }
        bool ok = false;
        const Backend b = ConnectionParams::backendFromName(n, &ok);
        if (!ok)
            throw DbError(QStringLiteral("Banco de dados desconhecido na diretiva: %1").arg(directive));
        applies = applies || b == m_db.backend();
    }
    return applies;
}

void Migrator::enforceDeclaredLengths()
{
    // SQLite keeps any length in a VARCHAR(n) column, where the servers refuse what does not
    // fit: a trigger per table refuses the same values here. Blanks at the end do not count,
    // as the servers cut them instead of refusing.
    static const QRegularExpression sized(QStringLiteral("^\\s*(?:N?VARCHAR|N?CHAR|CHARACTER(?:\\s+VARYING)?)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto existing = m_db.records(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'kv_tamanho_%'"));
    for (const QSqlRecord& r : existing)
        m_db.execute(QStringLiteral("DROP TRIGGER %1").arg(r.value(0).toString()));
    const auto tables = m_db.records(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QSqlRecord& t : tables) {
        const QString table = t.value(0).toString();
        if (!identifierRx().match(table).hasMatch())
            continue;
        QStringList tooLongOnInsert;
        QStringList tooLongOnUpdate;
        for (const QSqlRecord& c : m_db.records(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
                                               {{QStringLiteral("t"), table}})) {
            const QString column = c.value(0).toString();
            const auto m = sized.match(c.value(1).toString());
            if (!m.hasMatch() || !identifierRx().match(column).hasMatch())
                continue;
            const QString tooLong = QStringLiteral("length(rtrim(NEW.%1, ' ')) > %2").arg(column, m.captured(1));
            tooLongOnInsert << tooLong;
            // Only a changed value is checked, so an older row never blocks other changes.
            tooLongOnUpdate << QStringLiteral("(NEW.%1 IS NOT OLD.%1 AND %2)").arg(column, tooLong);
        }
        if (tooLongOnInsert.isEmpty())
            continue;
        for (const auto& [event, conditions] : {std::pair{QStringLiteral("INSERT"), tooLongOnInsert},
                                                 std::pair{QStringLiteral("UPDATE"), tooLongOnUpdate}})
            m_db.execute(QStringLiteral("CREATE TRIGGER kv_tamanho_%1_%2 BEFORE %2 ON %1 WHEN %3 "
                                        "BEGIN SELECT RAISE(ABORT, '%4'); END")
                             .arg(table, event, conditions.join(QLatin1String(" OR ")),
                                  QString::fromLatin1(DbError::TooLongMarker)));
    }
}

QStringList Migrator::splitStatements(const QString& text)
{
    QStringList out;
    QString current;
    bool inDollarBody = false;   // a PostgreSQL function body between $$ and $$
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (!inDollarBody && trimmed.startsWith(QLatin1String("-- @"))) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            out << trimmed;
            continue;
        }
        if (!inDollarBody && (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty()))
            continue;
        current += line + QLatin1Char('\n');
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inDollarBody = !inDollarBody;
        if (inDollarBody || !trimmed.endsWith(QLatin1Char(';')))
            continue;
        // An SQLite trigger's body holds statements of its own and ends with "END;".
        const bool trigger = current.trimmed().startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive);
        if (trigger && trimmed.compare(QLatin1String("END;"), Qt::CaseInsensitive) != 0
            && !trimmed.endsWith(QLatin1String(" END;"), Qt::CaseInsensitive))
            continue;
        QString stmt = current.trimmed();
        stmt.chop(1);
        out << stmt.trimmed();
        current.clear();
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
    m_db.followWrittenKeys(table, columns.first());
}

void Migrator::apply(const Migration& m)
{
    const QStringList statements = splitStatements(readAll(m.path));
    Transaction tx(m_db);
    static const QRegularExpression loadRx(QStringLiteral("^-- @load\\s+(\\S+)\\s+(\\S+)\\s*$"));
    bool applies = true;
    for (const QString& stmt : statements) {
        if (stmt.startsWith(QLatin1String("-- @backend"))) {
            applies = sectionApplies(stmt);
            continue;
        }
        if (!applies)
            continue;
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
