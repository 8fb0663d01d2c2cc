#pragma once
// Closing a form that may hold an edit in progress. Its close button (closeEvent) and Esc
// (reject) both ask the form's own question (FormCloseQuery: save or drop what is pending,
// false to stay open) once, and a record it could not save is offered to be dropped
// (DescartaPendentesAoFechar); after a yes the form is closing, and the second path that Qt
// takes on its way out (QDialog::closeEvent calls reject) passes without asking again.
//
// A form that descends from TDialogoFormulario (below) gets this by overriding FormCloseQuery:
//
//   class TfrmOcupacao : public TDialogoFormulario { … bool FormCloseQuery() override; … };
#include <QDialog>

#include <functional>

class QCloseEvent;
class QShowEvent;

// After a form refused to close because a record could not be saved (the refusal shown
// already): when one of its datasets is still editing a record, or holds changes the
// database refused, asks whether to drop them and close, so that no window traps the
// user. Yes drops every edit and every unsaved change of the form's datasets (those that
// write to a table); No leaves everything as it was. False when nothing is pending.
//   "O registro em edição tem valores inválidos. Descartar o registro e fechar?"
//   "As alterações não puderam ser gravadas. Descartar as alterações e fechar?"
bool DescartaPendentesAoFechar(QWidget* Form);

// Whether the form may close: yes when it is already closing, else what FormCloseQuery
// answers; a yes marks it closing (Fechando).
bool PodeFechar(bool& Fechando, const std::function<bool()>& FormCloseQuery);
// The same for a close event, which is accepted or ignored accordingly.
bool PodeFechar(QCloseEvent* Evento, bool& Fechando, const std::function<bool()>& FormCloseQuery);

// A dialog with a form's show and close handlers written once. FormShow runs at the first
// show, after QDialog's own (a FormShow called by hand before that counts: it sets
// m_mostrado); FormCloseQuery (by default yes) is asked as above by the close button and by
// Esc, and once the form may close FormClose runs, before QDialog closes it. A descendant overrides the
// handlers and writes none of showEvent, closeEvent and reject.
class TDialogoFormulario : public QDialog {
public:
    using QDialog::QDialog;

    virtual void FormShow() = 0;
    virtual bool FormCloseQuery() { return true; }
    void reject() override;

protected:
    virtual void FormClose() {}
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    bool m_mostrado = false;
    bool m_fechando = false;
};
