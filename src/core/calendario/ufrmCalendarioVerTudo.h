#pragma once
// "Eventos da Data": every event of the session company on one day, one page per kind with
// its count in the caption ("Aniversário [2]"), whatever branches the calendar shows. Read
// once, in the constructor, through the calendar's own queries; opens on the first page
// (in the order of PaginasPreferidas) that has rows.
#include "core/calendario/uEventosCalendario.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TfrmCalendarioVerTudo;
}
class QLabel;
class QPlainTextEdit;
class QTabWidget;
namespace platform::ui {
class Grid;
}

class TfrmCalendarioVerTudo : public QDialog {
    Q_OBJECT
public:
    TfrmCalendarioVerTudo(QWidget* AOwner, const QDate& DataControle);
    ~TfrmCalendarioVerTudo() override;

    const QDate vDataControle;
    QLabel* lblData;
    QTabWidget* pgcEventos;

    struct Pagina {
        QString Titulo;                 // the caption without the count
        QList<TipoEvento> Tipos;
        platform::db::DataSet* cds = nullptr;
        platform::ui::Grid* grd = nullptr;
        QPlainTextEdit* memObs = nullptr;   // loans: the instalment's remarks
        QWidget* tab = nullptr;
    };
    const std::vector<Pagina>& Paginas() const { return m_paginas; }
    // The page of a caption without its count; null when there is none.
    const Pagina* PaginaDe(const QString& Titulo) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaPaginas();
    void preenche(const QList<EventoCalendario>& eventos);
    void ajustaAbas();

    std::unique_ptr<Ui::TfrmCalendarioVerTudo> ui;
    std::vector<Pagina> m_paginas;
};
