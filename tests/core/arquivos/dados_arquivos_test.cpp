// The file manager's rules without a window: which chosen files are refused and why, the
// summary after adding, who added a file, and the training's title kept to its company.
#include "support/Colaboradores.h"

#include "core/arquivos/uArquivos.h"

namespace {

TEST(DadosArquivos, RecusaArquivoNovo)
{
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
    for (const auto& c : casos)
        EXPECT_EQ(RecusaArquivoNovo(QString::fromUtf8(c.nome), c.tamanho), QString::fromUtf8(c.motivo)) << c.nome << " " << c.tamanho;
}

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

TEST(DadosArquivos, NomeQuemInseriu)
{
    EXPECT_EQ(NomeQuemInseriu(QStringLiteral(" Aninha "), QStringLiteral("Ana Contratada")), QStringLiteral("Aninha"));
    EXPECT_EQ(NomeQuemInseriu(QStringLiteral("  "), QStringLiteral("Ana Contratada")), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(NomeQuemInseriu(QString(), QStringLiteral("ana")), QStringLiteral("ana"));
}

class DadosArquivosBanco : public kvtest::ColaboradoresTest {};

TEST_F(DadosArquivosBanco, TituloTreinamentoDaEmpresa)
{
    const qint64 t = db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                            {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Primeiros Socorros")}});
    EXPECT_EQ(TituloTreinamento(db(), empresa, int(t)), QStringLiteral("Primeiros Socorros"));
    EXPECT_EQ(TituloTreinamento(db(), gemea, int(t)), QString());
}

} // namespace
