// The offline settings file: scrambling, writing and reading back, and every kind of file
// the reader must refuse or survive.
#include "core/Utils.h"
#include "core/offline/ConfigOffline.h"
#include "core/offline/udmOff.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace {

using Estado = ConfigOffline::Estado;

QByteArray linhas(const QStringList& l)
{
    QByteArray r;
    for (const QString& s : l)
        r += s.toLatin1() + "\r\n";
    return r;
}

// A file of the given plain values with a right digest.
QByteArray arquivo(const QStringList& valores)
{
    QStringList l{RetornaMD5(valores.join(QString()))};
    for (const QString& v : valores)
        l << TdmOff::CriptografaConfig(v);
    return linhas(l);
}

TEST(ConfigOffline, EmbaralhaEDesembaralha)
{
    for (const QString& v : {QString(), QStringLiteral("a"), QStringLiteral("/home/ana/Área de trabalho"), QStringLiteral("日本")}) {
        const QString e = TdmOff::CriptografaConfig(v);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\.\\d{7})*$")).match(e).hasMatch()) << e.toStdString();
        EXPECT_EQ(TdmOff::DesCriptografaConfig(e), v);
    }
    EXPECT_TRUE(TdmOff::CriptografaConfig(QString()).isEmpty());
}

TEST(ConfigOffline, IdaEVoltaEmCincoLinhasCRLF)
{
    const QByteArray conteudo = EscreveConfigOffline(17, QStringLiteral("copia.db"), QStringLiteral("/home/ana/offline"));
    EXPECT_EQ(conteudo.count("\r\n"), 5);
    EXPECT_TRUE(conteudo.endsWith("\r\n"));
    const QList<QByteArray> l = conteudo.split('\n');
    EXPECT_EQ(l[0], RetornaMD5(QStringLiteral("171copia.db/home/ana/offline")).toLatin1() + "\r");
    const ConfigOffline c = LeConfigOffline(conteudo);
    EXPECT_EQ(c.estado, Estado::Valido);
    EXPECT_EQ(c.empresa, QStringLiteral("17"));
    EXPECT_EQ(c.autenticacao, QStringLiteral("1"));
    EXPECT_EQ(c.banco, QStringLiteral("copia.db"));
    EXPECT_EQ(c.servidor, QStringLiteral("/home/ana/offline"));
    // Lines ended by LF alone read the same.
    EXPECT_EQ(LeConfigOffline(QByteArray(conteudo).replace("\r\n", "\n")).banco, QStringLiteral("copia.db"));
    // Another company's file is read as well.
    EXPECT_EQ(LeConfigOffline(EscreveConfigOffline(99, "x.db", "/tmp")).estado, Estado::Valido);
}

TEST(ConfigOffline, DigitoAlteradoEmQualquerLinhaEhRecusado)
{
    const QByteArray bom = EscreveConfigOffline(17, QStringLiteral("copia.db"), QStringLiteral("/srv/k"));
    const QList<QByteArray> l = bom.split('\n');
    for (int linha = 0; linha < 5; ++linha) {
        SCOPED_TRACE(linha);
        QList<QByteArray> m = l;
        // The last digit of the line: a digest digit, or the last digit of a code.
        QByteArray& alvo = m[linha];
        const qsizetype i = alvo.size() - 2;
        alvo[i] = alvo[i] == '1' ? '2' : '1';
        EXPECT_EQ(LeConfigOffline(m.join('\n')).estado, Estado::Alterado);
    }
}

TEST(ConfigOffline, NumeroDeLinhasErrado)
{
    const QStringList v = {"1", "1", "a.db", "/tmp"};
    for (const QByteArray& c : {QByteArray(), arquivo(v).left(arquivo(v).lastIndexOf("\r\n", arquivo(v).size() - 3) + 2),
                                arquivo(v) + "\r\n", arquivo(v) + ".1\r\n.2\r\n.3\r\n", QByteArray(200000, '.')}) {
        SCOPED_TRACE(c.size());
        EXPECT_EQ(LeConfigOffline(c).estado, Estado::Invalido);
    }
    // Six lines exactly.
    EXPECT_EQ(LeConfigOffline(arquivo({"1", "1", "a.db", "/tmp", "x"})).estado, Estado::Invalido);
    EXPECT_EQ(LeConfigOffline(arquivo({"1", "1", "a.db", "/tmp", "x", "y", "z"})).estado, Estado::Invalido);
}

TEST(ConfigOffline, ArquivoAntigoDeSeteLinhasNaoGuardaLoginNemSenha)
{
    const ConfigOffline c = LeConfigOffline(arquivo({"5", "0", "base", "servidor", "sa", "segredo"}));
    EXPECT_EQ(c.estado, Estado::Valido);
    EXPECT_EQ(c.banco, QStringLiteral("base"));
    EXPECT_EQ(c.servidor, QStringLiteral("servidor"));
}

TEST(ConfigOffline, ConteudoQueNaoDesembaralhaLancaErro)
{
    QByteArray nao = arquivo({"1", "1", "a.db", "/tmp"});
    nao.replace(nao.indexOf("\r\n") + 5, 1, "x");
    EXPECT_THROW(LeConfigOffline(nao), platform::Error);
    QByteArray binario;
    for (int i = 0; i < 5; ++i)
        binario += QByteArray("\x01\xff\x00\x7f", 4) + "\r\n";
    EXPECT_THROW(LeConfigOffline(binario), platform::Error);
    // A code beyond any character.
    EXPECT_THROW(TdmOff::DesCriptografaConfig(QStringLiteral(".99999999999")), platform::Error);
}

} // namespace
