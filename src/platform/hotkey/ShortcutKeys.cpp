#include "platform/hotkey/ShortcutKeys.h"

#include <array>
#include <string_view>

namespace varkelo {
namespace {

struct NamedKey {
    Qt::Key key;
    std::uint32_t keysym;
    std::string_view name;   // xkbcommon's, without XKB_KEY_
    std::uint8_t usKeycode;  // 0: the fallback is never needed, every layout has it
};

constexpr std::array kNamedKeys{
    NamedKey{Qt::Key_Space, 0x20, "space", 65},
    NamedKey{Qt::Key_Apostrophe, 0x27, "apostrophe", 48},
    NamedKey{Qt::Key_Comma, 0x2c, "comma", 59},
    NamedKey{Qt::Key_Minus, 0x2d, "minus", 20},
    NamedKey{Qt::Key_Period, 0x2e, "period", 60},
    NamedKey{Qt::Key_Slash, 0x2f, "slash", 61},
    NamedKey{Qt::Key_Semicolon, 0x3b, "semicolon", 47},
    NamedKey{Qt::Key_Equal, 0x3d, "equal", 21},
    NamedKey{Qt::Key_BracketLeft, 0x5b, "bracketleft", 34},
    NamedKey{Qt::Key_Backslash, 0x5c, "backslash", 51},
    NamedKey{Qt::Key_BracketRight, 0x5d, "bracketright", 35},
    NamedKey{Qt::Key_QuoteLeft, 0x60, "grave", 49},
    NamedKey{Qt::Key_Backspace, 0xff08, "BackSpace", 0},
    NamedKey{Qt::Key_Tab, 0xff09, "Tab", 0},
    NamedKey{Qt::Key_Return, 0xff0d, "Return", 0},
    NamedKey{Qt::Key_Pause, 0xff13, "Pause", 0},
    NamedKey{Qt::Key_ScrollLock, 0xff14, "Scroll_Lock", 0},
    NamedKey{Qt::Key_Escape, 0xff1b, "Escape", 0},
    NamedKey{Qt::Key_Home, 0xff50, "Home", 0},
    NamedKey{Qt::Key_Left, 0xff51, "Left", 0},
    NamedKey{Qt::Key_Up, 0xff52, "Up", 0},
    NamedKey{Qt::Key_Right, 0xff53, "Right", 0},
    NamedKey{Qt::Key_Down, 0xff54, "Down", 0},
    NamedKey{Qt::Key_PageUp, 0xff55, "Page_Up", 0},
    NamedKey{Qt::Key_PageDown, 0xff56, "Page_Down", 0},
    NamedKey{Qt::Key_End, 0xff57, "End", 0},
    NamedKey{Qt::Key_Print, 0xff61, "Print", 0},
    NamedKey{Qt::Key_Insert, 0xff63, "Insert", 0},
    NamedKey{Qt::Key_Menu, 0xff67, "Menu", 0},
    NamedKey{Qt::Key_Enter, 0xff8d, "KP_Enter", 0},
    NamedKey{Qt::Key_Delete, 0xffff, "Delete", 0},
};

// The letter rows of a US keyboard, as X keycodes (evdev codes + 8).
constexpr std::string_view kTopRow = "qwertyuiop";
constexpr std::string_view kMiddleRow = "asdfghjkl";
constexpr std::string_view kBottomRow = "zxcvbnm";
constexpr std::uint8_t kTopRowFirst = 24;
constexpr std::uint8_t kMiddleRowFirst = 38;
constexpr std::uint8_t kBottomRowFirst = 52;
// 1 to 9 and then 0.
constexpr std::uint8_t kDigitOneKeycode = 10;
constexpr std::uint8_t kDigitZeroKeycode = 19;

constexpr std::uint32_t kFirstFunctionKeysym = 0xffbe;  // F1
constexpr int kFunctionKeys = 35;

const NamedKey* namedKey(Qt::Key key)
{
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key)
            return &named;
    return nullptr;
}

bool isLetter(Qt::Key key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }
bool isDigit(Qt::Key key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }
bool isFunctionKey(Qt::Key key) { return key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys; }

}  // namespace

std::uint32_t ShortcutKeys::keysymOf(Qt::Key key)
{
    if (isLetter(key))
        return static_cast<std::uint32_t>(key - Qt::Key_A) + 'a';
    if (isDigit(key))
        return static_cast<std::uint32_t>(key);
    if (isFunctionKey(key))
        return kFirstFunctionKeysym + static_cast<std::uint32_t>(key - Qt::Key_F1);
    const NamedKey* named = namedKey(key);
    return named ? named->keysym : 0;
}

std::uint8_t ShortcutKeys::usKeycodeOf(Qt::Key key)
{
    if (isDigit(key))
        return key == Qt::Key_0 ? kDigitZeroKeycode : static_cast<std::uint8_t>(kDigitOneKeycode + (key - Qt::Key_1));
    if (isLetter(key)) {
        const char letter = static_cast<char>('a' + (key - Qt::Key_A));
        for (const auto& [row, first] : {std::pair{kTopRow, kTopRowFirst}, std::pair{kMiddleRow, kMiddleRowFirst},
                                         std::pair{kBottomRow, kBottomRowFirst}})
            if (const auto at = row.find(letter); at != std::string_view::npos)
                return static_cast<std::uint8_t>(first + at);
    }
    const NamedKey* named = namedKey(key);
    return named ? named->usKeycode : 0;
}

QString ShortcutKeys::portalTrigger(QKeyCombination combination)
{
    const Qt::Key key = combination.key();
    QString name;
    if (isLetter(key) || isDigit(key))
        name = QChar(static_cast<char16_t>(keysymOf(key)));
    else if (isFunctionKey(key))
        name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if (const NamedKey* named = namedKey(key))
        name = QString::fromLatin1(named->name.data(), static_cast<qsizetype>(named->name.size()));
    if (name.isEmpty())
        return {};
    // The portal's trigger text names modifiers as xkbcommon does; Qt's Meta is the
    // Super key, xkbcommon's LOGO.
    QString trigger;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        trigger += QStringLiteral("CTRL+");
    if (modifiers & Qt::AltModifier)
        trigger += QStringLiteral("ALT+");
    if (modifiers & Qt::ShiftModifier)
        trigger += QStringLiteral("SHIFT+");
    if (modifiers & Qt::MetaModifier)
        trigger += QStringLiteral("LOGO+");
    return trigger + name;
}

bool ShortcutKeys::isGlobalShortcut(QKeyCombination combination)
{
    if (keysymOf(combination.key()) == 0)
        return false;
    return isFunctionKey(combination.key()) ||
           (combination.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace varkelo
