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
            const std::int32_t needed =
                collator.getSortKey(reinterpret_cast<const UChar*>(text.data()), length, keys.bytes.data() + start,
                                    static_cast<std::int32_t>(room));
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

    // The keys cost more than the rest of the sort: a large list's second
    // half has its keys made on another thread, by a collator of its own,
    // each key the same wherever it is made.
    const std::span<const std::string_view> all(texts);
    const std::size_t half = texts.size() >= kKeysOnTwoThreads ? texts.size() / 2 : texts.size();
    std::array<SortKeys, 2> keys;
    if (half < texts.size()) {
        const std::unique_ptr<icu::Collator> other(collator->clone());
        if (!other)
            throw std::runtime_error(std::string("ICU could not copy the collator for \"") + locale + "\"");
        std::exception_ptr fault;
        {
            const std::jthread second([&] {
                try {
                    keys[1] = sortKeys(*other, all.subspan(half));
                } catch (...) {
                    fault = std::current_exception();
                }
            });
            keys[0] = sortKeys(*collator, all.first(half));
        }
        if (fault)
            std::rethrow_exception(fault);
    } else {
        keys[0] = sortKeys(*collator, all);
    }
    const auto key = [&](std::uint32_t i) {
        const SortKeys& part = keys[i < half ? 0 : 1];
        const std::size_t at = i < half ? i : i - half;
        const std::size_t end = at + 1 < part.starts.size() ? part.starts[at + 1] : part.bytes.size();
        return std::span(part.bytes.data() + part.starts[at], end - part.starts[at]);
    };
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
        const auto bytes = key(i);
        std::uint64_t prefix = 0;
        for (std::size_t k = 0; k < 8; ++k)
            prefix = prefix << 8 | (k < bytes.size() ? bytes[k] : 0U);
        sorted[i] = {prefix, i};
    }
    const auto rest = [&](std::uint32_t i) { return reinterpret_cast<const char*>(key(i).data()) + 8; };
    std::sort(sorted.begin(), sorted.end(), [&](const Sorted& a, const Sorted& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // strcmp compares bytes as unsigned.
        const int comparison = (a.prefix & 0xFF) == 0 ? 0 : std::strcmp(rest(a.index), rest(b.index));
        return comparison != 0 ? comparison < 0 : a.index < b.index;
    });
    std::vector<std::uint32_t> order(texts.size());
    std::transform(sorted.begin(), sorted.end(), order.begin(), [](const Sorted& s) { return s.index; });
    return order;
}

}  // namespace varkelo::pack
