#include "support/ConexaoCrua.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>

namespace kvbench {

namespace {

// "?" → "$1", "$2", … outside quoted texts.
std::string numerados(const std::string& sql)
{
    std::string out;
    int n = 0;
    bool aspas = false;
    for (char c : sql) {
        if (c == '\'')
            aspas = !aspas;
        if (c == '?' && !aspas)
            out += '$' + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

std::string aspas(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return "'" + t.toStdString() + "'";
}

} // namespace

ConexaoCrua::ConexaoCrua(const platform::db::ConnectionParams& banco)
{
    if (banco.backend == platform::db::Backend::SQLite) {
        if (sqlite3_open_v2(banco.file.toUtf8().constData(), &m_sqlite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open_v2: " + std::string(sqlite3_errmsg(m_sqlite)));
        sqlite3_busy_timeout(m_sqlite, 5000);
        return;
    }
    std::string conexao = "host=" + aspas(banco.host) + " port=" + std::to_string(banco.port) + " dbname=" + aspas(banco.name)
        + " user=" + aspas(banco.user) + " password=" + aspas(banco.password);
    if (!banco.schema.isEmpty())
        conexao += " options=" + aspas(QStringLiteral("-csearch_path=%1").arg(banco.schema));
    m_pg = PQconnectdb(conexao.c_str());
    if (PQstatus(m_pg) != CONNECTION_OK)
        throw std::runtime_error("PQconnectdb: " + std::string(PQerrorMessage(m_pg)));
}

ConexaoCrua::~ConexaoCrua()
{
    for (auto& [sql, st] : m_preparados)
        sqlite3_finalize(st);
    if (m_sqlite)
        sqlite3_close(m_sqlite);
    if (m_pg)
        PQfinish(m_pg);
}

void ConexaoCrua::comando(const std::string& sql)
{
    if (m_sqlite) {
        char* erro = nullptr;
        if (sqlite3_exec(m_sqlite, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
            const std::string texto = erro ? erro : "";
            sqlite3_free(erro);
            throw std::runtime_error(sql + ": " + texto);
        }
        return;
    }
    PGresult* r = PQexec(m_pg, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    if (!ok)
        throw std::runtime_error(sql + ": " + PQerrorMessage(m_pg));
}

int ConexaoCrua::executa(const std::string& sql, const Valores& valores)
{
    int linhas = 0;
    if (m_sqlite) {
        sqlite3_stmt*& st = m_preparados[sql];
        if (!st && sqlite3_prepare_v3(m_sqlite, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_sqlite));
        for (size_t i = 0; i < valores.size(); ++i) {
            if (valores[i])
                sqlite3_bind_text(st, int(i + 1), valores[i]->c_str(), int(valores[i]->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, int(i + 1));
        }
        int rc;
        m_primeiro.clear();
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Each value read as it is stored, as a program reading it would take it.
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                    break;
                default:
                    break;
                }
            }
            if (linhas == 0 && sqlite3_column_count(st) > 0 && sqlite3_column_type(st, 0) != SQLITE_NULL)
                m_primeiro = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ++linhas;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_sqlite));
        return linhas;
    }
    auto nome = m_nomes.find(sql);
    if (nome == m_nomes.end()) {
        const std::string n = "kv_crua_" + std::to_string(m_nomes.size());
        PGresult* r = PQprepare(m_pg, n.c_str(), numerados(sql).c_str(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(sql + ": " + PQerrorMessage(m_pg));
        nome = m_nomes.emplace(sql, n).first;
    }
    std::vector<const char*> textos;
    for (const auto& v : valores)
        textos.push_back(v ? v->c_str() : nullptr);
    PGresult* r = PQexecPrepared(m_pg, nome->second.c_str(), int(textos.size()), textos.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        PQclear(r);
        throw std::runtime_error(sql + ": " + PQerrorMessage(m_pg));
    }
    linhas = PQntuples(r);
    m_primeiro = linhas > 0 && PQnfields(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < PQnfields(r); ++c)
            benchmark::DoNotOptimize(PQgetvalue(r, l, c));
    PQclear(r);
    return linhas;
}

} // namespace kvbench
