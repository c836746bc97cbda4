#include "platform/hotkey/X11KeyGrab.h"

#include <QGuiApplication>
#include <QKeySequence>

#include <xcb/xcb.h>

#include <algorithm>

#include "platform/hotkey/ShortcutKeys.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11KeyboardTable.h"
#include "platform/x11/X11Reply.h"

namespace varkelo {
namespace {

// setxkbmap sends several notifications; they are answered once.
constexpr int kRegrabDelayMs = 50;
// The modifier bits of a key event's state; above them XKB puts the group.
constexpr std::uint16_t kModifierBits = 0xff;

constexpr std::uint32_t kNumLock = 0xff7f;
constexpr std::uint32_t kScrollLock = 0xff14;
constexpr std::uint32_t kAltL = 0xffe9;
constexpr std::uint32_t kAltR = 0xffea;
constexpr std::uint32_t kSuperL = 0xffeb;
constexpr std::uint32_t kSuperR = 0xffec;

std::uint32_t upperCase(std::uint32_t keysym) { return keysym >= 'a' && keysym <= 'z' ? keysym - 'a' + 'A' : keysym; }

// The first group's two levels come first in the core map; the other
// groups and the first group's upper levels follow.
bool yields(std::span<const std::uint32_t> symbols, std::uint32_t keysym, bool firstGroupOnly)
{
    const std::size_t columns = firstGroupOnly ? std::min<std::size_t>(symbols.size(), 2) : symbols.size();
    for (std::size_t column = 0; column < columns; ++column)
        if (symbols[column] == keysym || (symbols[column] != 0 && symbols[column] == upperCase(keysym)))
            return true;
    return false;
}

}  // namespace

X11KeyGrab::X11KeyGrab(QObject* parent)
    : QObject(parent), connection_(*X11Connection::ofApplication()), table_(*X11KeyboardTable::ofApplication())
{
    regrab_.setSingleShot(true);
    regrab_.setInterval(kRegrabDelayMs);
    connect(&regrab_, &QTimer::timeout, this, [this] {
        if (wanted_ && !grabNow())
            emit lost(error_);
    });
    connect(&table_, &X11KeyboardTable::changed, this, [this] {
        if (wanted_)
            regrab_.start();
    });
    qGuiApp->installNativeEventFilter(this);
}

X11KeyGrab::~X11KeyGrab()
{
    release();
    qGuiApp->removeNativeEventFilter(this);
}

bool X11KeyGrab::grab(QKeyCombination key)
{
    key_ = key;
    wanted_ = true;
    if (grabNow())
        return true;
    wanted_ = false;
    return false;
}

void X11KeyGrab::release()
{
    xcb_connection_t* c = connection_.get();
    for (const std::uint32_t root : connection_.roots())
        for (const std::uint8_t keycode : keycodes_)
            for (std::uint16_t locks = modifiers_.locks;; locks = (locks - 1) & modifiers_.locks) {
                xcb_ungrab_key(c, keycode, root, modifiers_.required | locks);
                if (locks == 0)
                    break;
            }
    xcb_flush(c);
    keycodes_.clear();
}

bool X11KeyGrab::grabNow()
{
    release();
    const QString name = QKeySequence(key_).toString(QKeySequence::NativeText);
    const std::vector<std::uint8_t> keycodes = keycodesOf(key_.key());
    if (keycodes.empty()) {
        error_ = QStringLiteral("the shortcut %1 has no key on this keyboard").arg(name);
        return false;
    }
    const Modifiers modifiers = modifiersOf(key_.keyboardModifiers());
    xcb_connection_t* c = connection_.get();
    std::vector<xcb_void_cookie_t> requests;
    for (const std::uint32_t root : connection_.roots())
        for (const std::uint8_t keycode : keycodes)
            for (std::uint16_t locks = modifiers.locks;; locks = (locks - 1) & modifiers.locks) {
                requests.push_back(xcb_grab_key_checked(c, 1, root, modifiers.required | locks, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                if (locks == 0)
                    break;
            }
    bool taken = false;
    for (const xcb_void_cookie_t request : requests)
        if (const X11Reply<xcb_generic_error_t> error(xcb_request_check(c, request)); error)
            taken = true;
    keycodes_ = keycodes;
    modifiers_ = modifiers;
    if (taken) {
        // Half a shortcut would work only with some lock keys on.
        release();
        error_ = QStringLiteral("the shortcut %1 is taken by another program").arg(name);
        return false;
    }
    error_.clear();
    return true;
}

std::vector<std::uint8_t> X11KeyGrab::keycodesOf(Qt::Key key) const
{
    const std::uint32_t keysym = ShortcutKeys::keysymOf(key);
    if (keysym == 0)
        return {};
    std::vector<std::uint8_t> keycodes;
    for (const bool firstGroupOnly : {true, false}) {
        for (unsigned keycode = table_.firstKeycode(); keycode <= table_.lastKeycode(); ++keycode)
            if (yields(table_.symbolsOf(static_cast<std::uint8_t>(keycode)), keysym, firstGroupOnly))
                keycodes.push_back(static_cast<std::uint8_t>(keycode));
        if (!keycodes.empty())
            return keycodes;
    }
    if (const std::uint8_t us = ShortcutKeys::usKeycodeOf(key); us != 0)
        keycodes.push_back(us);
    return keycodes;
}

X11KeyGrab::Modifiers X11KeyGrab::modifiersOf(Qt::KeyboardModifiers modifiers) const
{
    // Which of Mod1 to Mod5 holds Alt, Super, Num Lock and Scroll Lock is
    // the server's modifier map; these are the usual ones.
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t super = XCB_MOD_MASK_4;
    std::uint16_t numLock = XCB_MOD_MASK_2;
    std::uint16_t scrollLock = 0;
    const auto holds = [this](unsigned modifier, std::initializer_list<std::uint32_t> keysyms) {
        for (const std::uint8_t keycode : table_.modifierKeycodes(modifier))
            for (const std::uint32_t keysym : keysyms)
                if (keycode != 0 && yields(table_.symbolsOf(keycode), keysym, false))
                    return true;
        return false;
    };
    // Mod1 to Mod5 are modifiers 3 to 7; the first that holds a key wins.
    std::uint16_t found[4] = {0, 0, 0, 0};
    for (unsigned modifier = 3; modifier < 8; ++modifier) {
        const auto bit = static_cast<std::uint16_t>(1U << modifier);
        if (!found[0] && holds(modifier, {kAltL, kAltR}))
            found[0] = bit;
        if (!found[1] && holds(modifier, {kSuperL, kSuperR}))
            found[1] = bit;
        if (!found[2] && holds(modifier, {kNumLock}))
            found[2] = bit;
        if (!found[3] && holds(modifier, {kScrollLock}))
            found[3] = bit;
    }
    alt = found[0] ? found[0] : alt;
    super = found[1] ? found[1] : super;
    numLock = found[2] ? found[2] : numLock;
    scrollLock = found[3];
    Modifiers result;
    if (modifiers & Qt::ShiftModifier)
        result.required |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        result.required |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        result.required |= alt;
    if (modifiers & Qt::MetaModifier)
        result.required |= super;
    result.locks = static_cast<std::uint16_t>((XCB_MOD_MASK_LOCK | numLock | scrollLock) & ~result.required);
    return result;
}

bool X11KeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7F;
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) ||
        std::find(connection_.roots().begin(), connection_.roots().end(), event->event) == connection_.roots().end() ||
        std::find(keycodes_.begin(), keycodes_.end(), event->detail) == keycodes_.end())
        return false;
    // The server repeats a held key as a release and a press of one time.
    if (type == XCB_KEY_RELEASE) {
        released_ = {event->detail, event->time};
        return true;
    }
    const bool repeat = released_.keycode == event->detail && released_.time == event->time;
    if ((event->state & kModifierBits & ~modifiers_.locks) != modifiers_.required || repeat)
        return true;
    // Outside the event filter: a receiver may read the selection, which
    // waits for other clients' answers on this same connection.
    const std::uint32_t time = event->time;
    QMetaObject::invokeMethod(
        this, [this, time] { emit pressed(time); }, Qt::QueuedConnection);
    return true;
}

}  // namespace varkelo
