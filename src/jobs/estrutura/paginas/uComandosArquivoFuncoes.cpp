/*
 * Moves functions and responsibilities between the page's lists and text files, and writes one
 * function to a workbook. Each action runs through the editor's Executa and the action states are
 * worked out again afterwards. The text commands share two routines, importa and exporta, which
 * differ per list only in the key, the text field and the routine that stores the lines. File
 * names come from one place, escolhe, where an empty name means cancel and ends the command before
 * any file is touched. The object is a child of the page and works on the page's and the editor's
 * data sets by reference, so it must not outlive them.
 */
#include "uComandosArquivoFuncoes.h"

#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "jobs/estrutura/uArquivosEstrutura.h"
#include "ufraOcupacaoFuncoes.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/sys/Shell.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>

using platform::db::DataSet;
using platform::ui::CursorGuard;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// One function shared by all pages, built on first use. While it is empty, escolhe opens the real
// file dialogs.
TComandosArquivoFuncoes::EscolhaArquivo& escolhaDefinida()
{
    static TComandosArquivoFuncoes::EscolhaArquivo escolha;
    return escolha;
}

// The texts of the rows a list shows, in their order (a search narrows them).
QStringList textos(const DataSet& ds, const QString& campo)
{
    QStringList out;
    const int c = ds.fieldIndex(campo);
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, c).toString();
    return out;
}

// Reads a list again and returns to the row that was selected (the first when there was none).
void releMantendoLinha(DataSet& ds, const QString& chave, qint64 id)
{
    ds.refresh();
    // An id of 0 means there was no stored row to return to. A row that is gone after the new read
    // also ends on the first one.
    if (id <= 0 || !ds.locate(chave, id))
        ds.first();
}

} // namespace

TComandosArquivoFuncoes::TComandosArquivoFuncoes(TfraOcupacaoFuncoes& pagina, TfrmOcupacao& editor)
    : QObject(&pagina), m_pagina(pagina), m_editor(editor)
{
    // Takes a member function pointer, so the five actions share the same wrapping. Executa gets
    // the command as a callback, and atualizaAcoes follows once it returns.
    const auto liga = [this](QAction* acao, void (TComandosArquivoFuncoes::*comando)()) {
        connect(acao, &QAction::triggered, this, [this, comando] {
            m_editor.Executa([this, comando] { (this->*comando)(); });
            atualizaAcoes();
        });
    };
    liga(m_pagina.actImportarFuncoes, &TComandosArquivoFuncoes::ImportarFuncoes);
    liga(m_pagina.actExportarFuncoes, &TComandosArquivoFuncoes::ExportarFuncoes);
    liga(m_pagina.actImportarAtividades, &TComandosArquivoFuncoes::ImportarAtividades);
    liga(m_pagina.actExportarAtividades, &TComandosArquivoFuncoes::ExportarAtividades);
    liga(m_pagina.actExportarExcel, &TComandosArquivoFuncoes::ExportarExcel);
}

void TComandosArquivoFuncoes::DefineEscolhaArquivo(EscolhaArquivo escolha)
{
    // The choice holds for every page until it is replaced; passing an empty function brings the
    // file dialogs back.
    escolhaDefinida() = std::move(escolha);
}

QString TComandosArquivoFuncoes::escolhe(bool salvar, const QString& proposto, const QString& filtro) const
{
    if (escolhaDefinida())
        return escolhaDefinida()(&m_pagina, salvar, proposto, filtro);
    if (salvar)
        return QFileDialog::getSaveFileName(&m_pagina, QStringLiteral("Salvar"), proposto, filtro);
    // The proposed name serves only for saving; the open dialog starts without one.
    return QFileDialog::getOpenFileName(&m_pagina, QStringLiteral("Abrir"), QString(), filtro);
}

void TComandosArquivoFuncoes::ofereceAbrir(const QString& arquivo)
{
    if (Mensagem::pergunta(QStringLiteral("Atenção"),
                           QStringLiteral("Importação Realizada com sucesso!\r\rDeseja executar o arquivo?"), &m_pagina))
        platform::sys::Shell::open(arquivo);
}

void TComandosArquivoFuncoes::atualizaAcoes()
{
    const bool gravavel = !m_editor.SomenteLeitura();
    const DataSet& funcoes = m_pagina.cdsFuncao;
    const DataSet& atividades = m_pagina.cdsAtividade;
    // Commands on one function need a selected row with an id and no edit in progress on the
    // function list.
    const bool funcao = m_pagina.AreaAtividadeID() > 0 && !funcoes.isEditing();
    // Importing writes, so it needs a writable editor and list as well as a family to receive the
    // functions; exporting below needs only an open list and the family.
    HabilitaAcao(m_pagina.actImportarFuncoes,
                 funcoes.isOpen() && gravavel && !funcoes.readOnly() && m_editor.FamiliaID() > 0);
    HabilitaAcao(m_pagina.actExportarFuncoes, funcoes.isOpen() && m_editor.FamiliaID() > 0);
    HabilitaAcao(m_pagina.actExportarExcel, funcao);
    // Responsibilities are stored under a function, so the import needs both a writable list and a
    // settled function row.
    HabilitaAcao(m_pagina.actImportarAtividades, atividades.isOpen() && gravavel && !atividades.readOnly() && funcao);
    HabilitaAcao(m_pagina.actExportarAtividades, atividades.isOpen() && funcao);
}

// --- text files ------------------------------------------------------------------------------

// Asks for a file and imports its lines into the list through grava (one transaction),
// then reads the list again on the row that was selected, also after a refusal.
void TComandosArquivoFuncoes::importa(DataSet& lista, const QString& chave, const QString& campo,
                                      const std::function<void(const QStringList&, const QStringList&)>& grava)
{
    const QString arquivo = escolhe(false, {}, QStringLiteral("Arquivos de texto (*.txt)"));
    if (arquivo.isEmpty())
        return;
    // The id is taken now because reading the list again loses the position. A row still being
    // inserted has no stored key, so it counts as 0 and the first row is selected later.
    const qint64 selecionada =
        lista.isEmpty() || lista.state() == DataSet::State::Insert ? 0 : lista.value(chave).toLongLong();
    {
        // The inner block ends the wait cursor before the success message opens.
        CursorGuard ampulheta;
        // The file is read outside the try: if that fails, nothing was stored and the list needs
        // no new read.
        const QStringList linhas = estrutura::LeListaTexto(arquivo);
        try {
            grava(linhas, textos(lista, campo));
        } catch (...) {
            // After a refusal the list is brought back in line with the database, and the same
            // error goes on to the caller, which skips the success message.
            releMantendoLinha(lista, chave, selecionada);
            throw;
        }
        releMantendoLinha(lista, chave, selecionada);
    }
    Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Importação Realizada com sucesso!"), Icone::Informacao,
                     &m_pagina);
}

// Writes the rows the list shows, in its order, then "Fim", and offers to open the file.
void TComandosArquivoFuncoes::exporta(DataSet& lista, platform::ui::Grid* grade, const QString& campo,
                                      const QString& proposto)
{
    // The cell being typed and the open record are settled first, so that the file holds the text
    // the user sees.
    FechaEditorGrade(grade, true);
    lista.checkBrowseMode();
    const QString arquivo = escolhe(true, proposto, QStringLiteral("Arquivos de Texto (*.txt)"));
    if (arquivo.isEmpty())
        return;
    // The texts are taken only now, after the dialog was answered, in the current order of the
    // list.
    estrutura::ExportaListaTexto(arquivo, textos(lista, campo));
    ofereceAbrir(arquivo);
}

QString TComandosArquivoFuncoes::nomeFamilia() const
{
    return m_editor.cdsFamilia.value(QStringLiteral("Familia")).toString();
}

void TComandosArquivoFuncoes::ImportarFuncoes()
{
    // Pending changes of the page are saved before the import, since importa reads the function
    // list again.
    m_pagina.gravaPendentes();
    importa(m_pagina.cdsFuncao, QStringLiteral("AreaAtividadeID"), QStringLiteral("Area"),
            [this](const QStringList& linhas, const QStringList& existentes) {
                estrutura::ImportaFuncoes(dm->sqlConnMSSQL(), dm->EmpresaID, m_editor.FamiliaID(), linhas, existentes);
            });
    // The imported names may be longer than those the columns were fitted to.
    m_pagina.dbgFuncao->adjustColumnWidths();
}

void TComandosArquivoFuncoes::ExportarFuncoes()
{
    exporta(m_pagina.cdsFuncao, m_pagina.dbgFuncao, QStringLiteral("Area"), estrutura::NomeArquivoFuncoes(nomeFamilia()));
}

void TComandosArquivoFuncoes::ImportarAtividades()
{
    FechaEditorGrade(m_pagina.dbgAtividade, true);
    m_pagina.cdsAtividade.checkBrowseMode();
    // The function id is copied into the callback, so the lines go to the function selected when
    // the command began, whatever is selected while the file dialog is open.
    const qint64 funcao = m_pagina.AreaAtividadeID();
    importa(m_pagina.cdsAtividade, QStringLiteral("AtividadeID"), QStringLiteral("Atividade"),
            [funcao](const QStringList& linhas, const QStringList& existentes) {
                estrutura::ImportaResponsabilidades(dm->sqlConnMSSQL(), dm->EmpresaID, funcao, linhas, existentes);
            });
}

void TComandosArquivoFuncoes::ExportarAtividades()
{
    // The proposed file name is built from both the function and the family.
    exporta(m_pagina.cdsAtividade, m_pagina.dbgAtividade, QStringLiteral("Atividade"),
            estrutura::NomeArquivoResponsabilidades(m_pagina.NomeFuncao(), nomeFamilia()));
}

// --- workbook --------------------------------------------------------------------------------------

void TComandosArquivoFuncoes::ExportarExcel()
{
    const qint64 funcao = m_pagina.AreaAtividadeID();
    // The action is disabled in this case, but the method is public and can be called directly.
    if (funcao <= 0)
        return;
    QString arquivo = escolhe(true, estrutura::NomeArquivoPlanilhaFuncao(m_pagina.NomeFuncao()),
                              QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"));
    if (arquivo.isEmpty())
        return;
    // The comparison ignores case: "Analista" becomes "Analista.xlsx", while "Analista.XLSX" stays
    // as typed.
    if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");
    {
        CursorGuard ampulheta;
        // The function is read completely before the writing starts, so an error in the query
        // comes before the file is touched.
        estrutura::ExportaPlanilhaFuncao(arquivo, estrutura::LePlanilhaFuncao(dm->sqlConnMSSQL(), dm->EmpresaID, funcao));
    }
    // The responsibilities were all written: the search is cleared, as the list shows them all.
    m_pagina.edtBuscarAtividade->clear();
    // Opens the workbook without asking, unlike the text exports, which go through ofereceAbrir.
    platform::sys::Shell::open(arquivo);
}
