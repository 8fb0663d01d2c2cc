#pragma once
// Closing a form that may hold an edit in progress. Its close button (closeEvent) and Esc
// (reject) both ask the form's own question (FormCloseQuery: save or drop what is pending,
// false to stay open) once; after a yes the form is closing, and the second path that Qt
// takes on its way out (QDialog::closeEvent calls reject) passes without asking again.
//
//   void TfrmOcupacao::closeEvent(QCloseEvent* event)
//   {
//       if (PodeFechar(event, m_fechando, [this] { return FormCloseQuery(); }))
//           QDialog::closeEvent(event);
//   }
//   void TfrmOcupacao::reject()
//   {
//       if (PodeFechar(m_fechando, [this] { return FormCloseQuery(); }))
//           QDialog::reject();
//   }
#include <functional>

class QCloseEvent;

// Whether the form may close: yes when it is already closing, else what FormCloseQuery
// answers; a yes marks it closing (Fechando).
bool PodeFechar(bool& Fechando, const std::function<bool()>& FormCloseQuery);
// The same for a close event, which is accepted or ignored accordingly.
bool PodeFechar(QCloseEvent* Evento, bool& Fechando, const std::function<bool()>& FormCloseQuery);
