// Report header and footer, company logo, grid helpers, files, version, window resizing.
#include "core/UtilsRelatorio.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/net/Http.h"
#include "platform/report/Canvas.h"
#include "platform/report/Logo.h"
#include "platform/sys/Files.h"
#include "platform/ui/Grid.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace files = platform::sys::files;

// ---- Reports --------------------------------------------------------------------------------

void ImprimeCabecalhoRelatorio(platform::report::Canvas& Report, const QImage& Logo)
{
    platform::report::drawStandardHeader(Report, Logo);
}

void ImprimeRodapeRelatorio(platform::report::Canvas& Report)
{
    platform::report::drawStandardFooter(Report);
}

void DesenhaLinhaRelatorio(platform::report::Canvas& Report, int Quantidade, double XInicio, double XFim, double Y)
{
    Report.rule(Quantidade, XInicio, XFim, Y);
}

QImage CarregaLogotipoEmpresa(QWidget*)
{
    // Both the connection and the company number come from dm, so it is tested before either is
    // used.
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    const QByteArray bytes = dm->sqlConnMSSQL()
                                 .scalar(QStringLiteral("select Logotipo from Empresa where EmpresaID = :EmpresaID"),
                                         {{QStringLiteral(":EmpresaID"), dm->EmpresaID}})
                                 .toByteArray();
    // A null Logotipo arrives here as an empty byte array.
    return platform::report::companyLogo(bytes);
}

QImage CarregaLogotipoEmpresaOuNenhum(QWidget* parent)
{
    return CarregaLogotipoEmpresa(parent);
}

QImage CarregaLogotipoEmpresaCabecalho(QWidget* parent)
{
    return CarregaLogotipoEmpresa(parent);
}

void CarregaLogotipoEmpresa(QImage& Imagem, QWidget* parent)
{
    // The assignment happens only after loading succeeds; when it throws, the caller's image keeps
    // its earlier content.
    Imagem = CarregaLogotipoEmpresa(parent);
}

// ---- Grids ----------------------------------------------------------------------------------

void OrdenaGridPelaColuna(platform::ui::Grid* Grid, int Coluna)
{
    if (Grid)
        Grid->sortByColumn(Coluna);
    // Runs even for a null grid. Pending repaints are handled now, while clicks and keys wait, so
    // the user cannot start another sort in the middle; timers and other events may still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AjustaLarguraColunas(platform::ui::Grid* Grid)
{
    // The flag tells whether the first column is left out: false here, true in the routine below.
    if (Grid)
        Grid->adjustColumnWidths(false);
}

void AjustaLarguraColunasMenosPrimeira(platform::ui::Grid* Grid)
{
    if (Grid)
        Grid->adjustColumnWidths(true);
}

// ---- Files, folders and the web ---------------------------------------------------------------

QString RetornaPastaTemporaria()
{
    return files::temporaryFolder();
}

QString RetornaNomeArquivo(const QString& Caminho)
{
    return files::fileName(Caminho);
}

QString RetornaExtensaoArquivo(const QString& Arquivo)
{
    return files::extension(Arquivo);
}

qint64 RetornaTamanhoArquivo(const QString& Arquivo)
{
    return files::size(Arquivo);
}

qint64 RetornaTamanhoArquivoAberto(const QString& Arquivo)
{
    return files::sizeOfReadable(Arquivo);
}

bool BaixaArquivoURL(const QString& Url, const QString& Arquivo)
{
    // Only web addresses: a text from outside must not make this read local files.
    const QUrl url(Url.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A text without a scheme parses with an empty host and is refused, as is a local path. Blanks
    // around the text were trimmed because strict parsing would reject them. A refusal returns
    // before the destination file is touched.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return platform::net::Http::tryDownload(url, Arquivo);
}

// ---- Program --------------------------------------------------------------------------------

QString RetornaVersaoPrograma(const QString& Versao)
{
    // The cut counts characters, not digits, and keeps the number of parts: "10.12.345" gives
    // "10.12.34". An empty text stays empty.
    QStringList partes = Versao.trimmed().split(QLatin1Char('.'));
    for (QString& parte : partes)
        parte = parte.left(2);
    return partes.join(QLatin1Char('.'));
}

QString RetornaVersaoPrograma()
{
    QString versao = QCoreApplication::applicationVersion();
    // The version built into the program serves when the application object has none set; both go
    // through the same cut.
    if (versao.isEmpty())
        versao = QStringLiteral(KV_VERSION);
    return RetornaVersaoPrograma(versao);
}

// ---- Windows ---------------------------------------------------------------------------------

namespace {

// Each step is painted before the next one, so the change reads as a movement.
void mudaAltura(QWidget* Form, int altura)
{
    Form->resize(Form->width(), altura);
    // User input is held back so a click cannot start another resize before this one ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool ExpandeFormulario(QWidget* Form, int AlturaAlvo, int Passos)
{
    if (!Form || Form->height() >= AlturaAlvo)
        return false;
    // The height is read again at each step. From 300 to 325 it goes 310, 320, then 325, as the
    // gap of 5 is below 10. Steps left over stay at the target; with only 2 steps the window stops
    // at 320. Zero steps change nothing and still return true.
    for (int i = 0; i < Passos; ++i)
        mudaAltura(Form, AlturaAlvo - Form->height() < 10 ? AlturaAlvo : Form->height() + 10);
    return true;
}

bool RecolheFormulario(QWidget* Form, int AlturaAlvo, int Passos)
{
    if (!Form || AlturaAlvo >= Form->height())
        return false;
    // The mirror of the growth: 325 to 300 goes 315, 305, then 300. The test on the gap keeps the
    // last step from passing below the target.
    for (int i = 0; i < Passos; ++i)
        mudaAltura(Form, Form->height() - AlturaAlvo <= 10 ? AlturaAlvo : Form->height() - 10);
    return true;
}
