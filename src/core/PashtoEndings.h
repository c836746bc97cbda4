#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varkelo {

// The dictionary forms a Pashto plural or oblique form may come from, by its
// common endings, for dictionaries that list no forms of their own: ونه and
// ونو (کورونه, کورونو from کور), ان and انو (هلکان from هلک), ګان, ګانې and
// ګانو (after a vowel), يان and يانو, ې and و of feminines in ه (ښځې, ښځو
// from ښځه) and ې of others (ورځې from ورځ), يو and و of masculines in ی (سړيو, سړو from سړی), and ه of a
// feminine adjective. Input and candidates are in search form
// (core/SearchFold), so ی is ي; longer endings come first, and no stem is
// shorter than two letters.
std::vector<std::u16string> pashtoEndingCandidates(std::u16string_view folded);

}  // namespace varkelo
