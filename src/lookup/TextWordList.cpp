#include "lookup/TextWordList.h"

#include "core/CaseFold.h"

namespace varkelo {
namespace {

// Where the entry that starts at `start` ends; a missing last LF is forgiven.
std::size_t entryEnd(std::string_view text, std::size_t start)
{
    const std::size_t end = text.find('\n', start);
    return end == std::string_view::npos ? text.size() : end;
}

// Decodes the character at `pos` of trusted UTF-8 (one to three bytes).
char16_t nextCharacter(std::string_view line, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(line[pos++]);
    if (lead < 0x80)
        return lead;
    auto continuation = [&] { return static_cast<unsigned char>(line[pos++]) & 0x3F; };
    if (lead < 0xE0)
        return static_cast<char16_t>(((lead & 0x1F) << 6) | continuation());
    const unsigned middle = continuation();
    return static_cast<char16_t>(((lead & 0x0F) << 12) | (middle << 6) | continuation());
}

bool beginsWithFolded(std::string_view line, std::u16string_view foldedText)
{
    std::size_t pos = 0;
    for (char16_t wanted : foldedText) {
        if (pos == line.size() || foldCase(nextCharacter(line, pos)) != wanted)
            return false;
    }
    return true;
}

}  // namespace

int TextWordList::findFirst(std::u16string_view text) const
{
    std::u16string foldedText(text);
    for (auto& c : foldedText)
        c = foldCase(c);
    int index = 0;
    for (std::size_t start = 0; start < text_.size(); ++index) {
        const std::size_t end = entryEnd(text_, start);
        if (beginsWithFolded(text_.substr(start, end - start), foldedText))
            return index;
        start = end + 1;
    }
    return -1;
}

std::string_view TextWordList::entry(int index) const
{
    if (index < 0)
        return {};
    std::size_t start = 0;
    for (int i = 0; i < index && start < text_.size(); ++i)
        start = entryEnd(text_, start) + 1;
    if (start >= text_.size())
        return {};
    return text_.substr(start, entryEnd(text_, start) - start);
}

}  // namespace varkelo
