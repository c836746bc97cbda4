#include "pack/MarkupText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace varkelo::pack {
namespace {

constexpr std::array kBreakingTags{"br", "p",     "div", "li", "tr", "h1", "h2",         "h3", "h4", "h5",
                                   "h6", "table", "ul",  "ol", "dd", "dt", "blockquote", "hr", "def"};

std::string lowerName(std::string_view tag)
{
    std::size_t end = 0;
    while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) || tag[end] == '-'))
        ++end;
    std::string name(tag.substr(0, end));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool startsTag(std::string_view rest)
{
    if (rest.starts_with('!') || rest.starts_with('?'))  // <!DOCTYPE ...>, <?xml ...?>
        return true;
    const std::size_t at = rest.starts_with('/') ? 1 : 0;
    return at < rest.size() && std::isalpha(static_cast<unsigned char>(rest[at]));
}

// Where the tag that closes `name` starts, in any case, from `from`.
std::size_t closingTag(std::string_view markup, std::size_t from, const std::string& name)
{
    for (auto at = markup.find("</", from); at != std::string_view::npos; at = markup.find("</", at + 2))
        if (lowerName(markup.substr(at + 2)) == name)
            return at;
    return std::string_view::npos;
}

bool hidesContent(const std::string& name, Markup kind)
{
    return kind == Markup::Xdxf ? name == "k" : kind == Markup::Html && (name == "script" || name == "style");
}

// Decodes the entity at `text` (which starts with '&'); returns its length, or 0 when it is none.
std::size_t decodeEntity(std::string_view text, std::string& out)
{
    const auto end = text.find(';');
    if (end == std::string_view::npos || end > 12)
        return 0;
    const auto name = text.substr(1, end - 1);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
    for (const auto& [entity, replacement] : kNamed)
        if (name == entity) {
            out += replacement;
            return end + 1;
        }
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const auto digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size())
        return 0;
    appendCodePoint(out, code);
    return end + 1;
}

}  // namespace

void appendCodePoint(std::string& out, char32_t code)
{
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string markupToText(std::string_view markup, Markup kind)
{
    std::string out;
    out.reserve(markup.size());
    std::size_t at = 0;
    while (at < markup.size()) {
        const char c = markup[at];
        if (c == '&') {
            const std::size_t length = decodeEntity(markup.substr(at), out);
            if (length == 0)
                out.push_back('&');
            at += std::max<std::size_t>(length, 1);
            continue;
        }
        if (c != '<') {
            out.push_back(kind == Markup::Html && (c == '\n' || c == '\r') ? ' ' : c);
            ++at;
            continue;
        }
        if (markup.substr(at, 4) == "<!--") {
            const auto end = markup.find("-->", at + 4);
            at = end == std::string_view::npos ? markup.size() : end + 3;
            continue;
        }
        const auto end = markup.find('>', at);
        if (end == std::string_view::npos || !startsTag(markup.substr(at + 1))) {  // a lone '<' is text
            out.push_back(c);
            ++at;
            continue;
        }
        const auto tag = markup.substr(at + 1, end - at - 1);
        const bool closing = tag.starts_with('/');
        const auto name = lowerName(tag.substr(closing ? 1 : 0));
        at = end + 1;
        if (kind == Markup::Xdxf && name == "tr")  // a transcription, shown as a phonetic is
            out.push_back(closing ? ']' : '[');
        else if (std::find(kBreakingTags.begin(), kBreakingTags.end(), name) != kBreakingTags.end())
            out.push_back('\n');
        if (!closing && !tag.ends_with('/') && hidesContent(name, kind)) {
            const auto close = closingTag(markup, at, name);
            const auto closeEnd = close == std::string_view::npos ? close : markup.find('>', close);
            at = closeEnd == std::string_view::npos ? markup.size() : closeEnd + 1;
        }
    }
    return out;
}

}  // namespace varkelo::pack
