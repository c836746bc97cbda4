#include "pack/DictdReader.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "core/CaseFold.h"
#include "pack/ByteSource.h"
#include "pack/DictFile.h"
#include "pack/LineReader.h"
#include "pack/SenseText.h"

namespace varkelo::pack {
namespace {

namespace fs = std::filesystem;

// An index line kept for reading in the .dict's order; its headword lies
// in one text shared by all lines, up to the next line's headword. Kept
// small: half a million of them stand through the whole import.
struct IndexLine {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t headwordStart = 0;
    std::uint32_t line = 0;
    bool keptHeadword = false;  // the index's fourth field, the headword as written
};

struct Fields {
    std::string_view headword;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool kept = false;
};

// "word TAB offset TAB length", with dictfmt --index-keep-orig's original
// headword as a fourth field, which is the one to show.
std::optional<Fields> splitIndexLine(std::string_view line)
{
    std::array<std::string_view, 5> fields;
    std::size_t count = 0;
    while (count < fields.size()) {
        const auto tab = line.find('\t');
        fields[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    if (count != 3 && count != 4)
        return std::nullopt;
    const auto offset = dictdNumber(fields[1]);
    const auto length = dictdNumber(fields[2]);
    if (!offset || !length)
        return std::nullopt;
    // The word may be empty: the index's fold of a headword of punctuation alone ("$").
    const bool kept = count == 4 && !fields[3].empty();
    return Fields{kept ? fields[3] : fields[0], *offset, *length, kept};
}

fs::path dictBeside(const fs::path& index)
{
    for (const char* suffix : {".dict", ".dict.dz"}) {
        fs::path candidate = index;
        candidate.replace_extension(suffix);
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

// Cross references are written {word}; the braces go, the word stays.
// Written to `out`, which keeps its room from one entry to the next.
std::string_view withoutReferenceBraces(std::string_view text, std::string& out)
{
    const auto braceFrom = [&](std::size_t at) {
        const void* brace = at < text.size() ? std::memchr(text.data() + at, '{', text.size() - at) : nullptr;
        return brace ? static_cast<std::size_t>(static_cast<const char*>(brace) - text.data()) : text.size();
    };
    std::size_t at = braceFrom(0);
    if (at == text.size())
        return text;
    // Copied a run between braces at a time, into room made once: German
    // glosses mark nearly every noun's gender so ("{f}"), many a line.
    out.resize(text.size());
    char* end = out.data();
    std::size_t from = 0;
    while (at < text.size()) {
        std::size_t close = at + 1;
        while (close < text.size() && text[close] != '{' && text[close] != '}' && text[close] != '\n')
            ++close;
        if (close == text.size() || text[close] != '}') {
            at = braceFrom(close);
            continue;
        }
        end = std::copy(text.data() + from, text.data() + at, end);
        end = std::copy(text.data() + at + 1, text.data() + close, end);
        from = close + 1;
        at = braceFrom(from);
    }
    if (from == 0)
        return text;
    end = std::copy(text.data() + from, text.data() + text.size(), end);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

// std::isalnum's answer in the "C" locale, which varkelo-pack never leaves, without asking the locale.
bool isAsciiAlphanumeric(UChar32 c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The next character at or after `at` that dictfmt's index keeps of a
// headword by default, in lower case: letters and digits, so "another
// man's" and "another mans" are one. -1 at the end. Both texts are valid
// UTF-8 by now; compared a character at a time, as two folded copies an
// entry would cost more than the rest of reading its headword.
std::int32_t nextIndexCharacter(std::string_view text, std::int32_t& at)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        UChar32 c = bytes[at];
        if (c < 0x80) {
            ++at;
            if (isAsciiAlphanumeric(c))
                return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
            continue;
        }
        U8_NEXT_OR_FFFD(bytes, at, length, c);
        const bool punctuation = (c >= 0xA0 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F);
        if (!punctuation)
            return c <= 0xFFFF ? varkelo::foldCase(static_cast<char16_t>(c)) : c;
    }
    return -1;
}

// Texts the same but for the case of ASCII letters: the most common pair
// by far, a headword and its index form in lower case, told without
// decoding either.
bool sameButAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + ('a' - 'A')) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + ('a' - 'A')) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool sameIndexForm(std::string_view a, std::string_view b)
{
    if (sameButAsciiCase(a, b))
        return true;
    std::int32_t atA = 0, atB = 0;
    for (;;) {
        const std::int32_t x = nextIndexCharacter(a, atA);
        if (x != nextIndexCharacter(b, atB))
            return false;
        if (x < 0)
            return true;
    }
}

// The headword as the definition's first line writes it ("Gaul /gɔːl/"
// for the index's "gaul"), when that line starts with it; else the index's.
std::string shownHeadword(std::string_view indexWord, std::string_view definition)
{
    auto firstLine = definition.substr(0, definition.find('\n'));
    firstLine = firstLine.substr(0, std::min({firstLine.find(" /"), firstLine.find(" <"), firstLine.find(" [")}));
    auto written = collapseWhitespace(firstLine);
    if (!written.empty() && sameIndexForm(written, indexWord))
        return written;
    return collapseWhitespace(indexWord);
}

}  // namespace

std::optional<std::uint64_t> dictdNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        else
            return std::nullopt;
        value = value << 6 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::filesystem::path dictdIndexPath(const std::filesystem::path& path)
{
    fs::path index = path;
    if (index.extension() == ".dz")
        index.replace_extension();
    index.replace_extension(".index");
    std::error_code error;
    return fs::is_regular_file(index, error) && !dictBeside(index).empty() ? index : fs::path();
}

bool looksLikeDictdIndex(const std::filesystem::path& index)
{
    try {
        FileByteSource file(index);
        LineReader lines(file, fileName(index), 64 * 1024);
        int checked = 0;
        while (const auto line = lines.next())
            if (!line->empty()) {
                if (!splitIndexLine(*line))
                    return false;
                if (++checked == 8)
                    break;
            }
        return checked > 0;
    } catch (const SourceError&) {
        return false;
    }
}

void readDictd(const std::filesystem::path& path, EntrySink& sink)
{
    fs::path indexPath = dictdIndexPath(path);
    if (indexPath.empty())
        throw SourceError(fileName(path) + ": not a dictd database (no .index with a .dict or .dict.dz beside it)");
    DictFile dict(dictBeside(indexPath));
    std::vector<IndexLine> index;
    std::string headwords;
    {
        FileByteSource file(indexPath);
        LineReader lines(file, fileName(indexPath));
        while (const auto line = lines.next()) {
            if (line->empty())
                continue;
            const auto fields = splitIndexLine(*line);
            if (!fields)
                throw SourceError(lines.place() + ": not \"headword TAB offset TAB length\" in dictd's base64");
            if (const auto fault = utf8Fault(fields->headword))
                throw SourceError(lines.place() + ": the headword has " + *fault);
            if (fields->headword.starts_with("00database") || fields->headword.starts_with("00-database")) {
                sink.skipped(lines.place(), "the database's own information (" + std::string(fields->headword) + ")");
                continue;
            }
            if (fields->offset > dict.size() || fields->length > dict.size() - fields->offset)
                throw SourceError(lines.place() + ": its definition (offset " + std::to_string(fields->offset) + ", " +
                                  std::to_string(fields->length) + " bytes) lies beyond the end of " + dict.name() +
                                  " (" + std::to_string(dict.size()) + " bytes)");
            constexpr std::uint64_t kMost = std::numeric_limits<std::uint32_t>::max();
            if (fields->length > kMost)
                throw SourceError(lines.place() + ": its definition is longer than 4 GiB");
            if (headwords.size() + fields->headword.size() > kMost || lines.lineNumber() > kMost)
                throw SourceError(lines.place() + ": the index is larger than 4 GiB");
            index.push_back({fields->offset, static_cast<std::uint32_t>(fields->length),
                             static_cast<std::uint32_t>(headwords.size()),
                             static_cast<std::uint32_t>(lines.lineNumber()), fields->kept});
            headwords += fields->headword;
        }
    }
    std::vector<std::uint32_t> order(index.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return index[a].offset < index[b].offset; });
    const std::string indexName = fileName(indexPath);
    std::string unbraced;
    std::size_t done = 0;
    for (const auto i : order) {
        const auto& line = index[i];
        std::string place;
        place.reserve(indexName.size() + 11);
        place.append(indexName).append(":").append(std::to_string(line.line));
        auto definition = dict.read(line.offset, line.length);
        if (++done % 4096 == 0)
            sink.progress(done, order.size());
        if (const auto fault = utf8Fault(definition)) {
            sink.skipped(place, "its definition has " + *fault);
            continue;
        }
        const std::size_t headwordEnd = i + 1 < index.size() ? index[i + 1].headwordStart : headwords.size();
        const auto indexWord = std::string_view(headwords).substr(line.headwordStart, headwordEnd - line.headwordStart);
        auto headword = line.keptHeadword ? collapseWhitespace(indexWord) : shownHeadword(indexWord, definition);
        const auto firstLineEnd = definition.find('\n');
        definition.remove_prefix(firstLineEnd == std::string_view::npos ? definition.size() : firstLineEnd + 1);
        auto senses = sensesOfParagraphs(withoutReferenceBraces(definition, unbraced));
        if (senses.empty())
            sink.skipped(place, "the definition is empty");
        else if (headword.empty())
            sink.skipped(place, "the headword is empty");
        else
            sink.entry({std::move(headword), std::move(senses), Language::Unknown, std::move(place)});
    }
    sink.progress(done, order.size());
}

}  // namespace varkelo::pack
