#pragma once
// The one export of a data grid to a spreadsheet (.xlsx): asks where to save, writes the
// titles of the grid's visible columns in row 1 and, when a dataset is given, one row per
// record of it from row 2 (numbers and dates as numbers and dates, texts as texts; the tick
// column left empty), fits the widths, and says "Arquivo gerado com sucesso.". The
// dataset's current record stays where it was.
#include <QString>

#include <functional>

class QWidget;
namespace platform::db { class DataSet; }
namespace platform::ui { class Grid; }

void ExportarGradeParaExcel(platform::ui::Grid* Grid, platform::db::DataSet* DataSet);

// The save dialog of the export; tests answer it instead (an empty answer is a cancel).
// An empty function restores the dialog.
using EscolhaArquivoExcel = std::function<QString(QWidget* parent)>;
void DefineEscolhaArquivoExcel(EscolhaArquivoExcel escolha);
