#pragma once
// Shows a page of a window as the user does: a click on its tab, and first on the tabs of
// the pages around it (the "Férias" page inside "Gestão Financeira" inside "Detalhe").
#include <QApplication>
#include <QList>
#include <QPair>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace kvtest {

inline void mostraPagina(QWidget* pagina)
{
    QList<QPair<QTabWidget*, QWidget*>> abas;
    for (QWidget* w = pagina; w && w->parentWidget(); w = w->parentWidget())
        if (auto* a = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); a && a->indexOf(w) >= 0)
            abas.prepend({a, w});
    for (const auto& [a, w] : abas) {
        QTest::mouseClick(a->tabBar(), Qt::LeftButton, {}, a->tabBar()->tabRect(a->indexOf(w)).center());
        QApplication::processEvents();
    }
}

} // namespace kvtest
