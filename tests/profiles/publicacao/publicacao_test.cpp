// Typing in a site user's profile analysis and publishing the profile files of an analysis:
// the order of the entry's checks and what it writes on the site database; publishing over
// FTP with TLS against the loopback test server (folders, the file's name, only the PDF on
// the server, the repair of a failed record), and the refusals that happen before any
// transfer (another person's or company's analysis, a type already published).
#include "support/Perfis.h"
#include "support/FalhaGravacao.h"
#include "support/TestServices.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Mensagem.h"
#include "profiles/publicacao/uPublicaArquivoPerfil.h"
#include "profiles/publicacao/ufrmCandidatoApr.h"
#include "profiles/publicacao/ufrmCandidatoAprArquivo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using platform::ui::Icone;
using platform::ui::MensagemScript;

// ---- Analysis entry on the site database -------------------------------------------------

class CandidatoAprTest : public kvtest::PerfisTest {
protected:
    // The user and the mode are set before show(), because the dialog prepares itself when shown:
    // with editar 1 the fields are already filled when this returns, with 0 it takes a new
    // analysis. The caller owns the dialog.
    std::unique_ptr<TfrmCandidatoApr> abre(int usuario, int editar)
    {
        auto f = std::make_unique<TfrmCandidatoApr>(nullptr);
        f->vidUsuario = usuario;
        f->vEditar = editar;
        f->show();
        return f;
    }
    // The widget must exist with this type and object name. findChild gives null otherwise, and
    // the callers use the pointer without a test.
    template <class W>
    W* campo(QWidget* f, const char* nome)
    {
        return f->findChild<W*>(QString::fromLatin1(nome));
    }
    // Factors come in the order A, C, R, E. value(i) gives an empty text past the end of the list,
    // so {} leaves all four fields blank.
    void preenche(QWidget* f, const QString& data, const QStringList& fatores)
    {
        campo<QLineEdit>(f, "edtDataRealizado")->setText(data);
        const char* nomes[] = {"edtA", "edtC", "edtR", "edtE"};
        for (int i = 0; i < 4; ++i)
            campo<QLineEdit>(f, nomes[i])->setText(fatores.value(i));
    }
    // The embedded site database gets the table when the dialog is first shown.
    int linhas() { return dm->sqlConnMySQL().scalar(QStringLiteral("select count(*) from apr")).toInt(); }
};

TEST_F(CandidatoAprTest, VerificacoesNaOrdemEFocoNoCampo)
{
    struct Caso {
        const char* nome;
        const char* data;
        QStringList fatores;
        const char* mensagem;
        const char* foco;
    };
    // Several rows hold more than one fault, and the message has to be that of the first in the
    // order date, A, C, R, E. In "R zero" both R and E are 0 and R is reported; the blank factors
    // of the first two rows are hidden by the date. In the last row R is -4 and passes, so a
    // negative factor is no fault.
    const Caso casos[] = {
        {"sem data, fatores vazios", "", {}, "Data da Realização não pode ser vazia.", "edtDataRealizado"},
        {"data inválida", "31/02/2024", {}, "Data da Realização Inválida.", "edtDataRealizado"},
        {"A zero", "01/03/2024", {"0", "3", "4", "5"}, "Informe um valor para o Fator A.", "edtA"},
        {"C vazio", "01/03/2024", {"7", "", "4", "5"}, "Informe um valor para o Fator C.", "edtC"},
        {"R zero", "01/03/2024", {"7", "3", "0", "0"}, "Informe um valor para o Fator R.", "edtR"},
        {"E vazio", "01/03/2024", {"7", "3", "-4", ""}, "Informe um valor para o Fator E.", "edtE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new script for each case, so that the count of one below speaks of this case alone. It
        // is declared before the dialog and so outlives it.
        MensagemScript mensagens;
        auto f = abre(42, 0);
        preenche(f.get(), QString::fromUtf8(c.data), c.fatores);
        campo<QPushButton>(f.get(), "btnSalvar")->click();
        // Exactly one message: the checks stop at the first fault, and the question that precedes
        // a save is not reached. ultima() below relies on there being one.
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(mensagens.ultima().icone, Icone::Informacao);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(c.mensagem));
        // QApplication::focusWidget() is null when no window of the application is active, as can
        // happen without a real desktop. The dialog's own focusWidget() then still tells which
        // field was given the focus.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : f->focusWidget()->objectName(),
                  QString::fromLatin1(c.foco));
        EXPECT_EQ(linhas(), 0);
    }
}

TEST_F(CandidatoAprTest, NovaAnaliseEDepoisCorrecaoDaMesma)
{
    {
        // The inner block ends the first dialog and its script before the same user is opened
        // again for editing.
        MensagemScript mensagens;
        auto f = abre(42, 0);
        preenche(f.get(), QStringLiteral("01/03/2024"), {QStringLiteral("7"), QStringLiteral("-3"), QStringLiteral("4"), QStringLiteral("-5")});
        campo<QPlainTextEdit>(f.get(), "memResumoGeral")->setPlainText(QStringLiteral("Resumo da Ana"));
        // No to the question: nothing is written.
        campo<QPushButton>(f.get(), "btnSalvar")->click();
        // No answer was set in the script yet, and an unanswered question counts as No.
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja salvar?"));
        EXPECT_EQ(linhas(), 0);
        // The dialog stayed open with its fields after the No, so a second click with Yes is
        // enough to save them.
        mensagens.responde(true);
        campo<QPushButton>(f.get(), "btnSalvar")->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(linhas(), 1);
    }
    const QList<QSqlRecord> r = dm->sqlConnMySQL().records(QStringLiteral("select * from apr"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("idUsuario")).toInt(), 42);
    EXPECT_EQ(r[0].value(QStringLiteral("A")).toInt(), 7);
    EXPECT_EQ(r[0].value(QStringLiteral("C")).toInt(), -3);
    EXPECT_EQ(r[0].value(QStringLiteral("R")).toInt(), 4);
    EXPECT_EQ(r[0].value(QStringLiteral("E")).toInt(), -5);
    EXPECT_EQ(r[0].value(QStringLiteral("resumo_geral")).toString(), QStringLiteral("Resumo da Ana"));
    // The column is read back through toDateTime and only the day is compared; the typed
    // 01/03/2024 is the first of March, day before month.
    EXPECT_EQ(platform::db::Database::toDateTime(r[0].value(QStringLiteral("data_realizado"))).date(), QDate(2024, 3, 1));

    // Editing shows the row and writes it back in place; informacoes stays as it was.
    dm->sqlConnMySQL().execute(QStringLiteral("update apr set informacoes = 'guardada'"));
    MensagemScript mensagens;
    mensagens.responde(true);
    // The dialog gets the user and the mode but no idApr, so it finds the row to correct by the
    // user.
    auto f = abre(42, 1);
    EXPECT_EQ(campo<QLineEdit>(f.get(), "edtA")->text(), QStringLiteral("7"));
    EXPECT_EQ(campo<QLineEdit>(f.get(), "edtDataRealizado")->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(campo<QPlainTextEdit>(f.get(), "memResumoGeral")->toPlainText(), QStringLiteral("Resumo da Ana"));
    // Only A changes, from 7 to 9. The count of one afterwards shows that the save updated the row
    // and did not add a second.
    campo<QLineEdit>(f.get(), "edtA")->setText(QStringLiteral("9"));
    campo<QPushButton>(f.get(), "btnSalvar")->click();
    EXPECT_EQ(linhas(), 1);
    const QList<QSqlRecord> depois = dm->sqlConnMySQL().records(QStringLiteral("select A, informacoes from apr"));
    EXPECT_EQ(depois[0].value(0).toInt(), 9);
    EXPECT_EQ(depois[0].value(1).toString(), QStringLiteral("guardada"));
}

// ---- Publishing --------------------------------------------------------------------------

class PublicacaoTest : public kvtest::PerfisTest {
protected:
    void SetUp() override
    {
        // The base comes first: the companies, the people and the database used below are its
        // work.
        PerfisTest::SetUp();
        analise = criaAnalise(empresa, pessoas.ana, {8, 1, 6, 3});
        // The twin company gets an analysis with the same factors, so that only its company sets
        // it apart in the refusal tests.
        analiseGemea = criaAnalise(gemea, pessoasGemea.ana, {8, 1, 6, 3});
        pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        // The file is a local object: its destructor closes it and writes out what is buffered, so
        // the PDF is complete on disk before a test sends it.
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArrayLiteral("%PDF-1.4 relatório de teste\n%%EOF\n"));
    }
    void TearDown() override
    {
        // m_local is empty unless usaServidor() set it. The guard matters: an empty path in QDir
        // means the current directory, and that would be removed with all it holds.
        if (!m_local.isEmpty())
            QDir(m_local).removeRecursively();
        // Environment variables belong to the whole process, so they are cleared here to keep this
        // test's server out of the tests that run after it.
        for (const char* v : {"KV_FTP_PERFIL_HOST", "KV_FTP_PERFIL_PORT", "KV_FTP_PERFIL_USER", "KV_FTP_PERFIL_PASSWORD",
                              "KV_FTP_PERFIL_CA_FILE", "KV_FTP_PERFIL_ROOT", "KV_FTP_PERFIL_WEB_ROOT", "KV_FTP_PERFIL_TIMEOUT"})
            qunsetenv(v);
        PerfisTest::TearDown();
    }

    // The installation's repository on the loopback FTPS server, in a folder of this test.
    bool usaServidor()
    {
        // Returns before any variable is set. The callers then skip the test or end it early.
        if (qEnvironmentVariableIsEmpty("KV_TEST_FTPS"))
            return false;
        // A random number in hexadecimal names the folder, so runs that share one server do not
        // meet each other's files.
        const QString base = QStringLiteral("pub-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        qputenv("KV_FTP_PERFIL_HOST", kvtest::serviceHost("KV_TEST_FTPS").toUtf8());
        qputenv("KV_FTP_PERFIL_PORT", QByteArray::number(kvtest::servicePort("KV_TEST_FTPS")));
        qputenv("KV_FTP_PERFIL_USER", kvtest::service("KV_TEST_FTPS_USER").toUtf8());
        qputenv("KV_FTP_PERFIL_PASSWORD", kvtest::service("KV_TEST_FTPS_PASSWORD").toUtf8());
        qputenv("KV_FTP_PERFIL_CA_FILE", kvtest::service("KV_TEST_FTPS_CA").toUtf8());
        // The same folder is named from two sides: by the root given to FTP here and by m_local on
        // disk below. KV_TEST_FTPS_HOME therefore has to be the disk folder that the server shows
        // as "kavelta". If the two drift apart, files are sent but noServidor() does not see them.
        qputenv("KV_FTP_PERFIL_ROOT", ("kavelta/" + base).toUtf8());
        qputenv("KV_FTP_PERFIL_WEB_ROOT", "/arquivos/");
        qputenv("KV_FTP_PERFIL_TIMEOUT", "30");
        m_local = kvtest::service("KV_TEST_FTPS_HOME") + QLatin1Char('/') + base;
        return true;
    }
    // Reads the disk behind the server, not FTP. Hidden entries are listed too, so a leftover
    // under a dot name would show up. A folder that does not exist lists as empty.
    QStringList noServidor(const QString& caminho) const
    {
        return QDir(m_local + QLatin1Char('/') + caminho).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The company comes last as its own argument, so a test can pair a person, an analysis and a
    // company that do not belong together. Liberado starts as true.
    publicacao::Pedido pedido(const QString& tipo, int pessoa, int analiseID, int e) const
    {
        publicacao::Pedido p;
        p.EmpresaID = e;
        p.ColaboradorID = pessoa;
        p.HistoricoAPRID = analiseID;
        p.ArquivoLocal = pdf;
        p.Tipo = tipo;
        p.Liberado = true;
        return p;
    }
    // Counts the rows of the whole table, whatever the company or analysis.
    int arquivos() { return db().scalar(QStringLiteral("select count(*) from HistoricoAprArquivo")).toInt(); }

    int analise = 0, analiseGemea = 0;
    QTemporaryDir pasta;
    QString pdf;
    QString m_local;
    // The letters ahead of the dash begin the name of the published file: TC here, RC in the next
    // one.
    const QString kTC = QStringLiteral("TC - Tendência Comportamental");
    const QString kRC = QStringLiteral("RC - Resumo Comportamental");
};

TEST(NomePublicacaoTest, ConfiguracaoComTlsPorPadraoESemSenhaNaDescricao)
{
    qputenv("KV_FTP_PERFIL_HOST", "ftp.exemplo.test");
    qputenv("KV_FTP_PERFIL_PASSWORD", "segredo-ftp");
    const platform::net::FtpAccount conta = publicacao::ContaRepositorio();
    // KV_FTP_PERFIL_TLS has not been set at this point, so this reads the default. Further down
    // "0" turns TLS off.
    EXPECT_TRUE(conta.tls);
    // The setting's key and the environment variable name the same value. Its description must not
    // repeat the password.
    EXPECT_FALSE(platform::sys::Settings::describe(QStringLiteral("ftp/perfil/password")).contains(QStringLiteral("segredo-ftp")));
    qputenv("KV_FTP_PERFIL_TLS", "0");
    EXPECT_FALSE(publicacao::ContaRepositorio().tls);
    for (const char* v : {"KV_FTP_PERFIL_HOST", "KV_FTP_PERFIL_PASSWORD", "KV_FTP_PERFIL_TLS"})
        qunsetenv(v);
    // The name is the type's first letters, the date and time with two-digit parts, the suffix and
    // the extension: RC, 1 March 2024 at 14:03:59 and "abc" give RC2024_03_01_14_03_59_abc.pdf.
    EXPECT_EQ(publicacao::NomeArquivoRemoto(QStringLiteral("RC - Resumo Comportamental"),
                                            QDateTime(QDate(2024, 3, 1), QTime(14, 3, 59)), QStringLiteral("abc")),
              QStringLiteral("RC2024_03_01_14_03_59_abc.pdf"));
    EXPECT_EQ(publicacao::TiposArquivo().size(), 6);
}

TEST_F(PublicacaoTest, RecusasAntesDeQualquerTransferencia)
{
    // A server that does not exist: a refusal that reached it would be a connection error.
    platform::net::FtpAccount morto;
    morto.host = QStringLiteral("127.0.0.1");
    morto.port = 1;
    morto.tls = true;
    // This row makes the first case a repeated type, and it is the one row that the final count
    // expects.
    criaArquivo(analise, kRC, true);
    const QDateTime agora = platform::sys::Clock::local();
    // Each case is wrong in one respect, so its message cannot come from another check. The second
    // pairs Bruno with Ana's analysis. The third has a person and an analysis that belong together
    // in the twin company, but asks for them under this one. Both use TC, which is not published
    // yet.
    const struct {
        const char* nome;
        publicacao::Pedido p;
        const char16_t* mensagem;
    } casos[] = {
        {"tipo repetido", pedido(kRC, pessoas.ana, analise, empresa), u"Já existe um arquivo com este tipo publicado."},
        {"análise de outra pessoa", pedido(kTC, pessoas.bruno, analise, empresa), u"A análise informada não é deste colaborador nesta empresa."},
        {"análise de outra empresa", pedido(kTC, pessoasGemea.ana, analiseGemea, empresa),
         u"A análise informada não é deste colaborador nesta empresa."},
        {"tipo fora da lista", pedido(QStringLiteral("XX - Outro"), pessoas.ana, analise, empresa), u"Campo Tipo deve ser informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // The two handlers tell the outcomes apart: FalhaPublicacao means that the server was
            // tried, which fails the test, while a plain platform::Error is the expected refusal.
            publicacao::Publica(db(), morto, c.p, agora);
            ADD_FAILURE() << "publicou";
        } catch (const publicacao::FalhaPublicacao& e) {
            ADD_FAILURE() << "chegou ao servidor: " << e.what();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.mensagem));
        }
    }
    // Still just the row made above: none of the refusals recorded a file.
    EXPECT_EQ(arquivos(), 1);
}

TEST_F(PublicacaoTest, PrimeiraPublicacaoCriaAsPastasASegundaNenhuma)
{
    if (!usaServidor())
        GTEST_SKIP() << "KV_TEST_FTPS not set";
    // A fixed time is passed in, so the date part of the file's name can be checked exactly.
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30, 5));
    QList<int> passos;
    const publicacao::Resultado r = publicacao::Publica(db(), publicacao::ContaRepositorio(),
                                                        pedido(kTC, pessoas.ana, analise, empresa), agora,
                                                        [&passos](int p, const QString&) { passos << p; });
    // The progress callback has to report the steps 1 to 4, in order and once each.
    EXPECT_EQ(passos, (QList<int>{1, 2, 3, 4}));
    const QString pessoa = QString::number(pessoas.ana);
    const QString pastaAnalise = pessoa + QLatin1Char('/') + QString::number(analise);
    // The file goes two levels down, into the person's folder and the analysis's folder within it,
    // and the result lists two folders created.
    EXPECT_EQ(r.PastasCriadas.size(), 2);
    // After the time come sixteen characters drawn from a to y and the digits, different from one
    // publication to the next, so the name does not rest on the second alone.
    const QRegularExpression nome(QStringLiteral("^TC2026_03_10_14_30_05_[a-y0-9]{16}\\.pdf$"));
    const QString arquivo = r.Arquivo.section(QLatin1Char('/'), -1);
    EXPECT_TRUE(nome.match(arquivo).hasMatch()) << arquivo.toStdString();
    // The recorded path begins with the web root and not with the FTP root: "/arquivos/", the
    // person, the analysis, the file.
    EXPECT_EQ(r.Arquivo, QStringLiteral("/arquivos/") + pastaAnalise + QLatin1Char('/') + arquivo);
    // Only the PDF is on the server, byte for byte.
    EXPECT_EQ(noServidor(pastaAnalise), QStringList{arquivo});
    QFile enviado(m_local + QLatin1Char('/') + pastaAnalise + QLatin1Char('/') + arquivo);
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_EQ(enviado.readAll(), QByteArrayLiteral("%PDF-1.4 relatório de teste\n%%EOF\n"));
    const QList<QSqlRecord> linha = db().records(QStringLiteral("select HistoricoAPRID, Arquivo, Tipo, Liberado from HistoricoAprArquivo"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0].value(0).toInt(), analise);
    // The table holds the same web path that the caller got back.
    EXPECT_EQ(linha[0].value(1).toString(), r.Arquivo);
    EXPECT_EQ(linha[0].value(2).toString(), kTC);
    EXPECT_TRUE(linha[0].value(3).toBool());

    // The same analysis again, another type, the same second: no folder, another name.
    const publicacao::Resultado r2 =
        publicacao::Publica(db(), publicacao::ContaRepositorio(), pedido(kRC, pessoas.ana, analise, empresa), agora);
    // The first publication left both folders in place, so the second has none to create and its
    // file lands beside the first.
    EXPECT_TRUE(r2.PastasCriadas.isEmpty());
    EXPECT_NE(r2.Arquivo, r.Arquivo);
    EXPECT_EQ(noServidor(pastaAnalise).size(), 2);
    EXPECT_EQ(arquivos(), 2);
}

TEST_F(PublicacaoTest, FalhaAoGravarRemoveOArquivoEnviado)
{
    if (!usaServidor())
        GTEST_SKIP() << "KV_TEST_FTPS not set";
    // Makes the insert of the record fail. The upload before it still works, which leaves a file
    // on the server that has to be taken back.
    kvtest::FalhaAoGravar(db(), QStringLiteral("HistoricoAprArquivo"), QStringLiteral("INSERT"));
    try {
        publicacao::Publica(db(), publicacao::ContaRepositorio(), pedido(kTC, pessoas.ana, analise, empresa),
                            platform::sys::Clock::local());
        ADD_FAILURE() << "publicou";
    } catch (const publicacao::FalhaPublicacao& e) {
        // The stage shows that the failure came from the record and not from the connection or the
        // transfer; without this check, a server that is down could look like a repair.
        EXPECT_EQ(e.etapa, publicacao::Etapa::Registro);
        EXPECT_EQ(e.message(), QStringLiteral("Ocorreu um erro ao enviar o arquivo. Os danos foram reparados. Tente enviar novamente."));
    }
    // The PDF is gone. The check holds whether the empty folder was left or removed, since both
    // list as empty.
    EXPECT_TRUE(noServidor(QString::number(pessoas.ana) + QLatin1Char('/') + QString::number(analise)).isEmpty());
    EXPECT_EQ(arquivos(), 0);
}

TEST_F(PublicacaoTest, DialogoVerificaPublicaEFecha)
{
    MensagemScript mensagens;
    // Created with false here and with true in the refusal test: the type counts as published in
    // both.
    criaArquivo(analise, kRC, false);
    {
        // Another person's analysis: refused when shown, nothing to save.
        TfrmCandidatoAprArquivo f(nullptr, analise, pessoas.bruno);
        // The check runs when the dialog is shown, before any click. The block closes this dialog
        // before the proper one is opened.
        f.show();
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->isEnabled());
    }
    TfrmCandidatoAprArquivo f(nullptr, analise, pessoas.ana);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Publicar Arquivos de Mapeamento de Pessoas Físicas"));
    auto* salvar = f.findChild<QPushButton*>(QStringLiteral("btnSalvar"));
    auto* tipo = f.findChild<QComboBox*>(QStringLiteral("cbTipo"));
    // One more than the six types of TiposArquivo(); the second case below selects an empty text.
    EXPECT_EQ(tipo->count(), 7);
    // One fault per row, in the order of the checks: the file, the type, then the type already
    // published for this analysis.
    const struct {
        QString arquivo, tipo;
        const char* mensagem;
        const char* foco;
    } casos[] = {{QString(), kTC, "Campo Arquivo deve ser informado.", "edtArquivo"},
                 {pdf, QString(), "Campo Tipo deve ser informado.", "cbTipo"},
                 {pdf, kRC, "Já existe um arquivo com este tipo publicado.", "cbTipo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        f.DefineArquivo(c.arquivo);
        tipo->setCurrentText(c.tipo);
        // The script has kept the messages since the start of the test, the other person's refusal
        // among them, so each case looks for one more and not for a total.
        const qsizetype antes = mensagens.mostradas().size();
        salvar->click();
        ASSERT_EQ(mensagens.mostradas().size(), antes + 1);
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(mensagens.ultima().icone, Icone::Informacao);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // After a refusal that the user can correct, the button stays enabled, unlike the dialog
        // opened with another person's analysis.
        EXPECT_TRUE(salvar->isEnabled());
    }
    // Without a server the test ends here and passes on the checks above; it is not marked as
    // skipped. The settings are placed in the environment while the dialog is already open, so the
    // account has to be read at the time of saving.
    if (!usaServidor())
        return;
    f.DefineArquivo(pdf);
    tipo->setCurrentText(kTC);
    // Unchecked so that the recorded value must come from the box: the last line expects 0.
    f.findChild<QCheckBox*>(QStringLiteral("chkLiberado"))->setChecked(false);
    salvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << mensagens.ultima().texto.toStdString();
    // Filtered by type because the RC row created at the start is in the table as well.
    EXPECT_EQ(db().scalar(QStringLiteral("select Liberado from HistoricoAprArquivo where Tipo = :t"), {{"t", kTC}}).toInt(), 0);
}

} // namespace
