#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varkelo::pack {

// The meaning of one StarDict entry's data.
struct StarDictMeaning {
    std::vector<std::string> senses;
    std::string leftOut;  // the types of the fields that are not text, e.g. "WP"
    std::string badText;  // why a text field is not UTF-8, else empty
    std::string fault;    // why the fields cannot be told apart, else empty
};

// Reads an entry's fields: typed by `sameTypeSequence` (the last field
// runs to the end), or, when it is empty, each led by its type. The text
// types m, t, x, h and g become senses; a phonetic (t) leads the next sense
// in brackets; other types are left out.
StarDictMeaning readStarDictFields(std::string_view data, std::string_view sameTypeSequence);

// What a field type holds, for reports: "sound", "picture", ...
std::string starDictTypeName(char type);

}  // namespace varkelo::pack
