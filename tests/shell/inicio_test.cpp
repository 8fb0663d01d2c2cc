// The start-up sequence: data modules, main window, and the end of the run.
#include "support/Ambiente.h"
#include "support/TestDatabase.h"

#include "core/udm.h"
#include "platform/ui/Mensagem.h"
#include "shell/uInicio.h"
#include "shell/ufrmPrincipal.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using kvtest::Ambiente;

// Start-up publishes the globals dm and frmPrincipal; the inner block bounds the life of
// Aplicacao, so both can be checked for null once it is destroyed.
TEST(StartUp, OpensANewEmbeddedDatabaseAndReachesTheEventLoop)
{
    if (kvtest::TestDatabase::usingPostgres())
        GTEST_SKIP() << "start-up on the embedded database is tested in the SQLite run";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("novo.db"));
    Ambiente amb;
    amb.define("KV_DATABASE_DRIVER", "sqlite");
    amb.define("KV_DATABASE_FILE", arquivo.toUtf8());
    // Declared outside the block so that it outlives app and the final check also covers messages
    // raised during shutdown.
    platform::ui::MensagemScript mensagens;
    {
        Aplicacao app;
        ASSERT_TRUE(app.inicia());
        EXPECT_TRUE(QFile::exists(arquivo));
        ASSERT_NE(dm, nullptr);
        // The database file sits in a fresh temporary directory, so these rows come from start-up
        // itself.
        EXPECT_EQ(dm->cdsEstado.recordCount(), 27);
        ASSERT_NE(app.principal(), nullptr);
        EXPECT_EQ(frmPrincipal, app.principal());
        // Queued before exec() because quit() has no effect until the loop runs; without it exec()
        // would block the test.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        EXPECT_EQ(qApp->exec(), 0);
    }
    EXPECT_EQ(dm, nullptr);
    EXPECT_EQ(frmPrincipal, nullptr);
    EXPECT_TRUE(mensagens.vazio());
}

TEST(StartUp, UnreachableServerEndsWithAMessage)
{
    Ambiente amb;
    amb.define("KV_DATABASE_DRIVER", "postgresql");
    amb.define("KV_DATABASE_HOST", "127.0.0.1");
    amb.define("KV_DATABASE_PORT", "1");
    amb.define("KV_DATABASE_PASSWORD", "nao-mostrar");
    amb.define("KV_DATABASE_CONNECT_TIMEOUT", "2");
    platform::ui::MensagemScript mensagens;
    Aplicacao app;
    EXPECT_FALSE(app.inicia());
    // Here app is still alive, so the null comes from the failed start, not from destruction.
    EXPECT_EQ(dm, nullptr);
    EXPECT_EQ(app.principal(), nullptr);
    // ASSERT, since the checks below read the last message and need one to exist.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(mensagens.ultima().texto.startsWith(QStringLiteral("Não foi possível conectar ao banco de dados")));
    EXPECT_FALSE(mensagens.ultima().texto.contains(QStringLiteral("nao-mostrar")));
}
