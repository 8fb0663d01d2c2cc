// The update check against published builds, with a stand-in updater that records its
// arguments: what the login hand-off starts (or refuses) and what the ribbon command's
// hidden window tells, watches every 30 seconds and writes into the status panel.
#include "support/AcessoLogin.h"
#include "support/Ambiente.h"

#include "core/RegistroNucleo.h"
#include "core/atualizacao/uAtualizacao.h"
#include "core/atualizacao/ufrmVerificaAtualizacao.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Mensagem.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

const QString kMaisAtual = QStringLiteral("O seu computador esta com a versão mais atual do sistema.");
const QString kPublicada =
    QStringLiteral("Uma nova versão foi publicada.\r\rContinue trabalhando, assim que terminar o download você será avisado(a).");
const QString kCompleto =
    QStringLiteral("Download Completo.\r\rPara completar a atualização é necessário fechar o sistema e abri-lo novamente.");

// The main window as the update window sees it: only status panel 2 matters here.
class PrincipalFalso : public IPrincipal {
public:
    PrincipalFalso() { janelaPrincipal = this; }
    ~PrincipalFalso() { janelaPrincipal = nullptr; }
    QWidget* Janela() override { return &janela; }
    void AtualizarInformacoesColaboradores() override {}
    void AtualizarContadoresEstoque() override {}
    void AtualizarContadoresFerias() override {}
    void ComputaAcessoUsuario() override {}
    void CriaRegistrosPadraoOcorrenciasExames() override {}
    void DefineTextoPainel(int painel, const QString& texto) override
    {
        if (painel == 2)
            painel2 = texto;
    }
    QWidget janela;
    QString painel2;
};

class AtualizacaoTest : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Kavelta Matriz"));
        gemea = criaEmpresa(QStringLiteral("Gêmea Ltda"));
        m_dm->EmpresaID = empresa;
        m_dm->UsuarioID = 7;
        QDir(PastaAtualizacao(modulo)).removeRecursively();
        // A name of this test's own, so that no other test's updater counts as running.
        static int contador = 0;
        nomeAtualizador = QStringLiteral("Renovador-%1-%2").arg(QCoreApplication::applicationPid()).arg(++contador);
        programa = pastaPrograma.filePath(nomeAtualizador);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_ATUALIZADOR_SUBSTITUTO), programa));
        QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void TearDown() override
    {
        encerraAtualizador();
        QDir(PastaAtualizacao(modulo)).removeRecursively();
        AcessoLoginTest::TearDown();
    }

    void publica(int versao, const QString& sha256 = {}, const QString& mod = QStringLiteral("T"),
                 const QString& atualizar = QStringLiteral("true"))
    {
        db().insertReturningId(QStringLiteral("Atualizacao"), QStringLiteral("AtualizacaoID"),
                               {{"Arquivo", QStringLiteral("kavelta.deb")},
                                {"Atualizar", atualizar},
                                {"modulo", mod},
                                {"versao", versao},
                                {"Sha256", sha256.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(sha256)}});
    }

    // The installation names the stand-in (and the package's file name).
    void nomeiaAtualizador()
    {
        ambiente.define("KV_UPDATE_COMMAND", programa.toUtf8());
        ambiente.define("KV_UPDATE_PACKAGE", "kavelta.deb");
    }

    // The stand-in keeps running after it recorded its arguments.
    void mantemAtualizador() { QFile(programa + QStringLiteral(".vivo")).open(QIODevice::WriteOnly); }
    void encerraAtualizador()
    {
        QFile::remove(programa + QStringLiteral(".vivo"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !platform::sys::Shell::isRunning(nomeAtualizador); }, 5000));
    }

    // The argument lines the stand-in recorded: waiting up to 5 s for the expected count,
    // or, with none expected, long enough for a start that should not have happened.
    QStringList chamadas(int esperadas = -1)
    {
        const QString arquivo = programa + QStringLiteral(".args");
        const auto le = [&] {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                               : QStringList();
        };
        if (esperadas < 0)
            QTest::qWait(400);
        else
            (void)QTest::qWaitFor([&] { return le().size() >= esperadas; }, 5000);
        return le();
    }

    QString argumentos(const QString& modo) const
    {
        return QStringLiteral(" %1 %2 7 %3 Rovodidu")
            .arg(modo, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            .arg(empresa);
    }

    void criaDownload(const QByteArray& pacote, bool comPacote = true)
    {
        QDir().mkpath(PastaAtualizacao(modulo));
        QFile(ArquivoMarcadorAtualizacao(modulo)).open(QIODevice::WriteOnly);
        if (comPacote) {
            QFile f(PastaAtualizacao(modulo) + QStringLiteral("/kavelta.deb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pacote);
        }
    }

    static QString sha256(const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); }

    // One beat of the window's 30-second timer.
    static void tique(TfrmVerificaAtualizacao* janela) { QMetaObject::invokeMethod(janela->Timer, "timeout"); }

    EntregaAtualizacao entrega() { return EntregaAtualizacaoAposLogin(db(), modulo, 7, empresa); }

    QList<QSqlRecord> errosLog()
    {
        return db().records(QStringLiteral("select Validado, EmpresaID, UsuarioID, Modulo, DataHora from AtualizacaoErroLog"));
    }

    // The ribbon command, as the main window runs it: created with the owner, left to run.
    QPointer<TfrmVerificaAtualizacao> comando()
    {
        RegistraNucleo();
        const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actVerificaAtualizacao"));
        EXPECT_TRUE(r && r->fabrica);
        return qobject_cast<TfrmVerificaAtualizacao*>(r->fabrica(&principal.janela));
    }

    const ModuloAtualizacao modulo = ModuloAtualizacaoDoSistema();
    int empresa = 0;
    int gemea = 0;
    QTemporaryDir pastaPrograma;
    QString nomeAtualizador;
    QString programa;
    kvtest::Ambiente ambiente;
    PrincipalFalso principal;
};

TEST(ModuloAtualizacao, CanalPalavraENumeroPorCodigo)
{
    const struct {
        const char* tipo;
        const char* modulo;
        int versao;
        const char* palavra;
    } casos[] = {
        {"T", "T", 201, "Rovodidu"},
        {"CV", "R", 2, "Recrutamento"},
        {"A", "T", 201, "Rovodidu"},
        {"", "T", 201, "Rovodidu"},
    };
    for (const auto& c : casos) {
        const ModuloAtualizacao m = ModuloAtualizacaoDoSistema(QString::fromLatin1(c.tipo));
        EXPECT_EQ(m.Modulo, QString::fromLatin1(c.modulo)) << c.tipo;
        EXPECT_EQ(m.VersaoEmbutida, c.versao) << c.tipo;
        EXPECT_EQ(m.Palavra, QString::fromLatin1(c.palavra)) << c.tipo;
    }
    // The update folder lies under the program's data folder, never the current directory.
    EXPECT_TRUE(PastaAtualizacao(ModuloAtualizacaoDoSistema()).endsWith(QStringLiteral("/UpdateFiles/Rovodidu")));
    EXPECT_TRUE(QDir::isAbsolutePath(PastaAtualizacao(ModuloAtualizacaoDoSistema())));
}

TEST_F(AtualizacaoTest, SoAVersaoPublicadaDoModuloMaisAltaConta)
{
    EXPECT_EQ(LeVersaoPublicada(db(), modulo).Versao, 0);
    publica(200, sha256("a"));
    publica(205, QString(), QStringLiteral("R"));
    publica(300, QString(), QStringLiteral("T"), QStringLiteral("false"));
    publica(201, sha256("b").toUpper());
    const VersaoPublicada v = LeVersaoPublicada(db(), modulo);
    EXPECT_EQ(v.Versao, 201);
    EXPECT_EQ(v.Sha256, sha256("b"));
    EXPECT_FALSE(ExisteVersaoNova(v, modulo));
    EXPECT_EQ(LeVersaoPublicada(db(), ModuloAtualizacaoDoSistema(QStringLiteral("CV"))).Versao, 205);
}

TEST_F(AtualizacaoTest, VersaoIgualNaoIniciaNadaEOComandoDizQueEstaAtual)
{
    nomeiaAtualizador();
    publica(201);
    EXPECT_EQ(entrega(), EntregaAtualizacao::NadaNovo);
    EXPECT_EQ(TextoPainelAtualizacao(db(), modulo), QStringLiteral("Atualização: Nenhuma"));

    MensagemScript script;
    QPointer<TfrmVerificaAtualizacao> janela = comando();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, kMaisAtual);
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Nenhuma"));
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_FALSE(janela->Timer->isActive());
    // Nothing to watch: the window goes by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(AtualizacaoTest, VersaoNovaSemMarcadorBaixaENaoIniciaDuasVezes)
{
    nomeiaAtualizador();
    mantemAtualizador();
    publica(202);
    EXPECT_EQ(entrega(), EntregaAtualizacao::Baixando);
    EXPECT_EQ(chamadas(1), QStringList{argumentos(QStringLiteral("d"))});
    // Running already (in any letter case of its name): not started a second time.
    EXPECT_TRUE(VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(nomeAtualizador.toUpper()));
    EXPECT_EQ(entrega(), EntregaAtualizacao::Baixando);
    EXPECT_EQ(chamadas().size(), 1);
    EXPECT_EQ(TextoPainelAtualizacao(db(), modulo), QStringLiteral("Atualização: Baixando..."));
    // Stopped without a marker: the next hand-off starts it again.
    encerraAtualizador();
    EXPECT_EQ(TextoPainelAtualizacao(db(), modulo), QStringLiteral("Atualização: Nova Vesão Disponivel"));
    EXPECT_EQ(entrega(), EntregaAtualizacao::Baixando);
    EXPECT_EQ(chamadas(2).size(), 2);
    EXPECT_TRUE(errosLog().isEmpty());
}

TEST_F(AtualizacaoTest, MarcadorComPacoteConferidoEEntregueParaAplicar)
{
    nomeiaAtualizador();
    const QByteArray pacote("conteúdo do pacote publicado");
    publica(202, sha256(pacote));
    criaDownload(pacote);
    EXPECT_EQ(TextoPainelAtualizacao(db(), modulo), QStringLiteral("Atualização: Download Concluido."));
    EXPECT_EQ(entrega(), EntregaAtualizacao::Aplicando);
    EXPECT_EQ(chamadas(1), QStringList{argumentos(QStringLiteral("a"))});
    EXPECT_TRUE(QFile::exists(ArquivoPacoteAtualizacao(modulo)));
    EXPECT_TRUE(errosLog().isEmpty());
}

TEST_F(AtualizacaoTest, PacoteVazioOuDeOutroDigestoEApagadoComUmaLinhaDeErro)
{
    nomeiaAtualizador();
    const QByteArray pacote("pacote");
    const struct {
        const char* caso;
        QByteArray conteudo;
        QString publicado;
    } casos[] = {
        {"vazio", QByteArray(), sha256(QByteArray())},
        {"outro conteúdo", QByteArray("pacote alterado"), sha256(pacote)},
        {"sem dígito publicado", pacote, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db().execute(QStringLiteral("delete from Atualizacao"));
        db().execute(QStringLiteral("delete from AtualizacaoErroLog"));
        publica(202, c.publicado);
        criaDownload(c.conteudo);
        EXPECT_EQ(entrega(), EntregaAtualizacao::PacoteRecusado);
        EXPECT_FALSE(QFile::exists(ArquivoPacoteAtualizacao(modulo)));
        EXPECT_FALSE(QFile::exists(ArquivoMarcadorAtualizacao(modulo)));
        const QList<QSqlRecord> erros = errosLog();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(erros[0].value(0).toInt(), 0);
        EXPECT_EQ(erros[0].value(1).toInt(), empresa);
        EXPECT_EQ(erros[0].value(2).toInt(), 7);
        EXPECT_EQ(erros[0].value(3).toString(), QStringLiteral("P"));
        EXPECT_EQ(platform::db::Database::toDateTime(erros[0].value(4)), pinnedNow());
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from AtualizacaoErroLog where EmpresaID = :e"), {{"e", gemea}}).toInt(), 0);
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(AtualizacaoTest, MarcadorSemPacoteNaoFazNada)
{
    nomeiaAtualizador();
    publica(202, sha256("pacote"));
    criaDownload(QByteArray(), false);
    EXPECT_EQ(entrega(), EntregaAtualizacao::PacoteAusente);
    // Nor when the installation names no package.
    ambiente.define("KV_UPDATE_PACKAGE", "");
    criaDownload("pacote");
    EXPECT_EQ(entrega(), EntregaAtualizacao::PacoteAusente);
    EXPECT_TRUE(QFile::exists(ArquivoMarcadorAtualizacao(modulo)));
    EXPECT_TRUE(errosLog().isEmpty());
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(AtualizacaoTest, SemAtualizadorNomeadoSoAnunciaANovaVersao)
{
    publica(202);
    const QByteArray nomes[] = {"", "Renovador", "renovador/../Renovador", "/caminho/que/nao/existe/Renovador"};
    for (const QByteArray& nome : nomes) {
        SCOPED_TRACE(nome.constData());
        ambiente.define("KV_UPDATE_COMMAND", nome);
        EXPECT_TRUE(ProgramaAtualizador().isEmpty());
        EXPECT_EQ(entrega(), EntregaAtualizacao::SemAtualizador);
        EXPECT_EQ(TextoPainelAtualizacao(db(), modulo), QStringLiteral("Atualização: Nova Vesão Disponivel"));
    }
    MensagemScript script;
    QPointer<TfrmVerificaAtualizacao> janela = comando();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("Uma nova versão foi publicada.\r\r")));
    EXPECT_TRUE(script.ultima().texto.contains(QStringLiteral("ferramenta de pacotes")));
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Nova Vesão Disponivel"));
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->Timer->isActive());
}

TEST_F(AtualizacaoTest, OComandoVigiaODownloadACada30Segundos)
{
    nomeiaAtualizador();
    mantemAtualizador();
    publica(202);
    MensagemScript script;
    QPointer<TfrmVerificaAtualizacao> janela = comando();
    ASSERT_TRUE(janela);
    EXPECT_EQ(frmVerificaAtualizacao, janela.data());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, kPublicada);
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_TRUE(janela->Timer->isActive());
    EXPECT_EQ(janela->Timer->interval(), 30000);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Baixando..."));
    EXPECT_EQ(chamadas(1), QStringList{argumentos(QStringLiteral("d"))});

    // A tick while it runs: nothing new; after it stopped: started again.
    principal.painel2.clear();
    tique(janela);
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Baixando..."));
    EXPECT_EQ(chamadas().size(), 1);
    encerraAtualizador();
    tique(janela);
    EXPECT_EQ(chamadas(2).size(), 2);
    EXPECT_EQ(script.mostradas().size(), 1);

    // The marker appears: told once, the watch ends and the window goes.
    criaDownload("pacote");
    tique(janela);
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, kCompleto);
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Download Concluido."));
    EXPECT_FALSE(janela->Timer->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_EQ(frmVerificaAtualizacao, nullptr);
}

TEST_F(AtualizacaoTest, ComMarcadorOComandoAvisaDownloadCompleto)
{
    nomeiaAtualizador();
    publica(202);
    criaDownload("pacote");
    MensagemScript script;
    QPointer<TfrmVerificaAtualizacao> janela = comando();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto, kPublicada);
    EXPECT_EQ(script.mostradas()[1].texto, kCompleto);
    EXPECT_EQ(script.mostradas()[1].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(principal.painel2, QStringLiteral("Atualização: Download Concluido."));
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->Timer->isActive());
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(AtualizacaoTest, UmNovoComandoLiberaAJanelaDoAnterior)
{
    nomeiaAtualizador();
    mantemAtualizador();
    publica(202);
    MensagemScript script;
    QPointer<TfrmVerificaAtualizacao> primeira = comando();
    QPointer<TfrmVerificaAtualizacao> segunda = comando();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primeira);
    ASSERT_TRUE(segunda);
    EXPECT_TRUE(segunda->Timer->isActive());
    EXPECT_EQ(frmVerificaAtualizacao, segunda.data());
    EXPECT_EQ(chamadas(1).size(), 1);
}

} // namespace
