#include "platform/x11/X11KeyboardTable.h"

#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Reply.h"

namespace varkelo {
namespace {

// The XKB extension's events all share one event code and name their kind
// in the second byte; these two kinds say the key symbols changed.
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;
constexpr unsigned kModifierCount = 8;

}  // namespace

X11KeyboardTable* X11KeyboardTable::ofApplication()
{
    static QPointer<X11KeyboardTable> table;
    X11Connection* connection = X11Connection::ofApplication();
    if (!connection)
        return nullptr;
    if (!table || &table->connection_ != connection) {
        delete table;
        table = new X11KeyboardTable(*connection);
    }
    return table;
}

X11KeyboardTable::X11KeyboardTable(X11Connection& connection) : QObject(qGuiApp), connection_(connection)
{
    qGuiApp->installNativeEventFilter(this);
}

std::uint8_t X11KeyboardTable::firstKeycode() const { return xcb_get_setup(connection_.get())->min_keycode; }

std::uint8_t X11KeyboardTable::lastKeycode() const { return xcb_get_setup(connection_.get())->max_keycode; }

std::span<const std::uint32_t> X11KeyboardTable::symbolsOf(std::uint8_t keycode)
{
    if (stale_)
        fetch();
    if (symbolsPerKeycode_ == 0 || keycode < firstKeycode())
        return {};
    const std::size_t at = static_cast<std::size_t>(keycode - firstKeycode()) * symbolsPerKeycode_;
    if (at + symbolsPerKeycode_ > symbols_.size())
        return {};
    return std::span<const std::uint32_t>(symbols_).subspan(at, symbolsPerKeycode_);
}

std::span<const std::uint8_t> X11KeyboardTable::modifierKeycodes(unsigned index)
{
    if (stale_)
        fetch();
    if (index >= kModifierCount || modifiers_.size() < kModifierCount * keycodesPerModifier_)
        return {};
    return std::span<const std::uint8_t>(modifiers_).subspan(index * keycodesPerModifier_, keycodesPerModifier_);
}

void X11KeyboardTable::fetch()
{
    xcb_connection_t* c = connection_.get();
    const auto count = static_cast<std::uint8_t>(lastKeycode() - firstKeycode() + 1);
    const auto symbolsAsked = xcb_get_keyboard_mapping(c, firstKeycode(), count);
    const auto modifiersAsked = xcb_get_modifier_mapping(c);
    const X11Reply<xcb_get_keyboard_mapping_reply_t> symbols(xcb_get_keyboard_mapping_reply(c, symbolsAsked, nullptr));
    const X11Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(c, modifiersAsked, nullptr));
    symbols_.clear();
    symbolsPerKeycode_ = 0;
    modifiers_.clear();
    keycodesPerModifier_ = 0;
    // A server that does not answer is asked again at the next read.
    if (!symbols || !modifiers)
        return;
    const xcb_keysym_t* first = xcb_get_keyboard_mapping_keysyms(symbols.get());
    symbols_.assign(first, first + xcb_get_keyboard_mapping_keysyms_length(symbols.get()));
    symbolsPerKeycode_ = symbols->keysyms_per_keycode;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    modifiers_.assign(keycodes, keycodes + xcb_get_modifier_mapping_keycodes_length(modifiers.get()));
    keycodesPerModifier_ = modifiers->keycodes_per_modifier;
    stale_ = false;
}

bool X11KeyboardTable::announcesChange(const void* event) const
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = generic->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY)
        return true;
    if (connection_.xkbFirstEvent() == 0 || type != connection_.xkbFirstEvent())
        return false;
    const std::uint8_t kind = generic->pad0;
    return kind == kXkbNewKeyboardNotify || kind == kXkbMapNotify;
}

bool X11KeyboardTable::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType == "xcb_generic_event_t" && announcesChange(message)) {
        stale_ = true;
        emit changed();
    }
    // Qt reads the same events for its own key handling.
    return false;
}

}  // namespace varkelo
