#pragma once
// Drives a modal dialog that a command is about to open: the steps run on it once its
// event loop has started, then it is closed (rejected) when the steps left it open. Any
// other modal window that shows instead is closed, and the answer says it was not D.
//   bool abriu = false;
//   kvtest::quandoAbrir<TfrmX>([](TfrmX* d) { … }, abriu);
//   botao->click();
//   EXPECT_TRUE(abriu);
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kvtest {

template <class D>
void quandoAbrir(std::function<void(D*)> passos, bool& abriu)
{
    abriu = false;
    QTimer::singleShot(0, [passos = std::move(passos), &abriu] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        abriu = d != nullptr;
        if (!d) {
            if (QWidget* outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        passos(d);
        if (d->isVisible())
            d->reject();
    });
}

} // namespace kvtest
