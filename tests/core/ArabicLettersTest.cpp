#include <gtest/gtest.h>

#include <string>

#include "core/ArabicLetters.h"

using namespace varkelo;

namespace {

struct Script {
    const char* name;
    std::u16string text;
    bool arabic;
};

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class HoldsArabicLetter : public testing::TestWithParam<Script> {};

// The one test of the script serves both a lookup's direction and an
// import's headwords, so each edge of the letter blocks is pinned here.
TEST_P(HoldsArabicLetter, OnlyLettersCount) { EXPECT_EQ(holdsArabicLetter(GetParam().text), GetParam().arabic); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldsArabicLetter,
    testing::Values(
        Script{"English", u"house", false}, Script{"Empty", u"", false},
        Script{"Pashto", u"\u067E\u069A\u062A\u0648", true},
        Script{"OneLetterAmongEnglish", u"tea \u0686\u0627\u06CC", true},
        Script{"PashtoOwnLetters", u"\u067C\u0681\u0685\u0689\u0693\u0696\u06BC\u06D0", true},
        Script{"PersianToo", u"\u06A9\u062A\u0627\u0628", true}, Script{"FirstLetterOfTheBlock", u"\u0620", true},
        Script{"LastLetterBeforeTheMarks", u"\u064A", true}, Script{"SupplementFirst", u"\u0750", true},
        Script{"SupplementLast", u"\u077F", true}, Script{"ExtendedA", u"\u08A0", true},
        Script{"ExtendedALast", u"\u08C9", true}, Script{"ExtendedB", u"\u0870", true},
        Script{"ExtendedBBeforeItsMark", u"\u088E", true}, Script{"ExtendedCAsASurrogatePair", u"\U00010EC2", true},
        Script{"PresentationFormA", u"\uFB56", true}, Script{"PresentationFormB", u"\uFEED", true},
        Script{"LamAlefLigature", u"\uFEFB", true}, Script{"ArabicIndicDigits", u"\u0661\u0662\u0663", false},
        Script{"ExtendedDigits", u"\u06F0\u06F4\u06F9", false},
        Script{"DigitsAmongCyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442, \u0661\u0662\u0663", false},
        Script{"Punctuation", u"\u060C\u061B\u061F\u06D4", false},
        Script{"HarakatOnly", u"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652", false},
        Script{"TatweelAndSuperscriptAlef", u"\u0640\u0670", false}, Script{"SmallWawAndYeh", u"\u06E5\u06E6", false},
        Script{"ExtendedBMark", u"\u0898", false}, Script{"OrnateParentheses", u"\uFD3E\uFD3F", false},
        Script{"ByteOrderMark", u"\uFEFF", false}, Script{"MathematicalAlef", u"\U0001EE00", false},
        Script{"UnpairedSurrogates", std::u16string{u'\xD803', u'a', u'\xDEC2'}, false}),
    [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
