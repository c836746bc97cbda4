#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

namespace varkelo {

class PortalShortcut;
class X11KeyGrab;

// The desktop-wide shortcut that looks up the selection, by the means the
// running platform has: a passive key grab on X11 ("xcb"), the desktop
// portal's GlobalShortcuts on Wayland. Where there is none, or the key is
// taken, one line on standard error says so and the program runs as before.
class GlobalShortcut final : public QObject {
    Q_OBJECT
public:
    // The id and description the portal shows the user.
    static constexpr char kPortalId[] = "look-up-selection";
    static constexpr char kPortalDescription[] = "Look up selection";

    explicit GlobalShortcut(QObject* parent = nullptr);
    ~GlobalShortcut() override;

    // Registers `sequence`, its first key with its modifiers; an empty one
    // turns the shortcut off. On X11 a new sequence replaces the old; the
    // portal is asked once a run, since it may ask the user each time. False
    // when it is known at once that there is no shortcut (reported); the
    // portal's answer comes later, through unavailable() on failure.
    bool setKeySequence(const QKeySequence& sequence);

    // What a window activated for the last press should pass to
    // WindowActivation: "_TIME<n>" with the press's X server time, or the
    // portal's activation token; empty when there is none.
    QString activationToken() const { return activationToken_; }

    // Writes "varkelo: <line>" on standard error.
    static void report(const QString& line);

signals:
    void activated();
    // The line written on standard error, for a caller that shows it too.
    void unavailable(const QString& line);

private:
    void fail(const QString& reason);
    QString unavailableBecause(const QString& reason) const;

    X11KeyGrab* grab_ = nullptr;
    PortalShortcut* portal_ = nullptr;
    QKeySequence sequence_;
    QString activationToken_;
};

}  // namespace varkelo
