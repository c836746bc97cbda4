#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace varkelo {

class X11Connection;
class X11KeyboardTable;

// A key with modifiers grabbed on every root window of the application's X
// connection, so its presses reach us whichever window has the focus.
//
// The key is the one that yields its symbol in the first layout (group);
// failing that, in any layout; failing that, the key at its US place, so a
// Russian-only layout still has Ctrl+Alt+W on the key marked W, while a
// German or French layout's user presses the key printed with the letter.
// Each is grabbed also with Caps Lock, Num Lock and Scroll Lock, which
// would otherwise make the server see other modifiers. The keys come from
// the keyboard table typing reads too; its change (setxkbmap, a layout
// switched in the desktop's settings) grabs anew.
class X11KeyGrab final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // For the application's X connection, which must exist (platform "xcb").
    explicit X11KeyGrab(QObject* parent = nullptr);
    ~X11KeyGrab() override;

    // Grabs `key` in place of what was grabbed before. False, with
    // errorString(), when the key has no symbol or another client holds it.
    bool grab(QKeyCombination key);
    void release();
    QString errorString() const { return error_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // `time` is the press's X server time, for a window to be activated with.
    void pressed(quint32 time);
    // A grab anew after a keyboard map change found the key taken.
    void lost(const QString& reason);

private:
    struct Modifiers {
        std::uint16_t required = 0;
        std::uint16_t locks = 0;  // Lock and whichever modifiers Num Lock and Scroll Lock are
    };

    bool grabNow();
    std::vector<std::uint8_t> keycodesOf(Qt::Key key) const;
    Modifiers modifiersOf(Qt::KeyboardModifiers modifiers) const;

    X11Connection& connection_;
    X11KeyboardTable& table_;
    QKeyCombination key_;
    bool wanted_ = false;
    std::vector<std::uint8_t> keycodes_;
    Modifiers modifiers_;
    struct Release {
        std::uint8_t keycode = 0;
        std::uint32_t time = 0;
    };
    Release released_;  // the last: a held key's repeats are one press
    QTimer regrab_;
    QString error_;
};

}  // namespace varkelo
