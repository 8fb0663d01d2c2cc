// Every text import reads the file as people save it: the job structure's lists, the
// knowledge and skill lists and the time clock's codes, fed the same names as UTF-8 (with
// and without a byte order mark) and as Windows-1252, give the same names; a file with a
// NUL or an ESC byte is refused naming its line and nothing of it is taken.
#include "core/udmUtils.h"
#include "employees/registro/importacao/uCodigoPonto.h"
#include "jobs/estrutura/uArquivosEstrutura.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Text.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using platform::db::DataSet;
using platform::db::FieldType;

namespace {

const QStringList kNomes{QStringLiteral("São João"), QStringLiteral("Conceição Araújo"), QStringLiteral("Ângela Müller")};

// Each import reduced to "the names it takes from a file"; a refusal raises platform::Error.
struct Importacao {
    const char* nome;
    // The file's lines for these names, in the import's own layout.
    std::function<QStringList(const QStringList&)> linhas;
    std::function<QStringList(const QString&)> importa;
};

QStringList listaCHA(const QString& caminho)
{
    DataSet lista;
    lista.addField(QStringLiteral("Descricao"), FieldType::String, 500);
    lista.createDataSet();
    TdmUtils utils;
    DefineEscolhaArquivoTexto([caminho](QWidget*) { return caminho; });
    platform::ui::MensagemScript script;
    script.responde(true);
    try {
        utils.ImportaConhecimentoHabilidade(lista, QStringLiteral("Importar?"));
    } catch (...) {
        DefineEscolhaArquivoTexto({});
        EXPECT_TRUE(lista.isEmpty()) << "a refused file adds nothing";
        throw;
    }
    DefineEscolhaArquivoTexto({});
    QStringList out;
    for (int r = 0; r < lista.recordCount(); ++r)
        out << lista.value(r, 0).toString();
    return out;
}

const QList<Importacao>& importacoes()
{
    static const QList<Importacao> todas = {
        {"job-structure list", [](const QStringList& n) { return n + QStringList{estrutura::kFimArquivo}; },
         [](const QString& c) { return estrutura::LeListaTexto(c); }},
        {"knowledge and skill list", [](const QStringList& n) { return n; }, listaCHA},
        {"time-clock codes",
         [](const QStringList& n) {
             QStringList out;
             for (int i = 0; i < n.size(); ++i)
                 out << QStringLiteral("%1;%2").arg(i + 1, 4, 10, QLatin1Char('0')).arg(n[i]);
             return out;
         },
         [](const QString& c) {
             QStringList out;
             for (const codigoponto::LinhaArquivo& l : codigoponto::LeArquivo(c))
                 out << l.Nome;
             return out;
         }},
    };
    return todas;
}

} // namespace

TEST(ImportacoesTexto, TheSameNamesComeOutOfEveryEncodingAndControlBytesAreRefused)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("lista.txt"));
    const struct {
        const char* caso;
        std::function<QByteArray(const QStringList&)> bytes;
        int linhaRecusada; // 0: the names come out
    } casos[] = {
        {"UTF-8", [](const QStringList& l) { return (l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }, 0},
        {"UTF-8 with BOM",
         [](const QStringList& l) { return "\xEF\xBB\xBF" + (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }, 0},
        {"Windows-1252",
         [](const QStringList& l) { return platform::sys::text::encodeWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); },
         0},
        {"a NUL line",
         [](const QStringList& l) {
             QStringList c = l;
             c.insert(2, QString(QChar(0)));
             return c.join(QLatin1Char('\n')).toUtf8();
         },
         3},
        {"an ESC byte",
         [](const QStringList& l) {
             QStringList c = l;
             c[1].insert(3, QChar(0x1B));
             return platform::sys::text::encodeWindows1252(c.join(QStringLiteral("\r\n")));
         },
         2},
    };
    for (const Importacao& imp : importacoes()) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(imp.nome) + ", " + c.caso);
            {
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(c.bytes(imp.linhas(kNomes)));
            }
            if (c.linhaRecusada == 0) {
                EXPECT_EQ(imp.importa(caminho), kNomes);
                continue;
            }
            try {
                imp.importa(caminho);
                ADD_FAILURE() << "not refused";
            } catch (const platform::Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("a linha %1 tem um caractere de controle").arg(c.linhaRecusada)))
                    << e.message().toStdString();
            }
        }
    }
}
