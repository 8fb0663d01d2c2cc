#pragma once
// Shared routines for reports drawn in code, data grids, files, the program version and
// the stepwise resizing of a window. Thin business names over the platform layer, so
// every report and list form prints the same header and footer and sizes its columns
// the same way.
#include <QImage>
#include <QString>

class QWidget;
namespace platform::report {
class Canvas;
}
namespace platform::ui {
class Grid;
}

// ---- Reports (centimetres on the page, y growing downwards) -----------------------------

// The company logo stretched into (1.0, 0.5)-(9.0, 2.2) and a rule of 4 strokes from
// section left + 1 to page width - 1 at section top + 2.26. For the header routine of a
// canvas (Canvas::onHeader). A null logo draws the rule only.
void ImprimeCabecalhoRelatorio(platform::report::Canvas& Report, const QImage& Logo);
// A rule of 2 strokes at section bottom - 1.6 and, on the line at y = 27 of an A4 page,
// Arial 10 "Página n / total" right-aligned 1 cm inside the right margin, beside the
// issuer's lines of the installation settings. For Canvas::onFooter.
void ImprimeRodapeRelatorio(platform::report::Canvas& Report);
// Quantidade horizontal lines from XInicio to XFim, the first at Y and each next one
// 0.01 cm lower: one thick rule.
void DesenhaLinhaRelatorio(platform::report::Canvas& Report, int Quantidade, double XInicio, double XFim, double Y);
// The logo of the session's company (Empresa.Logotipo, JPEG). Without a logo, a null image:
// the report goes on without the picture and its preview says so in the status bar
// (platform/report/Logo.h, missingLogoNotice); nothing is asked or shown before it.
// Query and decoding errors pass to the caller. The three names are the callers' own
// (they once differed in the message shown); the parent is no longer used.
QImage CarregaLogotipoEmpresa(QWidget* parent = nullptr);
void CarregaLogotipoEmpresa(QImage& Imagem, QWidget* parent = nullptr);
QImage CarregaLogotipoEmpresaOuNenhum(QWidget* parent = nullptr);
QImage CarregaLogotipoEmpresaCabecalho(QWidget* parent = nullptr);

// ---- Grids ----------------------------------------------------------------------------

// The title click of a list grid: the first click on a data column sorts ascending, the
// next ones alternate; calculated and lookup columns do not sort; a failure leaves the
// previous order. Grids sort on title clicks by themselves; this is for code.
void OrdenaGridPelaColuna(platform::ui::Grid* Grid, int Coluna);
// Each column as wide as its title or its widest trimmed display text, plus 10 pixels
// (an empty dataset sizes each column to its title). Any number of columns.
void AjustaLarguraColunas(platform::ui::Grid* Grid);
// The same for every column but the first.
void AjustaLarguraColunasMenosPrimeira(platform::ui::Grid* Grid);

// ---- Files, folders and the web ---------------------------------------------------------

// The private temporary folder of this run, ending in "/".
QString RetornaPastaTemporaria();
// The text after the last "/" or "\" of a path or address (the whole text when none).
QString RetornaNomeArquivo(const QString& Caminho);
// The text after the last "." without the dot (the whole text when there is none).
QString RetornaExtensaoArquivo(const QString& Arquivo);
// Size in bytes; -1 when there is no such file.
qint64 RetornaTamanhoArquivo(const QString& Arquivo);
// Size in bytes of a file that must exist and be readable; raises platform::Error otherwise.
qint64 RetornaTamanhoArquivoAberto(const QString& Arquivo);
// Saves what the address answers into the file. True only for a complete successful
// answer; on any failure (no connection, an error status, a cut transfer) false, with
// no partial file left and an older file at that path untouched.
bool BaixaArquivoURL(const QString& Url, const QString& Arquivo);

// ---- Program ------------------------------------------------------------------------------

// The running program's version, each part cut to its first two digits ("2.5.0.201"
// gives "2.5.0.20").
QString RetornaVersaoPrograma();
// The same rule applied to a version text.
QString RetornaVersaoPrograma(const QString& Versao);

// ---- Windows -----------------------------------------------------------------------------

// Grows the window's height towards AlturaAlvo in Passos steps of 10 pixels (the last
// step lands on AlturaAlvo); false, changing nothing, when it is not below AlturaAlvo.
bool ExpandeFormulario(QWidget* Form, int AlturaAlvo, int Passos);
// Shrinks the window's height towards AlturaAlvo likewise; false when AlturaAlvo is not below it.
bool RecolheFormulario(QWidget* Form, int AlturaAlvo, int Passos);
