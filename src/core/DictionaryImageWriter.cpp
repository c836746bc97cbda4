#include "core/DictionaryImageWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/AtomicFile.h"
#include "core/DictionaryImageFormat.h"
#include "core/SearchFold.h"

namespace varkelo {
namespace {

void put32(std::string& out, std::uint64_t at, std::uint64_t value)
{
    const auto narrow = static_cast<std::uint32_t>(value);
    std::memcpy(out.data() + at, &narrow, 4);
}

void put64(std::string& out, std::uint64_t at, std::uint64_t value) { std::memcpy(out.data() + at, &value, 8); }

void putArray(std::string& out, std::uint64_t at, const std::vector<std::uint32_t>& values)
{
    if (!values.empty())
        std::memcpy(out.data() + at, values.data(), 4 * values.size());
}

std::vector<std::uint32_t> sortedOrder(const ImageList& list, std::size_t units)
{
    // Each entry folded once, not twice a comparison, and all of them into
    // one arena: a string of its own for each of half a million headwords
    // cost more to allocate and fault in than the sort. The order is that
    // of the search forms, unit by unit, as compareSearchPrefix walks them.
    std::u16string folded;
    folded.reserve(units);
    std::vector<std::uint32_t> starts(list.size + 1);
    for (std::size_t i = 0; i < list.size; ++i) {
        starts[i] = static_cast<std::uint32_t>(folded.size());
        appendSearchFold(list.entry(i), folded);
        if (folded.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the word lists are too large for a dictionary image");
    }
    starts[list.size] = static_cast<std::uint32_t>(folded.size());
    const auto foldOf = [&](std::uint32_t i) {
        return std::u16string_view(folded).substr(starts[i], starts[i + 1] - starts[i]);
    };
    // Each form's first four units as one number, zeros past its end, tell
    // most pairs apart as the forms would; only equal ones are compared whole.
    std::vector<std::uint64_t> prefixes(list.size);
    for (std::size_t i = 0; i < list.size; ++i) {
        const auto fold = foldOf(static_cast<std::uint32_t>(i));
        std::uint64_t prefix = 0;
        for (std::size_t k = 0; k < 4; ++k)
            prefix = prefix << 16 | (k < fold.size() ? fold[k] : 0U);
        prefixes[i] = prefix;
    }
    std::vector<std::uint32_t> order(list.size);
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return prefixes[a] != prefixes[b] ? prefixes[a] < prefixes[b] : foldOf(a) < foldOf(b);
    });
    return order;
}

// A forms table as the image lays it out.
struct FormsSection {
    std::vector<std::uint32_t> starts{0};
    std::vector<std::uint32_t> headwords;
    std::u16string text;
};

FormsSection formsSection(const std::vector<FormLink>& links, std::size_t headwords)
{
    FormsSection section;
    for (const FormLink& link : FormsTable::sorted(links)) {
        if (link.headword >= headwords)
            throw std::out_of_range("a form's headword is not in its list");
        section.text += link.form;
        if (section.text.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the forms are too many for a dictionary image");
        section.starts.push_back(static_cast<std::uint32_t>(section.text.size()));
        section.headwords.push_back(link.headword);
    }
    return section;
}

// Everything of the image before the entries' text, its checksum left
// zero: the text follows as the lists hold it, list after list.
std::string imageHead(const ImageLists& lists, const ImageForms& forms)
{
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();

    // Each entry's length asked for once: it may cost a walk over its text.
    std::array<std::vector<std::uint32_t>, image::kLists> offsets;
    std::uint64_t textUnits = 0;
    std::uint64_t at = image::kHeaderBytes;
    std::array<std::uint64_t, image::kLists> offsetsAt{};
    for (std::size_t l = 0; l < image::kLists; ++l) {
        if (lists[l].size >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::length_error("too many entries for a dictionary image");
        offsetsAt[l] = at;
        at += 4 * (lists[l].size + 1);
        offsets[l].resize(lists[l].size + 1);
        for (std::size_t i = 0; i < lists[l].size; ++i) {
            offsets[l][i] = static_cast<std::uint32_t>(textUnits);
            textUnits += lists[l].units(i);
            if (at + 2 * textUnits > kLimit)
                throw std::length_error("the word lists are too large for a dictionary image");
        }
        offsets[l].back() = static_cast<std::uint32_t>(textUnits);
    }
    std::array<std::vector<std::uint32_t>, image::kHeadwordLists> orders;
    std::array<std::vector<std::uint32_t>, image::kHeadwordLists> minima;
    std::array<std::uint64_t, image::kHeadwordLists> orderAt{};
    std::array<std::uint64_t, image::kHeadwordLists> minimaAt{};
    for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
        const std::vector<std::uint32_t>& headwords = offsets[image::kHeadwordList[h]];
        orders[h] = sortedOrder(lists[image::kHeadwordList[h]], headwords.back() - headwords.front());
        minima[h] = image::blockMinima(orders[h]);
        orderAt[h] = at;
        at += 4 * orders[h].size();
        minimaAt[h] = at;
        at += 4 * minima[h].size();
    }
    std::array<FormsSection, image::kHeadwordLists> sections;
    std::array<std::uint64_t, image::kHeadwordLists> formsAt{};
    for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
        sections[h] = formsSection(forms[h], lists[image::kHeadwordList[h]].size);
        formsAt[h] = at;
        at += image::formsBytes(sections[h].headwords.size(), sections[h].text.size());
        if (at > kLimit)
            throw std::length_error("the forms are too many for a dictionary image");
    }
    const std::uint64_t textAt = at;
    at += 2 * textUnits;
    if (at > kLimit)
        throw std::length_error("the word lists are too large for a dictionary image");

    std::string out(static_cast<std::size_t>(textAt), '\0');
    std::memcpy(out.data() + image::kMagicAt, image::kMagic.data(), image::kMagic.size());
    put32(out, image::kVersionAt, image::kVersion);
    put32(out, image::kHeaderBytesAt, image::kHeaderBytes);
    put64(out, image::kFileBytesAt, at);
    put32(out, image::kTextUnitsAt, textUnits);
    put32(out, image::kTextAt, textAt);
    for (std::size_t l = 0; l < image::kLists; ++l) {
        put32(out, image::kCountsAt + 4 * l, lists[l].size);
        put32(out, image::kOffsetsAt + 4 * l, offsetsAt[l]);
        putArray(out, offsetsAt[l], offsets[l]);
    }
    for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
        put32(out, image::kOrderAt + 4 * h, orderAt[h]);
        put32(out, image::kMinimaAt + 4 * h, minimaAt[h]);
        putArray(out, orderAt[h], orders[h]);
        putArray(out, minimaAt[h], minima[h]);
        const FormsSection& section = sections[h];
        put32(out, image::kFormsAt + 4 * h, formsAt[h]);
        put32(out, image::kFormCountsAt + 4 * h, section.headwords.size());
        put32(out, image::kFormUnitsAt + 4 * h, section.text.size());
        putArray(out, formsAt[h], section.starts);
        putArray(out, formsAt[h] + 4 * section.starts.size(), section.headwords);
        if (!section.text.empty())
            std::memcpy(out.data() + formsAt[h] + 4 * (section.starts.size() + section.headwords.size()),
                        section.text.data(), 2 * section.text.size());
    }
    return out;
}

std::span<const std::byte> bytesOf(std::u16string_view text) { return std::as_bytes(std::span(text)); }

// The head with its checksum: over the rest of the head and all the text.
void sealHead(std::string& head, const ImageLists& lists)
{
    image::ChecksumStream checksum;
    checksum.add(std::as_bytes(std::span(head)).subspan(image::kChecksummedFrom));
    for (const ImageList& list : lists)
        for (std::size_t i = 0; i < list.size; ++i)
            checksum.add(bytesOf(list.entry(i)));
    put64(head, image::kChecksumAt, checksum.finish());
}

}  // namespace

ImageLists imageListsOf(const Dictionary& dictionary)
{
    ImageLists lists;
    std::size_t l = 0;
    for (const WordList* list : {&dictionary.eword, &dictionary.pmean, &dictionary.pword, &dictionary.emean})
        lists[l++] = {list->size(), [list](std::size_t i) { return (*list)[i].size(); },
                      [list](std::size_t i) { return std::u16string_view((*list)[i]); }};
    return lists;
}

std::string writeDictionaryImage(const Dictionary& dictionary, const ImageForms& forms)
{
    const ImageLists lists = imageListsOf(dictionary);
    std::string out = imageHead(lists, forms);
    sealHead(out, lists);
    for (const WordList* list : {&dictionary.eword, &dictionary.pmean, &dictionary.pword, &dictionary.emean})
        for (const auto& entry : *list)
            out.append(reinterpret_cast<const char*>(entry.data()), 2 * entry.size());
    return out;
}

bool writeDictionaryImageFile(const ImageLists& lists, const std::filesystem::path& path, std::string& fault,
                              const ImageForms& forms)
{
    const std::string head = imageHead(lists, forms);
    // The text is made and checksummed as it is written, once, and the
    // checksum put in the head last.
    return writeFileAtomically(
        path,
        [&](std::ostream& out) {
            image::ChecksumStream checksum;
            checksum.add(std::as_bytes(std::span(head)).subspan(image::kChecksummedFrom));
            out.write(head.data(), static_cast<std::streamsize>(head.size()));
            for (const ImageList& list : lists)
                for (std::size_t i = 0; i < list.size; ++i) {
                    const std::span<const std::byte> bytes = bytesOf(list.entry(i));
                    checksum.add(bytes);
                    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                }
            const std::uint64_t sum = checksum.finish();
            out.seekp(static_cast<std::streamoff>(image::kChecksumAt));
            out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        },
        fault);
}

}  // namespace varkelo
