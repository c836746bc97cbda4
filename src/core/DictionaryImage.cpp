#include "core/DictionaryImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/DictionaryImageFormat.h"
#include "core/DictionaryImageWriter.h"
#include "core/SearchFold.h"
#include "core/WordListFile.h"

namespace varkelo {
namespace {

constexpr std::array<const char*, image::kLists> kListNames = {"eword", "pmean", "pword", "emean"};

std::uint32_t read32(std::span<const std::byte> bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::uint64_t read64(std::span<const std::byte> bytes, std::size_t at)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + at, 8);
    return value;
}

// Where each part of an image lies, once its place has been checked.
struct Layout {
    std::uint32_t textUnits = 0;
    const char16_t* text = nullptr;
    std::array<std::uint32_t, image::kLists> counts{};
    std::array<const std::uint32_t*, image::kLists> offsets{};
    std::array<const std::uint32_t*, image::kHeadwordLists> order{};
    std::array<const std::uint32_t*, image::kHeadwordLists> minima{};
    // Per headword list, its forms table: count + 1 starts, then count
    // headword indices, then `formUnits` units of text.
    std::array<const std::uint32_t*, image::kHeadwordLists> formStarts{};
    std::array<std::uint32_t, image::kHeadwordLists> formCounts{};
    std::array<std::uint32_t, image::kHeadwordLists> formUnits{};

    FormsTable forms(std::size_t h) const
    {
        const std::uint32_t* starts = formStarts[h];
        const std::uint32_t count = formCounts[h];
        return FormsTable(reinterpret_cast<const char16_t*>(starts + 2ULL * count + 1), starts, starts + count + 1,
                          count);
    }
};

std::string formsName(std::size_t h) { return std::string(kListNames[image::kHeadwordList[h]]) + ": the forms table"; }

class Checker {
public:
    explicit Checker(std::span<const std::byte> bytes) : bytes_(bytes) {}

    // The header and the place of every part; fills `layout`.
    bool layout(Layout& layout)
    {
        if (bytes_.size() < image::kHeaderBytes)
            return fail("too short to be a dictionary image (" + std::to_string(bytes_.size()) + " bytes)");
        if (std::memcmp(bytes_.data(), image::kMagic.data(), image::kMagic.size()) != 0)
            return fail("not a Varkelo dictionary image (it does not begin with VKDIMAGE)");
        const std::uint32_t version = read32(bytes_, image::kVersionAt);
        // An older image's index is sorted by another rule, and a search
        // through it would miss words: it is refused, never searched.
        if (version < image::kVersion)
            return fail("image format version " + std::to_string(version) +
                        " is from an older varkelo-pack: run varkelo-pack again to rebuild the image");
        if (version != image::kVersion)
            return fail("image format version " + std::to_string(version) + " is not supported (this program reads " +
                        std::to_string(image::kVersion) + ")");
        if (read32(bytes_, image::kHeaderBytesAt) != image::kHeaderBytes)
            return fail("the header has the wrong size");
        if (const std::uint64_t declared = read64(bytes_, image::kFileBytesAt); declared != bytes_.size())
            return fail("the header gives " + std::to_string(declared) + " bytes but there are " +
                        std::to_string(bytes_.size()) + " (truncated or padded)");
        if (reinterpret_cast<std::uintptr_t>(bytes_.data()) % 4 != 0)
            return fail("the image is not aligned in memory");

        layout.textUnits = read32(bytes_, image::kTextUnitsAt);
        const std::uint32_t textAt = read32(bytes_, image::kTextAt);
        if (!fits(textAt, 2ULL * layout.textUnits, 2))
            return fail("the text lies outside the image");
        layout.text = reinterpret_cast<const char16_t*>(bytes_.data() + textAt);
        for (std::size_t l = 0; l < image::kLists; ++l) {
            layout.counts[l] = read32(bytes_, image::kCountsAt + 4 * l);
            if (layout.counts[l] >= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
                return fail(std::string(kListNames[l]) + ": too many entries");
            const std::uint32_t at = read32(bytes_, image::kOffsetsAt + 4 * l);
            if (!fits(at, 4ULL * (layout.counts[l] + 1ULL), 4))
                return fail(std::string(kListNames[l]) + ": the entry offsets lie outside the image");
            layout.offsets[l] = reinterpret_cast<const std::uint32_t*>(bytes_.data() + at);
        }
        if (layout.counts[0] != layout.counts[1] || layout.counts[2] != layout.counts[3])
            return fail("a headword list and its meaning list differ in length");
        for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
            const std::uint64_t count = layout.counts[image::kHeadwordList[h]];
            const std::uint64_t blocks = image::blocksFor(count);
            const std::uint32_t orderAt = read32(bytes_, image::kOrderAt + 4 * h);
            const std::uint32_t minimaAt = read32(bytes_, image::kMinimaAt + 4 * h);
            const char* name = kListNames[image::kHeadwordList[h]];
            if (!fits(orderAt, 4 * count, 4) || !fits(minimaAt, 4 * image::levelsFor(blocks) * blocks, 4))
                return fail(std::string(name) + ": the search index lies outside the image");
            layout.order[h] = reinterpret_cast<const std::uint32_t*>(bytes_.data() + orderAt);
            layout.minima[h] = reinterpret_cast<const std::uint32_t*>(bytes_.data() + minimaAt);

            const std::uint32_t formsAt = read32(bytes_, image::kFormsAt + 4 * h);
            const std::uint32_t forms = read32(bytes_, image::kFormCountsAt + 4 * h);
            const std::uint32_t units = read32(bytes_, image::kFormUnitsAt + 4 * h);
            if (forms >= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
                return fail(formsName(h) + ": too many forms");
            if (!fits(formsAt, image::formsBytes(forms, units), 4))
                return fail(formsName(h) + " lies outside the image");
            layout.formStarts[h] = reinterpret_cast<const std::uint32_t*>(bytes_.data() + formsAt);
            layout.formCounts[h] = forms;
            layout.formUnits[h] = units;
        }
        return true;
    }

    // What reading any entry or searching relies on to stay inside the
    // image: every entry within the text, every index value a list index.
    bool bounds(const Layout& layout)
    {
        for (std::size_t l = 0; l < image::kLists; ++l) {
            if (!entryBounds(kListNames[l], layout, layout.offsets[l], layout.counts[l]))
                return false;
        }
        for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
            const std::uint32_t count = layout.counts[image::kHeadwordList[h]];
            const std::uint64_t blocks = image::blocksFor(count);
            const auto below = [count](std::uint32_t value) { return value < count; };
            const char* name = kListNames[image::kHeadwordList[h]];
            if (!std::all_of(layout.order[h], layout.order[h] + count, below))
                return fail(std::string(name) + ": the search index is not an order of the entries");
            if (!std::all_of(layout.minima[h], layout.minima[h] + image::levelsFor(blocks) * blocks, below))
                return fail(std::string(name) + ": the search index's block minima are wrong");
            if (!formBounds(h, layout, count))
                return false;
        }
        return true;
    }

    // Everything a search or an entry read relies on, and the checksum.
    bool contents(const Layout& layout)
    {
        const auto checked = bytes_.subspan(image::kChecksummedFrom);
        if (image::checksum(checked) != read64(bytes_, image::kChecksumAt))
            return fail("the checksum does not match: the file is damaged");
        if (!bounds(layout))
            return false;
        for (std::size_t l = 0; l < image::kLists; ++l) {
            if (!characters(kListNames[l], layout, layout.offsets[l], layout.counts[l]))
                return false;
        }
        for (std::size_t h = 0; h < image::kHeadwordLists; ++h) {
            const std::size_t l = image::kHeadwordList[h];
            if (!index(kListNames[l], layout, l, h) || !formsOrder(h, layout.forms(h)))
                return false;
        }
        return true;
    }

    const std::string& fault() const { return fault_; }

private:
    bool fits(std::uint64_t at, std::uint64_t size, std::uint64_t alignment) const
    {
        return at % alignment == 0 && at >= image::kHeaderBytes && at <= bytes_.size() && size <= bytes_.size() - at;
    }

    bool fail(std::string reason)
    {
        fault_ = std::move(reason);
        return false;
    }

    bool entryBounds(const char* name, const Layout& layout, const std::uint32_t* offsets, std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (offsets[i] > offsets[i + 1] || offsets[i + 1] > layout.textUnits)
                return fail(std::string(name) + ": entry " + std::to_string(i + 1) + " lies outside the text");
        }
        return true;
    }

    // Every form within the table's text, every headword in the list.
    bool formBounds(std::size_t h, const Layout& layout, std::uint32_t headwords)
    {
        const std::uint32_t* starts = layout.formStarts[h];
        const FormsTable forms = layout.forms(h);
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (starts[i] > starts[i + 1] || starts[i + 1] > layout.formUnits[h])
                return fail(formsName(h) + ": form " + std::to_string(i + 1) + " lies outside its text");
            if (forms.headword(i) >= headwords)
                return fail(formsName(h) + ": form " + std::to_string(i + 1) + " points past the headwords");
        }
        return true;
    }

    // What a binary search of the table relies on: forms in search form,
    // none empty, each once, in order.
    bool formsOrder(std::size_t h, const FormsTable& forms)
    {
        for (std::size_t i = 0; i < forms.size(); ++i) {
            const std::u16string_view form = forms.form(i);
            if (form.empty() || searchFold(form) != form)
                return fail(formsName(h) + ": form " + std::to_string(i + 1) + " is not in search form");
            if (i > 0 && !(forms.form(i - 1) < form))
                return fail(formsName(h) + " is out of order at form " + std::to_string(i + 1));
        }
        return true;
    }

    bool characters(const char* name, const Layout& layout, const std::uint32_t* offsets, std::uint32_t count)
    {
        // Every entry lies within the list's span of text, so one sweep of the
        // span clears them all; entries are looked at one by one only to name a fault.
        if (count == 0 || entryCharacterFault({layout.text + offsets[0], offsets[count] - offsets[0]}).empty())
            return true;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::u16string_view entry(layout.text + offsets[i], offsets[i + 1] - offsets[i]);
            if (const std::string reason = entryCharacterFault(entry); !reason.empty())
                return fail(std::string(name) + ": entry " + std::to_string(i + 1) + ": " + reason);
        }
        return true;
    }

    bool index(const char* name, const Layout& layout, std::size_t list, std::size_t h)
    {
        const std::uint32_t count = layout.counts[list];
        const std::uint32_t* offsets = layout.offsets[list];
        const std::uint32_t* order = layout.order[h];
        const auto entry = [&](std::uint32_t i) {
            return std::u16string_view(layout.text + offsets[i], offsets[i + 1] - offsets[i]);
        };
        std::vector<bool> seen(count);
        std::u16string previous;
        std::u16string current;
        for (std::uint32_t p = 0; p < count; ++p) {
            if (order[p] >= count || seen[order[p]])
                return fail(std::string(name) + ": the search index is not an order of the entries");
            seen[order[p]] = true;
            current.clear();
            appendSearchFold(entry(order[p]), current);
            if (p > 0 && previous > current)
                return fail(std::string(name) + ": the search index is out of order at position " + std::to_string(p));
            previous.swap(current);
        }
        const std::vector<std::uint32_t> expected = image::blockMinima({order, count});
        if (!expected.empty() && std::memcmp(expected.data(), layout.minima[h], 4 * expected.size()) != 0)
            return fail(std::string(name) + ": the search index's block minima are wrong");
        return true;
    }

    std::span<const std::byte> bytes_;
    std::string fault_;
};

// Keeps an image made in memory at an address fit for reading it in place.
std::shared_ptr<const std::vector<std::uint64_t>> alignedCopy(const std::string& bytes)
{
    auto copy = std::make_shared<std::vector<std::uint64_t>>((bytes.size() + 7) / 8);
    std::memcpy(copy->data(), bytes.data(), bytes.size());
    return copy;
}

}  // namespace

DictionaryImage::DictionaryImage(const Dictionary& dictionary, const ImageForms& forms)
{
    const std::string bytes = writeDictionaryImage(dictionary, forms);
    const auto copy = alignedCopy(bytes);
    std::string fault;
    *this = *open({reinterpret_cast<const std::byte*>(copy->data()), bytes.size()}, copy, Check::Layout, fault);
}

std::optional<DictionaryImage> DictionaryImage::open(std::span<const std::byte> bytes,
                                                     std::shared_ptr<const void> keeper, Check check,
                                                     std::string& fault)
{
    Checker checker(bytes);
    Layout layout;
    const auto checked = [&] {
        if (check == Check::Everything)
            return checker.contents(layout);
        return check == Check::Bounds ? checker.bounds(layout) : true;
    };
    if (!checker.layout(layout) || !checked()) {
        fault = checker.fault();
        return std::nullopt;
    }
    DictionaryImage image;
    image.keeper_ = std::move(keeper);
    ImageWordList* lists[] = {&image.eword_, &image.pmean_, &image.pword_, &image.emean_};
    for (std::size_t l = 0; l < image::kLists; ++l) {
        const bool headwords = l == image::kHeadwordList[0] || l == image::kHeadwordList[1];
        const std::size_t h = l == image::kHeadwordList[0] ? 0 : 1;
        *lists[l] =
            ImageWordList(layout.text, layout.offsets[l], layout.counts[l], headwords ? layout.order[h] : nullptr,
                          headwords ? layout.minima[h] : nullptr, headwords ? layout.forms(h) : FormsTable());
    }
    return image;
}

}  // namespace varkelo
