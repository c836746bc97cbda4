#include <gtest/gtest.h>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "pack/CollationOrder.h"

namespace varkelo::pack {
namespace {

// The order ICU's collator gives comparing the texts two at a time, equal
// ones in their given order: what the keys must give, the list ordered
// whole or in halves on two threads and merged.
std::vector<std::uint32_t> comparedOrder(const std::vector<std::string_view>& texts, const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(locale), status));
    EXPECT_TRUE(U_SUCCESS(status));
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        UErrorCode error = U_ZERO_ERROR;
        const auto text = [](std::string_view utf8) {
            return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
        };
        return collator->compare(text(texts[a]), text(texts[b]), error) == UCOL_LESS;
    });
    return order;
}

// Words that sort apart only by case, accents or script, long ones that
// share their first eight key bytes, and repeats, whose given order must
// hold across the halves the keys are made in.
std::vector<std::string> mixedWords(std::size_t count)
{
    const std::vector<std::string> stems = {
        "apple", "Apple", "\xC3\xA4pfel",        "zebra", "\xD9\xBE\xD8\xA7\xD8\xB3", "resume", "r\xC3\xA9sum\xC3\xA9",
        "a-b",   "ab",    "internationalisation"};
    std::vector<std::string> words;
    for (std::size_t i = 0; words.size() < count; ++i)
        words.push_back(stems[(i * 7) % stems.size()] + (i % 3 == 0 ? "" : std::to_string((i * 13) % 97)));
    return words;
}

TEST(CollationOrderTest, KeysGiveTheCollatorsOrderInOneListOrTwoHalves)
{
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{40}, kOrderedInTwoHalves - 1,
                                    kOrderedInTwoHalves, 2 * kOrderedInTwoHalves + 3})
        for (const char* locale : {"en", "ps"}) {
            const auto words = mixedWords(count);
            const std::vector<std::string_view> texts(words.begin(), words.end());
            EXPECT_EQ(collationOrder(texts, locale), comparedOrder(texts, locale)) << count << " " << locale;
        }
}

}  // namespace
}  // namespace varkelo::pack
