#pragma once
// Fixture of the base form tests: a main data module over a fresh database with a small
// table of two companies' rows, and helpers to read and click what a form shows.
#include "support/TestDatabase.h"

#include "core/udm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <memory>

namespace kvtest {

// Session company of the tests; the other company's rows must never show.
constexpr int kEmpresa = 1;
constexpr int kOutraEmpresa = 2;

class FormulariosBaseTest : public DatabaseTest {
protected:
    // A file, so that the module's connection and the test's see the same rows.
    TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().execute(db().dialect().expand(QStringLiteral(
            "CREATE TABLE TesteItem (TesteItemID {{KEY}}, EmpresaID INTEGER NOT NULL, "
            "Nome VARCHAR(60) NOT NULL, Valor {{FLOAT}} CHECK (Valor >= 0))")));
        const struct { int empresa; const char* nome; double valor; } linhas[] = {
            {kEmpresa, "Alfa", 1}, {kOutraEmpresa, "Outra Empresa", 9}, {kEmpresa, "Beta", 2},
            {kEmpresa, "Gama", 3}, {kOutraEmpresa, "Outra Empresa 2", 9},
        };
        for (const auto& l : linhas)
            db().execute(QStringLiteral("INSERT INTO TesteItem (EmpresaID, Nome, Valor) VALUES (:e, :n, :v)"),
                         {{"e", l.empresa}, {"n", QString::fromUtf8(l.nome)}, {"v", l.valor}});
        platform::db::ConnectionParams site;
        site.file = QStringLiteral(":memory:");
        m_dm = std::make_unique<Tdm>(testDb().connectAgain(), std::make_unique<platform::db::Database>(site));
        m_dm->EmpresaID = kEmpresa;
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dm.reset();
        DatabaseTest::TearDown();
    }

    int linhasNoBanco(int empresa)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM TesteItem WHERE EmpresaID = :e"), {{"e", empresa}}).toInt();
    }

    QString nomeNoBanco(const QString& nome)
    {
        return db().scalar(QStringLiteral("SELECT Nome FROM TesteItem WHERE Nome = :n"), {{"n", nome}}).toString();
    }

    // Lets deleteLater() of a released form happen.
    static void processaLiberacoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private:
    std::unique_ptr<Tdm> m_dm;
};

} // namespace kvtest
