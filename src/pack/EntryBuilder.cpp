#include "pack/EntryBuilder.h"

#include <algorithm>
#include <vector>

#include "core/Utf.h"
#include "core/WordListFile.h"
#include "pack/CollationOrder.h"
#include "pack/EntryText.h"

namespace varkelo::pack {
namespace {

const std::string kLimitText = std::to_string(kLongestEntryBytes);

std::vector<std::u16string_view> sensesOf(std::u16string_view senses)
{
    std::vector<std::u16string_view> list;
    for (std::size_t start = 0, end; (end = senses.find(u'\0', start)) != std::u16string_view::npos; start = end + 1)
        list.push_back(senses.substr(start, end - start));
    return list;
}

}  // namespace

EntryBuilder::EntryBuilder(ImportReport& report) : report_(report) {}

void EntryBuilder::addSense(Headword& headword, std::u16string_view sense)
{
    // Senses past the limit never reach the line; counting them keeps a
    // headword repeated throughout a huge source from costing a scan each time.
    if (headword.senses.size() > kLongestEntryBytes) {
        ++headword.sensesLeftOut;
        return;
    }
    const std::u16string_view senses = headword.senses;
    for (std::size_t start = 0, end; (end = senses.find(kSenseEnd, start)) != std::u16string_view::npos;
         start = end + 1)
        if (senses.substr(start, end - start) == sense)
            return;
    // Grown to the exact size, and the numbering's room: a string's own
    // growth would leave up to half of it empty, and a line made anew in
    // the end would stand beside the senses it is made from.
    const auto count = static_cast<std::size_t>(std::count(senses.begin(), senses.end(), kSenseEnd)) + 1;
    std::u16string grown;
    grown.reserve(senses.size() + sense.size() + 1 + numberingRoom(count));
    grown.append(senses).append(sense).push_back(kSenseEnd);
    headword.senses = std::move(grown);
}

void EntryBuilder::addSenses(Headword& headword)
{
    const std::u16string_view had = headword.senses;
    const std::u16string_view arriving = senses_;
    const auto present = [](std::u16string_view senses, std::u16string_view sense) {
        for (std::size_t start = 0, end; (end = senses.find(kSenseEnd, start)) != std::u16string_view::npos;
             start = end + 1)
            if (senses.substr(start, end - start) == sense)
                return true;
        return false;
    };
    // The senses to add, as addSense would take them one by one: each
    // against those already there and those taken before it.
    std::vector<std::u16string_view> taken;
    std::size_t size = had.size();
    std::size_t count = static_cast<std::size_t>(std::count(had.begin(), had.end(), kSenseEnd));
    for (std::size_t start = 0, end; (end = arriving.find(kSenseEnd, start)) != std::u16string_view::npos;
         start = end + 1) {
        const std::u16string_view sense = arriving.substr(start, end - start);
        if (size > kLongestEntryBytes) {
            ++headword.sensesLeftOut;
            continue;
        }
        if (present(had, sense) || std::find(taken.begin(), taken.end(), sense) != taken.end())
            continue;
        taken.push_back(sense);
        size += sense.size() + 1;
        ++count;
    }
    if (taken.empty())
        return;
    std::u16string grown;
    grown.reserve(size + numberingRoom(count));
    grown.append(had);
    for (const std::u16string_view sense : taken)
        grown.append(sense).push_back(kSenseEnd);
    headword.senses = std::move(grown);
}

std::size_t EntryBuilder::slotOf(std::u16string_view text, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.position == 0 || (slot.hash == hash && headwords_[slot.position - 1].text == text))
            return at;
    }
}

std::pair<EntryBuilder::Headword*, EntryBuilder::Outcome> EntryBuilder::findOrAdd(std::u16string headword,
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
    const auto hash = static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(headword));
    Slot& slot = slots_[slotOf(headword, hash)];
    if (slot.position != 0)
        return {&headwords_[slot.position - 1], Outcome::Merged};
    headwords_.push_back({std::move(headword), {}, source});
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
    if (utf8Length(*headword) > kLongestEntryBytes)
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

    const auto [target, outcome] = findOrAdd(std::move(*headword), source);
    addSenses(*target);
    outcome == Outcome::Kept ? report_.kept(source) : report_.merged(source);
    return outcome;
}

void EntryBuilder::addReverseOf(const EntryBuilder& other, std::uint32_t source)
{
    for (const Headword& from : other.headwords_) {
        for (const std::u16string_view sense : sensesOf(from.senses)) {
            for (const std::u16string_view term : meaningTerms(sense)) {
                if (utf8Length(term) > kLongestEntryBytes) {
                    report_.skipped(source, utf16ToUtf8(from.text),
                                    "term longer than the limit of " + kLimitText + " bytes");
                    continue;
                }
                const auto [target, outcome] = findOrAdd(std::u16string(term), source);
                addSense(*target, from.text);
                outcome == Outcome::Kept ? report_.kept(source) : report_.merged(source);
            }
        }
    }
}

std::pair<WordList, WordList> EntryBuilder::finish(const char* locale)
{
    slots_ = {};
    std::vector<std::u16string_view> texts;
    texts.reserve(headwords_.size());
    for (const Headword& headword : headwords_)
        texts.emplace_back(headword.text);
    const std::vector<std::uint32_t> order = collationOrder(texts, locale);
    texts = {};

    for (const std::uint32_t i : order) {
        Headword& headword = headwords_[i];
        const LineFit fit = makeMeaningLine(headword.senses, kLongestEntryBytes);
        const auto place = [&] { return report_.sourceName(headword.source) + ": " + utf16ToUtf8(headword.text); };
        if (fit.cut)
            report_.changed(headword.source, place(), "meaning cut at the limit of " + kLimitText + " bytes");
        if (fit.sensesLeftOut + headword.sensesLeftOut > 0)
            report_.changed(headword.source, place(), "senses past the limit of " + kLimitText + " bytes left out");
    }
    // Taken in the order met, each block of the deque freed as soon as it
    // is empty, then put in order where they lie: the headwords never
    // stand twice in memory, once in the deque and again in the lists.
    std::pair<WordList, WordList> lists;
    lists.first.reserve(headwords_.size());
    lists.second.reserve(headwords_.size());
    while (!headwords_.empty()) {
        lists.first.push_back(std::move(headwords_.front().text));
        lists.second.push_back(std::move(headwords_.front().senses));
        headwords_.pop_front();
    }
    // Place k takes the entry met order[k]-th, one cycle of the permutation at a time.
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        std::u16string text = std::move(lists.first[start]);
        std::u16string meaning = std::move(lists.second[start]);
        std::size_t at = start;
        for (std::size_t from = order[at]; from != start; at = from, from = order[at]) {
            lists.first[at] = std::move(lists.first[from]);
            lists.second[at] = std::move(lists.second[from]);
            placed[at] = true;
        }
        lists.first[at] = std::move(text);
        lists.second[at] = std::move(meaning);
        placed[at] = true;
    }
    return lists;
}

}  // namespace varkelo::pack
