#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace varkelo::pack {

// The language of a headword, where the source itself says it; Unknown
// leaves it to the command line (--english-pashto, --pashto-english) or,
// for --both, to the headword's script.
enum class Language { Unknown, English, Pashto };

// One entry as a source gives it, before merging, limits and ordering.
struct SourceEntry {
    std::string headword;             // UTF-8, markup already removed
    std::vector<std::string> senses;  // UTF-8 plain text, in the source's order
    Language language = Language::Unknown;
    std::string place;                     // where it came from, for reports: "file:line" or "file: entry N"
    std::vector<std::string> forms = {};   // its inflected forms, UTF-8, where the source lists them
    std::vector<std::string> formOf = {};  // the headwords it is an inflected form of
    bool onlyFormOf = false;               // every sense says no more than that
};

// A fault that stops the import. what() is the whole message, starting
// with the file and the place: "words.idx: entry 12: offset beyond words.dict".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a reader hands what it finds. Readers call entry() for each entry
// in the source's order, skipped() for each entry they leave out on
// purpose (with the reason), and progress() now and then.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    virtual void entry(SourceEntry entry) = 0;
    virtual void skipped(const std::string& place, const std::string& reason) = 0;
    virtual void progress(std::uint64_t done, std::uint64_t total)
    {
        (void)done;
        (void)total;
    }
};

}  // namespace varkelo::pack
