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

std::pair<EntryBuilder::Headword*, EntryBuilder::Outcome> EntryBuilder::findOrAdd(std::u16string headword,
                                                                                  std::uint32_t source)
{
    if (const auto found = index_.find(headword); found != index_.end())
        return {&headwords_[found->second], Outcome::Merged};
    headwords_.push_back({std::move(headword), {}, source});
    Headword* added = &headwords_.back();
    index_.emplace(added->text, static_cast<std::uint32_t>(headwords_.size() - 1));
    return {added, Outcome::Kept};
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

    std::vector<std::u16string> senses;
    senses.reserve(entry.senses.size());
    LeftOut fromSenses;
    for (const std::string& sense : entry.senses) {
        auto clean = cleanText(sense, fromSenses);
        if (!clean)
            return skip("meaning is not valid UTF-8");
        if (!clean->empty())
            senses.push_back(std::move(*clean));
    }
    if (senses.empty())
        return skip("no meaning");
    if (fromSenses.outsideBmp)
        report_.changed(source, entry.place, "characters outside the Basic Multilingual Plane left out of the meaning");
    if (fromSenses.unusable)
        report_.changed(source, entry.place, "control characters or noncharacters left out of the meaning");

    const auto [target, outcome] = findOrAdd(std::move(*headword), source);
    for (const std::u16string& sense : senses)
        addSense(*target, sense);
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
    index_.clear();
    std::vector<std::u16string_view> texts;
    texts.reserve(headwords_.size());
    for (const Headword& headword : headwords_)
        texts.emplace_back(headword.text);
    const std::vector<std::uint32_t> order = collationOrder(texts, locale);
    texts = {};

    std::pair<WordList, WordList> lists;
    lists.first.reserve(order.size());
    lists.second.reserve(order.size());
    for (const std::uint32_t i : order) {
        Headword& headword = headwords_[i];
        const LineFit fit = makeMeaningLine(headword.senses, kLongestEntryBytes);
        const auto place = [&] { return report_.sourceName(headword.source) + ": " + utf16ToUtf8(headword.text); };
        if (fit.cut)
            report_.changed(headword.source, place(), "meaning cut at the limit of " + kLimitText + " bytes");
        if (fit.sensesLeftOut + headword.sensesLeftOut > 0)
            report_.changed(headword.source, place(), "senses past the limit of " + kLimitText + " bytes left out");
        lists.first.push_back(std::move(headword.text));
        lists.second.push_back(std::move(headword.senses));
    }
    headwords_.clear();
    return lists;
}

}  // namespace varkelo::pack
