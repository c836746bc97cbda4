#include "platform/hotkey/X11KeyGrab.h"

#include <QGuiApplication>
#include <QKeySequence>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/hotkey/ShortcutKeys.h"

namespace varkelo {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The XKB extension's events share one code and name their kind in the
// second byte; these kinds say the key symbols changed.
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;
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

}  // namespace

// The server's key symbols, keycode by keycode.
struct X11KeySymbolTable {
    std::uint8_t firstKeycode = 0;
    unsigned perKeycode = 0;
    std::vector<std::uint32_t> symbols;

    static X11KeySymbolTable of(xcb_connection_t* c)
    {
        X11KeySymbolTable map;
        const xcb_setup_t* setup = xcb_get_setup(c);
        map.firstKeycode = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        const Reply<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, map.firstKeycode, count), nullptr),
            &std::free);
        if (!reply)
            return map;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
        map.symbols.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
        map.perKeycode = reply->keysyms_per_keycode;
        return map;
    }

    unsigned keycodes() const { return perKeycode ? static_cast<unsigned>(symbols.size() / perKeycode) : 0; }

    // The first group's two levels come first in the core map; the other
    // groups and the first group's upper levels follow.
    bool yields(unsigned index, std::uint32_t keysym, bool firstGroupOnly) const
    {
        const unsigned columns = firstGroupOnly ? std::min(perKeycode, 2U) : perKeycode;
        for (unsigned column = 0; column < columns; ++column) {
            const std::uint32_t symbol = symbols[index * perKeycode + column];
            if (symbol == keysym || (symbol != 0 && symbol == upperCase(keysym)))
                return true;
        }
        return false;
    }
};

X11KeyGrab::X11KeyGrab(QObject* parent) : QObject(parent)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 ? x11->connection() : nullptr;
    Q_ASSERT(connection_);
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screens.rem; xcb_screen_next(&screens))
        roots_.push_back(screens.data->root);
    static constexpr char kXkbName[] = "XKEYBOARD";
    const Reply<xcb_query_extension_reply_t> xkb(
        xcb_query_extension_reply(connection_, xcb_query_extension(connection_, sizeof kXkbName - 1, kXkbName),
                                  nullptr),
        &std::free);
    if (xkb && xkb->present)
        xkbFirstEvent_ = xkb->first_event;
    regrab_.setSingleShot(true);
    regrab_.setInterval(kRegrabDelayMs);
    connect(&regrab_, &QTimer::timeout, this, [this] {
        if (wanted_ && !grabNow())
            emit lost(error_);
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
    for (const std::uint32_t root : roots_)
        for (const std::uint8_t keycode : keycodes_)
            for (std::uint16_t locks = modifiers_.locks;; locks = (locks - 1) & modifiers_.locks) {
                xcb_ungrab_key(connection_, keycode, root, modifiers_.required | locks);
                if (locks == 0)
                    break;
            }
    xcb_flush(connection_);
    keycodes_.clear();
}

bool X11KeyGrab::grabNow()
{
    release();
    const QString name = QKeySequence(key_).toString(QKeySequence::NativeText);
    const X11KeySymbolTable table = X11KeySymbolTable::of(connection_);
    const std::vector<std::uint8_t> keycodes = keycodesOf(table, key_.key());
    if (keycodes.empty()) {
        error_ = QStringLiteral("the shortcut %1 has no key on this keyboard").arg(name);
        return false;
    }
    const Modifiers modifiers = modifiersOf(table, key_.keyboardModifiers());
    std::vector<xcb_void_cookie_t> requests;
    for (const std::uint32_t root : roots_)
        for (const std::uint8_t keycode : keycodes)
            for (std::uint16_t locks = modifiers.locks;; locks = (locks - 1) & modifiers.locks) {
                requests.push_back(xcb_grab_key_checked(connection_, 1, root, modifiers.required | locks, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                if (locks == 0)
                    break;
            }
    bool taken = false;
    for (const xcb_void_cookie_t request : requests)
        if (const Reply<xcb_generic_error_t> error(xcb_request_check(connection_, request), &std::free); error)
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

std::vector<std::uint8_t> X11KeyGrab::keycodesOf(const X11KeySymbolTable& map, Qt::Key key)
{
    const std::uint32_t keysym = ShortcutKeys::keysymOf(key);
    if (keysym == 0)
        return {};
    std::vector<std::uint8_t> keycodes;
    for (const bool firstGroupOnly : {true, false}) {
        for (unsigned index = 0; index < map.keycodes(); ++index)
            if (map.yields(index, keysym, firstGroupOnly))
                keycodes.push_back(static_cast<std::uint8_t>(map.firstKeycode + index));
        if (!keycodes.empty())
            return keycodes;
    }
    if (const std::uint8_t us = ShortcutKeys::usKeycodeOf(key); us != 0)
        keycodes.push_back(us);
    return keycodes;
}

X11KeyGrab::Modifiers X11KeyGrab::modifiersOf(const X11KeySymbolTable& map, Qt::KeyboardModifiers modifiers) const
{
    // Which of Mod1 to Mod5 holds Alt, Super, Num Lock and Scroll Lock is
    // the server's modifier map; these are the usual ones.
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t super = XCB_MOD_MASK_4;
    std::uint16_t numLock = XCB_MOD_MASK_2;
    std::uint16_t scrollLock = 0;
    const Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr), &std::free);
    if (reply && map.perKeycode) {
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
        const unsigned perModifier = reply->keycodes_per_modifier;
        const auto holds = [&](unsigned modifier, std::initializer_list<std::uint32_t> keysyms) {
            for (unsigned i = 0; i < perModifier; ++i) {
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
                if (keycode < map.firstKeycode || keycode - map.firstKeycode >= static_cast<int>(map.keycodes()))
                    continue;
                for (const std::uint32_t keysym : keysyms)
                    if (map.yields(keycode - map.firstKeycode, keysym, false))
                        return true;
            }
            return false;
        };
        // Mod1 to Mod5 are modifiers 3 to 7.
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
    }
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

bool X11KeyGrab::announcesKeyboardChange(const void* event) const
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = generic->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY)
        return true;
    if (xkbFirstEvent_ == 0 || type != xkbFirstEvent_)
        return false;
    return generic->pad0 == kXkbNewKeyboardNotify || generic->pad0 == kXkbMapNotify;
}

bool X11KeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    if (wanted_ && announcesKeyboardChange(message)) {
        regrab_.start();
        return false;  // Qt reads the same events for its own keyboard
    }
    const auto* event = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7F;
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) ||
        std::find(roots_.begin(), roots_.end(), event->event) == roots_.end() ||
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
