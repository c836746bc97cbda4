#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace varkelo {

// The program's one taskbar button, labelled with the main window's title
// and present exactly while one of the program's windows shows. The main
// window carries it while it shows; the other windows never carry one. While
// only another window shows, a stand-in that is never seen (mapped
// minimised) carries it: choosing it brings that window to the front, and
// closing it is a close request to the main window.
//
// Only X11 taskbars are told: elsewhere the platform decides.
class TaskbarButton : public QObject {
    Q_OBJECT
public:
    TaskbarButton(QWidget* mainWindow, const QList<QWidget*>& otherWindows);
    ~TaskbarButton() override;

    // The window that carries the button while only other windows show;
    // null where the platform keeps no such stand-in.
    QWidget* StandIn() const { return standIn_; }

signals:
    // "Close" on the button while the main window is hidden.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void bringOtherWindowForward();

    QWidget* mainWindow_;
    QList<QPointer<QWidget>> otherWindows_;
    QWidget* standIn_ = nullptr;
};

}  // namespace varkelo
