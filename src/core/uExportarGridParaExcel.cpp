/*
 * Turns a grid's view into an .xlsx file: the path is asked for first, then the sheet is built
 * from the visible columns, adjusted and written, and a message box reports the outcome. The wait
 * cursor is an optional guard, dropped before each dialog or message and held while the work runs.
 * The save dialog can be replaced by one function kept for the whole process.
 */
#include "core/uExportarGridParaExcel.h"

#include "platform/office/Spreadsheet.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QFileDialog>
#include <QHeaderView>

#include <optional>

using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// Empty until DefineEscolhaArquivoExcel sets it, which makes escolheArquivo fall back to the
// standard dialog.
EscolhaArquivoExcel& escolhaDefinida()
{
    static EscolhaArquivoExcel escolha;
    return escolha;
}

QString escolheArquivo(QWidget* parent)
{
    if (escolhaDefinida())
        return escolhaDefinida()(parent);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Selecionar local para salvar arquivo Excel"), QString(),
                                        QStringLiteral("Excel (*.xlsx)"));
}

} // namespace

void DefineEscolhaArquivoExcel(EscolhaArquivoExcel escolha)
{
    escolhaDefinida() = std::move(escolha);
}

void ExportarGradeParaExcel(platform::ui::Grid* Grid, platform::db::DataSet* DataSet)
{
    if (!Grid)
        return;
    std::optional<platform::ui::CursorGuard> ampulheta(std::in_place);
    QString arquivo;
    {
        // The dialog with the normal cursor.
        ampulheta.reset();
        arquivo = escolheArquivo(Grid->window());
        ampulheta.emplace();
    }
    // A cancelled dialog gives an empty path, so a cancel ends here with the warning and no file.
    if (arquivo.trimmed().isEmpty()) {
        ampulheta.reset();
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um local para savar o resultado do relatório."),
                         Icone::Alerta, Grid->window());
        return;
    }
    // "relatorio" becomes "relatorio.xlsx", while "relatorio.XLSX" is kept as typed.
    if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");

    platform::office::Sheet planilha = platform::office::sheetFromView(*Grid);
    // Visible columns in the order shown: which of them is the tick column.
    QList<int> colunas;
    const QHeaderView* cabecalho = Grid->horizontalHeader();
    for (int v = 0; v < cabecalho->count(); ++v) {
        const int logica = cabecalho->logicalIndex(v);
        if (!cabecalho->isSectionHidden(logica) && !Grid->isColumnHidden(logica))
            colunas.append(logica);
    }
    // DataSet is only tested for null; the rows themselves come from the grid's view. Without it
    // they are dropped and the titles remain.
    if (!DataSet || !Grid->dataSetModel()) {
        planilha.rows.clear();
    } else {
        // Position c in colunas is also the cell index in each row. With columns shown as 2, 0, 1
        // and column 0 hidden, colunas is {2, 1}, so tick column 1 empties cell 1.
        for (int c = 0; c < colunas.size(); ++c)
            if (Grid->dataSetModel()->isTickColumn(colunas[c]))
                for (QVariantList& linha : planilha.rows)
                    linha[c] = QVariant();
    }
    try {
        platform::office::writeXlsx(arquivo, planilha);
    } catch (const std::exception& e) {
        ampulheta.reset();
        Mensagem::aviso(e, Grid->window());
        return;
    }
    ampulheta.reset();
    Mensagem::atencao(QStringLiteral("Arquivo gerado com sucesso."), Grid->window());
}
