// The offline set-up form clicked offscreen: field checks, the refused page change, a
// missing folder, connecting, creating, refusing and dropping the tables, a copy run
// (and one stopped by a missing table), the settings file written and read back, and the
// program's own database refused as the offline file.
#include "support/Colaboradores.h"

#include "support/Interacao.h"

#include "core/offline/ConfigOffline.h"
#include "core/offline/ufrmConfigurarBancoOffline.h"
#include "core/offline/udmOff.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

class FormOfflineTest : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        m_form = std::make_unique<TfrmConfigurarBancoOffline>();
        m_form->show();
        QApplication::processEvents();
        m_form->escolheArquivo = [this](bool) { return m_arquivo; };
    }
    void TearDown() override
    {
        m_form.reset();
        ColaboradoresTest::TearDown();
    }
    template <typename T>
    static T* acha(QWidget* w, const char* nome)
    {
        T* filho = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(filho, nullptr) << nome;
        return filho;
    }
    QLineEdit* campo(const char* nome) { return acha<QLineEdit>(m_form.get(), nome); }
    void preenche(const QString& pasta, const QString& banco)
    {
        campo("edtNomeServidor")->setText(pasta);
        campo("edtNomeBanco")->setText(banco);
    }
    void clica(const char* botao) { QTest::mouseClick(acha<QToolButton>(m_form.get(), botao), Qt::LeftButton); }
    QTabWidget* paginas() { return acha<QTabWidget>(m_form.get(), "pgcPadrao"); }
    void clicaPagina(int i) { QTest::mouseClick(paginas()->tabBar(), Qt::LeftButton, {}, paginas()->tabBar()->tabRect(i).center()); }
    // Connects to a file in the temporary folder.
    void conecta(MensagemScript& m)
    {
        preenche(m_dir.path(), QStringLiteral("copia.db"));
        clica("btnConectar");
        ASSERT_EQ(m.ultima().texto, QStringLiteral("Conexão realizada com sucesso!"));
    }
    int contaArquivo(const QString& sql)
    {
        platform::db::ConnectionParams p;
        p.file = m_dir.filePath(QStringLiteral("copia.db"));
        platform::db::Database off(p);
        return off.scalar(sql).toInt();
    }

    QTemporaryDir m_dir;
    QString m_arquivo;
    std::unique_ptr<TfrmConfigurarBancoOffline> m_form;
};

TEST_F(FormOfflineTest, VerificaOsCamposAntesDeConectar)
{
    struct Caso { QString pasta, banco, mensagem; const char* foco; };
    const QVector<Caso> casos = {
        {"  ", "copia.db", "Necessário preencher a pasta.", "edtNomeServidor"},
        {"/tmp", " ", "Necessário preencher o nome do arquivo.", "edtNomeBanco"},
        {"/tmp/Área", "copia.db", "A pasta não pode ter acento.", "edtNomeServidor"},
        {"/tmp", "cópia.db", "O nome do arquivo não pode ter acento.", "edtNomeBanco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        MensagemScript m;
        preenche(c.pasta, c.banco);
        clica("btnConectar");
        ASSERT_EQ(m.mostradas().size(), 1);
        EXPECT_EQ(m.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(m.ultima().texto, c.mensagem);
        EXPECT_EQ(QApplication::focusWidget(), campo(c.foco));
        EXPECT_EQ(m_form->corLuz(), QStringLiteral("red"));
    }
}

// The first page speaks of a file: its folder and its name, and nothing of a server's
// authentication, login or password.
TEST_F(FormOfflineTest, APrimeiraPaginaPedePastaEArquivoESemLoginNemSenha)
{
    QWidget* pagina = acha<QWidget>(m_form.get(), "tabConfiguracao");
    ASSERT_TRUE(pagina);
    ASSERT_TRUE(pagina->isVisible());
    QStringList rotulos;
    for (QLabel* l : pagina->findChildren<QLabel*>())
        if (l->isVisible())
            rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Pasta:"), QStringLiteral("Arquivo:")}));
    EXPECT_EQ(acha<QLabel>(m_form.get(), "lblNomeServidor")->buddy(), campo("edtNomeServidor"));
    EXPECT_EQ(acha<QLabel>(m_form.get(), "lblNomeBanco")->buddy(), campo("edtNomeBanco"));
    QList<QLineEdit*> edits;
    for (QLineEdit* e : pagina->findChildren<QLineEdit*>())
        if (e->isVisible())
            edits << e;
    EXPECT_EQ(edits, (QList<QLineEdit*>{campo("edtNomeServidor"), campo("edtNomeBanco")}));
    for (QLineEdit* e : edits)
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(pagina->findChildren<QComboBox*>().isEmpty());
    for (const char* nome : {"cmbTipoAut", "edtLogin", "edtSenha", "lblTipoAut", "lblLogin", "lblSenha"})
        EXPECT_FALSE(m_form->findChild<QWidget*>(QString::fromLatin1(nome))) << nome;
    // Typing the folder and the name is all a connection needs.
    MensagemScript m;
    campo("edtNomeServidor")->setFocus();
    kvtest::digita(campo("edtNomeServidor"), m_dir.path());
    kvtest::digita(campo("edtNomeBanco"), QStringLiteral("copia.db"));
    clica("btnConectar");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Conexão realizada com sucesso!"));
    EXPECT_EQ(m_form->corLuz(), QStringLiteral("green"));
}

TEST_F(FormOfflineTest, DesconectadoNaoMudaDePaginaEPastaAusenteFalha)
{
    MensagemScript m;
    clicaPagina(1);
    EXPECT_EQ(paginas()->currentIndex(), 0);
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Necessário conectar-se ao banco de dados."));

    preenche(m_dir.filePath(QStringLiteral("nao-existe")), QStringLiteral("copia.db"));
    clica("btnConectar");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Conexão não realizada, verifique os parametros."));
    EXPECT_EQ(m_form->corLuz(), QStringLiteral("red"));
    EXPECT_EQ(m_form->actTestarConexao->text(), QStringLiteral("&Conectar"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("nao-existe/copia.db"))));

    // A file that is no database is refused the same way.
    QFile lixo(m_dir.filePath(QStringLiteral("lixo.db")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    preenche(m_dir.path(), QStringLiteral("lixo.db"));
    clica("btnConectar");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Conexão não realizada, verifique os parametros."));
}

TEST_F(FormOfflineTest, CriaRecusaExcluiTabelasECopiaOsDados)
{
    MensagemScript m;
    conecta(m);
    EXPECT_EQ(m_form->corLuz(), QStringLiteral("green"));
    EXPECT_EQ(m_form->actTestarConexao->text(), QStringLiteral("Des&conectar"));
    clicaPagina(1);
    ASSERT_EQ(paginas()->currentIndex(), 1);

    m.responde(true);
    clica("btnCriarTabelas");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Tabelas Criadas com Sucesso!"));
    EXPECT_EQ(acha<QLabel>(m_form.get(), "lblAcao")->text(), QStringLiteral("Nenhuma ação em andamento. "));
    m.responde(true);
    clica("btnCriarTabelas");
    EXPECT_TRUE(m.ultima().texto.startsWith(QStringLiteral("Impossível criar tabelas, pois o banco de dados selecionado já possui")));
    m.responde(true);
    clica("btnExcluirTabelas");
    EXPECT_EQ(contaArquivo(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")), 0);
    m.responde(true);
    clica("btnCriarTabelas");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Tabelas Criadas com Sucesso!"));

    clicaPagina(2);
    auto* pendentes = acha<QListWidget>(m_form.get(), "lstLista");
    auto* feitas = acha<QListWidget>(m_form.get(), "lstAtualizada");
    EXPECT_EQ(pendentes->count(), 23);
    EXPECT_EQ(pendentes->item(0)->text(), QStringLiteral("Estado"));
    m.limpa();
    m.responde(true);
    clica("btnAtualizar");
    ASSERT_EQ(m.mostradas().size(), 2) << m.ultima().texto.toStdString();
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Tabelas atualizadas com sucesso!"));
    EXPECT_EQ(pendentes->count(), 23);
    EXPECT_EQ(feitas->count(), 0);
    EXPECT_EQ(contaArquivo(QStringLiteral("SELECT count(*) FROM Colaborador")),
              db().scalar(QStringLiteral("SELECT count(*) FROM Colaborador WHERE EmpresaID = :E"), {{"E", empresa}}).toInt());
    EXPECT_EQ(contaArquivo(QStringLiteral("SELECT count(*) FROM Colaborador WHERE EmpresaID <> %1").replace("%1", QString::number(empresa))), 0);

    // A table gone from the file: its box, the tables before it copied, nothing after.
    {
        platform::db::ConnectionParams p;
        p.file = m_dir.filePath(QStringLiteral("copia.db"));
        platform::db::Database off(p);
        off.execute(QStringLiteral("DROP TABLE Produto"));
        off.execute(QStringLiteral("DELETE FROM Colaborador"));
    }
    m.limpa();
    m.responde(true);
    clica("btnAtualizar");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Impossível atualizar tabelas, poís a tabela \"Produto\" não foi encontrada."));
    EXPECT_EQ(contaArquivo(QStringLiteral("SELECT count(*) FROM Colaborador")), 0);
    EXPECT_EQ(pendentes->count(), 23);
}

TEST_F(FormOfflineTest, OBancoDoProgramaNaoViraCopiaOffline)
{
    if (db().params().backend != platform::db::Backend::SQLite)
        GTEST_SKIP() << "the main database is a server here: there is no file to point at";
    const QFileInfo principal(db().params().file);
    ASSERT_TRUE(principal.exists());
    ASSERT_TRUE(QFile::link(principal.absoluteFilePath(), m_dir.filePath(QStringLiteral("atalho.db"))));
    const auto conta = [&](const char* sql) { return db().scalar(QLatin1String(sql)).toInt(); };
    const int pessoas = conta("SELECT count(*) FROM Colaborador");
    const int tabelas = conta("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    ASSERT_GT(pessoas, 0);

    MensagemScript m;
    for (const auto& [pasta, nome] : {std::pair{principal.absolutePath(), principal.fileName()},
                                      std::pair{m_dir.path(), QStringLiteral("atalho.db")}}) {
        SCOPED_TRACE(nome.toStdString());
        m.limpa();
        preenche(pasta, nome);
        clica("btnConectar");
        EXPECT_EQ(m.ultima().texto, QStringLiteral("Conexão não realizada, verifique os parametros."));
        EXPECT_EQ(m_form->corLuz(), QStringLiteral("red"));
        EXPECT_EQ(m_form->actTestarConexao->text(), QStringLiteral("&Conectar"));
        clicaPagina(1);
        EXPECT_EQ(paginas()->currentIndex(), 0) << "no page to create or drop tables on it";

        TdmOff direto;
        try {
            direto.Conecta(pasta, nome);
            ADD_FAILURE() << "not refused";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("é o banco de dados do próprio programa"))) << e.message().toStdString();
        }
        EXPECT_FALSE(direto.Conectado());
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Colaborador"), pessoas);
    EXPECT_EQ(conta("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), tabelas);
}

TEST_F(FormOfflineTest, ArquivoDeConfiguracaoGravadoELido)
{
    MensagemScript m;
    m_arquivo = m_dir.filePath(QStringLiteral("config.txt"));
    preenche(QStringLiteral("/home/ana/offline"), QStringLiteral("copia.db"));
    clica("btnCriarTxt");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Arquivo criado com sucesso!"));
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    f.close();
    EXPECT_EQ(conteudo.count("\r\n"), 5);
    // The settings the rest of the program reads stay: company, the system's authentication,
    // the file's name and folder.
    const ConfigOffline lida = LeConfigOffline(conteudo);
    EXPECT_EQ(lida.estado, ConfigOffline::Estado::Valido);
    EXPECT_EQ(lida.autenticacao, QStringLiteral("1"));
    EXPECT_EQ(lida.banco, QStringLiteral("copia.db"));
    EXPECT_EQ(lida.servidor, QStringLiteral("/home/ana/offline"));

    m.responde(true);
    clica("btnLimpar");
    EXPECT_TRUE(campo("edtNomeServidor")->text().isEmpty());
    clica("btnUsarTxt");
    EXPECT_EQ(campo("edtNomeServidor")->text(), QStringLiteral("/home/ana/offline"));
    EXPECT_EQ(campo("edtNomeBanco")->text(), QStringLiteral("copia.db"));

    struct Caso { QByteArray conteudo; QString titulo; QString inicio; };
    QByteArray alterado = conteudo;
    // The last digit of the company's line: another character, the digest no longer matches.
    const qsizetype ultimo = alterado.indexOf("\r\n", alterado.indexOf("\r\n") + 2) - 1;
    alterado[ultimo] = alterado[ultimo] == '5' ? '6' : '5';
    QByteArray naoDigito = conteudo;
    naoDigito[naoDigito.indexOf("\r\n") + 3] = 'x';
    const QVector<Caso> casos = {
        {alterado, "Atenção", "Impossível utilizar arquivo!\r\rO arquivo de configuração foi alterado e está corrompido."},
        {conteudo.left(conteudo.indexOf("\r\n") + 2), "Atenção", "Impossível utilizar arquivo!\r\rSelecione um arquivo de configuração válido."},
        {naoDigito, "Aviso", "\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toStdString());
        preenche(QStringLiteral("/outra"), QStringLiteral("outra.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        m.limpa();
        clica("btnUsarTxt");
        ASSERT_EQ(m.mostradas().size(), 1);
        EXPECT_EQ(m.ultima().titulo, c.titulo);
        EXPECT_TRUE(m.ultima().texto.startsWith(c.inicio)) << m.ultima().texto.toStdString();
        EXPECT_EQ(campo("edtNomeBanco")->text(), QStringLiteral("outra.db"));
    }
}

} // namespace
