#include "pack/CollationOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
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
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0U);
    // A sort key ends in its only zero byte, and strcmp compares bytes as unsigned.
    const auto key = [&](std::uint32_t i) { return reinterpret_cast<const char*>(keys.data() + starts[i]); };
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int comparison = std::strcmp(key(a), key(b));
        return comparison != 0 ? comparison < 0 : a < b;
    });
    return order;
}

}  // namespace varkelo::pack
