#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;

namespace varkelo {

// The program's icon in the notification area, with its tooltip and its
// menu. Active, it keeps the program running with no window open, as a
// resident tool must; the menu opens on a right click (or the platform's
// context request); a double click raises doubleClicked; single left and
// middle clicks do nothing.
class TJvTrayIcon : public QObject {
    Q_OBJECT
public:
    // The longest tooltip a notification area is given, in characters.
    static constexpr int kHintLimit = 127;

    explicit TJvTrayIcon(QObject* owner);
    ~TJvTrayIcon() override;

    bool Active() const { return active_; }
    void SetActive(bool on);

    QIcon Icon() const { return trayIcon_.icon(); }
    void SetIcon(const QIcon& icon);

    // Lines may be separated by CR LF or by LF; they show as lines.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // The tooltip as the notification area receives it.
    QString ShownHint() const { return trayIcon_.toolTip(); }

    // Whether the desktop has a notification area to hold the icon now; it
    // may come and go while the program runs. A headless platform has no
    // user to lose the program and counts as having one.
    static bool NotificationAreaExists();

    QMenu* PopupMenu() const { return trayIcon_.contextMenu(); }
    void SetPopupMenu(QMenu* menu);

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon trayIcon_;
    QString hint_;
    bool active_ = false;
    // Notification areas that report no double clicks report each click
    // alone: two in quick succession count as one double click.
    QElapsedTimer lastClick_;
};

}  // namespace varkelo
