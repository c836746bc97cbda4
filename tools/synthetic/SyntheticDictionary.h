#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WordList.h"

namespace varkelo {

// How big one list is: entries, characters in all, the longest entry.
struct ListShape {
    std::size_t entries;
    std::size_t characters;
    std::size_t longest;
};

// The scale the program is built for: the size of the full English–Pashto
// dictionary it was made to carry (1,696,382 characters in all).
inline constexpr ListShape kFullScaleEword{21886, 169933, 25};
inline constexpr ListShape kFullScalePmean{21886, 938918, 567};
inline constexpr ListShape kFullScalePword{20557, 109668, 16};
inline constexpr ListShape kFullScaleEmean{20557, 477863, 265};

// Made-up word lists of exactly that shape, for benchmarks and large tests
// only: English headwords in alphabetical order with each letter also a
// headword of its own, Pashto headwords in groups by initial letter, each
// group led by its letter alone, meanings of English and Pashto words and
// senses. The same seed always gives the same lists.
Dictionary makeFullScaleDictionary(std::uint64_t seed = 1);

// `times` full-scale dictionaries of seeds 1 to `times`, one after the
// other in each list: for timing the program far past its size.
Dictionary makeScaledDictionary(int times);

}  // namespace varkelo
