// The file manager's rules without a window: which chosen files are refused and why, the
// summary after adding, who added a file, and the training's title kept to its company.
#include "support/Colaboradores.h"

#include "core/arquivos/uArquivos.h"
#include "platform/Error.h"

namespace {

// The function answers with the reason for refusal, so one comparison covers both the decision and
// its exact text.
TEST(DadosArquivos, RecusaArquivoNovo)
{
    // The size limit itself is accepted and one byte more is refused. The extension is matched
    // without regard to letter case but quoted as written, '.EXE'. A file with no extension and no
    // content is accepted.
    const struct {
        const char* nome;
        qint64 tamanho;
        const char* motivo; // empty: accepted
    } casos[] = {
        {"manual.pdf", 1, ""},
        {"manual.pdf", TamanhoMaximoArquivo, ""},
        {"manual.pdf", TamanhoMaximoArquivo + 1, "Impossível adicionar manual.pdf a lista, poís o mesmo excede 10MB."},
        {"instala.EXE", 10, "Impossível adicionar instala.EXE a lista, poís o mesmo tem a extenção '.EXE'."},
        // A type a desktop would run is refused for that, whatever its size.
        {"roda.sh", TamanhoMaximoArquivo + 1, "Impossível adicionar roda.sh a lista, poís o mesmo tem a extenção '.sh'."},
        {"sem extensao", 0, ""},
    };
    // The names and reasons are narrow literals with accents, so they are decoded as UTF-8; the
    // name and size are printed to identify a failing row.
    for (const auto& c : casos)
        EXPECT_EQ(RecusaArquivoNovo(QString::fromUtf8(c.nome), c.tamanho), QString::fromUtf8(c.motivo)) << c.nome << " " << c.tamanho;
}

TEST(DadosArquivos, RecusaNomeMaiorQueAColuna)
{
    // Counted in characters: an accented name of 100 passes, 101 is refused naming it and the limit.
    const QString cem = QString(96, QChar(u'ç')) + QStringLiteral(".pdf");
    // 96 letters plus ".pdf" make 100 characters but 196 bytes in UTF-8, so a limit counted in
    // bytes would refuse this name.
    EXPECT_EQ(RecusaArquivoNovo(cem, 1), QString());
    const QString cento = QStringLiteral("a") + cem;
    EXPECT_EQ(RecusaArquivoNovo(cento, 1),
              QStringLiteral("Impossível adicionar ") + cento + QStringLiteral(" a lista, pois o nome do arquivo passa de 100 caracteres (tem 101)."));
    // The older refusals keep coming first.
    EXPECT_TRUE(RecusaArquivoNovo(QString(101, QLatin1Char('x')) + QStringLiteral(".exe"), 1).endsWith(QStringLiteral("'.exe'.")));
}

// Each name is followed by a carriage return, the last one included. A section with no files is
// left out, except when both lists are empty: then the error section appears with a count of 0.
TEST(DadosArquivos, ResumoArquivosAdicionados)
{
    const QStringList dois{QStringLiteral("a.pdf"), QStringLiteral("b.png")};
    const QStringList um{QStringLiteral("c.doc")};
    EXPECT_EQ(ResumoArquivosAdicionados(dois, {}), QStringLiteral("Arquivo(s) Salvos com Sucesso 2\ra.pdf\rb.png\r"));
    EXPECT_EQ(ResumoArquivosAdicionados({}, um), QStringLiteral("Arquivo(s) com Erro 1\rc.doc\r"));
    EXPECT_EQ(ResumoArquivosAdicionados(um, dois),
              QStringLiteral("Arquivo(s) Salvos com Sucesso 1\rc.doc\rArquivo(s) com Erro 2\ra.pdf\rb.png\r"));
    EXPECT_EQ(ResumoArquivosAdicionados({}, {}), QStringLiteral("Arquivo(s) com Erro 0\r"));
}

// The nickname wins once trimmed; a blank or null one gives way to the second name.
TEST(DadosArquivos, NomeQuemInseriu)
{
    EXPECT_EQ(NomeQuemInseriu(QStringLiteral(" Aninha "), QStringLiteral("Ana Contratada")), QStringLiteral("Aninha"));
    EXPECT_EQ(NomeQuemInseriu(QStringLiteral("  "), QStringLiteral("Ana Contratada")), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(NomeQuemInseriu(QString(), QStringLiteral("ana")), QStringLiteral("ana"));
}

// Supplies the database and the two companies for the rules that read or write rows.
class DadosArquivosBanco : public kvtest::ColaboradoresTest {};

TEST_F(DadosArquivosBanco, TituloTreinamentoDaEmpresa)
{
    const qint64 t = db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                            {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Primeiros Socorros")}});
    EXPECT_EQ(TituloTreinamento(db(), empresa, int(t)), QStringLiteral("Primeiros Socorros"));
    // The same key asked from the twin company gives an empty title and does not throw.
    EXPECT_EQ(TituloTreinamento(db(), gemea, int(t)), QString());
}

TEST_F(DadosArquivosBanco, InsereArquivoRecusaNomeMaiorQueAColuna)
{
    const int t = int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                             {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("NR-10")}}));
    const QDateTime agora(QDate(2026, 3, 2), QTime(10, 0));
    const QString cem = QString(96, QChar(u'é')) + QStringLiteral(".pdf");
    // The longest accepted name must come back whole from both columns, since the file's name also
    // serves as its first title.
    const qint64 id = InsereArquivo(db(), empresa, 1, t, cem, QByteArray("%PDF"), agora);
    EXPECT_EQ(db().scalar(QStringLiteral("select NomeArquivo from Arquivos where ArquivosID = :id"), {{"id", id}}).toString(), cem);
    EXPECT_EQ(db().scalar(QStringLiteral("select Titulo from Arquivos where ArquivosID = :id"), {{"id", id}}).toString(), cem);
    // Caught by hand so that the message can be compared; reaching the line after the call is
    // itself a failure.
    try {
        InsereArquivo(db(), empresa, 1, t, QStringLiteral("x") + cem, QByteArray("%PDF"), agora);
        ADD_FAILURE() << "a name of 101 characters was stored";
    } catch (const platform::Error& e) {
        // 4 is the size of the "%PDF" content. The insert must give the same reason as the check
        // made when files are chosen.
        EXPECT_EQ(e.message(), RecusaArquivoNovo(QStringLiteral("x") + cem, 4));
    }
    // Still one row: the refused insert left nothing behind.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Arquivos where TreinamentoID = :t"), {{"t", t}}).toInt(), 1);
}

} // namespace
