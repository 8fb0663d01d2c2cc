// Report header and footer on a rendered PDF, the company logo, grid helpers, files,
// version text, window resizing and the loading window.
#include "support/FormulariosBase.h"

#include "core/UtilsRelatorio.h"
#include "core/base/ufrmCarregando.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "support/TestServices.h"
#include "platform/report/Canvas.h"
#include "platform/report/Logo.h"
#include "support/PdfText.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::report;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::MensagemScript;

namespace {

// The picture is four times as wide as it is high, while the header's rectangle is 8 by 1.7. The
// proportions differ, so stretching and keeping the aspect would give different results. The logo
// tests also recognise it by its size of 200 by 50.
QImage logoDeTeste()
{
    QImage img(200, 50, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    return img;
}

// Each page item is a variant. This picks those of type T in drawing order and returns copies, so
// the result stays valid after the document is gone. The page index starts at 0.
template <typename T>
std::vector<T> itens(const Document& doc, int pagina)
{
    std::vector<T> out;
    for (const PageItem& item : doc.page(pagina).items)
        if (const auto* i = std::get_if<T>(&item))
            out.push_back(*i);
    return out;
}

// Counts the strokes that run exactly from x1 to x2 and start within the given band of heights.
// The small tolerance lets strokes on the edge of the band count. qFuzzyCompare works by
// proportion and is unsuitable for values at zero, so neither x should be 0.
int linhasEntre(const Document& doc, int pagina, double x1, double x2, double yDe, double yAte)
{
    int n = 0;
    for (const LineItem& l : itens<LineItem>(doc, pagina))
        if (qFuzzyCompare(l.from.x(), x1) && qFuzzyCompare(l.to.x(), x2) && l.from.y() > yDe - 1e-6
            && l.from.y() < yAte + 1e-6)
            ++n;
    return n;
}

// A report of seven pages framed by the shared header and footer.
DrawnReport relatorioDeSetePaginas()
{
    return DrawnReport(Orientation::Portrait, [](Canvas& c) {
        // Both callbacks are set before anything is printed, so that page 1 is framed like the
        // others.
        c.onHeader = [](Canvas& canvas) { ImprimeCabecalhoRelatorio(canvas, logoDeTeste()); };
        c.onFooter = [](Canvas& canvas) { ImprimeRodapeRelatorio(canvas); };
        // On a page 29.7 high the body ends at 26.8, which keeps its text clear of the page
        // counter at 27.
        c.setBodyBottom(c.pageHeight() - 2.9);
        c.setFont(QStringLiteral("Arial"), 10);
        for (int p = 1; p <= 7; ++p) {
            // The canvas already starts on a page; calling newPage for the first one would give
            // eight pages.
            if (p > 1)
                c.newPage();
            c.printAt(2, QStringLiteral("Conteúdo da página %1").arg(p));
        }
    });
}

TEST(RelatorioTest, CabecalhoERodapeEmCadaPaginaDoPdf)
{
    const DrawnReport relatorio = relatorioDeSetePaginas();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    exportPdf(relatorio, pdf);
    const QStringList paginas = kvtest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 7);
    for (int p = 0; p < 7; ++p) {
        // The total is known only once the last page is drawn, so "/ 7" on page 1 shows that it
        // was filled in afterwards.
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Página %1 / 7").arg(p + 1))) << paginas[p].toStdString();
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Conteúdo da página %1").arg(p + 1)));
    }

    // The PDF is read back as text only. Positions, fonts and images are checked on the generated
    // document instead.
    const Document doc = relatorio.generate();
    const int pagina = 2;   // page 3 of 7
    // The logo stretched into its rectangle.
    const auto imagens = itens<ImageItem>(doc, pagina);
    ASSERT_EQ(imagens.size(), 1u);
    EXPECT_EQ(imagens[0].rect, QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)));
    EXPECT_FALSE(imagens[0].keepAspect);
    // Header rule of 4 strokes from 1 to 20 at 2.26; footer rule of 2 at 29.7 - 1.6.
    EXPECT_EQ(linhasEntre(doc, pagina, 1.0, 20.0, 2.26, 2.30), 4);
    EXPECT_EQ(linhasEntre(doc, pagina, 1.0, 20.0, 28.1, 28.12), 2);
    // The page counter: Arial 10, right edge 1 cm inside the paper's right side, on the line at 27.
    bool achou = false;
    for (const TextItem& t : itens<TextItem>(doc, pagina)) {
        // The counter is stored with tokens in place of its numbers, so it is filled in before
        // comparing. fillTokens wants the page number counted from 1, while pagina counts from 0.
        if (Document::fillTokens(t.text, pagina + 1, doc.pageCount()) != QStringLiteral("Página 3 / 7"))
            continue;
        achou = true;
        EXPECT_NEAR(t.rect.right(), 20.0, 0.01);
        EXPECT_NEAR(t.rect.top(), 27.0, 0.01);
        EXPECT_TRUE(t.align & Qt::AlignRight);
        EXPECT_EQ(t.font.family, QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(t.font.size, 10);
        EXPECT_FALSE(t.font.bold);
    }
    // If no text matched, the checks in the loop would never run and the test would pass without
    // testing anything; this flag prevents that.
    EXPECT_TRUE(achou);
}

TEST(RelatorioTest, DesenhaLinhaRelatorioFazUmaReguaGrossa)
{
    Document doc;
    Canvas c(doc);
    c.begin();
    // The arguments are the number of strokes, the left and right ends and the height. Three
    // strokes from 5.0 lie at 5.00, 5.01 and 5.02, close enough to print as one thick rule.
    DesenhaLinhaRelatorio(c, 3, 2.0, 10.0, 5.0);
    c.finish();
    const auto linhas = itens<LineItem>(doc, 0);
    ASSERT_EQ(linhas.size(), 3u);
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_DOUBLE_EQ(linhas[i].from.x(), 2.0);
        EXPECT_DOUBLE_EQ(linhas[i].to.x(), 10.0);
        EXPECT_NEAR(linhas[i].from.y(), 5.0 + 0.01 * double(i), 1e-9);
        EXPECT_DOUBLE_EQ(linhas[i].from.y(), linhas[i].to.y());
    }
}

// ---- company logo -----------------------------------------------------------------------------

class LogotipoTest : public kvtest::FormulariosBaseTest {
protected:
    // A null array leaves the column out of the insert, so the company has no logo at all. isNull
    // is used because an empty array that is not null would still be written.
    qint64 empresa(const QString& nome, const QByteArray& logo)
    {
        platform::db::Params valores{{QStringLiteral("NomeFantasia"), nome}};
        if (!logo.isNull())
            valores.insert(QStringLiteral("Logotipo"), logo);
        return db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), valores);
    }

    // Encodes the picture in memory, as a stored logo file would be. JPEG loses detail, so the
    // tests compare the size of the loaded image and not its pixels.
    static QByteArray jpeg()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        logoDeTeste().save(&buffer, "JPG");
        return bytes;
    }
};

TEST_F(LogotipoTest, LogoDaEmpresaDaSessao)
{
    const qint64 comLogo = empresa(QStringLiteral("Com Logo"), jpeg());
    // A second company, without a logo, makes sure the image is looked up by the session's company
    // and not by the latest row.
    empresa(QStringLiteral("Outra"), {});
    dm->EmpresaID = int(comLogo);
    MensagemScript script;
    QImage imagem;
    CarregaLogotipoEmpresa(imagem);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(imagem.size(), QSize(200, 50));
}

TEST_F(LogotipoTest, SemLogoNaoPerguntaNadaESegueSemAImagem)
{
    const qint64 semLogo = empresa(QStringLiteral("Sem Logo"), {});
    empresa(QStringLiteral("Outra com logo"), jpeg());   // never used for the session's company
    dm->EmpresaID = int(semLogo);
    MensagemScript script;
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the list needs one common type to be looped over.
    for (const auto& carrega : {+[] { return CarregaLogotipoEmpresa(); }, +[] { return CarregaLogotipoEmpresaOuNenhum(); },
                                +[] { return CarregaLogotipoEmpresaCabecalho(); }}) {
        EXPECT_TRUE(carrega().isNull());
        EXPECT_TRUE(script.vazio());
        // A missing logo is no error: the image is null, no message opens and only a notice is
        // left for the preview to show. All three ways of loading must behave alike.
        EXPECT_EQ(missingLogoNotice(), kMissingLogoNotice) << "the preview will say it";
    }
}

// ---- grids --------------------------------------------------------------------------------------

class GradeTest : public ::testing::Test {
protected:
    // The data set lives in memory without a database, so its fields have to be declared before
    // createDataSet. calcNome is computed from Nome whenever it is read and has no stored column
    // behind it.
    void SetUp() override
    {
        ds.addField(QStringLiteral("Codigo"), FieldType::Integer);
        ds.addField(QStringLiteral("Nome"), FieldType::String, 40);
        ds.addCalculatedField(QStringLiteral("calcNome"), FieldType::String,
                              [](const platform::db::Record& r) { return r.value(QStringLiteral("Nome")).toString().toUpper(); });
        ds.createDataSet();
    }

    void preenche()
    {
        // The codes go in as 2, 3, 1, which is neither ascending nor descending, so each sort
        // visibly changes the order.
        const struct { int codigo; const char* nome; } linhas[] = {{2, "Bruno"}, {3, "Carla Maria de Souza"}, {1, "Ana"}};
        for (const auto& l : linhas) {
            ds.append();
            ds.setValue(QStringLiteral("Codigo"), l.codigo);
            ds.setValue(QStringLiteral("Nome"), QString::fromUtf8(l.nome));
            ds.post();
        }
        // Appending leaves the cursor on the last row; the width test later expects to find it on
        // record 1.
        ds.first();
    }

    QList<int> codigos()
    {
        QList<int> r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.value(i, 0).toInt();
        return r;
    }

    DataSet ds;
};

TEST_F(GradeTest, OrdenaAlternandoENaoOrdenaColunaCalculada)
{
    preenche();
    platform::ui::Grid grade;
    grade.setDataSet(&ds);
    // Grid columns are looked up through the model, since a column's position need not be the
    // field's position in the data set.
    const int codigo = grade.dataSetModel()->columnOfField(QStringLiteral("Codigo"));
    OrdenaGridPelaColuna(&grade, codigo);
    EXPECT_EQ(codigos(), QList<int>({1, 2, 3}));
    // Sorting again by the same column turns the direction round: ascending, descending, then
    // ascending again.
    OrdenaGridPelaColuna(&grade, codigo);
    EXPECT_EQ(codigos(), QList<int>({3, 2, 1}));
    OrdenaGridPelaColuna(&grade, codigo);
    EXPECT_EQ(codigos(), QList<int>({1, 2, 3}));

    OrdenaGridPelaColuna(&grade, grade.dataSetModel()->columnOfField(QStringLiteral("calcNome")));
    EXPECT_EQ(codigos(), QList<int>({1, 2, 3}));
}

TEST_F(GradeTest, LarguraPeloTituloNumaListaVaziaEPeloTextoMaisLargo)
{
    platform::ui::Grid grade;
    grade.setDataSet(&ds);
    const QFontMetrics texto(grade.font());
    // With no rows there is no text to measure, so each column falls back to the width of its
    // title.
    AjustaLarguraColunas(&grade);
    for (int c = 0; c < grade.model()->columnCount(); ++c)
        EXPECT_EQ(grade.columnWidth(c), grade.titleWidth(c));

    preenche();
    // 300 is an arbitrary width that the adjustment would not produce by itself, so finding it
    // unchanged shows that the first column was skipped.
    grade.setColumnWidth(0, 300);
    const int nome = grade.dataSetModel()->columnOfField(QStringLiteral("Nome"));
    AjustaLarguraColunasMenosPrimeira(&grade);
    EXPECT_EQ(grade.columnWidth(0), 300);
    // The column takes the width of its widest text in the grid's font plus 10 pixels; here that
    // is the second of the three rows, not the first or the last.
    EXPECT_EQ(grade.columnWidth(nome), texto.horizontalAdvance(QStringLiteral("Carla Maria de Souza")) + 10);
    // Measuring has to look at every row, but the user's current record must be the same
    // afterwards.
    EXPECT_EQ(ds.recNo(), 1);
}

// ---- files, version ---------------------------------------------------------------------------

TEST(ArquivosTest, NomeEExtensao)
{
    // Both kinds of slash and web addresses are split at the last separator, and the extension
    // starts after the last dot, so "relatorio.final.pdf" gives "pdf". A name without a dot comes
    // back whole as its own extension, and a path ending in a slash has an empty name.
    const struct { const char* entrada; const char* nome; const char* extensao; } casos[] = {
        {"C:\\Pasta\\sub\\relatorio.final.pdf", "relatorio.final.pdf", "pdf"},
        {"/home/u/foto.jpeg", "foto.jpeg", "jpeg"},
        {"https://exemplo.com.br/cv/curriculo.doc", "curriculo.doc", "doc"},
        {"semponto", "semponto", "semponto"},
        {"pasta/", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        const QString entrada = QString::fromUtf8(c.entrada);
        EXPECT_EQ(RetornaNomeArquivo(entrada), QString::fromUtf8(c.nome));
        EXPECT_EQ(RetornaExtensaoArquivo(RetornaNomeArquivo(entrada)), QString::fromUtf8(c.extensao));
    }
}

TEST(ArquivosTest, TamanhoDeArquivoExistenteEAusente)
{
    const QString pasta = RetornaPastaTemporaria();
    // Callers append a file name directly to this path, as the test does below, so the closing
    // slash is part of the contract.
    EXPECT_TRUE(pasta.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(pasta).exists());

    const QString arquivo = pasta + QStringLiteral("tamanho.bin");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
    // The bytes may still sit in a buffer until the file is closed, and the sizes below would then
    // come out short.
    f.close();
    EXPECT_EQ(RetornaTamanhoArquivo(arquivo), 1234);
    EXPECT_EQ(RetornaTamanhoArquivoAberto(arquivo), 1234);

    const QString ausente = pasta + QStringLiteral("nao-existe.bin");
    // The two functions differ on a missing file: this one answers -1, the other throws. A caller
    // of the first has to test for -1 before using the number as a size.
    EXPECT_EQ(RetornaTamanhoArquivo(ausente), -1);
    EXPECT_THROW(RetornaTamanhoArquivoAberto(ausente), platform::Error);
    QFile::remove(arquivo);
}

TEST(ArquivosTest, BaixaArquivoURLRespondeFalsoQuandoFalha)
{
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("baixado.txt"));
    // Nothing listens on port 1; other schemes and malformed texts are refused outright.
    for (const char* url : {"http://127.0.0.1:1/arquivo.txt", "file:///etc/passwd", "ftp://127.0.0.1/x", "não é endereço", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(BaixaArquivoURL(QString::fromUtf8(url), destino));
        // A failed download must leave nothing at the target, or a later check that the file
        // exists would take it for a finished one.
        EXPECT_FALSE(QFile::exists(destino));
    }
}

TEST(ArquivosTest, BaixaArquivoURLDoServidorDeTeste)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTP");
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("baixado.txt"));
    EXPECT_TRUE(BaixaArquivoURL(kvtest::httpUrl(QStringLiteral("/arquivo.txt")).toString(), destino));
    EXPECT_GT(RetornaTamanhoArquivo(destino), 0);
    // The server is reached but has no such page. That counts as a failure too, and the error page
    // it sends is not saved under the target name.
    EXPECT_FALSE(BaixaArquivoURL(kvtest::httpUrl(QStringLiteral("/nao-existe")).toString(), pasta.filePath(QStringLiteral("b"))));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("b"))));
}

TEST(VersaoTest, CadaParteComAteDoisDigitos)
{
    // Each part is cut after its second digit, not rounded: 201 becomes 20. Parts of one or two
    // digits are unchanged.
    EXPECT_EQ(RetornaVersaoPrograma(QStringLiteral("2.5.0.201")), QStringLiteral("2.5.0.20"));
    EXPECT_EQ(RetornaVersaoPrograma(QStringLiteral("10.12.3.5")), QStringLiteral("10.12.3.5"));
    const QString antes = QCoreApplication::applicationVersion();
    // Without an argument the version is taken from the application. That value is global, so the
    // previous one is put back afterwards.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1.0.157"));
    EXPECT_EQ(RetornaVersaoPrograma(), QStringLiteral("3.1.0.15"));
    QCoreApplication::setApplicationVersion(antes);
}

// ---- windows --------------------------------------------------------------------------------------

// Records every height a window takes.
class Alturas : public QObject {
public:
    // Heights in the order they were taken, so a test can check each step and not just the final
    // size.
    QList<int> vistas;
    // Returning false lets the window handle its own events as usual; the filter only watches. The
    // cast is sound because the type of the event is tested first.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            vistas << static_cast<QResizeEvent*>(e)->size().height();
        return false;
    }
};

TEST(JanelaTest, ExpandeERecolheEmPassosDeDez)
{
    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    // Qt holds back resize events while a window is hidden, so it must be on screen before the
    // steps can be observed. Pending events are then worked off before the filter is installed,
    // which keeps the first showing out of the list.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QCoreApplication::processEvents();

    Alturas alturas;
    janela.installEventFilter(&alturas);
    // The window grows by 10 for at most five steps and stops exactly at the target: from 300 the
    // fourth step is only 5, to reach 335.
    EXPECT_TRUE(ExpandeFormulario(&janela, 335, 5));
    EXPECT_EQ(janela.height(), 335);
    EXPECT_EQ(alturas.vistas, QList<int>({310, 320, 330, 335}));   // the fifth step changes nothing
    // The target lies below the current height, so there is nothing to expand. The call answers
    // false and leaves the window alone.
    EXPECT_FALSE(ExpandeFormulario(&janela, 300, 5));
    EXPECT_EQ(janela.height(), 335);

    alturas.vistas.clear();
    EXPECT_FALSE(RecolheFormulario(&janela, 335, 3));
    // Shrinking mirrors the growth: three steps of 10 from 335 reach 305, and the last is
    // shortened to 5 so as not to pass 300.
    EXPECT_TRUE(RecolheFormulario(&janela, 300, 5));
    EXPECT_EQ(alturas.vistas, QList<int>({325, 315, 305, 300}));
    EXPECT_EQ(janela.height(), 300);
}

// Looks through all top-level windows instead of trusting frmCarregando. A second window that the
// pointer no longer reaches, or one merely hidden, would still be counted.
int janelasCarregando()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmCarregando*>(w))
            ++n;
    return n;
}

TEST(CarregandoTest, MostraUmaJanelaSoEFechaSemDeixarNada)
{
    FechaCarregando();   // nothing to close: nothing happens
    EXPECT_EQ(frmCarregando, nullptr);

    MostraCarregando();
    // A second call while the window is open must reuse it. Otherwise the first window would stay
    // on screen with nothing left pointing to it.
    MostraCarregando();
    ASSERT_NE(frmCarregando, nullptr);
    EXPECT_EQ(janelasCarregando(), 1);
    EXPECT_TRUE(frmCarregando->isVisible());
    EXPECT_TRUE(frmCarregando->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frmCarregando->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(frmCarregando->size(), QSize(534, 164));
    auto* rotulo = frmCarregando->findChild<QLabel*>();
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("C A R R E G A N D O . . ."));
    EXPECT_EQ(rotulo->alignment(), Qt::AlignCenter);

    // One call closes the window although it was shown twice: the calls are not counted, so nested
    // users share a single window and the first to close it ends it for all.
    FechaCarregando();
    EXPECT_EQ(frmCarregando, nullptr);
    // Hidden windows are counted as well, so zero means that the window was destroyed and not just
    // put out of sight.
    EXPECT_EQ(janelasCarregando(), 0);
    FechaCarregando();
    EXPECT_EQ(frmCarregando, nullptr);
}

} // namespace
