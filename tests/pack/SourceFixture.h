#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pack/SourceEntry.h"
#include "ScratchFolder.h"

namespace varkelo::pack::test {

// A folder of the test's own, removed at the end.
class TempFolder {
public:
    std::filesystem::path path(const std::string& name) const { return scratch_.path() / name; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    // `text` with each '@' standing for the folder, as messages name its files.
    std::string inside(std::string text) const;

private:
    varkelo::test::ScratchFolder scratch_{"varkelo-pack"};
};

// One gzip member of `bytes`.
std::string gzip(const std::string& bytes);
// A dictzip file: gzip with the "RA" chunk table, chunks of `chunkLength`.
std::string dictzip(const std::string& bytes, unsigned chunkLength);
std::string bigEndian(std::uint64_t value, int bytes);
std::string dictdNumberText(std::uint64_t value);
// `text` with each run of white space one space and none at the ends,
// worked out a byte at a time: what the faster collapsing must give.
std::string collapsedByteAtATime(const std::string& text);

// A small StarDict dictionary, written as the options say.
struct StarDictFixture {
    struct Entry {
        std::string word;
        std::string data;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::uint32_t>> synonyms;
    std::string sameTypeSequence = "m";
    bool offsets64 = false;
    bool gzipIndex = false;
    bool dictzipData = false;
    std::string extraInfo;  // lines added to the .ifo, after the true counts (a later line wins)
    // Returns the .ifo's path.
    std::filesystem::path write(const TempFolder& folder, const std::string& base = "words") const;
    std::string index() const;
};

// A small dictd database: each definition starts with its headword line.
struct DictdFixture {
    std::vector<std::pair<std::string, std::string>> entries;  // headword, definition
    bool dictzipData = false;
    // Returns the .index's path.
    std::filesystem::path write(const TempFolder& folder, const std::string& base = "words") const;
};

// What a reader handed over.
class RecordingSink : public EntrySink {
public:
    void entry(SourceEntry entry) override { entries.push_back(std::move(entry)); }
    void skipped(const std::string& place, const std::string& reason) override
    {
        skips.push_back(place + ": " + reason);
    }
    void progress(std::uint64_t done, std::uint64_t total) override { lastProgress = {done, total}; }
    const SourceEntry* find(const std::string& headword) const;

    std::vector<SourceEntry> entries;
    std::vector<std::string> skips;
    std::pair<std::uint64_t, std::uint64_t> lastProgress;
};

}  // namespace varkelo::pack::test
