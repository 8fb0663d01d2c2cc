#pragma once
// A page of the job structure editor (TfrmOcupacao). Each page is a widget of its own unit
// that the editor puts into one of its tabs; the editor tells its pages what happens to the
// family and the title and asks them for their pending edits, so that a page keeps its own
// lists and rules and the editor only runs the frame.
//
// Its datasets are children of the page, so the editor's access rights reach them; the
// page's commands are QActions with their "tag" for the same reason.
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QWidget>

class TfrmOcupacao;

// Enables a command of the editor by its state; one the access rights hid stays disabled.
inline void HabilitaAcao(QAction* acao, bool pode)
{
    acao->setEnabled(pode && acao->isVisible());
}

// Puts the cursor on a field of the current row of a grid edited in place, with the cell
// open when the row is being edited (a check refused it, or a new row was added).
inline void FocaCampoGrade(platform::ui::Grid* grade, const platform::db::DataSet& ds, const QString& campo)
{
    const int coluna = grade->dataSetModel()->columnOfField(campo);
    if (!ds.isOpen() || ds.currentRow() < 0 || coluna < 0)
        return;
    const QModelIndex celula = grade->dataSetModel()->index(ds.currentRow(), coluna);
    grade->setFocus();
    grade->setCurrentIndex(celula);
    if (ds.isEditing())
        grade->edit(celula);
}

class TPaginaOcupacao : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaOcupacao(TfrmOcupacao& editor, QWidget* parent = nullptr) : QWidget(parent), m_editor(editor) {}

    // The lists of the page that are read once for the company when the editor opens
    // (and later filtered in memory). A failure passes to the editor, which reports it.
    virtual void abreListas() {}
    // Another family was selected, or a new one is being inserted: the title list was closed.
    virtual void familiaSelecionada() {}
    // The title list moved to another title (or was opened, closed or filtered).
    virtual void tituloSelecionado() {}
    // The page became the one shown.
    virtual void mostrada() {}
    // Posts the row being edited in the page's lists (its checks run; a refusal throws).
    virtual void gravaEdicao() {}
    // Before another family is selected and before the editor closes: posts the row being
    // edited (an untouched new row is dropped) and sends every change still pending. A
    // refusal throws: the family stays selected, the editor stays open.
    virtual void gravaPendentes() {}

protected:
    TfrmOcupacao& m_editor;
};
