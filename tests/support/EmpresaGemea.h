#pragma once
// The company-and-twin fixture that the tests of company data share: a fresh database in a
// file (so that the main data module's connection and the test's see the same rows), the
// session company (key 1, "Kavelta Matriz") and a twin (key 2, "Gêmea Ltda") whose rows must
// never show or be touched, and the main data module `m_dm` on the session company. A
// fixture writes its own rows in its SetUp after this one's; colunasEmpresa gives the
// companies other names or more columns.
//
//   class FeriadosTest : public EmpresaGemeaTest {
//       void SetUp() override { EmpresaGemeaTest::SetUp(); mg = estado("MG"); … }
//   };
#include "support/TestDatabase.h"

#include "core/udm.h"

#include <QCoreApplication>

#include <memory>

namespace kvtest {

class EmpresaGemeaTest : public DatabaseTest {
protected:
    TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const int e : {empresa, gemea}) {
            platform::db::Params colunas = colunasEmpresa(e == empresa);
            colunas.insert(QStringLiteral("EmpresaID"), e);
            db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), colunas);
        }
        // Companies a test adds later take the next keys.
        db().followWrittenKeys(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"));
        platform::db::ConnectionParams site;
        site.file = QStringLiteral(":memory:");
        m_dm = std::make_unique<Tdm>(testDb().connectAgain(), std::make_unique<platform::db::Database>(site));
        m_dm->EmpresaID = empresa;
    }

    void TearDown() override
    {
        // Forms released on closing go before the module they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dm.reset();
        DatabaseTest::TearDown();
    }

    // The columns of the session company's row (sessao) or the twin's, besides the key.
    virtual platform::db::Params colunasEmpresa(bool sessao) const
    {
        const QString nome = sessao ? QStringLiteral("Kavelta Matriz") : QStringLiteral("Gêmea Ltda");
        return {{QStringLiteral("NomeFantasia"), nome}, {QStringLiteral("RazaoSocial"), nome}};
    }

    // Another company (a third one, a branch), on the next key.
    int criaEmpresa(const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{QStringLiteral("NomeFantasia"), nome}, {QStringLiteral("RazaoSocial"), nome}}));
    }

    const int empresa = 1;   // the session's
    const int gemea = 2;     // the twin
    std::unique_ptr<Tdm> m_dm;
};

} // namespace kvtest
