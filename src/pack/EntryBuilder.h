#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/WordList.h"
#include "pack/ImportReport.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {

// The entries of one direction as they arrive from its sources: each
// headword once, its senses merged in the order met with exact repeats
// dropped, and at the end the two lists in the headword language's
// collation, each meaning one line.
class EntryBuilder {
public:
    enum class Outcome { Kept, Merged, Skipped };

    // Tells `report` of every entry under `source`, and of what was left out.
    explicit EntryBuilder(ImportReport& report);

    Outcome add(const SourceEntry& entry, std::uint32_t source);

    // Makes every term of the other direction's meanings a headword here,
    // meaning the headwords it came from; each term counts under `source`.
    void addReverseOf(const EntryBuilder& other, std::uint32_t source);

    bool empty() const { return headwords_.empty(); }

    // The headwords in the collation of `locale` ("en" or "ps"), equal
    // sort keys in the order first met, and their meanings; the builder is
    // left empty. Throws std::runtime_error when ICU has no collator.
    std::pair<WordList, WordList> finish(const char* locale);

private:
    // Held in the image's UTF-16 from the start, each string at its exact
    // size, so that the lists take them over at the end with no copy: the
    // text never stands twice in memory.
    struct Headword {
        std::u16string text;
        std::u16string senses;  // each sense followed by kSenseEnd (pack/EntryText.h)
        std::uint32_t source;
        std::uint32_t sensesLeftOut = 0;
    };

    // The headword's place, made for `source` when it is new.
    std::pair<Headword*, Outcome> findOrAdd(std::u16string headword, std::uint32_t source);
    static void addSense(Headword& headword, std::u16string_view sense);
    // addSense for each of the senses in `senses_`, with one allocation.
    void addSenses(Headword& headword);

    ImportReport& report_;
    // Where `text` is, or is to go, in slots_.
    std::size_t slotOf(std::u16string_view text, std::uint32_t hash) const;

    std::deque<Headword> headwords_;  // a deque: it grows without moving what it holds
    // The headwords' index: open addressing, at most half full, each slot
    // a headword's position + 1 (0 when empty) beside its hash. Half a
    // million nodes of a node-based map cost more to allocate, walk and
    // free than the rest of building an entry.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };
    std::vector<Slot> slots_;
    // One entry's clean senses, each followed by kSenseEnd: kept between
    // entries, so that cleaning a sense allocates nothing.
    std::u16string senses_;
};

}  // namespace varkelo::pack
