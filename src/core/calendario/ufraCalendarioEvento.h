#pragma once
// One event tile of a calendar day: a picture and one or two texts on one line, 18 pixels
// high. One class serves every kind; the kind decides the picture, the texts, the font
// rules and what a click opens (the birthday and anniversary detail, the loan detail).
// A month shows hundreds of tiles, so a tile is one widget that paints itself: no child
// labels, a long name cut with "…".
#include "core/calendario/uEventosCalendario.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

class TfraCalendarioEvento : public QWidget {
    Q_OBJECT
public:
    static constexpr int Altura = 18;

    TfraCalendarioEvento(const EventoCalendario& Evento, QWidget* AOwner);

    const EventoCalendario& Evento() const { return m_evento; }
    // The day the tile sits on (the cell's date).
    QDate vDataControle() const { return m_evento.Data; }
    bool AbreDetalhe() const;

    // The first text (the name, the loan's title) and the second, bold for vacations
    // ("30 anos", "1º Período", "Saída Férias"; empty for kinds with one text).
    QString TextoNome() const;
    QString TextoSegundo() const;
    // The font of the texts now (size from the width, emphasis under the mouse).
    QFont FonteTexto() const { return m_fonte; }
    QSize sizeHint() const override;

    // What a click does (also called by tests).
    void Clica();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void destaca(bool sob);
    void ajustaFonte();

    EventoCalendario m_evento;
    QFont m_fonte;
    QPixmap m_imagem;
};

// The picture of a kind, as the legend shows it.
QPixmap ImagemTipoEvento(TipoEvento Tipo, int Tamanho = 16);
// The picture of a holiday of kind 'N' (national), 'E' (state) or any other (municipal).
QPixmap ImagemFeriado(const QString& Tipo, int Tamanho = 16);
// The legend's caption of a kind ("Aniversariantes", "Férias", …).
QString LegendaTipoEvento(TipoEvento Tipo);
