#include "pack/CollationOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

#include "pack/EntryText.h"

namespace varkelo::pack {
namespace {

// The sort keys of some texts, one after another, each ending in its only zero byte.
struct SortKeys {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> starts;
};

SortKeys sortKeys(const icu::Collator& collator, std::span<const std::string_view> texts)
{
    // All keys in one buffer: half a million small allocations would cost
    // more than the keys themselves.
    SortKeys keys;
    keys.starts.reserve(texts.size());
    keys.bytes.reserve(texts.size() * 16);
    std::u16string text;  // the collator reads UTF-16
    for (const std::string_view utf8 : texts) {
        text.clear();
        appendUtf16(utf8, text);
        const std::size_t start = keys.bytes.size();
        keys.starts.push_back(start);
        const auto length = static_cast<std::int32_t>(text.size());
        std::size_t room = std::max<std::size_t>(2 * text.size() + 16, 32);
        for (;;) {
            keys.bytes.resize(start + room);
            const std::int32_t needed = collator.getSortKey(reinterpret_cast<const UChar*>(text.data()), length,
                                                            keys.bytes.data() + start, static_cast<std::int32_t>(room));
            if (needed <= 0)
                throw std::runtime_error("ICU could not make a sort key");
            if (static_cast<std::size_t>(needed) <= room) {
                keys.bytes.resize(start + static_cast<std::size_t>(needed));
                break;
            }
            room = static_cast<std::size_t>(needed);
        }
    }
    return keys;
}

}  // namespace

std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(locale), status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no collator for \"") + locale + "\": " + u_errorName(status));

    // Sorted by each key's first eight bytes as a number, which settles
    // most comparisons without reaching the keys; equal ones go on to the
    // bytes after. A sort key ends in its only zero byte, so a zero last
    // byte of the eight means the key ended there.
    struct Sorted {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    // The keys and their sort cost most of all: a large list is ordered in
    // two halves, the second on another thread with a collator of its own,
    // and the halves merged. A key is the same wherever it is made, and no
    // two texts compare equal (the first given goes first), so the order is too.
    const std::size_t half = texts.size() >= kOrderedInTwoHalves ? texts.size() / 2 : texts.size();
    std::array<SortKeys, 2> keys;
    std::array<std::vector<Sorted>, 2> parts;
    // Where each text's key starts, whichever half made it.
    std::vector<const char*> keyOf(texts.size());
    const auto less = [&](const Sorted& a, const Sorted& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // strcmp compares bytes as unsigned.
        const int comparison = (a.prefix & 0xFF) == 0 ? 0 : std::strcmp(keyOf[a.index] + 8, keyOf[b.index] + 8);
        return comparison != 0 ? comparison < 0 : a.index < b.index;
    };
    const auto orderPart = [&](const icu::Collator& by, std::size_t part) {
        const std::size_t from = part == 0 ? 0 : half;
        const std::size_t to = part == 0 ? half : texts.size();
        const SortKeys& made = keys[part] = sortKeys(by, std::span(texts).subspan(from, to - from));
        std::vector<Sorted>& sorted = parts[part];
        sorted.resize(to - from);
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            const std::size_t start = made.starts[j];
            const std::size_t end = j + 1 < made.starts.size() ? made.starts[j + 1] : made.bytes.size();
            keyOf[from + j] = reinterpret_cast<const char*>(made.bytes.data() + start);
            std::uint64_t prefix = 0;
            for (std::size_t k = 0; k < 8; ++k)
                prefix = prefix << 8 | (start + k < end ? made.bytes[start + k] : 0U);
            sorted[j] = {prefix, static_cast<std::uint32_t>(from + j)};
        }
        std::sort(sorted.begin(), sorted.end(), less);
    };
    if (half < texts.size()) {
        const std::unique_ptr<icu::Collator> other(collator->clone());
        if (!other)
            throw std::runtime_error(std::string("ICU could not copy the collator for \"") + locale + "\"");
        std::exception_ptr fault;
        {
            const std::jthread second([&] {
                try {
                    orderPart(*other, 1);
                } catch (...) {
                    fault = std::current_exception();
                }
            });
            orderPart(*collator, 0);
        }
        if (fault)
            std::rethrow_exception(fault);
    } else {
        orderPart(*collator, 0);
    }
    std::vector<std::uint32_t> order;
    order.reserve(texts.size());
    const auto& [first, second] = parts;
    for (std::size_t a = 0, b = 0; a < first.size() || b < second.size();) {
        const bool fromFirst = b == second.size() || (a < first.size() && less(first[a], second[b]));
        order.push_back(fromFirst ? first[a++].index : second[b++].index);
    }
    return order;
}

}  // namespace varkelo::pack
