#pragma once
// One day of the month calendar: the day number and, on its right, the day's event tiles
// (one TfraCalendarioEvento each), stacked from the top, 18 pixels a tile. When they do not
// fit, the link "Ver Tudo(n)" shows above them. The cell is given the day's first events and
// the count of all; it makes tiles only for those its height shows (more when it grows): a
// busy month of a large company would otherwise build thousands of widgets nobody sees. A click on the number or the link opens the
// list of all events of the day (TfrmCalendarioVerTudo).
#include "core/calendario/uEventosCalendario.h"

#include <QFrame>
#include <QSet>
#include <QStringList>

#include <memory>

namespace Ui {
class TfraCalendario;
}
class QLabel;
class TfraCalendarioEvento;

class TfraCalendario : public QFrame {
    Q_OBJECT
public:
    explicit TfraCalendario(QWidget* AOwner = nullptr);
    ~TfraCalendario() override;

    QDate MinhaData;

    QLabel* lblDia;
    QWidget* pnParteLista;
    QWidget* pnVerMais;
    QLabel* lblVerTudo;
    QLabel* imgVerTudo;
    QWidget* pnListagem;

    void InicializaListaObjetos_StringList();
    // Gives the cell its date and empties it. DataControle is a day of the month shown (the
    // other months' days are drawn thin); DataHoje is today (bold and underlined).
    void MudaDia(const QDate& NovaData, const QDate& DataControle, const QDate& DataHoje);
    void DestroyTudo();
    void ArrumaLabel_Panel();
    // Adds the day's first events, in the order given (tiles for those that fit), of Total
    // events in all ("Ver Tudo(n)"; the events given when less).
    void PreencheEventos(const QList<EventoCalendario>& Eventos, int Total = 0);

    // The names of the tiles of the events held, in order ("_" + kind + "_" + key), made or not yet.
    const QStringList& ListaObjetos() const;
    // The day's first events, as given.
    const QList<EventoCalendario>& Eventos() const { return m_eventos; }
    // The number of all events of the day.
    int Total() const { return m_total; }
    // The tiles the list's height shows, in order.
    QList<TfraCalendarioEvento*> Tiles() const;
    // Opens the day's list modally (the number, the link and its picture do it).
    void AbreVerTudo();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void posicionaTiles();
    void nomeia(int ate) const;   // names the first `ate` events


    std::unique_ptr<Ui::TfraCalendario> ui;
    mutable QStringList m_listaObjetos;   // the first events' names (nomeia)
    mutable QSet<QString> m_usados;
    QList<EventoCalendario> m_eventos;
    QList<TfraCalendarioEvento*> m_tiles;
    int m_mostrados = 0;   // the first tiles of m_tiles that show
    int m_total = 0;       // the day's events, those not held included
};
