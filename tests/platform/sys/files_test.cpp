// Paths, file helpers, Windows-1252 text files, the lines of an import and MD5.
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Text.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace platform::sys;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SafeFileName, KeepsOnlyLettersDigitsDashAndUnderscore)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"João da Silva", "JoaodaSilva"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", "arquivo"},
        {"Ana/Maria\\Souza", "AnaMariaSouza"},
        {"Conceição Araújo-Ñúñez_2", "ConceicaoAraujo-Nunez_2"},
        {"", "arquivo"},
        {"   ", "arquivo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths::safeFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(Paths::safeFileName(QString(300, QLatin1Char('a'))).size(), 100);
}

TEST(SafeFileName, WholeNamesKeepTheirExtension)
{
    EXPECT_EQ(Paths::safeFileNameWithExtension(QStringLiteral("Meu Currículo.docx")), QStringLiteral("MeuCurriculo.docx"));
    EXPECT_EQ(Paths::safeFileNameWithExtension(QStringLiteral("../x.pdf")), QStringLiteral("x.pdf"));
    EXPECT_EQ(Paths::safeFileNameWithExtension(QStringLiteral("sem extensao")), QStringLiteral("semextensao"));
    EXPECT_TRUE(Paths::tempFile(QStringLiteral("../../relatório final.pdf"))
                    .startsWith(Paths::tempDir() + QStringLiteral("/relatoriofinal.pdf")));
}

TEST(Paths, InsideRefusesWaysOut)
{
    QTemporaryDir dir;
    EXPECT_EQ(Paths::inside(dir.path(), QStringLiteral("a/b.txt")), dir.path() + QStringLiteral("/a/b.txt"));
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd", "", ".."})
        EXPECT_THROW(Paths::inside(dir.path(), QString::fromUtf8(bad)), platform::Error) << bad;
}

TEST(Paths, PrivateTempFolderAndXdgFolders)
{
    const QFileInfo temp(Paths::tempDir());
    EXPECT_TRUE(temp.isDir());
    EXPECT_FALSE(temp.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    EXPECT_EQ(files::temporaryFolder(), Paths::tempDir() + QStringLiteral("/"));
    // The harness points XDG at private folders; ours live inside them.
    EXPECT_TRUE(Paths::configDir().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(Paths::dataDir().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    EXPECT_TRUE(Paths::cacheDir().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
}

TEST(Paths, PrivateFoldersBelowARoot)
{
    kvtest::Ambiente ambiente; // the harness's own folders come back afterwards
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ambiente.define(var, qgetenv(var));
    QTemporaryDir root;
    Paths::usePrivateFolders(root.path());
    const QString config = root.filePath(QStringLiteral("xdg_config_home"));
    const QString data = root.filePath(QStringLiteral("xdg_data_home"));
    const QString cache = root.filePath(QStringLiteral("xdg_cache_home"));
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), config);
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_HOME"), data);
    EXPECT_EQ(qEnvironmentVariable("XDG_CACHE_HOME"), cache);
    EXPECT_TRUE(QFileInfo(config).isDir() && QFileInfo(data).isDir() && QFileInfo(cache).isDir());
    EXPECT_EQ(Paths::configDir(), config + QStringLiteral("/Kavelta"));
    EXPECT_EQ(Paths::dataDir(), data + QStringLiteral("/Kavelta"));
    EXPECT_EQ(Paths::cacheDir(), cache + QStringLiteral("/Kavelta"));
}

// Whatever the umask (here none at all), what the program creates under the XDG folders
// is its owner's only: its own folders, missing XDG folders and their missing parents
// (0700), and its files (0600); folders that already existed keep their mode.
TEST(Paths, WhatTheProgramCreatesIsPrivateWhateverTheUmask)
{
    kvtest::Ambiente ambiente;
    QTemporaryDir root;
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString casa = root.filePath(QStringLiteral("casa"));   // a new account: nothing below it yet
    ambiente.define("XDG_DATA_HOME", QFile::encodeName(casa + QStringLiteral("/.local/share")));
    ambiente.define("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral("/.config")));
    ambiente.define("XDG_CACHE_HOME", QFile::encodeName(casa + QStringLiteral("/.cache")));
    const mode_t antes = ::umask(0);
    const QString dados = Paths::dataDir();
    const QString config = Paths::configDir();
    const QString cache = Paths::cacheDir();
    const QString marcador = dados + QStringLiteral("/TempBancos");
    const bool arquivo = Paths::makePrivateFile(marcador);
    const bool grades = Paths::makePrivateFolder(config + QStringLiteral("/grades/sub"));
    ::umask(antes);

    constexpr auto pasta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ExeUser;
    for (const QString& d : {casa, casa + QStringLiteral("/.local"), casa + QStringLiteral("/.local/share"), dados,
                             casa + QStringLiteral("/.config"), config, config + QStringLiteral("/grades"),
                             config + QStringLiteral("/grades/sub"), casa + QStringLiteral("/.cache"), cache}) {
        EXPECT_TRUE(QFileInfo(d).isDir()) << d.toStdString();
        EXPECT_EQ(QFile::permissions(d), pasta) << d.toStdString();
    }
    ASSERT_TRUE(arquivo);
    ASSERT_TRUE(grades);
    EXPECT_EQ(QFile::permissions(marcador),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The folder that was there before keeps what its owner gave it.
    EXPECT_TRUE(QFile::permissions(root.path()) & QFileDevice::ReadOther);
}

TEST(Files, NamesExtensionsAndSizes)
{
    EXPECT_EQ(files::fileName(QStringLiteral("fenvia/RepositorioCurriculoCandidato/12/CV.PDF")), QStringLiteral("CV.PDF"));
    EXPECT_EQ(files::fileName(QStringLiteral("C:\\pasta\\arq.txt")), QStringLiteral("arq.txt"));
    EXPECT_EQ(files::fileName(QStringLiteral("semPasta")), QStringLiteral("semPasta"));
    EXPECT_EQ(files::extension(QStringLiteral("a.b.pdf")), QStringLiteral("pdf"));
    EXPECT_EQ(files::extension(QStringLiteral("semponto")), QStringLiteral("semponto"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.bin"));
    writeAll(path, QByteArray(1234, 'x'));
    EXPECT_EQ(files::size(path), 1234);
    EXPECT_EQ(files::sizeOfReadable(path), 1234);
    EXPECT_EQ(files::size(dir.filePath(QStringLiteral("falta.bin"))), -1);
    EXPECT_THROW(files::sizeOfReadable(dir.filePath(QStringLiteral("falta.bin"))), platform::Error);
}

TEST(Windows1252, DecodesAccentsAndTheEuroSign)
{
    EXPECT_EQ(text::decodeWindows1252(QByteArray("a\xE7\xE3o")), QStringLiteral("ação"));
    EXPECT_EQ(text::decodeWindows1252(QByteArray("\x80")), QStringLiteral("€"));
    EXPECT_EQ(text::decodeWindows1252(QByteArray("\x93x\x94 \x96 \x85")), QStringLiteral("“x” – …"));
    // Bytes the code page leaves undefined stay as the control of the same value.
    EXPECT_EQ(text::decodeWindows1252(QByteArray("\x81")), QString(QChar(0x81)));
}

TEST(Windows1252, EncodesBackAndMarksWhatDoesNotFit)
{
    bool lossless = false;
    EXPECT_EQ(text::encodeWindows1252(QStringLiteral("ação €"), &lossless), QByteArray("a\xE7\xE3o \x80"));
    EXPECT_TRUE(lossless);
    EXPECT_EQ(text::encodeWindows1252(QStringLiteral("日本"), &lossless), QByteArray("??"));
    EXPECT_FALSE(lossless);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(text::encodeWindows1252(text::decodeWindows1252(all)), all);
}

TEST(TextFiles, ReadLinesWhateverTheLineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pontos.txt"));
    writeAll(path, QByteArray("001;10/03/2026;08:00\r\n002;Fun\xE7\xE3o\nFim\r"));
    EXPECT_EQ(text::readLines(path, text::Encoding::Windows1252),
              (QStringList{QStringLiteral("001;10/03/2026;08:00"), QStringLiteral("002;Função"), QStringLiteral("Fim")}));

    writeAll(path, QByteArray("\xEF\xBB\xBFprimeira\n\nterceira\n"));
    EXPECT_EQ(text::readLines(path, text::Encoding::Utf8),
              (QStringList{QStringLiteral("primeira"), QString(), QStringLiteral("terceira")}));
}

TEST(TextFiles, ImportLinesDetectTheEncodingAndRefuseControlBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    const QStringList nomes{QStringLiteral("São João"), QStringLiteral("Coração\tÁrea"), QStringLiteral("€ “Ação”")};
    const struct {
        const char* caso;
        QByteArray bytes;
        QStringList linhas;
        int linhaRecusada; // 0: read
    } casos[] = {
        {"UTF-8", nomes.join(QLatin1Char('\n')).toUtf8(), nomes, 0},
        {"UTF-8 with BOM, CR LF", "\xEF\xBB\xBF" + nomes.join(QStringLiteral("\r\n")).toUtf8() + "\r\n", nomes, 0},
        {"Windows-1252", text::encodeWindows1252(nomes.join(QStringLiteral("\r\n"))), nomes, 0},
        // One byte that is no UTF-8 makes the whole file Windows-1252.
        {"mostly UTF-8 but one Latin-1 byte", QByteArray("Jos\xC3\xA9\nJos\xE9"), {"JosÃ©", "José"}, 0},
        {"plain ASCII", "Ana\nBruno", {"Ana", "Bruno"}, 0},
        {"empty", "", {}, 0},
        {"a BOM only", "\xEF\xBB\xBF", {}, 0},
        {"NUL line", QByteArray("Ana\n\0\nBruno\n", 12), {}, 2},
        {"NUL inside a Windows-1252 name", QByteArray("Jo\xE3o\r\nAna\r\nBr\0uno", 17), {}, 3},
        {"ESC byte", "Ana\nBruno\nCarla \x1B[31m\n", {}, 3},
        {"form feed on the first line", "\x0C" "Ana\n", {}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        writeAll(path, c.bytes);
        if (c.linhaRecusada == 0) {
            EXPECT_EQ(text::readImportLines(path), c.linhas);
            continue;
        }
        try {
            text::readImportLines(path);
            ADD_FAILURE() << "not refused";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("a linha %1 tem um caractere de controle").arg(c.linhaRecusada)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo \"lista.txt\" não é um arquivo de texto")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(text::detectEncoding("\xC3\xA7"), text::Encoding::Utf8);
    EXPECT_EQ(text::detectEncoding("\xE7"), text::Encoding::Windows1252);
    EXPECT_EQ(text::detectEncoding("\xC0\x80"), text::Encoding::Windows1252) << "an overlong NUL is no UTF-8";
    writeAll(path, QByteArray(2000, 'a'));
    EXPECT_THROW(text::readImportLines(path, 1000), platform::Error);
}

TEST(TextFiles, RefusesMissingAndOversizedFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.txt"));
    writeAll(path, QByteArray(2000, 'a'));
    EXPECT_THROW(text::readFile(path, text::Encoding::Utf8, 1000), platform::Error);
    EXPECT_EQ(text::readFile(path, text::Encoding::Utf8, 2000).size(), 2000);
    EXPECT_THROW(text::readFile(dir.filePath(QStringLiteral("nada.txt")), text::Encoding::Utf8), platform::Error);
}

TEST(TextFiles, WritesCrLfInTheChosenEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    text::writeLines(path, {QStringLiteral("Liderança"), QStringLiteral("Fim")}, text::Encoding::Windows1252,
                     text::LineEnding::CrLf);
    EXPECT_EQ(readAll(path), QByteArray("Lideran\xE7" "a\r\nFim\r\n"));
    text::writeFile(path, QStringLiteral("a\nb\r\nc"), text::Encoding::Utf8, text::LineEnding::CrLf);
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\nc"));
    text::writeFile(path, QStringLiteral("a\r\nb"), text::Encoding::Utf8, text::LineEnding::Lf);
    EXPECT_EQ(readAll(path), QByteArray("a\nb"));
}

TEST(Md5, DigestOfUtf8TextInLowerCaseHex)
{
    EXPECT_EQ(text::md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(text::md5Hex(QStringLiteral("The quick brown fox jumps over the lazy dog")),
              QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));
    // Non-ASCII text is digested as UTF-8: "ação" is the bytes 61 C3 A7 C3 A3 6F.
    EXPECT_EQ(text::md5Hex(QStringLiteral("ação")), text::md5Hex(QByteArray("a\xC3\xA7\xC3\xA3o")));
}

TEST(Clock, PinnedClocksAndUnpin)
{
    const QDateTime t(QDate(2026, 3, 10), QTime(14, 30));
    Clock::pinLocal(t);
    Clock::pinServer(t.addSecs(60));
    EXPECT_EQ(Clock::local(), t);
    EXPECT_EQ(Clock::today(), QDate(2026, 3, 10));
    EXPECT_EQ(Clock::pinnedServer(), t.addSecs(60));
    Clock::unpin();
    EXPECT_FALSE(Clock::pinnedServer().has_value());
    EXPECT_LE(qAbs(Clock::local().secsTo(QDateTime::currentDateTime())), 5);
}
