#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/Utf.h"
#include "RichTextPrinting.h"

using namespace varkelo;

namespace {

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the reader makes of any input survives our writer and our reader
// unchanged, and the writer's form of it is 7-bit ASCII.
void expectStableRoundTrip(const RichDocument& document)
{
    const std::string rtf = writeRtf(document);
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_EQ(readRtf(rtf), document);
}

TEST(RtfReaderCorpus, ReadsEveryCorpusFileStably)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VARKELO_RTF_CORPUS_DIR))
        files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << "no corpus in " << VARKELO_RTF_CORPUS_DIR;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        expectStableRoundTrip(readRtf(readFile(file)));
    }
}

TEST(RtfReaderCorpus, ReadsEveryTruncationOfACorpusFile)
{
    const std::string rtf = readFile(std::filesystem::path(VARKELO_RTF_CORPUS_DIR) / "pashto.rtf");
    ASSERT_FALSE(rtf.empty());
    for (std::size_t length = 0; length <= rtf.size(); ++length) {
        SCOPED_TRACE(length);
        expectStableRoundTrip(readRtf(std::string_view(rtf).substr(0, length)));
    }
}

struct HostileCase {
    std::string name;
    std::function<std::string()> make;
    std::function<void(const RichDocument&)> check;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class RtfReaderHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(RtfReaderHostile, ReadsWithoutHarm)
{
    const RichDocument document = readRtf(GetParam().make());
    GetParam().check(document);
    expectStableRoundTrip(document);
}

std::function<void(const RichDocument&)> textIs(std::string expected)
{
    return [expected](const RichDocument& document) { EXPECT_EQ(utf16ToUtf8(document.plainText()), expected); };
}

constexpr std::size_t kMillion = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderHostile,
    testing::Values(
        HostileCase{"MillionNestedGroups",
                    [] { return "{\\rtf1 a" + std::string(kMillion, '{') + "b" + std::string(kMillion, '}') + "c}"; },
                    textIs("ac")},
        HostileCase{"NestingAtTheBound",
                    [] {
                        // The document's group is level 1; "x" stands at the deepest level read.
                        const std::size_t inner = kMaxRtfGroupDepth - 1;
                        return "{\\rtf1 " + std::string(inner, '{') + "x" + std::string(inner, '}') + "}";
                    },
                    textIs("x")},
        HostileCase{"NestingPastTheBound",
                    [] {
                        const std::size_t inner = kMaxRtfGroupDepth;
                        return "{\\rtf1 " + std::string(inner, '{') + "x" + std::string(inner, '}') + "y}";
                    },
                    textIs("y")},
        HostileCase{"MillionOpenGroups", [] { return "{\\rtf1 a" + std::string(kMillion, '{'); }, textIs("a")},
        HostileCase{"MillionCloseBraces", [] { return std::string(kMillion, '}') + "{\\rtf1 ok}"; }, textIs("ok")},
        HostileCase{
            "MillionDigitNumber",
            [] { return "{\\rtf1\\fs" + std::string(kMillion, '9') + " x\\u-" + std::string(kMillion, '9') + "?}"; },
            [](const RichDocument& document) {
                EXPECT_EQ(utf16ToUtf8(document.plainText()), "x\xEF\xBF\xBD");
                EXPECT_EQ(document.paragraphs.at(0).runs.at(0).halfPoints, 3276);
            }},
        HostileCase{"MillionLetterControlWord", [] { return "{\\rtf1\\" + std::string(kMillion, 'a') + " x}"; },
                    textIs("x")},
        HostileCase{"HugeBinaryLength", [] { return "{\\rtf1 a{\\pict\\bin" + std::string(100, '9') + " }x}"; },
                    textIs("a")},
        HostileCase{"NegativeBinaryLength", [] { return std::string("{\\rtf1 a{\\pict\\bin-5 }b}"); }, textIs("ab")},
        HostileCase{"ManyParagraphs", [] { return "{\\rtf1" + repeated("\\par", 200'000) + "}"; },
                    [](const RichDocument& document) { EXPECT_EQ(document.paragraphs.size(), 200'000u); }},
        HostileCase{"ManyRuns",
                    [] { return "{\\rtf1{\\fonttbl{\\f1 A;}{\\f2 B;}}" + repeated("\\f1 a\\f2 b", 100'000) + "}"; },
                    [](const RichDocument& document) { EXPECT_EQ(document.paragraphs.at(0).runs.size(), 200'000u); }},
        HostileCase{"ManyFonts",
                    [] {
                        std::string rtf = "{\\rtf1{\\fonttbl";
                        for (int i = 0; i < 100'000; ++i)
                            rtf += "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(i % 256) + " F;}";
                        return rtf + "}\\f99999\\'e9}";
                    },
                    [](const RichDocument&) {}},
        HostileCase{"ManyTabStops",
                    [] { return "{\\rtf1" + repeated("\\tx1", 100'000) + repeated("\\tx7", 9) + " x}"; },
                    [](const RichDocument& document) {
                        EXPECT_EQ(document.paragraphs.at(0).tabStops, (std::vector<int>{1, 7}));
                    }},
        HostileCase{"LongUnicodeFallbacks",
                    [] { return "{\\rtf1\\uc255" + repeated("\\u1575 ", 100'000) + std::string(kMillion, 'x') + "}"; },
                    [](const RichDocument&) {}},
        HostileCase{"LongFontName",
                    [] { return "{\\rtf1{\\fonttbl{\\f0 " + std::string(kMillion, 'n') + ";}}\\f0 x}"; },
                    [](const RichDocument& document) {
                        EXPECT_EQ(document.paragraphs.at(0).runs.at(0).font, std::string(31, 'n'));
                    }},
        HostileCase{"Nuls", [] { return "{\\rtf1 a" + std::string(kMillion, '\0') + "b}"; }, textIs("ab")},
        HostileCase{"InvalidTwoByteSequences",
                    [] {
                        return "{\\rtf1{\\fonttbl{\\f0\\fcharset128 G;}}\\f0 " + repeated("\x82\xFF\x80", 10'000) +
                               "\\'82}";
                    },
                    [](const RichDocument&) {}},
        HostileCase{"ColourTableOfSemicolons",
                    [] { return "{\\rtf1{\\colortbl" + repeated(";", 100'000) + "}\\cf99999 x}"; }, textIs("x")},
        HostileCase{"UnclosedStarredGroups", [] { return repeated("{\\*", 100'000); }, textIs("")}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Random documents from RTF's own alphabet, fixed seed: shapes a fuzzer
// finds, checked on every build.
TEST(RtfReaderHostile, ReadsRandomTokenSoupStably)
{
    static const std::vector<std::string> kPieces{"{",
                                                  "}",
                                                  "\\",
                                                  "\\par ",
                                                  "\\pard",
                                                  "\\plain",
                                                  "\\f0",
                                                  "\\f1 ",
                                                  "\\fs",
                                                  "-",
                                                  "9",
                                                  "99999999999",
                                                  "\\'",
                                                  "\\'e9",
                                                  "\\'8",
                                                  "\\u",
                                                  "\\u-",
                                                  "\\uc",
                                                  "\\uc2 ",
                                                  "?",
                                                  " ",
                                                  "a",
                                                  "\xE9",
                                                  "\x82",
                                                  "\r\n",
                                                  std::string(1, '\0'),
                                                  "{\\fonttbl",
                                                  "{\\f2\\fcharset128 G;}",
                                                  "{\\colortbl;\\red9;",
                                                  "\\cf",
                                                  "{\\*\\x ",
                                                  "\\bin",
                                                  "\\tab",
                                                  "\\line",
                                                  "\\rtlpar",
                                                  "\\qr",
                                                  "\\tx",
                                                  "\\li",
                                                  "\\ri",
                                                  "\\fi",
                                                  "\\lang",
                                                  "\\rtlch",
                                                  ";",
                                                  "\\~",
                                                  "\\\r",
                                                  "{\\pict "};
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    for (int document = 0; document < 500; ++document) {
        std::string rtf = "{\\rtf1";
        for (int piece = 0; piece < 200; ++piece)
            rtf += kPieces[pick(random)];
        SCOPED_TRACE(rtf);
        expectStableRoundTrip(readRtf(rtf));
    }
}

}  // namespace
