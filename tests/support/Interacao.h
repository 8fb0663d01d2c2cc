#pragma once
// What a user does, for offscreen form tests: typing into an edit, and the steps taken in a
// modal dialog.
//
// quandoAbrir runs what a test does inside the modal dialog that the next command opens: the command
// blocks in the dialog's event loop, so the steps are queued before it and run there. A
// dialog the steps leave open is closed, and so is a modal window of another class (so the
// test never hangs); `abriu` says whether a dialog of the class asked for opened.
//
//   bool abriu = false;
//   kvtest::quandoAbrir<TfrmEquipe>(abriu, [&](TfrmEquipe* d) { d->dsNovo->trigger(); … });
//   ficha->actEditarEquipe->trigger();
//   EXPECT_TRUE(abriu);
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kvtest {

// Types a text key by key into the widget as it stands (no focus change, nothing cleared),
// accented letters included (QTest::keyClicks takes ASCII only).
inline void digitaTeclas(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into an edit over what it held: focuses it, clears it, then types key by key, so
// validators, masks and bound fields see the typing.
inline void digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    digitaTeclas(edit, texto);
}

template <class D>
void quandoAbrir(bool& abriu, std::function<void(D*)> passos)
{
    abriu = false;
    QTimer::singleShot(0, [&abriu, passos] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        abriu = d != nullptr;
        if (!d) {
            if (QWidget* outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        passos(d);
        if (d->isVisible())
            d->close();
    });
}

} // namespace kvtest
