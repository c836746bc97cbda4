#pragma once

#include <QString>

#include <string_view>

namespace varkelo {

// The core keeps text as UTF-16 code units, as QString does, so crossing
// between them copies the units unchanged, lone surrogates included.

inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Valid only while `text` lives and is left unchanged.
inline std::u16string_view toU16View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace varkelo
