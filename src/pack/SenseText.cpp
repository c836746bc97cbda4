#include "pack/SenseText.h"

#include <algorithm>

#include "core/Utf.h"

namespace varkelo::pack {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The length of a sense number and the space after it ("12. ", "3) "), or 0.
std::size_t senseNumberLength(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isSpace(line[at]))
        ++at;
    const std::size_t digits = at;
    while (at < line.size() && at - digits < 3 && line[at] >= '0' && line[at] <= '9')
        ++at;
    if (at == digits || at + 1 >= line.size() || (line[at] != '.' && line[at] != ')') || !isSpace(line[at + 1]))
        return 0;
    return at + 2;
}

bool numbersSenses(const std::vector<std::string_view>& lines)
{
    return std::count_if(lines.begin(), lines.end(), [](auto line) { return senseNumberLength(line) > 0; }) >= 2;
}

void addSense(std::vector<std::string>& senses, std::string_view text)
{
    auto sense = collapseWhitespace(text);
    if (!sense.empty())
        senses.push_back(std::move(sense));
}

}  // namespace

std::string collapseWhitespace(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool space = false;
    for (const char c : text) {
        if (isSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

std::optional<std::string> utf8Fault(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    Utf8Fault fault;
    if (decodeUtf8(text, &fault))
        return std::nullopt;
    return "invalid UTF-8 at byte " + std::to_string(fault.offset) + " (" + fault.reason + ")";
}

std::vector<std::string> sensesOfLines(std::string_view text)
{
    const auto lines = linesOf(text);
    const bool numbered = numbersSenses(lines);
    std::vector<std::string> senses;
    for (const auto line : lines)
        addSense(senses, numbered ? line.substr(senseNumberLength(line)) : line);
    return senses;
}

std::vector<std::string> sensesOfParagraphs(std::string_view text)
{
    const auto lines = linesOf(text);
    const bool numbered = numbersSenses(lines);
    std::vector<std::string> senses;
    std::string paragraph;
    for (const auto line : lines) {
        const std::size_t number = numbered ? senseNumberLength(line) : 0;
        const bool blank = std::all_of(line.begin(), line.end(), isSpace);
        if (blank || number > 0) {
            addSense(senses, paragraph);
            paragraph.clear();
        }
        paragraph.append(line.substr(number)).push_back(' ');
    }
    addSense(senses, paragraph);
    return senses;
}

}  // namespace varkelo::pack
