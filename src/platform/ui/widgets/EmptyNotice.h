#pragma once
// A notice over an empty list ("Nenhum colaborador encontrado."): a label centred on the
// grid's rows, shown while its dataset is closed or shows no row and hidden otherwise. It
// follows the dataset by itself (opened, filtered, rows added or removed).
// A notice that tells why data is missing can be kept to the case where it is
// (`showOnlyWhen`: a name search that found nothing is not "no data"); the form calls
// `follow()` when what the condition reads changes.
//
//   platform::ui::EmptyNotice::over(dbgColaboradores, "Nenhum colaborador encontrado.")
//       ->setObjectName("lblNenhumColaborador");
#include <QLabel>

#include <functional>

namespace platform::ui {

class Grid;

class EmptyNotice : public QLabel {
    Q_OBJECT
public:
    // The notice of a grid whose dataset is already set; the grid owns it.
    static EmptyNotice* over(Grid* grid, const QString& text);

    // Shown or hidden as the dataset stands now.
    void follow();
    // Shown only while the list is empty and the condition holds (re-checked at once).
    void showOnlyWhen(std::function<bool()> condition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EmptyNotice(Grid* grid, const QString& text);
    void place();

    Grid* m_grid;
    std::function<bool()> m_condition;
};

} // namespace platform::ui
