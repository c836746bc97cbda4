#include "WordListLookupProperties.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "core/DictionaryImage.h"
#include "core/DictionaryImageWriter.h"
#include "core/PrefixSearch.h"
#include "core/SearchFold.h"
#include "core/Utf.h"
#include "core/WordListFile.h"
#include "lookup/LookupCommand.h"
#include "lookup/LookupOptions.h"

namespace varkelo {
namespace {

// Each search is a scan in the reference; this many lines show the same faults as all.
constexpr std::size_t kMostQueries = 64;
constexpr std::size_t kMostArguments = 8;
// A message with a word echoed in it, escaped and cut short, stays well under this.
constexpr std::size_t kLongestMessage = 512;
constexpr std::size_t kMostBadLines = 5;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines as a reader splitting at LF sees them; no empty line after a final LF.
std::vector<std::string_view> linesOf(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

WordList reversed(WordList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// A list is taken faithfully: its lines, in order, each unchanged, and nothing an entry may not hold.
std::string checkAccepted(std::string_view bytes, const WordList& list)
{
    std::string joined;
    for (const std::u16string& entry : list) {
        if (!entryCharacterFault(entry).empty())
            return "an accepted entry holds " + entryCharacterFault(entry);
        const std::string utf8 = utf16ToUtf8(entry);
        if (utf8.size() > kLongestEntryBytes)
            return "an accepted entry is longer than the limit";
        joined += utf8 + '\n';
    }
    std::string_view body = bytes;
    if (body.starts_with(kByteOrderMark))
        body.remove_prefix(kByteOrderMark.size());
    if (!body.empty() && !body.ends_with('\n'))
        joined.pop_back();
    return joined == body ? std::string() : "the accepted list does not hold the file's lines unchanged";
}

// The fault is at the first bad line: the file up to that line is a good list, and up to its end is not.
std::string checkRejected(std::string_view bytes, const WordListFault& fault)
{
    const std::vector<std::string_view> lines = linesOf(bytes);
    if (fault.line == 0 || fault.line > lines.size() || fault.reason.empty())
        return "a fault names no line of the file: " + fault.message();
    if (!fault.message().starts_with("list:" + std::to_string(fault.line) + ": "))
        return "a fault's message does not begin with file:line: " + fault.message();
    const std::string_view& bad = lines[fault.line - 1];
    const std::size_t badStarts = static_cast<std::size_t>(bad.data() - bytes.data());
    WordListFault before;
    if (!parseWordListFile(bytes.substr(0, badStarts), "list", before))
        return "a fault is not at the first bad line: " + fault.message() + " after " + before.message();
    WordListFault through;
    if (parseWordListFile(bytes.substr(0, badStarts + bad.size()), "list", through) ||
        through.message() != fault.message())
        return "a fault does not stay with its line: " + fault.message();
    return {};
}

// Written, opened under the full check that a user's file gets, and holding what was written.
std::string checkImage(const Dictionary& dictionary, std::optional<DictionaryImage>& opened)
{
    const std::string bytes = writeDictionaryImage(dictionary);
    auto words = std::make_shared<std::vector<std::uint64_t>>((bytes.size() + 7) / 8);
    std::memcpy(words->data(), bytes.data(), bytes.size());
    std::string fault;
    opened = DictionaryImage::open({reinterpret_cast<const std::byte*>(words->data()), bytes.size()}, words,
                                   DictionaryImage::Check::Everything, fault);
    if (!opened)
        return "the image of an accepted list is refused: " + fault;
    const std::pair<const WordList*, const ImageWordList*> lists[] = {
        {&dictionary.eword, &opened->eword()},
        {&dictionary.pmean, &opened->pmean()},
        {&dictionary.pword, &opened->pword()},
        {&dictionary.emean, &opened->emean()},
    };
    for (const auto& [written, read] : lists) {
        if (read->size() != written->size())
            return "the image holds another number of entries than its list";
        for (std::size_t i = 0; i < written->size(); ++i) {
            if ((*read)[i] != (*written)[i])
                return "the image holds an entry other than its list's";
        }
    }
    return {};
}

std::string checkSearch(const Dictionary& dictionary, const DictionaryImage& image,
                        const std::vector<std::u16string>& queries)
{
    for (const std::u16string& query : queries) {
        if (image.eword().findFirst(query) != findFirstByScan(dictionary.eword, query) ||
            image.pword().findFirst(query) != findFirstByScan(dictionary.pword, query))
            return "the image's search disagrees with the plain scan";
    }
    return {};
}

// What the tool must print and return, from the plain scan of the lists.
struct Expected {
    std::string out;
    int status = LookupCommand::Found;
};

void expectWord(const Dictionary& dictionary, bool pashto, std::string_view word, Expected& expected,
                std::size_t& badLines)
{
    const auto text = decodeUtf8(word);
    if (!text) {
        ++badLines;
        expected.status = LookupCommand::BadInput;
        return;
    }
    // Only marks, which every search ignores: the tool refuses it as it refuses an empty word.
    if (searchFold(*text).empty()) {
        expected.status = LookupCommand::BadInput;
        return;
    }
    const WordList& headwords = pashto ? dictionary.pword : dictionary.eword;
    const WordList& meanings = pashto ? dictionary.emean : dictionary.pmean;
    const int index = findFirstByScan(headwords, *text);
    if (index < 0) {
        expected.status = std::max(expected.status, static_cast<int>(LookupCommand::NotFound));
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    expected.out += utf16ToUtf8(headwords[i]) + '\t' + utf16ToUtf8(meanings[i]) + '\n';
}

Expected expectedLookUp(const Dictionary& dictionary, const LookupOptions& options, std::string_view input)
{
    Expected expected;
    std::size_t badLines = 0;
    if (!options.words.empty()) {
        if (std::find(options.words.begin(), options.words.end(), std::string()) != options.words.end())
            return {{}, LookupCommand::BadInput};
        for (const std::string& word : options.words)
            expectWord(dictionary, options.pashto, word, expected, badLines);
        return expected;
    }
    for (std::string_view line : linesOf(input)) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        expectWord(dictionary, options.pashto, line, expected, badLines);
        if (badLines == kMostBadLines)
            break;
    }
    return expected;
}

bool actsOnTerminal(char16_t unit)
{
    return (unit < 0x20 && unit != u'\n') || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029 ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

// "varkelo-lookup: standard input, line N: not UTF-8 ...", told apart from a word that only reads like it.
bool isNotUtf8Message(std::string_view line)
{
    constexpr std::string_view kStart = "varkelo-lookup: standard input, line ";
    if (!line.starts_with(kStart))
        return false;
    line.remove_prefix(kStart.size());
    line.remove_prefix(std::min(line.find_first_not_of("0123456789"), line.size()));
    return line.starts_with(": not UTF-8");
}

// Messages are UTF-8 with nothing in them that a terminal would act on, in short lines, and a flood of
// bad lines on standard input is cut off (the words of a command line are few).
std::string checkMessages(const std::string& err, bool fromStandardInput)
{
    const auto text = decodeUtf8(err);
    if (!text)
        return "the tool's messages are not UTF-8";
    if (std::any_of(text->begin(), text->end(), actsOnTerminal))
        return "the tool's messages hold a character that acts on a terminal";
    std::size_t notUtf8 = 0;
    for (std::string_view line : linesOf(err)) {
        if (line.size() > kLongestMessage)
            return "the tool wrote a message of " + std::to_string(line.size()) + " bytes";
        notUtf8 += isNotUtf8Message(line);
    }
    if (fromStandardInput && notUtf8 > kMostBadLines)
        return "the tool went on past " + std::to_string(kMostBadLines) + " lines that are not UTF-8";
    return {};
}

std::string checkTool(const Dictionary& dictionary, const DictionaryImage& image, const LookupOptions& options,
                      std::string_view input)
{
    LookupCommand command([&image](const std::optional<std::filesystem::path>&) {
        LoadedDictionary loaded;
        loaded.image = image;
        return loaded;
    });
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const int status = command.run(options, in, out, err);
    if (status < 0 || status > 2)
        return "the tool ended with status " + std::to_string(status);
    if (std::string broken = checkMessages(err.str(), options.words.empty()); !broken.empty())
        return broken;
    // Dictionary forms and beginnings widen the plain rule; the scan says only what --exact must print.
    if (options.request != LookupOptions::Request::LookUp || !options.exact)
        return {};
    const Expected expected = expectedLookUp(dictionary, options, input);
    if (out.str() != expected.out)
        return "the tool printed other lines than the plain scan gives";
    if (status != expected.status)
        return "the tool ended with " + std::to_string(status) + " where " + std::to_string(expected.status) +
               " was due";
    return {};
}

LookupOptions commandLineOf(const std::vector<std::string_view>& lines)
{
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < lines.size() && i < kMostArguments; ++i)
        arguments.emplace_back(lines[i]);
    return parseLookupOptions(arguments);
}

// Lists of our own for the words of a file that is no list.
Dictionary standIn()
{
    return {{u"A", u"Tea ", u"Teat", u"prefer ", u"pabulum", u"Well", u"Well"},
            {u"\u0627", u"\u0686\u0627\u06CC ", u"\u062A\u064A", u"", u"\u062E\u0648\u0693\u0647", u"\u069A\u0647",
             u"\u0648\u0644\u0627\u0693"},
            {u"\u0627\u0628\u0644", u"\u0627\u0628\u0644 ", u"\u069A\u0647", u"\u06AB", u"\u06A9\u0648\u0631"},
            {u"bare", u"barefooted ", u"good", u"the letter gaf", u"house"}};
}

}  // namespace

std::string brokenWordListPromise(std::string_view bytes)
{
    WordListFault fault;
    const std::optional<WordList> list = parseWordListFile(bytes, "list", fault);
    std::string broken = list ? checkAccepted(bytes, *list) : checkRejected(bytes, fault);
    if (!broken.empty())
        return broken;
    // The list heads one direction and explains the other; reversed, its order differs from itself.
    const Dictionary dictionary = list ? Dictionary{*list, reversed(*list), reversed(*list), *list} : standIn();
    std::optional<DictionaryImage> image;
    if (broken = checkImage(dictionary, image); !broken.empty())
        return broken;

    std::vector<std::string_view> lines = linesOf(bytes);
    lines.resize(std::min(lines.size(), kMostQueries));
    const std::string_view input =
        lines.empty() ? std::string_view() : bytes.substr(0, lines.back().data() + lines.back().size() - bytes.data());
    std::vector<std::u16string> queries;
    for (std::string_view line : lines) {
        if (auto query = decodeUtf8(line))
            queries.push_back(std::move(*query));
    }
    for (std::size_t i = 0; i < dictionary.eword.size() && i < kMostQueries; ++i) {
        const std::u16string& entry = dictionary.eword[i];
        queries.push_back(entry.substr(0, 1));
        queries.push_back(entry.substr(0, entry.size() / 2));
        queries.push_back(entry + u"q");
    }
    if (broken = checkSearch(dictionary, *image, queries); !broken.empty())
        return broken;

    LookupOptions english;
    LookupOptions pashto;
    pashto.pashto = true;
    for (LookupOptions options : {english, pashto, commandLineOf(lines)}) {
        for (const bool exact : {true, false}) {
            options.exact = exact;
            if (broken = checkTool(dictionary, *image, options, input); !broken.empty())
                return broken;
        }
    }
    return {};
}

}  // namespace varkelo
