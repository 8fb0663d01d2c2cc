#include "support/ComandosGravados.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

#include <stdexcept>

namespace kvbench {

ComandosGravados::ComandosGravados(platform::db::Database& db)
{
    const QVariant handle = db.connection().driver()->handle();
    m_conexao = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!m_conexao)
        throw std::runtime_error("sem conexão SQLite para gravar comandos");
    sqlite3_trace_v2(m_conexao, SQLITE_TRACE_STMT, &ComandosGravados::rastro, this);
}

ComandosGravados::~ComandosGravados()
{
    para();
}

void ComandosGravados::para()
{
    if (m_conexao)
        sqlite3_trace_v2(m_conexao, 0, nullptr, nullptr);
    m_conexao = nullptr;
}

int ComandosGravados::rastro(unsigned tipo, void* contexto, void* p, void* x)
{
    if (tipo != SQLITE_TRACE_STMT)
        return 0;
    // A trigger's statements come as "-- TRIGGER …": the replay runs them through their statement.
    const char* texto = static_cast<const char*>(x);
    if (texto && texto[0] == '-' && texto[1] == '-')
        return 0;
    char* expandido = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (expandido) {
        static_cast<ComandosGravados*>(contexto)->m_comandos << QString::fromUtf8(expandido);
        sqlite3_free(expandido);
    }
    return 0;
}

Reexecucao::Reexecucao(const QString& arquivo, const QStringList& comandos)
{
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_conexao, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("banco não abriu para a reexecução");
    sqlite3_busy_timeout(m_conexao, 5000);
    for (const QString& c : comandos) {
        sqlite3_stmt* s = nullptr;
        const QByteArray texto = c.toUtf8();
        if (sqlite3_prepare_v2(m_conexao, texto.constData(), int(texto.size()), &s, nullptr) != SQLITE_OK)
            throw std::runtime_error("comando não preparado: " + texto.toStdString() + ": " + sqlite3_errmsg(m_conexao));
        if (s)
            m_comandos << s;
    }
}

Reexecucao::~Reexecucao()
{
    for (sqlite3_stmt* s : m_comandos)
        sqlite3_finalize(s);
    sqlite3_close(m_conexao);
}

int Reexecucao::executa()
{
    int linhas = 0;
    volatile qint64 soma = 0;
    for (sqlite3_stmt* s : m_comandos) {
        int r;
        while ((r = sqlite3_step(s)) == SQLITE_ROW) {
            const int colunas = sqlite3_column_count(s);
            for (int c = 0; c < colunas; ++c)
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: soma = soma + sqlite3_column_int64(s, c); break;
                case SQLITE_FLOAT: soma = soma + qint64(sqlite3_column_double(s, c)); break;
                case SQLITE_NULL: break;
                default: soma = soma + (sqlite3_column_text(s, c) ? sqlite3_column_bytes(s, c) : 0); break;
                }
            ++linhas;
        }
        sqlite3_reset(s);
        if (r != SQLITE_DONE)
            throw std::runtime_error(std::string("reexecução: ") + sqlite3_errmsg(m_conexao));
    }
    return linhas;
}

} // namespace kvbench
