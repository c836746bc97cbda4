#include "lookup/LookupCommand.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "core/SearchFold.h"
#include "core/Utf.h"
#include "core/Version.h"

namespace varkelo {
namespace {

constexpr const char* kProgram = "varkelo-lookup";
// Binary data on standard input would give an error per line; a few show the fault well enough.
constexpr int kMostBadLines = 5;
// Enough of an echoed word to recognise it; the rest says only how long it was.
constexpr std::size_t kMostShownUnits = 40;

// Characters that act on a terminal or reorder what it shows instead of
// being shown: C0 and C1 controls, DEL, line and paragraph separators, and
// the bidirectional embeddings, overrides and isolates.
bool actsOnTerminal(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029 ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

// `word` fit to be echoed in a message: what acts on a terminal and the
// backslash escaped, and a long word cut short, ending in "...".
std::string shown(std::u16string_view word)
{
    std::size_t kept = std::min(word.size(), kMostShownUnits);
    if (kept < word.size() && word[kept - 1] >= 0xD800 && word[kept - 1] <= 0xDBFF)
        --kept;  // never half of a pair
    std::u16string safe;
    for (char16_t unit : word.substr(0, kept)) {
        if (unit == u'\\') {
            safe += u"\\\\";
        } else if (actsOnTerminal(unit)) {
            static const char16_t digits[] = u"0123456789ABCDEF";
            safe += unit < 0x80 ? u"\\x" : u"\\u";
            for (int shift = unit < 0x80 ? 4 : 12; shift >= 0; shift -= 4)
                safe += digits[(unit >> shift) & 0xF];
        } else {
            safe += unit;
        }
    }
    if (kept < word.size())
        safe += u"...";
    return utf16ToUtf8(safe);
}

void printUsage(std::ostream& stream)
{
    stream << "usage: " << kProgram << " [OPTION]... [--] [WORD]...\n"
           << "Prints the first English headword that begins with WORD (case ignored)\n"
           << "and its Pashto meaning, separated by a tab. Without WORD, reads one word\n"
           << "per line from standard input. A word that no headword begins with is taken\n"
           << "in its dictionary form (\"nations\" as \"nation\"), else as its longest\n"
           << "beginning that finds one, and standard error says which; a word that finds\n"
           << "nothing gets up to five nearest headwords there.\n"
           << "\n"
           << "  -p, --pashto           search the Pashto headwords and print their English\n"
           << "                         meaning\n"
           << "  -d, --dictionary=FILE  use the dictionary image FILE\n"
           << "  -e, --exact            only headwords that begin with WORD: no dictionary\n"
           << "                         forms, no shorter beginnings\n"
           << "  -h, --help             print this help and exit\n"
           << "  -V, --version          print the version and exit\n"
           << "\n"
           << "The dictionary is FILE, else the image named by VARKELO_DICTIONARY, else\n"
#ifdef _WIN32
           << "%APPDATA%\\varkelo\\dictionary.vkd, else %PROGRAMDATA%\\varkelo\\dictionary.vkd,\n"
           << "else the built-in one; varkelo-pack makes images.\n"
#else
           << "$XDG_DATA_HOME/varkelo/dictionary.vkd, else varkelo/dictionary.vkd in a folder\n"
           << "of $XDG_DATA_DIRS, else the built-in one; varkelo-pack makes images.\n"
#endif
           << "\n"
           << "Exit status: 0 every word found, 1 some word without a match, 2 bad usage,\n"
           << "input that is not UTF-8, standard input that cannot be read, or a dictionary\n"
           << "file that cannot be used (the built-in dictionary answers instead).\n";
}

// What is wrong with an option, in the words GNU tools use.
std::string faultMessage(const LookupOptions& options)
{
    const std::string option = shown(utf8ToUtf16(options.faultyOption));
    switch (options.fault) {
    case LookupOptions::Fault::UnknownShortOption: return "invalid option -- '" + option + "'";
    case LookupOptions::Fault::AmbiguousOption: return "option '" + option + "' is ambiguous";
    case LookupOptions::Fault::ValueNotAllowed: return "option '" + option + "' doesn't allow an argument";
    case LookupOptions::Fault::ValueMissing: return "option '" + option + "' requires an argument";
    case LookupOptions::Fault::UnknownLongOption:
    case LookupOptions::Fault::None: break;
    }
    return "unrecognized option '" + option + "'";
}

// Flushes the output and the messages, which may be held until the end;
// a failed write turns any outcome into bad input.
int finish(LookupCommand::Status status, std::ostream& out, std::ostream& err)
{
    if (!out.flush()) {
        err << kProgram << ": standard output cannot be written\n";
        err.flush();
        return LookupCommand::BadInput;
    }
    err.flush();
    return status;
}

}  // namespace

LookupCommand::LookupCommand(DictionarySource source) : source_(std::move(source)) {}

int LookupCommand::run(const LookupOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    switch (options.request) {
    case LookupOptions::Request::Help: printUsage(out); return finish(Found, out, err);
    case LookupOptions::Request::Version: out << kProgram << ' ' << kVersion << '\n'; return finish(Found, out, err);
    case LookupOptions::Request::BadUsage:
        err << kProgram << ": " << faultMessage(options) << "\nTry '" << kProgram << " --help' for more information.\n";
        return BadInput;
    case LookupOptions::Request::LookUp: break;
    }
    const std::vector<std::string>& words = options.words;
    if (std::find(words.begin(), words.end(), std::string()) != words.end()) {
        err << kProgram << ": an empty word cannot be looked up\n";
        return BadInput;
    }
    pashto_ = options.pashto;
    exact_ = options.exact;

    Status worst = Found;
    auto note = [&worst](Status status) { worst = std::max(worst, status); };
    LoadedDictionary loaded = source_(options.dictionary);
    dictionary_ = std::move(loaded.image);
    if (!loaded.fault.empty()) {
        err << kProgram << ": " << loaded.fault << "\n" << kProgram << ": using the built-in dictionary\n";
        note(BadInput);
    }
    if (!words.empty()) {
        for (std::size_t i = 0; i < words.size(); ++i)
            note(lookUp(words[i], "word " + std::to_string(i + 1), out, err));
    } else {
        std::string line;
        int badLines = 0;
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Blank lines separate groups of words in a file; they ask for nothing.
            if (line.empty())
                continue;
            const Status status = lookUp(line, "standard input, line " + std::to_string(number), out, err);
            note(status);
            // Only lines that are not UTF-8 count: a stream of them is not words at all.
            if (status == BadInput && !decodeUtf8(line) && ++badLines == kMostBadLines) {
                err << kProgram << ": standard input: stopped after " << kMostBadLines << " lines that are not UTF-8\n";
                break;
            }
        }
        // End of input and a failed read both end the loop; only the second is a fault.
        if (in.bad()) {
            err << kProgram << ": standard input cannot be read\n";
            note(BadInput);
        }
    }
    return finish(worst, out, err);
}

LookupCommand::Status LookupCommand::lookUp(const std::string& word, const std::string& origin, std::ostream& out,
                                            std::ostream& err)
{
    Utf8Fault fault;
    const auto text = decodeUtf8(word, &fault);
    if (!text) {
        err << kProgram << ": " << origin << ": not UTF-8 at byte " << fault.offset + 1 << " (" << fault.reason
            << ")\n";
        return BadInput;
    }
    const ImageWordList& headwords = pashto_ ? dictionary_.pword() : dictionary_.eword();
    const ImageWordList& meanings = pashto_ ? dictionary_.emean() : dictionary_.pmean();
    const std::u16string folded = searchFold(*text);
    if (folded.empty()) {
        err << kProgram << ": " << origin << ": \"" << shown(*text)
            << "\" holds only vowel signs or marks, which a search ignores: nothing to look up\n";
        return BadInput;
    }
    FoundForm found;
    if (exact_) {
        found.index = headwords.findFirstFolded(folded);
    } else {
        if (!finder_)
            finder_ = std::make_unique<FormFinder>(headwords, pashto_);
        found = finder_->find(*text);
        if (const std::string englishFault = finder_->englishFault(); !englishFault.empty() && !englishFaultTold_) {
            err << kProgram << ": " << englishFault << "; that file's irregular forms are not used\n";
            englishFaultTold_ = true;
        }
    }
    if (found.index < 0) {
        err << std::string(kProgram) + ": no " + (pashto_ ? "Pashto" : "English") + " headword begins with \"" +
                   shown(*text) + "\"\n";
        suggest(folded, headwords, err);
        return NotFound;
    }
    // One piece a line: on a terminal each message is written as it comes.
    if (found.way == FoundForm::Way::DictionaryForm || found.way == FoundForm::Way::Beginning)
        err << std::string(kProgram) + ": \"" + shown(*text) + "\": shown as \"" + shown(found.text) + "\"\n";
    const auto i = static_cast<std::size_t>(found.index);
    out << utf16ToUtf8(headwords[i]) << '\t' << utf16ToUtf8(meanings[i]) << '\n';
    return Found;
}

void LookupCommand::suggest(std::u16string_view folded, const ImageWordList& headwords, std::ostream& err)
{
    constexpr std::size_t kMostSuggestions = 5;
    if (!nearest_)
        nearest_ = std::make_unique<NearestHeadwords>(headwords);
    const std::vector<std::size_t> nearest = nearest_->of(folded, kMostSuggestions);
    if (nearest.empty())
        return;
    std::string line = std::string(kProgram) + ": nearest headwords:";
    for (std::size_t n = 0; n < nearest.size(); ++n)
        line += (n == 0 ? " \"" : ", \"") + shown(headwords[nearest[n]]) + '"';
    err << line + '\n';
}

}  // namespace varkelo
