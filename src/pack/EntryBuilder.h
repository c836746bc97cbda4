#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormsTable.h"
#include "pack/ImportReport.h"
#include "pack/SourceEntry.h"
#include "pack/TextArena.h"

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

    // Puts the headwords in the collation of `locale` ("en" or "ps"), equal
    // sort keys in the order first met, and makes each one's meaning line;
    // nothing more can be added. Throws std::runtime_error when ICU has no
    // collator.
    void finish(const char* locale);

    // After finish: the entries in order, in UTF-8 (as cleanText gives it),
    // the text lasting as long as the builder, and the meaning's length in
    // UTF-16 units.
    std::size_t size() const { return headwords_.size(); }
    std::string_view headword(std::size_t i) const { return {headwords_[i].text, headwords_[i].textSize}; }
    std::string_view meaning(std::size_t i) const { return sensesOf(headwords_[i]); }
    std::size_t meaningUnits(std::size_t i) const { return headwords_[i].lineUnits; }
    // After finish: the inflected forms the sources listed, each with its
    // headword's place. An entry that is only a form of another word is a
    // form of it too, and stays an entry; a form that is an entry in its
    // own right is none.
    std::vector<FormLink> forms() const;

private:
    // Its text lies in the arena in UTF-8, so that the image is written
    // from where it was built: the text never stands twice in memory, nor
    // in an object of its own an entry, and takes half the room of the
    // image's UTF-16 until it is written.
    struct Headword {
        const char* text;
        char* senses;  // each sense followed by kSenseEnd (pack/EntryText.h); at the end the meaning line
        std::uint32_t textSize;
        std::uint32_t sensesSize;
        std::uint32_t sensesRoom;  // what `senses` has room for, the numbering's included
        std::uint32_t source;
        std::uint32_t sensesLeftOut;
        std::uint32_t lineUnits;  // after finish
        bool ownMeaning;          // a sense that says more than whose form it is
    };

    // The headword's place, made for `source` when it is new.
    std::pair<Headword*, Outcome> findOrAdd(std::string_view headword, std::uint32_t source);
    static std::string_view sensesOf(const Headword& headword) { return {headword.senses, headword.sensesSize}; }
    // `more` appended to the headword's senses, `count` senses in all:
    // where it fits, in place, else in new room of the arena.
    void growSenses(Headword& headword, std::span<const std::string_view> more, std::size_t count);
    void addSense(Headword& headword, std::string_view sense);
    // addSense for each of the senses in `senses_`, with at most one move.
    void addSenses(Headword& headword);
    // A form as the table takes it; none, with the reason reported, for one
    // that is not valid text or is longer than a headword may be.
    std::optional<std::string> cleanForm(std::string_view text, std::uint32_t source, const std::string& place);
    // The forms of entries that are only forms, linked to the words they
    // name where those are entries in their own right; the forms that are
    // such entries taken out.
    void linkForms();
    // The position of the headword `text`, met so far; none when it was not.
    std::optional<std::uint32_t> positionOf(std::string_view text) const;

    ImportReport& report_;
    // Where `text` is, or is to go, in slots_.
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const;

    TextArena arena_;
    // A deque: it grows without moving what it holds. After finish, in collation order.
    std::deque<Headword> headwords_;
    // The headwords' index: open addressing, at most half full, each slot
    // a headword's position + 1 (0 when empty) beside its hash. Half a
    // million nodes of a node-based map cost more to allocate, walk and
    // free than the rest of building an entry.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };
    std::vector<Slot> slots_;
    // One entry's clean senses, each followed by kSenseEnd, and a sense or
    // term for --reverse: kept between entries, so that cleaning a sense
    // allocates nothing.
    std::string senses_;
    std::u16string reverseSense_;
    std::string term_;
    // Forms in clean UTF-8 beside the position their headword was met at;
    // after finish, its place.
    std::vector<std::pair<std::string, std::uint32_t>> forms_;
    // An entry that is only a form of `target`, with its own forms, until
    // every headword is known.
    struct PendingFormOf {
        std::vector<std::string> forms;
        std::string target;
        std::uint32_t source;
        std::string place;
    };
    std::vector<PendingFormOf> formsOf_;
};

}  // namespace varkelo::pack
