#include "pack/EntryBuilder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/SearchFold.h"
#include "core/Utf.h"
#include "core/WordListFile.h"
#include "pack/CollationOrder.h"
#include "pack/EntryText.h"

namespace varkelo::pack {
namespace {

const std::string kLimitText = std::to_string(kLongestEntryBytes);

bool hasSense(std::string_view senses, std::string_view sense)
{
    for (std::size_t start = 0, end; (end = senses.find(kSenseEnd, start)) != std::string_view::npos; start = end + 1)
        if (senses.substr(start, end - start) == sense)
            return true;
    return false;
}

}  // namespace

EntryBuilder::EntryBuilder(ImportReport& report) : report_(report) {}

void EntryBuilder::growSenses(Headword& headword, std::span<const std::string_view> more, std::size_t count)
{
    std::size_t size = headword.sensesSize;
    for (const std::string_view sense : more)
        size += sense.size() + 1;
    const std::size_t needed = size + numberingRoom(count);
    // The headword met last, as in a sorted index, mostly grows where it lies.
    if (needed > headword.sensesRoom && headword.sensesSize > 0 &&
        arena_.extend(headword.senses + headword.sensesRoom, needed - headword.sensesRoom))
        headword.sensesRoom = static_cast<std::uint32_t>(needed);
    if (needed > headword.sensesRoom) {
        // A headword's first senses get exactly their room; one that grows
        // again gets half as much again, so that a term met thousands of
        // times by --reverse leaves behind a series, not a square, of
        // abandoned room.
        const std::size_t room = headword.sensesSize == 0 ? needed : needed + needed / 2;
        char* moved = arena_.take(room);
        std::copy_n(headword.senses, headword.sensesSize, moved);
        headword.senses = moved;
        headword.sensesRoom = static_cast<std::uint32_t>(room);
    }
    char* at = headword.senses + headword.sensesSize;
    for (const std::string_view sense : more) {
        at = std::copy(sense.begin(), sense.end(), at);
        *at++ = kSenseEnd;
    }
    headword.sensesSize = static_cast<std::uint32_t>(size);
}

void EntryBuilder::addSense(Headword& headword, std::string_view sense)
{
    // Senses past the limit never reach the line; counting them keeps a
    // headword repeated throughout a huge source from costing a scan each time.
    if (headword.sensesSize > kLongestEntryBytes) {
        ++headword.sensesLeftOut;
        return;
    }
    const std::string_view senses = sensesOf(headword);
    if (hasSense(senses, sense))
        return;
    const std::size_t count = senseCount(senses) + 1;
    growSenses(headword, std::span(&sense, 1), count);
}

void EntryBuilder::addSenses(Headword& headword)
{
    const std::string_view had = sensesOf(headword);
    const std::string_view arriving = senses_;
    // The senses to add, as addSense would take them one by one: each
    // against those already there and those taken before it.
    std::vector<std::string_view> taken;
    std::size_t size = had.size();
    std::size_t count = senseCount(had);
    for (std::size_t start = 0, end; (end = arriving.find(kSenseEnd, start)) != std::string_view::npos;
         start = end + 1) {
        const std::string_view sense = arriving.substr(start, end - start);
        if (size > kLongestEntryBytes) {
            ++headword.sensesLeftOut;
            continue;
        }
        if (hasSense(had, sense) || std::find(taken.begin(), taken.end(), sense) != taken.end())
            continue;
        taken.push_back(sense);
        size += sense.size() + 1;
        ++count;
    }
    if (!taken.empty())
        growSenses(headword, taken, count);
}

std::size_t EntryBuilder::slotOf(std::string_view text, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == 0 ||
            (slot.hash == hash &&
             std::string_view(headwords_[slot.position - 1].text, headwords_[slot.position - 1].textSize) == text))
            return at;
    }
}

std::pair<EntryBuilder::Headword*, EntryBuilder::Outcome> EntryBuilder::findOrAdd(std::string_view headword,
                                                                                  std::uint32_t source)
{
    if (2 * (headwords_.size() + 1) > slots_.size()) {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0)
                continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].position != 0)
                at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(headword));
    Slot& slot = slots_[slotOf(headword, hash)];
    if (slot.position != 0)
        return {&headwords_[slot.position - 1], Outcome::Merged};
    char* text = arena_.take(headword.size());
    std::copy(headword.begin(), headword.end(), text);
    headwords_.push_back({text, nullptr, static_cast<std::uint32_t>(headword.size()), 0, 0, source, 0, 0, false});
    slot = {static_cast<std::uint32_t>(headwords_.size()), hash};
    return {&headwords_.back(), Outcome::Kept};
}

EntryBuilder::Outcome EntryBuilder::add(const SourceEntry& entry, std::uint32_t source)
{
    const auto skip = [&](const std::string& reason) {
        report_.skipped(source, entry.place, reason);
        return Outcome::Skipped;
    };
    LeftOut fromHeadword;
    auto headword = cleanText(entry.headword, fromHeadword);
    if (!headword)
        return skip("headword is not valid UTF-8");
    if (fromHeadword.outsideBmp)
        return skip("headword holds a character outside the Basic Multilingual Plane");
    if (fromHeadword.unusable)
        return skip("headword holds a control character or noncharacter");
    if (headword->empty())
        return skip("empty headword");
    if (headword->size() > kLongestEntryBytes)
        return skip("headword longer than the limit of " + kLimitText + " bytes");

    senses_.clear();
    LeftOut fromSenses;
    for (const std::string& sense : entry.senses) {
        const std::size_t start = senses_.size();
        if (!appendCleanText(sense, senses_, fromSenses))
            return skip("meaning is not valid UTF-8");
        if (senses_.size() > start)
            senses_.push_back(kSenseEnd);
    }
    if (senses_.empty())
        return skip("no meaning");
    if (fromSenses.outsideBmp)
        report_.changed(source, entry.place, "characters outside the Basic Multilingual Plane left out of the meaning");
    if (fromSenses.unusable)
        report_.changed(source, entry.place, "control characters or noncharacters left out of the meaning");

    const auto [target, outcome] = findOrAdd(*headword, source);
    addSenses(*target);
    outcome == Outcome::Kept ? report_.kept(source) : report_.merged(source);
    if (!entry.onlyFormOf) {
        target->ownMeaning = true;
        for (const std::string& text : entry.forms)
            if (auto form = cleanForm(text, source, entry.place))
                forms_.emplace_back(std::move(*form), *positionOf(*headword));
        return outcome;
    }
    // Whether the words it is a form of are entries in their own right is
    // known only at the end; it and its forms are forms of those words.
    std::vector<std::string> forms{std::move(*headword)};
    for (const std::string& text : entry.forms)
        if (auto form = cleanForm(text, source, entry.place))
            forms.push_back(std::move(*form));
    for (const std::string& word : entry.formOf)
        formsOf_.push_back({forms, word, source, entry.place});
    return outcome;
}

std::optional<std::string> EntryBuilder::cleanForm(std::string_view text, std::uint32_t source,
                                                   const std::string& place)
{
    LeftOut leftOut;
    auto form = cleanText(text, leftOut);
    if (form && !form->empty() && form->size() <= kLongestEntryBytes && !leftOut.outsideBmp && !leftOut.unusable)
        return form;
    report_.changed(source, place,
                    "a form that is not plain text of at most " + kLimitText + " bytes left out of the forms table");
    return std::nullopt;
}

std::optional<std::uint32_t> EntryBuilder::positionOf(std::string_view text) const
{
    if (slots_.empty())
        return std::nullopt;
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    const Slot& slot = slots_[slotOf(text, hash)];
    if (slot.position == 0)
        return std::nullopt;
    return slot.position - 1;
}

void EntryBuilder::linkForms()
{
    for (const PendingFormOf& pending : formsOf_) {
        LeftOut leftOut;
        const auto clean = cleanText(pending.target, leftOut);
        const auto position = clean ? positionOf(*clean) : std::nullopt;
        if (position && headwords_[*position].ownMeaning)
            for (const std::string& form : pending.forms)
                forms_.emplace_back(form, *position);
        else
            report_.changed(pending.source, pending.place,
                            "a form of a word that is no entry in its own right here left out of the forms table");
    }
    formsOf_ = {};
    if (forms_.empty())
        return;
    // The headword wins: a lookup tries the table before the headwords, so
    // a form that is an entry in its own right, in any spelling that
    // searches alike, would take the user away from that entry.
    std::unordered_set<std::u16string> entries;
    std::u16string text;
    const auto folded = [&](std::string_view utf8) {
        text.clear();
        appendUtf16(utf8, text);
        return searchFold(text);
    };
    for (const Headword& headword : headwords_)
        if (headword.ownMeaning)
            entries.insert(folded({headword.text, headword.textSize}));
    std::erase_if(forms_, [&](const auto& form) { return entries.contains(folded(form.first)); });
}

std::vector<FormLink> EntryBuilder::forms() const
{
    std::vector<FormLink> links;
    links.reserve(forms_.size());
    for (const auto& [form, place] : forms_) {
        FormLink link{{}, place};
        appendUtf16(form, link.form);
        links.push_back(std::move(link));
    }
    return links;
}

void EntryBuilder::addReverseOf(const EntryBuilder& other, std::uint32_t source)
{
    for (const Headword& from : other.headwords_) {
        const std::string_view text(from.text, from.textSize);
        const std::string_view senses = sensesOf(from);
        for (std::size_t start = 0, end; (end = senses.find(kSenseEnd, start)) != std::string_view::npos;
             start = end + 1) {
            reverseSense_.clear();
            appendUtf16(senses.substr(start, end - start), reverseSense_);
            for (const std::u16string_view term : meaningTerms(reverseSense_)) {
                if (utf8Length(term) > kLongestEntryBytes) {
                    report_.skipped(source, std::string(text),
                                    "term longer than the limit of " + kLimitText + " bytes");
                    continue;
                }
                term_.clear();
                appendUtf8(term, term_);
                const auto [target, outcome] = findOrAdd(term_, source);
                target->ownMeaning = true;
                addSense(*target, text);
                outcome == Outcome::Kept ? report_.kept(source) : report_.merged(source);
            }
        }
    }
}

void EntryBuilder::finish(const char* locale)
{
    linkForms();
    slots_ = {};
    senses_ = {};
    std::vector<std::string_view> texts;
    texts.reserve(headwords_.size());
    for (const Headword& headword : headwords_)
        texts.emplace_back(headword.text, headword.textSize);
    const std::vector<std::uint32_t> order = collationOrder(texts, locale);
    texts = {};

    // Put in order where they lie, for the writer to read in turn: place k
    // takes the headword met order[k]-th, one cycle of the permutation at a time.
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        const Headword first = headwords_[start];
        std::size_t at = start;
        for (std::size_t from = order[at]; from != start; at = from, from = order[at]) {
            headwords_[at] = headwords_[from];
            placed[at] = true;
        }
        headwords_[at] = first;
        placed[at] = true;
    }
    // A form's headword, met order[k]-th, now stands at k.
    std::vector<std::uint32_t> placeOf(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        placeOf[order[k]] = static_cast<std::uint32_t>(k);
    for (auto& form : forms_)
        form.second = placeOf[form.second];
    for (Headword& headword : headwords_) {
        const LineFit fit =
            makeMeaningLine(std::span(headword.senses, headword.sensesRoom), headword.sensesSize, kLongestEntryBytes);
        headword.sensesSize = static_cast<std::uint32_t>(fit.bytes);
        headword.lineUnits = static_cast<std::uint32_t>(utf16Length(sensesOf(headword)));
        const auto place = [&] {
            return report_.sourceName(headword.source) + ": " + std::string(headword.text, headword.textSize);
        };
        if (fit.cut)
            report_.changed(headword.source, place(), "meaning cut at the limit of " + kLimitText + " bytes");
        if (fit.sensesLeftOut + headword.sensesLeftOut > 0)
            report_.changed(headword.source, place(), "senses past the limit of " + kLimitText + " bytes left out");
    }
}

}  // namespace varkelo::pack
