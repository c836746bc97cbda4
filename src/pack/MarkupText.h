#pragma once

#include <string>
#include <string_view>

namespace varkelo::pack {

enum class Markup { Pango, Xdxf, Html };

// The plain text of StarDict markup: tags removed, the five XML entities
// and numeric references decoded, and line breaks where the markup breaks
// lines (<br>, the ends of blocks; in Pango and XDXF also its own line
// ends, which HTML treats as spaces). XDXF's key (<k>) repeats the headword
// and goes, as do HTML's scripts and styles; its transcription (<tr>) is
// bracketed.
std::string markupToText(std::string_view markup, Markup kind);

// Appends the UTF-8 of a code point; U+FFFD for those that are not characters.
void appendCodePoint(std::string& out, char32_t code);

}  // namespace varkelo::pack
