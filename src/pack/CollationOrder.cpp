#include "pack/CollationOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "pack/EntryText.h"

namespace varkelo::pack {

std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(locale), status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no collator for \"") + locale + "\": " + u_errorName(status));

    // All keys in one buffer: half a million small allocations would cost
    // more than the keys themselves.
    std::vector<std::uint8_t> keys;
    std::vector<std::size_t> starts;
    starts.reserve(texts.size() + 1);
    keys.reserve(texts.size() * 16);
    std::u16string text;  // the collator reads UTF-16
    for (const std::string_view utf8 : texts) {
        text.clear();
        appendUtf16(utf8, text);
        const std::size_t start = keys.size();
        starts.push_back(start);
        const auto length = static_cast<std::int32_t>(text.size());
        std::size_t room = std::max<std::size_t>(2 * text.size() + 16, 32);
        for (;;) {
            keys.resize(start + room);
            const std::int32_t needed = collator->getSortKey(reinterpret_cast<const UChar*>(text.data()), length,
                                                             keys.data() + start, static_cast<std::int32_t>(room));
            if (needed <= 0)
                throw std::runtime_error("ICU could not make a sort key");
            if (static_cast<std::size_t>(needed) <= room) {
                keys.resize(start + static_cast<std::size_t>(needed));
                break;
            }
            room = static_cast<std::size_t>(needed);
        }
    }
    // Sorted by each key's first eight bytes as a number, which settles
    // most comparisons without reaching the keys; equal ones go on to the
    // bytes after. A sort key ends in its only zero byte, so a zero last
    // byte of the eight means the key ended there.
    struct Sorted {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Sorted> sorted(texts.size());
    for (std::uint32_t i = 0; i < sorted.size(); ++i) {
        const std::size_t start = starts[i];
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : keys.size();
        std::uint64_t prefix = 0;
        for (std::size_t k = 0; k < 8; ++k)
            prefix = prefix << 8 | (start + k < end ? keys[start + k] : 0U);
        sorted[i] = {prefix, i};
    }
    const auto key = [&](std::uint32_t i) { return reinterpret_cast<const char*>(keys.data() + starts[i]); };
    std::sort(sorted.begin(), sorted.end(), [&](const Sorted& a, const Sorted& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // strcmp compares bytes as unsigned.
        const int comparison = (a.prefix & 0xFF) == 0 ? 0 : std::strcmp(key(a.index) + 8, key(b.index) + 8);
        return comparison != 0 ? comparison < 0 : a.index < b.index;
    });
    std::vector<std::uint32_t> order(texts.size());
    std::transform(sorted.begin(), sorted.end(), order.begin(), [](const Sorted& s) { return s.index; });
    return order;
}

}  // namespace varkelo::pack
