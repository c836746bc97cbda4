#include "lookup/LookupCommand.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "core/Utf.h"

namespace varkelo {
namespace {

constexpr const char* kProgram = "varkelo-lookup";

void printUsage(std::ostream& stream)
{
    stream << "usage: " << kProgram << " [--pashto] [--] [WORD...]\n"
           << "Prints the first English headword that begins with WORD (case ignored)\n"
           << "and its Pashto meaning, separated by a tab. --pashto searches the Pashto\n"
           << "headwords and prints their English meaning. Without WORD, reads one word\n"
           << "per line from standard input. Exit status: 0 every word found, 1 some word\n"
           << "without a match, 2 bad usage or input that is not UTF-8.\n";
}

}  // namespace

LookupCommand::LookupCommand(const LookupLists& lists) : lists_(lists) {}

int LookupCommand::run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                       std::ostream& err)
{
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (const auto& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            if (argument.empty()) {
                err << kProgram << ": an empty word cannot be looked up\n";
                return BadInput;
            }
            words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--pashto") {
            pashto_ = true;
        } else if (argument == "--help") {
            printUsage(out);
            return Found;
        } else {
            err << kProgram << ": unknown option " << argument << "\n";
            printUsage(err);
            return BadInput;
        }
    }

    Status worst = Found;
    auto note = [&worst](Status status) { worst = std::max(worst, status); };
    if (!words.empty()) {
        for (std::size_t i = 0; i < words.size(); ++i)
            note(lookUp(words[i], "word " + std::to_string(i + 1), out, err));
    } else {
        std::string line;
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Blank lines separate groups of words in a file; they ask for nothing.
            if (!line.empty())
                note(lookUp(line, "standard input, line " + std::to_string(number), out, err));
        }
    }
    if (!out.flush()) {
        err << kProgram << ": standard output cannot be written\n";
        return BadInput;
    }
    return worst;
}

LookupCommand::Status LookupCommand::lookUp(const std::string& word, const std::string& origin, std::ostream& out,
                                            std::ostream& err) const
{
    Utf8Fault fault;
    const auto text = decodeUtf8(word, &fault);
    if (!text) {
        err << kProgram << ": " << origin << ": not UTF-8 at byte " << fault.offset + 1 << " (" << fault.reason
            << ")\n";
        return BadInput;
    }
    const TextWordList& headwords = pashto_ ? lists_.pword : lists_.eword;
    const TextWordList& meanings = pashto_ ? lists_.emean : lists_.pmean;
    const int index = headwords.findFirst(*text);
    if (index < 0) {
        err << kProgram << ": no " << (pashto_ ? "Pashto" : "English") << " headword begins with \"" << word
            << "\"\n";
        return NotFound;
    }
    out << headwords.entry(index) << '\t' << meanings.entry(index) << '\n';
    return Found;
}

}  // namespace varkelo
