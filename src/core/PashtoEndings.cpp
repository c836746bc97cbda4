#include "core/PashtoEndings.h"

#include <algorithm>

namespace varkelo {
namespace {

struct Ending {
    std::u16string_view ending;
    std::u16string_view replacement;
};

constexpr Ending kEndings[] = {
    {u"\u06AB\u0627\u0646\u06D0", u""},        // ګانې
    {u"\u06AB\u0627\u0646\u0648", u""},        // ګانو
    {u"\u064A\u0627\u0646\u0648", u"\u064A"},  // يانو → ی
    {u"\u064A\u0627\u0646\u0648", u""},
    {u"\u06AB\u0627\u0646", u""},        // ګان
    {u"\u0648\u0646\u0647", u""},        // ونه
    {u"\u0648\u0646\u0648", u""},        // ونو
    {u"\u064A\u0627\u0646", u"\u064A"},  // يان → ی
    {u"\u064A\u0627\u0646", u""},
    {u"\u0627\u0646\u0648", u""},  // انو
    {u"\u0627\u0646", u""},        // ان
    {u"\u064A\u0648", u"\u064A"},  // يو → ی
    {u"\u06D0", u"\u0647"},        // ې → ه
    {u"\u06D0", u""},              // ې of a feminine without ه (ورځې from ورځ)
    {u"\u0648", u"\u0647"},        // و → ه
    {u"\u0648", u"\u064A"},        // و → ی
    {u"\u0648", u""},
    {u"\u0647", u""},  // ه of a feminine adjective
};

constexpr std::size_t kLeastStem = 2;

}  // namespace

std::vector<std::u16string> pashtoEndingCandidates(std::u16string_view folded)
{
    std::vector<std::u16string> list;
    for (const auto& [ending, replacement] : kEndings) {
        if (folded.size() < ending.size() + kLeastStem || !folded.ends_with(ending))
            continue;
        std::u16string candidate(folded.substr(0, folded.size() - ending.size()));
        candidate += replacement;
        if (std::find(list.begin(), list.end(), candidate) == list.end())
            list.push_back(std::move(candidate));
    }
    return list;
}

}  // namespace varkelo
