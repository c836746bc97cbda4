#include "platform/hotkey/GlobalShortcut.h"

#include "platform/hotkey/ShortcutKeys.h"
#ifdef VARKELO_DESKTOP_PORTAL
#include "platform/hotkey/PortalShortcut.h"
#endif
#ifdef VARKELO_X11_LAYOUT
#include "platform/hotkey/X11KeyGrab.h"
#endif

#include <QGuiApplication>

#include <cstdio>

namespace varkelo {

GlobalShortcut::GlobalShortcut(QObject* parent) : QObject(parent) {}

GlobalShortcut::~GlobalShortcut() = default;

bool GlobalShortcut::setKeySequence(const QKeySequence& sequence)
{
    if (sequence.isEmpty()) {
#ifdef VARKELO_X11_LAYOUT
        if (grab_)
            grab_->release();
#endif
        sequence_ = {};
        return true;
    }
    sequence_ = sequence;
    const QKeyCombination key = sequence[0];
    const QString platform = QGuiApplication::platformName();
#ifdef VARKELO_X11_LAYOUT
    if (platform == QLatin1String("xcb")) {
        if (!grab_) {
            grab_ = new X11KeyGrab(this);
            connect(grab_, &X11KeyGrab::pressed, this, [this](quint32 time) {
                activationToken_ = QStringLiteral("_TIME%1").arg(time);
                emit activated();
            });
            connect(grab_, &X11KeyGrab::lost, this, &GlobalShortcut::fail);
        }
        if (grab_->grab(key))
            return true;
        fail(grab_->errorString());
        return false;
    }
#endif
#ifdef VARKELO_DESKTOP_PORTAL
    if (platform == QLatin1String("wayland")) {
        if (!portal_) {
            portal_ = new PortalShortcut(QDBusConnection::sessionBus(), this);
            connect(portal_, &PortalShortcut::activated, this, [this](const QString& token) {
                // The desktop keeps the binding; turned off, its presses are ignored.
                if (sequence_.isEmpty())
                    return;
                activationToken_ = token;
                emit activated();
            });
            connect(portal_, &PortalShortcut::failed, this,
                    [this](const QString& reason) { fail(unavailableBecause(reason)); });
            portal_->bind(QString::fromLatin1(kPortalId), QString::fromLatin1(kPortalDescription),
                          ShortcutKeys::portalTrigger(key));
        }
        return true;
    }
#endif
    fail(unavailableBecause(QStringLiteral("this desktop (%1) offers programs no global shortcuts").arg(platform)));
    return false;
}

void GlobalShortcut::fail(const QString& reason)
{
    const QString line = reason + QStringLiteral("; look-up by shortcut is off");
    report(line);
    emit unavailable(line);
}

QString GlobalShortcut::unavailableBecause(const QString& reason) const
{
    return QStringLiteral("the shortcut %1 is not available: %2")
        .arg(sequence_.toString(QKeySequence::NativeText), reason);
}

void GlobalShortcut::report(const QString& line)
{
    std::fprintf(stderr, "varkelo: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

}  // namespace varkelo
