#pragma once
// Environment variables set for the life of a scope, restored (or removed) after it.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace kvtest {

// Sets environment variables for the life of a scope.
class Ambiente {
public:
    void define(const char* nome, const QByteArray& valor)
    {
        m_antigos.append({nome, qgetenv(nome), qEnvironmentVariableIsSet(nome)});
        qputenv(nome, valor);
    }
    ~Ambiente()
    {
        for (const auto& [nome, valor, existia] : m_antigos) {
            if (existia)
                qputenv(nome, valor);
            else
                qunsetenv(nome);
        }
    }

private:
    struct Antigo {
        const char* nome;
        QByteArray valor;
        bool existia;
    };
    QList<Antigo> m_antigos;
};

} // namespace kvtest
