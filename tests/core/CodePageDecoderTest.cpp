#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <string_view>

#include "core/CodePageDecoder.h"

using namespace varkelo;

namespace {

std::u16string decoded(int codePage, std::string_view bytes)
{
    CodePageDecoder decoder;
    std::u16string text;
    decoder.decode(codePage, bytes, text);
    return text;
}

struct DecodeCase {
    const char* name;
    int codePage;
    std::string_view bytes;
    std::u16string_view text;
};

class CodePageDecoderText : public testing::TestWithParam<DecodeCase> {};

TEST_P(CodePageDecoderText, DecodesTheBytes)
{
    EXPECT_EQ(decoded(GetParam().codePage, GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageDecoderText,
    testing::Values(
        DecodeCase{"WesternEuro", 1252, "\x80 caf\xE9", u"\u20AC caf\u00E9"},
        DecodeCase{"ArabicPeh", 1256, "\xC7\x81", u"\u0627\u067E"},
        DecodeCase{"CentralEuropean", 1250, "\x8A\xB9", u"\u0160\u0105"},
        DecodeCase{"Cyrillic", 1251, "\xC0\xFF", u"\u0410\u044F"},
        DecodeCase{"Greek", 1253, "\xE1\xC1", u"\u03B1\u0391"},
        DecodeCase{"Turkish", 1254, "\xF0\xDD", u"\u011F\u0130"},
        DecodeCase{"Hebrew", 1255, "\xE0\xF9", u"\u05D0\u05E9"}, DecodeCase{"Baltic", 1257, "\xE0", u"\u0105"},
        DecodeCase{"Vietnamese", 1258, "\xC3", u"\u0102"}, DecodeCase{"Thai", 874, "\xA1", u"\u0E01"},
        DecodeCase{"DosUs", 437, "\x82\xB0", u"\u00E9\u2591"}, DecodeCase{"DosLatin", 850, "\x82\xD0", u"\u00E9\u00F0"},
        DecodeCase{"MacRoman", 10000, "\x8E\xA5", u"\u00E9\u2022"},
        DecodeCase{"Japanese", 932,
                   "a\x82\xA0"
                   "b",
                   u"a\u3042b"},
        DecodeCase{"SimplifiedChinese", 936, "\xC4\xE3", u"\u4F60"}, DecodeCase{"Korean", 949, "\xB0\xA1", u"\uAC00"},
        DecodeCase{"TraditionalChinese", 950, "\xA4\xA4", u"\u4E2D"}, DecodeCase{"Johab", 1361, "\x88\x61", u"\uAC00"},
        // A lead byte with no second byte ends the text with one U+FFFD.
        DecodeCase{"LeadByteAtTheEnd", 932, "a\x82", u"a\uFFFD"},
        // A pair the code page lacks costs its first byte; the second is read again.
        DecodeCase{"LeadByteBeforeABlank", 932, "\x82 b", u"\uFFFD b"},
        DecodeCase{"UnsupportedReadAsWestern", 65001, "\xE9", u"\u00E9"},
        // A Hebrew letter and its marks join into a presentation form, in either order of the marks.
        DecodeCase{"HebrewShinDotJoins", 1255, "\xF9\xD1", u"\uFB2A"},
        DecodeCase{"HebrewMarksInEitherOrder", 1255, "\xF9\xCC\xD1\xF9\xD1\xCC", u"\uFB2C\uFB2C"},
        DecodeCase{"HebrewMarkWithoutAFormStays", 1255, "\xE5\xCC\xC9", u"\uFB35\u05B9"},
        // A Vietnamese tone mark joins its letter where Unicode has the pair as one character.
        DecodeCase{"VietnameseToneJoins", 1258, "a\xCC\xE2\xEC", u"\u00E0\u1EA5"},
        DecodeCase{"VietnameseToneOnAnAccentedLetterStays", 1258, "\xC0\xF2", u"\u00C0\u0323"},
        DecodeCase{"AsciiAlone", 1256, "plain", u"plain"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Wine, where the Windows build's tests run, lacks one character that Windows
// and the C library both have: Mac Roman 0xF0, the Apple logo at U+F8FF.
bool missingInThisSystem(int codePage, int byte)
{
#ifdef _WIN32
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine && codePage == 10000 && byte == 0xF0;
#else
    (void)codePage;
    (void)byte;
    return false;
#endif
}

struct UndefinedCase {
    int codePage;
    std::string_view undefined;
};

class CodePageDecoderUndefinedBytes : public testing::TestWithParam<UndefinedCase> {};

// Every byte from 0x80 up: the undefined ones give U+FFFD, in place, and
// leave their neighbours alone; the others give one character that is not a
// C1 control (what a converter shows for a byte it does not know).
TEST_P(CodePageDecoderUndefinedBytes, GiveTheReplacementCharacterAndNothingElseDoes)
{
    const auto [codePage, undefined] = GetParam();
    for (int value = 0x80; value <= 0xFF; ++value) {
        if (missingInThisSystem(codePage, value))
            continue;
        const char byte = static_cast<char>(value);
        // Digits, which no combining mark joins with.
        const std::u16string text = decoded(codePage, std::string("1") + byte + "2");
        SCOPED_TRACE(testing::Message() << "code page " << codePage << ", byte 0x" << std::hex << value);
        ASSERT_EQ(text.size(), 3U);
        EXPECT_EQ(text.front(), u'1');
        EXPECT_EQ(text.back(), u'2');
        if (undefined.find(byte) != std::string_view::npos) {
            EXPECT_EQ(text[1], u'\uFFFD');
        } else {
            EXPECT_NE(text[1], u'\uFFFD');
            EXPECT_FALSE(text[1] >= 0x80 && text[1] <= 0x9F);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleByteCodePages, CodePageDecoderUndefinedBytes,
    testing::Values(
        UndefinedCase{1252, "\x81\x8D\x8F\x90\x9D"}, UndefinedCase{1250, "\x81\x83\x88\x90\x98"},
        UndefinedCase{1251, "\x98"},
        UndefinedCase{1253, "\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA\xD2\xFF"},
        UndefinedCase{1254, "\x81\x8D\x8E\x8F\x90\x9D\x9E"},
        UndefinedCase{1255,
                      "\x81\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\xCA\xD9\xDA\xDB\xDC\xDD\xDE\xDF\xFB\xFC\xFF"},
        UndefinedCase{1256, ""}, UndefinedCase{1257, "\x81\x83\x88\x8A\x8C\x90\x98\x9A\x9C\x9F\xA1\xA5"},
        UndefinedCase{1258, "\x81\x8A\x8D\x8E\x8F\x90\x9A\x9D\x9E"},
        UndefinedCase{874,
                      "\x81\x82\x83\x84\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"
                      "\xDB\xDC\xDD\xDE\xFC\xFD\xFE\xFF"},
        UndefinedCase{437, ""}, UndefinedCase{850, ""}, UndefinedCase{10000, ""}),
    [](const testing::TestParamInfo<UndefinedCase>& info) { return "CodePage" + std::to_string(info.param.codePage); });

}  // namespace
