// Two desktops on one SQLite file: registrations and migrations of one process wait for
// the other's writes instead of failing with "database is locked".
#include "support/TestDatabase.h"

#include "hosted/Pc_CadastroEmpresa.h"
#include "hosted/Schema.h"
#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <latch>
#include <thread>

using hosted::SolicitacaoEmpresa;
using platform::db::ConnectionParams;
using platform::db::Database;

namespace {

// A CNPJ of twelve given digits and its two check digits.
QString cnpj(qint64 base)
{
    QString d = QString::number(base).rightJustified(12, QLatin1Char('0'));
    for (const auto& pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                              QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
        int s = 0;
        for (int i = 0; i < pesos.size(); ++i)
            s += (d.at(i).unicode() - '0') * pesos.at(i);
        d += QString::number(s % 11 < 2 ? 0 : 11 - s % 11);
    }
    return d;
}

SolicitacaoEmpresa solicitacao(const QString& cnpjTexto, const QString& email)
{
    SolicitacaoEmpresa s;
    s.NomeFantasia = QStringLiteral("Empresa ") + cnpjTexto;
    s.CNPJ = cnpjTexto;
    s.Email = email;
    s.NomeContato = QStringLiteral("Contato");
    s.Telefone = QStringLiteral("(11) 98765-4321");
    s.Mercado = 29;
    s.MercadoLetra = QStringLiteral("O");
    s.TipoLetra = QStringLiteral("C");
    return s;
}

ConnectionParams arquivo(const QString& caminho)
{
    ConnectionParams p;
    p.file = caminho;
    return p;
}

const char* const kArquivoFilho = "KV_TESTE_FILHO_ARQUIVO";
const char* const kIndiceFilho = "KV_TESTE_FILHO_INDICE";
constexpr int kPorProcesso = 25;

} // namespace

// Run only as a child of the test below: opens (and migrates) the shared file and
// registers its own companies.
TEST(RegistroConcorrenteFilho, RegistraAsSuasEmpresas)
{
    if (qEnvironmentVariableIsEmpty(kArquivoFilho))
        GTEST_SKIP() << "run by RegistroConcorrente only";
    const int indice = qEnvironmentVariableIntValue(kIndiceFilho);
    Database db(arquivo(qEnvironmentVariable(kArquivoFilho)));
    db.open();
    hosted::migrateMainDatabase(db);
    const QString hash = QStringLiteral("hash-de:senha-1");
    for (int i = 0; i < kPorProcesso; ++i) {
        const int n = indice * 1000 + i;
        hosted::Pc_CadastroEmpresa(db, solicitacao(cnpj(11222000 + n), QStringLiteral("u%1@empresa.com.br").arg(n)),
                                   hash, QStringLiteral("senha-1"), QStringLiteral("T"), QDateTime::currentDateTime());
    }
}

TEST(RegistroConcorrente, TwoProcessesStartingOnOneNewFileBothMigrateAndRegisterEverything)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("kavelta.db"));
    QList<QProcess*> filhos;
    for (int indice = 1; indice <= 2; ++indice) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kArquivoFilho), caminho);
        env.insert(QString::fromLatin1(kIndiceFilho), QString::number(indice));
        env.remove(QStringLiteral("KV_TEST_PG"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RegistroConcorrenteFilho.*")});
        filhos << p;
    }
    for (QProcess* p : filhos) {
        ASSERT_TRUE(p->waitForFinished(300'000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        delete p;
    }
    Database db(arquivo(caminho));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from Empresa")).toInt(), 2 * kPorProcesso);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from Usuario")).toInt(), 2 * kPorProcesso);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from kv_schema_version")).toInt(),
              db.scalar(QStringLiteral("select count(distinct Versao) from kv_schema_version")).toInt());
}

TEST(RegistroConcorrente, ARegistrationWaitsForAnotherWriterHoldingTheFile)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("kavelta.db"));
    Database db(arquivo(caminho));
    hosted::migrateMainDatabase(db);
    // Read first, as the registration's own transaction will do.
    EXPECT_EQ(hosted::ContaCNPJCadastrado(db, cnpj(11222333)), 0);

    std::atomic<bool> segurando = false;
    std::thread outro([&] {
        Database escritor(arquivo(caminho));
        escritor.begin();
        escritor.execute(QStringLiteral("insert into Empresa (NomeFantasia) values ('Outro desktop')"));
        segurando = true;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        escritor.commit();
    });
    while (!segurando)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NO_THROW(hosted::Pc_CadastroEmpresa(db, solicitacao(cnpj(11222333), QStringLiteral("a@b.com.br")),
                                               QStringLiteral("hash-de:x"), QStringLiteral("x"),
                                               QStringLiteral("T"), QDateTime::currentDateTime()));
    outro.join();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from Empresa")).toInt(), 2);
}

// Two desktops registering the same CNPJ, or the same login, at the same moment: one
// wins, the other gets the registration's own message (on PostgreSQL the unique keys
// refuse the loser after both passed the checks).
class RegistroSimultaneo : public kvtest::DatabaseTest {
protected:
    kvtest::TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }
};

TEST_F(RegistroSimultaneo, TheLoserOfADuplicateGetsTheRegistrationsMessage)
{
    const QString hash = QStringLiteral("hash-de:senha-1");
    for (int rodada = 0; rodada < 12; ++rodada) {
        const bool mesmoCnpj = rodada % 2 == 0;
        QString mensagens[2];
        bool venceu[2] = {false, false};
        std::latch largada(2);
        auto registra = [&](int i) {
            auto conexao = testDb().connectAgain();
            const QString c = cnpj(mesmoCnpj ? 500000 + rodada : 600000 + rodada * 2 + i);
            const QString e = mesmoCnpj ? QStringLiteral("r%1-%2@empresa.com.br").arg(rodada).arg(i)
                                        : QStringLiteral("r%1@empresa.com.br").arg(rodada);
            largada.arrive_and_wait();
            try {
                hosted::Pc_CadastroEmpresa(*conexao, solicitacao(c, e), hash, QString(), QStringLiteral("T"), pinnedNow());
                venceu[i] = true;
            } catch (const platform::Error& erro) {
                mensagens[i] = erro.message();
            }
        };
        std::thread a(registra, 0);
        std::thread b(registra, 1);
        a.join();
        b.join();
        ASSERT_NE(venceu[0], venceu[1]) << rodada << ": " << mensagens[0].toStdString() << mensagens[1].toStdString();
        EXPECT_EQ(mensagens[venceu[0] ? 1 : 0],
                  mesmoCnpj ? hosted::MensagemCNPJJaCadastrado() : hosted::MensagemEmailJaCadastrado());
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Empresa")).toInt(), 12);
}
