#include "app/AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace varkelo {
namespace {

constexpr int kLatestMs = 1000;

}  // namespace

// Whether the window shows is decided by whoever made it, after this: the
// loop's first turn knows.
AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> work)
    : QObject(&window), window_(window), work_(std::move(work))
{
    window_.installEventFilter(this);
    QTimer::singleShot(0, this, &AfterFirstFrame::firstTurn);
    QTimer::singleShot(kLatestMs, this, &AfterFirstFrame::run);
}

void AfterFirstFrame::firstTurn()
{
    if (!window_.isVisible() || window_.isMinimized())
        run();
}

// The window's own paint comes before its children's, and the frame
// reaches the screen when they are done: a zero timer runs after all that.
bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        runSoon();
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstFrame::runSoon() { QTimer::singleShot(0, this, &AfterFirstFrame::run); }

void AfterFirstFrame::run()
{
    if (!work_)
        return;
    window_.removeEventFilter(this);
    // Taken out first: the work may end the window, and this object with it.
    const std::function<void()> work = std::exchange(work_, nullptr);
    work();
}

}  // namespace varkelo
