#pragma once
// A notice over an empty list ("Nenhum colaborador encontrado."): a label centred on the
// grid's rows, shown while its dataset is closed or shows no row and hidden otherwise. It
// follows the dataset by itself (opened, filtered, rows added or removed).
//
//   platform::ui::EmptyNotice::over(dbgColaboradores, "Nenhum colaborador encontrado.")
//       ->setObjectName("lblNenhumColaborador");
#include <QLabel>

namespace platform::ui {

class Grid;

class EmptyNotice : public QLabel {
    Q_OBJECT
public:
    // The notice of a grid whose dataset is already set; the grid owns it.
    static EmptyNotice* over(Grid* grid, const QString& text);

    // Shown or hidden as the dataset stands now.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EmptyNotice(Grid* grid, const QString& text);
    void place();

    Grid* m_grid;
};

} // namespace platform::ui
