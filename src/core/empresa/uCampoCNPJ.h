#pragma once
// The CNPJ field of every form that takes one (company record, branches, self-registration):
// one mask and one check, each form with its own messages.
//
//   PreparaCampoCNPJ(ui->edtCNPJ);
//   if (!ConfereCampoCNPJ(ui->edtCNPJ->text(), {"Necessário informar CNPJ.", "CNPJ Inválido."}, ui->edtCNPJ))
//       return;                    // the message was shown and the field has the focus
//   s.CNPJ = DigitosCNPJ(ui->edtCNPJ->text());
#include <QString>

class QLineEdit;
class QWidget;

enum class SituacaoCNPJ {
    Vazio,     // nothing typed: blank, or only the empty mask "__.___.___/____-__"
    Invalido,  // a letter or a sign in it, not 14 digits, or check digits that do not match
    Valido,
};

// What a typed or stored CNPJ is. Punctuation is ignored: only the 14 digits are checked.
SituacaoCNPJ SituacaoDoCNPJ(const QString& Texto);
// The 14 digits as stored (hosted::NormalizaCNPJ); empty for a text with other characters.
QString DigitosCNPJ(const QString& Texto);

// A stored CNPJ as the company form shows it, "99.999.999/9999-99" (reports, lists);
// a text that is not 14 digits as it is.
QString FormataCNPJ(const QString& CNPJ);

// The mask 99.999.999/9999-99 on the edit (platform::ui::FieldBinder::applyMask).
void PreparaCampoCNPJ(QLineEdit* Campo);

// The form's own texts for the two refusals.
struct MensagensCNPJ {
    QString vazio;
    QString invalido;
};

// True for a valid CNPJ. Otherwise shows the form's message in a box "Atenção"
// (information icon), puts the focus on Campo (when given) and answers false.
bool ConfereCampoCNPJ(const QString& Texto, const MensagensCNPJ& Mensagens, QWidget* Campo = nullptr);
