#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace varkelo {

// Runs start-up work that a window's first frame does not need once that
// frame is out: on the event loop's turn after the window's first paint.
// A window that is hidden or minimised when the loop first turns paints
// nothing to wait for, and the work runs on that turn. A window mapped where
// it is never exposed (another workspace) paints late or never: the work
// waits a second at most. It runs once, and not at all if the window goes
// first.
class AfterFirstFrame final : public QObject {
    Q_OBJECT
public:
    AfterFirstFrame(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstTurn();
    void runSoon();
    void run();

    QWidget& window_;
    std::function<void()> work_;
};

}  // namespace varkelo
