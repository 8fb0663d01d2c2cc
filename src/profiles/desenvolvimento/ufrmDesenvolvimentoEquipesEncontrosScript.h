#pragma once
// "Script do Encontro": a small rich-text editor of a meeting's script, opened without
// waiting by the meeting form's "&Script" (disabled while the editor is open).
//
// The script is stored as HTML. A script stored as RTF by earlier versions is read once
// (platform/ui/RichText.h) and written back as HTML by the next save; nothing writes RTF.
// A blank script is stored as nothing. An effected meeting is only shown.
//
//   auto* f = new TfrmDesenvolvimentoEquipesEncontrosScript(this);
//   f->Abre(GestaoEncontroEncontroID, EncontroNum, Efetivado);
//   f->show();     // frees itself when closed
#include <QDialog>

#include <functional>

#include <memory>

namespace Ui {
class TfrmDesenvolvimentoEquipesEncontrosScript;
}
class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolButton;

// Where the ruler's markers stand for a paragraph's indents, in points as a word
// processor counts them: FirstIndent from the margin, LeftIndent of the other lines from
// the first, RightIndent from the right margin.
struct MarcadoresRegua {
    int FirstInd = 0;
    int LeftInd = 0;
    int RightInd = 0;
};
MarcadoresRegua PosicaoMarcadores(int FirstIndent, int LeftIndent, int RightIndent, int LarguraRegua);

class TfrmDesenvolvimentoEquipesEncontrosScript : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDesenvolvimentoEquipesEncontrosScript(QWidget* AOwner);
    ~TfrmDesenvolvimentoEquipesEncontrosScript() override;

    // Loads the script of the meeting (of the session company); ReadOnly for an effected
    // meeting.
    void Abre(int GestaoEncontroEncontroID, int EncontroNum, bool ReadOnly);

    bool FUpdating = true;     // while set, the toolbar does not write back to the text

    QLabel* lblEncontro;
    QToolButton* SaveButton;
    QComboBox* FontName;
    QSpinBox* FontSize;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* LeftAlign;
    QToolButton* CenterAlign;
    QToolButton* RightAlign;
    QToolButton* BulletsButton;
    QFrame* Ruler;
    QFrame* RulerLine;
    QLabel* FirstInd;
    QLabel* LeftInd;
    QLabel* RightInd;
    QTextEdit* Editor;
    QStatusBar* StatusBar;
    QLabel* lblPosicao;        // the status bar's first panel

    void SelectionChange();
    // Writes a pending change of the script at once.
    void SaveButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

public:
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aplicaFormato(const std::function<void(class QTextCharFormat&)>& altera);
    void alinha(Qt::Alignment alinhamento);
    void marcadores();
    void grava();

    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipesEncontrosScript> ui;
    int m_encontro = 0;
    bool m_somenteLeitura = false;
    bool m_mostrado = false;
};
