/*
 * Shows one calendar event as a line that paints itself, and opens the matching window when it is
 * clicked. The event's kind drives everything: small lookup functions turn it into a picture, a
 * caption and font rules, the constructor settles the picture and the hint, and paintEvent
 * arranges the texts. After construction what changes is m_fonte, whose size follows the width
 * (ajustaFonte) and whose emphasis follows the mouse (destaca); painting only reads it. A left
 * click ends in Clica, which shows a message for a holiday and a modal dialog for the kinds that
 * have one.
 */
#include "core/calendario/ufraCalendarioEvento.h"

#include "core/calendario/ufrmCalendarioDetalheAniversario.h"
#include "core/calendario/ufrmCalendarioDetalheOcorrencia.h"
#include "core/calendario/ufrmCalendarioDetalhesEmprestimo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QPainter>
#include <QMouseEvent>
#include <QPointer>

using platform::ui::Glyph;
using platform::ui::IconSpec;

namespace {

IconSpec iconeDe(TipoEvento t)
{
    // There is no default label, so compilers can warn when a new kind is added without a picture.
    switch (t) {
    case TipoEvento::Aniversario: return {Glyph::Cake, QColor(0xc0392b)};
    case TipoEvento::AniversarioCasa: return {Glyph::Building, QColor(0x2f6db5), Glyph::Star, QColor(0xc8961e)};
    case TipoEvento::PlanoCarreira: return {Glyph::ArrowUp, QColor(0x2e8b57)};
    case TipoEvento::Emprestimo: return {Glyph::Money, QColor(0x2e8b57)};
    case TipoEvento::PeriodoExp: return {Glyph::Clock, QColor(0xd35400)};
    case TipoEvento::FeriasSaida: return {Glyph::Calendar, QColor(0xd35400), Glyph::Flag, QColor(0x2e8b57)};
    case TipoEvento::FeriasRetorno: return {Glyph::Calendar, QColor(0x2e8b57), Glyph::Check, QColor(0x2e8b57)};
    case TipoEvento::CNH: return {Glyph::Card, QColor(0x7f5fa8)};
    // The same flag as a national holiday. Tiles do not use this one: their constructor asks
    // iconeFeriado, which also looks at the holiday's type.
    case TipoEvento::Feriado: return {Glyph::Flag, QColor(0x2e8b57)};
    case TipoEvento::Ocorrencia: return {Glyph::Warning, QColor(0xc8961e)};
    case TipoEvento::Exame: return {Glyph::Stethoscope, QColor(0xc0392b)};
    case TipoEvento::Treinamento: return {Glyph::Book, QColor(0x2f6db5)};
    }
    return {};
}

// 'N' national, 'E' state, anything else municipal.
IconSpec iconeFeriado(const QString& tipo)
{
    // The match is exact, so an empty text or a lower-case "n" ends up with the municipal colour.
    if (tipo == QLatin1String("N"))
        return {Glyph::Flag, QColor(0x2e8b57)};
    if (tipo == QLatin1String("E"))
        return {Glyph::Flag, QColor(0x2f6db5)};
    return {Glyph::Flag, QColor(0xd35400)};
}

// Kinds whose texts follow the tile's width (width ÷ 13, at most 10 points).
bool fonteProporcional(TipoEvento t)
{
    // Kinds not listed keep kFonteDesenho at any width.
    return t == TipoEvento::Aniversario || t == TipoEvento::AniversarioCasa || t == TipoEvento::PeriodoExp
        || t == TipoEvento::FeriasSaida || t == TipoEvento::FeriasRetorno || t == TipoEvento::Exame
        || t == TipoEvento::Ocorrencia;
}

// Kinds whose texts turn bold, italic and underlined under the mouse (those that open a detail).
bool destacavel(TipoEvento t)
{
    // Holidays are left out because destaca treats them apart: they turn bold and italic but are
    // not underlined.
    return t == TipoEvento::Aniversario || t == TipoEvento::AniversarioCasa || t == TipoEvento::Emprestimo
        || t == TipoEvento::Ocorrencia;
}

constexpr int kFonteDesenho = 8;
// Below this the tiles' texts cannot be read; the width rule never goes lower.
constexpr int kFonteMinima = 7;

} // namespace

QPixmap ImagemTipoEvento(TipoEvento Tipo, int Tamanho)
{
    return platform::ui::renderIcon(iconeDe(Tipo), Tamanho);
}

QPixmap ImagemFeriado(const QString& Tipo, int Tamanho)
{
    return platform::ui::renderIcon(iconeFeriado(Tipo), Tamanho);
}

QString LegendaTipoEvento(TipoEvento Tipo)
{
    switch (Tipo) {
    case TipoEvento::Aniversario: return QStringLiteral("Aniversariantes");
    case TipoEvento::AniversarioCasa: return QStringLiteral("Aniversariantes de Casa");
    case TipoEvento::PlanoCarreira: return QStringLiteral("Vencimento de Plano de Carreira");
    case TipoEvento::Emprestimo: return QStringLiteral("Emprestimos");
    case TipoEvento::PeriodoExp: return QStringLiteral("Período Experiência");
    // Both vacation kinds share a caption, as one legend box switches the two together.
    case TipoEvento::FeriasSaida:
    case TipoEvento::FeriasRetorno: return QStringLiteral("Férias");
    case TipoEvento::CNH: return QStringLiteral("Vencimento de CNH");
    case TipoEvento::Feriado: return QStringLiteral("Feriados");
    case TipoEvento::Ocorrencia: return QStringLiteral("Ocorrências");
    case TipoEvento::Exame: return QStringLiteral("Medicina Ocupacional");
    case TipoEvento::Treinamento: return QStringLiteral("Treinamentos");
    }
    return {};
}

// The tile keeps its own copy of the event, so it does not depend on the cell's list, which is
// cleared when the day changes.
TfraCalendarioEvento::TfraCalendarioEvento(const EventoCalendario& Evento, QWidget* AOwner)
    : QWidget(AOwner), m_evento(Evento), m_fonte(font())
{
    // A narrow face (Arial, or its metric twin Liberation Sans): names need the room.
    m_fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // The cell stacks tiles in steps of Altura, so a tile of another height would overlap its
    // neighbour or leave a gap.
    setFixedHeight(Altura);
    m_imagem = m_evento.Tipo == TipoEvento::Feriado ? ImagemFeriado(m_evento.Campos.value(QStringLiteral("Tipo")).toString())
                                                    : ImagemTipoEvento(m_evento.Tipo);
    if (m_evento.Tipo == TipoEvento::Emprestimo)
        setToolTip(QStringLiteral("Clique para ver Detalhes do Empréstimo."));
    if (m_evento.Tipo == TipoEvento::Feriado)
        setToolTip(m_evento.Titulo + QLatin1Char('\n') + m_evento.Texto);
    if (m_evento.Tipo == TipoEvento::Ocorrencia)
        setToolTip(QStringLiteral("Clique para ver Detalhes da Ocorrência"));
    if (AbreDetalhe())
        setCursor(Qt::PointingHandCursor);
    // Sets a first size here, so that m_fonte is usable before any resize event arrives.
    ajustaFonte();
}

QString TfraCalendarioEvento::TextoNome() const
{
    // Loans, occurrences and holidays are known by their title; the other kinds show the person's
    // name.
    switch (m_evento.Tipo) {
    case TipoEvento::PlanoCarreira: return QLatin1Char(' ') + m_evento.Nome;
    case TipoEvento::Emprestimo:
    case TipoEvento::Ocorrencia:
    case TipoEvento::Feriado: return m_evento.Titulo;
    default: return m_evento.Nome;
    }
}

QSize TfraCalendarioEvento::sizeHint() const
{
    return {120, Altura};
}

// The second text is placed first, from the right edge, and the name gets what is left. In a tile
// 120 wide the texts run from 20 to 118, which is 98 pixels, so the second text may take at most
// 65. If it needs 52, it is drawn from 66 and the name is cut at 62, keeping 42 pixels.
void TfraCalendarioEvento::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(1, (height() - 16) / 2, m_imagem);
    int direita = width() - 2;
    const int esquerda = 1 + 16 + 3;
    const QString segundo = TextoSegundo();
    if (!segundo.isEmpty()) {
        QFont f = m_fonte;
        if (m_evento.Tipo == TipoEvento::FeriasSaida || m_evento.Tipo == TipoEvento::FeriasRetorno
            || m_evento.Tipo == TipoEvento::Exame)
            f.setBold(true);
        // Measured after the bold is set, as bold text is wider and would be cut if measured with
        // the plain font.
        const QFontMetrics fm(f);
        // The second text stays whole while the name can give way to it (up to two thirds of the room).
        const int largura = std::min(fm.horizontalAdvance(segundo) + 2, std::max(0, (direita - esquerda) * 2 / 3));
        p.setFont(f);
        p.drawText(QRect(direita - largura, 0, largura, height()), Qt::AlignVCenter | Qt::AlignRight,
                   fm.elidedText(segundo, Qt::ElideRight, largura));
        // Leaves 4 pixels between the two texts.
        direita -= largura + 4;
    }
    p.setFont(m_fonte);
    const QFontMetrics fm(m_fonte);
    // Never negative, even in a tile narrower than its picture.
    const int largura = std::max(0, direita - esquerda);
    p.drawText(QRect(esquerda, 0, largura, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(TextoNome(), Qt::ElideRight, largura));
}

// Keep this in step with Clica: a kind listed here but not handled there would show the hand
// cursor and do nothing when clicked.
bool TfraCalendarioEvento::AbreDetalhe() const
{
    return m_evento.Tipo == TipoEvento::Aniversario || m_evento.Tipo == TipoEvento::AniversarioCasa
        || m_evento.Tipo == TipoEvento::Emprestimo || m_evento.Tipo == TipoEvento::Feriado
        || m_evento.Tipo == TipoEvento::Ocorrencia;
}

QString TfraCalendarioEvento::TextoSegundo() const
{
    // A holiday's note is its hint, not a second text.
    return m_evento.Tipo == TipoEvento::Feriado ? QString() : m_evento.Texto;
}

void TfraCalendarioEvento::Clica()
{
    if (m_evento.Tipo == TipoEvento::Feriado) {
        platform::ui::Mensagem::atencao(m_evento.Titulo + QLatin1Char('\r') + m_evento.Texto, this);
        return;
    }
    try {
        // If the dialog is destroyed while exec runs, the QPointer becomes null and the delete
        // below does nothing.
        QPointer<QDialog> detalhe;
        {
            // Lives only in this inner block, so it covers the building of the dialog and is gone
            // before exec starts waiting for the user.
            platform::ui::CursorGuard ampulheta;
            switch (m_evento.Tipo) {
            case TipoEvento::Aniversario:
                // The two person kinds share a dialog and differ only in the third argument, 1 or
                // 2.
                detalhe = new TfrmCalendarioDetalheAniversario(this, m_evento.ColaboradorID, 1, m_evento.Data);
                break;
            case TipoEvento::AniversarioCasa:
                detalhe = new TfrmCalendarioDetalheAniversario(this, m_evento.ColaboradorID, 2, m_evento.Data);
                break;
            case TipoEvento::Emprestimo:
                detalhe = new TfrmCalendarioDetalhesEmprestimo(this, m_evento.Chave, m_evento.Data);
                break;
            case TipoEvento::Ocorrencia: detalhe = new TfrmCalendarioDetalheOcorrencia(this, m_evento.Chave); break;
            // Leaves the whole method. A break would reach exec with a null pointer.
            default: return;
            }
        }
        detalhe->exec();
        delete detalhe;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TfraCalendarioEvento::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // A press that is dragged off the tile and released outside does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Clica();
}

void TfraCalendarioEvento::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    destaca(true);
}

void TfraCalendarioEvento::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    destaca(false);
}

void TfraCalendarioEvento::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ajustaFonte();
}

void TfraCalendarioEvento::destaca(bool sob)
{
    // Three groups: kinds in destacavel get all three styles, holidays get bold and italic, and
    // the rest return unchanged. Leaving with the mouse clears whatever entering set.
    const bool feriado = m_evento.Tipo == TipoEvento::Feriado;
    if (!destacavel(m_evento.Tipo) && !feriado)
        return;
    m_fonte.setBold(sob);
    m_fonte.setItalic(sob);
    m_fonte.setUnderline(sob && !feriado);
    update();
}

// For the proportional kinds, a width of 120 gives 120 / 13 = 9 points, 200 gives 15 and is held
// to 10, and 80 gives 6 and is raised to 7.
void TfraCalendarioEvento::ajustaFonte()
{
    int pontos = kFonteDesenho;
    if (fonteProporcional(m_evento.Tipo))
        pontos = std::clamp(width() / 13, kFonteMinima, 10);
    // Repaints only when the size really changes, as a resize of a few pixels often gives the same
    // points.
    if (m_fonte.pointSize() != pontos) {
        m_fonte.setPointSize(pontos);
        update();
    }
}
