#include "platform/ui/CancelableWait.h"

#include "platform/Error.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QtConcurrent>

#include <exception>

namespace platform::ui {

void runCancelable(QWidget* parent, const CancelableWaitText& text, const std::shared_ptr<std::atomic<bool>>& cancel,
                   std::function<void()> work)
{
    QFuture<std::exception_ptr> future = QtConcurrent::run([work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    });
    QFutureWatcher<std::exception_ptr> watcher;
    QEventLoop wait;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &wait, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        QProgressDialog progress(text.label, QStringLiteral("Cancelar"), 0, 0, parent);
        progress.setObjectName(text.objectName);
        progress.setWindowTitle(text.title);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(300);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &wait, &QEventLoop::quit);
        wait.exec();
        if (!future.isFinished()) {
            if (cancel)
                cancel->store(true);
            throw platform::Abort{};
        }
    }
    if (const std::exception_ptr error = future.result())
        std::rethrow_exception(error);
}

} // namespace platform::ui
