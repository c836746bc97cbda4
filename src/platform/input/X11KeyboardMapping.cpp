#include "platform/input/X11KeyboardMapping.h"

#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace varkelo {
namespace {

// The XKB extension's events all share one event code and name their kind
// in the second byte; these two kinds say the key symbols changed.
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;

}  // namespace

X11KeyboardMapping* X11KeyboardMapping::ofApplication()
{
    static QPointer<X11KeyboardMapping> mapping;
    if (!mapping) {
        const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return nullptr;
        mapping = new X11KeyboardMapping(x11->connection());
    }
    return mapping;
}

X11KeyboardMapping::X11KeyboardMapping(xcb_connection_t* connection) : QObject(qGuiApp), connection_(connection)
{
    static constexpr char kXkbName[] = "XKEYBOARD";
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> xkb(
        xcb_query_extension_reply(connection_, xcb_query_extension(connection_, sizeof kXkbName - 1, kXkbName),
                                  nullptr),
        &std::free);
    if (xkb && xkb->present) {
        xkbPresent_ = true;
        xkbFirstEvent_ = xkb->first_event;
    }
    qGuiApp->installNativeEventFilter(this);
}

std::span<const std::uint32_t> X11KeyboardMapping::symbolsOf(std::uint8_t keycode)
{
    if (stale_)
        fetch();
    if (symbolsPerKeycode_ == 0 || keycode < firstKeycode_)
        return {};
    const std::size_t at = static_cast<std::size_t>(keycode - firstKeycode_) * symbolsPerKeycode_;
    if (at + symbolsPerKeycode_ > symbols_.size())
        return {};
    return std::span<const std::uint32_t>(symbols_).subspan(at, symbolsPerKeycode_);
}

void X11KeyboardMapping::fetch()
{
    symbols_.clear();
    symbolsPerKeycode_ = 0;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    firstKeycode_ = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, firstKeycode_, count),
                                       nullptr),
        &std::free);
    // A server that does not answer is asked again at the next key.
    if (!reply)
        return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    symbols_.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    symbolsPerKeycode_ = reply->keysyms_per_keycode;
    stale_ = false;
}

bool X11KeyboardMapping::announcesChange(const void* event) const
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = generic->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY)
        return true;
    if (!xkbPresent_ || type != xkbFirstEvent_)
        return false;
    const std::uint8_t kind = generic->pad0;
    return kind == kXkbNewKeyboardNotify || kind == kXkbMapNotify;
}

bool X11KeyboardMapping::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType == "xcb_generic_event_t" && announcesChange(message))
        stale_ = true;
    // Qt reads the same events for its own key handling.
    return false;
}

}  // namespace varkelo
