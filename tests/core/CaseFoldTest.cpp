#include <gtest/gtest.h>

#include "core/CaseFold.h"

using namespace varkelo;

TEST(CaseFold, FoldsTheLettersOfEnglishHeadwords)
{
    const std::pair<char16_t, char16_t> cases[] = {
        {u'A', u'a'},           {u'Z', u'z'},           {u'a', u'a'},           {u'\u00C0', u'\u00E0'},
        {u'\u00C7', u'\u00E7'}, {u'\u00CF', u'\u00EF'}, {u'\u0178', u'\u00FF'}, {u'\u017D', u'\u017E'},
        {u'\u0100', u'\u0101'}, {u'\u0391', u'\u03B1'}, {u'\u0416', u'\u0436'}, {u'\u0401', u'\u0451'},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(foldCase(from), to) << int(from);
}

TEST(CaseFold, LeavesCaselessCharactersAlone)
{
    for (char16_t c : {u'-', u' ', u'\'', u'\u00D7', u'\u00DF', u'\u2019', u'\u0627', u'\u06A9', u'\u0643', u'\u06CC',
                       u'\u064A', u'\u06F1', u'\u200C', u'\u017E'})
        EXPECT_EQ(foldCase(c), c) << int(c);
}
