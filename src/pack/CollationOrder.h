#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// From this many texts on, collationOrder orders each half on a thread of its own.
inline constexpr std::size_t kOrderedInTwoHalves = 1024;

// The order of `texts`, clean UTF-8 (pack/EntryText.h), in the collation of `locale` ("en", "ps") through
// ICU's collator: indices into `texts`, equal texts in their given order.
// Each text's sort key is made once, so a sort of a large list costs one
// key a text rather than a collator call a comparison. Throws
// std::runtime_error when ICU has no collator to give.
std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts, const char* locale);

}  // namespace varkelo::pack
