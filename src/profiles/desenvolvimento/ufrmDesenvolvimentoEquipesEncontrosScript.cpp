#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"

#include "ui_ufrmDesenvolvimentoEquipesEncontrosScript.h"

#include "core/udm.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/RichText.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <algorithm>

using platform::ui::Mensagem;

MarcadoresRegua PosicaoMarcadores(int FirstIndent, int LeftIndent, int RightIndent, int LarguraRegua)
{
    // Points to screen pixels (4/3 at 96 dpi), truncated, past the ruler's 2-pixel gutter.
    return {FirstIndent * 4 / 3 + 2, (LeftIndent + FirstIndent) * 4 / 3 + 2, LarguraRegua - (RightIndent + 6) * 4 / 3 - 6};
}

TfrmDesenvolvimentoEquipesEncontrosScript::TfrmDesenvolvimentoEquipesEncontrosScript(QWidget* AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesEncontrosScript>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    lblEncontro = ui->lblEncontro;
    SaveButton = ui->SaveButton;
    FontName = ui->FontName;
    FontSize = ui->FontSize;
    BoldButton = ui->BoldButton;
    ItalicButton = ui->ItalicButton;
    UnderlineButton = ui->UnderlineButton;
    LeftAlign = ui->LeftAlign;
    CenterAlign = ui->CenterAlign;
    RightAlign = ui->RightAlign;
    BulletsButton = ui->BulletsButton;
    Ruler = ui->Ruler;
    RulerLine = ui->RulerLine;
    FirstInd = ui->FirstInd;
    LeftInd = ui->LeftInd;
    RightInd = ui->RightInd;
    Editor = ui->Editor;
    StatusBar = ui->StatusBar;
    lblPosicao = new QLabel(StatusBar);
    StatusBar->addWidget(lblPosicao);

    FUpdating = true;
    QFont negrito = BoldButton->font();
    negrito.setBold(true);
    BoldButton->setFont(negrito);
    QFont italico = ItalicButton->font();
    italico.setItalic(true);
    ItalicButton->setFont(italico);
    QFont sublinhado = UnderlineButton->font();
    sublinhado.setUnderline(true);
    UnderlineButton->setFont(sublinhado);

    QStringList fontes = QFontDatabase::families();
    std::sort(fontes.begin(), fontes.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    FontName->addItems(fontes);
    FontName->setEditable(true);
    FontName->setInsertPolicy(QComboBox::NoInsert);

    QString regua;
    for (int i = 0; i < 100; ++i)
        regua += QStringLiteral("\t|");
    ui->lblRegua->setText(regua);
    Ruler->installEventFilter(this);

    // Text typed where nothing was formatted yet starts at the size the toolbar shows.
    QFont padrao = Editor->document()->defaultFont();
    padrao.setPointSize(FontSize->value());
    Editor->document()->setDefaultFont(padrao);

    const auto alterna = [this](QToolButton* b, const std::function<void(QTextCharFormat&, bool)>& aplica) {
        connect(b, &QToolButton::clicked, this, [this, aplica](bool ligado) {
            aplicaFormato([&](QTextCharFormat& f) { aplica(f, ligado); });
        });
    };
    alterna(BoldButton, [](QTextCharFormat& f, bool l) { f.setFontWeight(l ? QFont::Bold : QFont::Normal); });
    alterna(ItalicButton, [](QTextCharFormat& f, bool l) { f.setFontItalic(l); });
    alterna(UnderlineButton, [](QTextCharFormat& f, bool l) { f.setFontUnderline(l); });
    connect(FontName, &QComboBox::textActivated, this, [this](const QString& nome) {
        aplicaFormato([&](QTextCharFormat& f) { f.setFontFamilies(QStringList{nome}); });
    });
    connect(FontSize, &QSpinBox::valueChanged, this, [this](int tamanho) {
        aplicaFormato([&](QTextCharFormat& f) { f.setFontPointSize(tamanho); });
    });
    connect(LeftAlign, &QToolButton::clicked, this, [this] { alinha(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(CenterAlign, &QToolButton::clicked, this, [this] { alinha(Qt::AlignHCenter); });
    connect(RightAlign, &QToolButton::clicked, this, [this] { alinha(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(BulletsButton, &QToolButton::clicked, this, [this] { marcadores(); });
    connect(SaveButton, &QToolButton::clicked, this, [this] { SaveButtonClick(); });
    auto* salvar = new QShortcut(QKeySequence::Save, this);
    connect(salvar, &QShortcut::activated, this, [this] { SaveButtonClick(); });
    // Portuguese keys: N(egrito), I(tálico), S(ublinhado) beside Qt's own Ctrl+B/I/U.
    auto* atalhoNegrito = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(atalhoNegrito, &QShortcut::activated, BoldButton, &QToolButton::click);
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(Editor, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });

    if (frmDesenvolvimentoEquipesEncontros) {
        frmDesenvolvimentoEquipesEncontros->btnScript->setEnabled(false);
        frmDesenvolvimentoEquipesEncontros->DefineEditorScript(this);
    }
}

TfrmDesenvolvimentoEquipesEncontrosScript::~TfrmDesenvolvimentoEquipesEncontrosScript() = default;

void TfrmDesenvolvimentoEquipesEncontrosScript::Abre(int GestaoEncontroEncontroID, int EncontroNum, bool ReadOnly)
{
    m_encontro = GestaoEncontroEncontroID;
    m_somenteLeitura = ReadOnly;
    lblEncontro->setText(QStringLiteral("Encontro Nº ") + QString::number(EncontroNum));
    const QString script = ScriptEncontro(dm->sqlConnMSSQL(), dm->EmpresaID, GestaoEncontroEncontroID);
    const bool updating = FUpdating;
    FUpdating = true;
    platform::ui::setRichText(*Editor->document(), script);
    // A script kept as RTF is written back as HTML by the next save (or the close).
    Editor->document()->setModified(platform::ui::isRtf(script) && !ReadOnly);
    Editor->setReadOnly(ReadOnly);
    for (QWidget* w : std::initializer_list<QWidget*>{SaveButton, FontName, FontSize, BoldButton, ItalicButton, UnderlineButton,
                                                      LeftAlign, CenterAlign, RightAlign, BulletsButton})
        w->setEnabled(!ReadOnly);
    Editor->moveCursor(QTextCursor::Start);
    FUpdating = updating;
    SelectionChange();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FUpdating = false;
        Editor->setFocus();
        SelectionChange();
    }
}

void TfrmDesenvolvimentoEquipesEncontrosScript::aplicaFormato(const std::function<void(QTextCharFormat&)>& altera)
{
    if (FUpdating || Editor->isReadOnly())
        return;
    QTextCharFormat f;
    altera(f);
    // With a selection: the selected text; without: what is typed next.
    Editor->mergeCurrentCharFormat(f);
    Editor->setFocus();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::alinha(Qt::Alignment alinhamento)
{
    if (FUpdating || Editor->isReadOnly())
        return;
    Editor->setAlignment(alinhamento);
    SelectionChange();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::marcadores()
{
    if (FUpdating || Editor->isReadOnly())
        return;
    QTextCursor c = Editor->textCursor();
    c.beginEditBlock();
    if (QTextList* lista = c.currentList()) {
        // Off: the paragraphs leave the list and keep no indent of it.
        const QTextBlock fim = Editor->document()->findBlock(c.selectionEnd());
        for (QTextBlock b = Editor->document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
            if (b.textList())
                b.textList()->remove(b);
            QTextCursor cb(b);
            QTextBlockFormat f = cb.blockFormat();
            f.setIndent(0);
            cb.setBlockFormat(f);
            if (b == fim)
                break;
        }
        Q_UNUSED(lista);
    } else {
        c.createList(QTextListFormat::ListDisc);
    }
    c.endEditBlock();
    SelectionChange();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::SelectionChange()
{
    const bool updating = FUpdating;
    FUpdating = true;
    const QTextCursor c = Editor->textCursor();
    const QTextBlockFormat b = c.blockFormat();
    // The document counts pixels of a 96 dpi screen; the ruler's formula counts points.
    double esquerda = b.leftMargin();
    if (const QTextList* lista = c.currentList())
        esquerda += lista->format().indent() * Editor->document()->indentWidth();
    const int primeira = qRound((esquerda + b.textIndent()) * 3 / 4);
    const int demais = qRound(-b.textIndent() * 3 / 4);
    const int direita = qRound(b.rightMargin() * 3 / 4);
    const MarcadoresRegua m = PosicaoMarcadores(primeira, demais, direita, Ruler->width());
    FirstInd->move(m.FirstInd, FirstInd->y());
    LeftInd->move(m.LeftInd, LeftInd->y());
    RightInd->move(m.RightInd, RightInd->y());

    const QTextCharFormat f = Editor->currentCharFormat();
    const QFont fonte = f.font();
    BoldButton->setChecked(fonte.bold());
    ItalicButton->setChecked(fonte.italic());
    UnderlineButton->setChecked(fonte.underline());
    BulletsButton->setChecked(c.currentList() != nullptr);
    FontSize->setValue(fonte.pointSize() > 0 ? fonte.pointSize() : FontSize->value());
    FontName->setCurrentText(fonte.families().value(0, fonte.family()));
    const Qt::Alignment a = Editor->alignment();
    LeftAlign->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    CenterAlign->setChecked(a & Qt::AlignHCenter);
    RightAlign->setChecked(a & Qt::AlignRight);
    lblPosicao->setText(QString::asprintf("Line: %3d   Col: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
    FUpdating = updating;
}

void TfrmDesenvolvimentoEquipesEncontrosScript::grava()
{
    if (m_somenteLeitura || m_encontro <= 0)
        return;
    const bool vazio = Editor->toPlainText().trimmed().isEmpty();
    if (!vazio && !Editor->document()->isModified())
        return;
    const QVariant script = vazio ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Editor->toHtml());
    GravaScriptEncontro(dm->sqlConnMSSQL(), dm->EmpresaID, m_encontro, script);
    Editor->document()->setModified(false);
}

void TfrmDesenvolvimentoEquipesEncontrosScript::SaveButtonClick()
{
    try {
        // Blanks are no script: the save keeps them, the close clears it.
        if (m_somenteLeitura || !Editor->document()->isModified())
            return;
        grava();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Every way of closing (the window's button, Esc, the meeting form closing) ends here.
void TfrmDesenvolvimentoEquipesEncontrosScript::done(int r)
{
    try {
        grava();
    } catch (const std::exception& e) {
        // What was typed stays on screen; the user may try again or copy it.
        Mensagem::aviso(e, this);
        return;
    }
    if (frmDesenvolvimentoEquipesEncontros) {
        frmDesenvolvimentoEquipesEncontros->btnScript->setEnabled(true);
        frmDesenvolvimentoEquipesEncontros->DefineEditorScript(nullptr);
    }
    QDialog::done(r);
}

bool TfrmDesenvolvimentoEquipesEncontrosScript::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ruler && event->type() == QEvent::Resize) {
        RulerLine->resize(Ruler->width() - 2 * RulerLine->x(), RulerLine->height());
        SelectionChange();
    }
    return QDialog::eventFilter(watched, event);
}
