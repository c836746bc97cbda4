#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace varkelo::pack {

// What an import did with each source: entries read, kept as new
// headwords, merged into a headword already there, and skipped, with the
// reasons for skips and for changes grouped, each with its first places.
class ImportReport {
public:
    static constexpr std::size_t kPlacesShown = 3;

    // A source in the order read; its number is what the other calls take.
    std::uint32_t addSource(std::string name, std::string format);

    void kept(std::uint32_t source);
    void merged(std::uint32_t source);
    void skipped(std::uint32_t source, const std::string& place, const std::string& reason);
    // A change made to an entry that was kept: characters or senses left out.
    void changed(std::uint32_t source, const std::string& place, const std::string& reason);

    const std::string& sourceName(std::uint32_t source) const;
    std::uint64_t keptCount(std::uint32_t source) const;
    std::uint64_t skippedCount(std::uint32_t source) const;

    void print(std::ostream& out) const;

private:
    struct Reason {
        std::uint64_t count = 0;
        std::vector<std::string> places;
    };
    struct Source {
        std::string name;
        std::string format;
        std::uint64_t kept = 0;
        std::uint64_t merged = 0;
        std::uint64_t skipped = 0;
        std::map<std::string, Reason> skips;
        std::map<std::string, Reason> changes;
    };
    static void count(std::map<std::string, Reason>& reasons, const std::string& place, const std::string& reason);
    static void printReasons(std::ostream& out, const char* what, const std::map<std::string, Reason>& reasons);

    std::vector<Source> sources_;
};

}  // namespace varkelo::pack
