#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/PathText.h"
#include "lookup/LookupOptions.h"

using namespace varkelo;
using Request = LookupOptions::Request;
using Fault = LookupOptions::Fault;

namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    Request request;
    bool pashto;
    std::optional<std::string> dictionary;
    std::vector<std::string> words;
    Fault fault;
    std::string faultyOption;
};

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class Options : public testing::TestWithParam<OptionsCase> {};

// The command line read as GNU tools read theirs, on every platform.
TEST_P(Options, ReadLikeGnuTools)
{
    const OptionsCase& c = GetParam();
    const LookupOptions options = parseLookupOptions(c.arguments);
    EXPECT_EQ(options.request, c.request);
    EXPECT_EQ(options.pashto, c.pashto);
    EXPECT_EQ(options.dictionary ? std::optional<std::string>(options.dictionary->generic_string()) : std::nullopt,
              c.dictionary);
    EXPECT_EQ(options.words, c.words);
    EXPECT_EQ(options.fault, c.fault);
    EXPECT_EQ(options.faultyOption, c.faultyOption);
}

const OptionsCase kCases[] = {
    {"WordsAlone", {"tea", "-", "cup"}, Request::LookUp, false, std::nullopt, {"tea", "-", "cup"}, Fault::None, ""},
    {"OptionsBetweenWords",
     {"tea", "-p", "cup", "--dictionary", "d.vkd"},
     Request::LookUp,
     true,
     "d.vkd",
     {"tea", "cup"},
     Fault::None,
     ""},
    {"ClusterWithAttachedValue", {"-pdown.vkd", "w"}, Request::LookUp, true, "own.vkd", {"w"}, Fault::None, ""},
    {"ShortValueInNextElementEvenWithADash", {"-d", "-x.vkd"}, Request::LookUp, false, "-x.vkd", {}, Fault::None, ""},
    {"LongValueAfterEquals", {"--dict=a=b.vkd"}, Request::LookUp, false, "a=b.vkd", {}, Fault::None, ""},
    {"DoubleDashEndsOptions",
     {"a", "--", "-p", "--"},
     Request::LookUp,
     false,
     std::nullopt,
     {"a", "-p", "--"},
     Fault::None,
     ""},
    {"LastDictionaryWins", {"-d", "one", "--dictionary=two"}, Request::LookUp, false, "two", {}, Fault::None, ""},
    {"HelpInACluster", {"-ph", "--bogus"}, Request::Help, true, std::nullopt, {}, Fault::None, ""},
    {"FirstRequestWins", {"--vers", "--help"}, Request::Version, false, std::nullopt, {}, Fault::None, ""},
    {"FaultBeforeHelpWins",
     {"-x", "--help"},
     Request::BadUsage,
     false,
     std::nullopt,
     {},
     Fault::UnknownShortOption,
     "x"},
    {"UnknownInACluster", {"-pq"}, Request::BadUsage, true, std::nullopt, {}, Fault::UnknownShortOption, "q"},
    {"UnknownLongKeepsItsValue",
     {"--colour=red"},
     Request::BadUsage,
     false,
     std::nullopt,
     {},
     Fault::UnknownLongOption,
     "--colour=red"},
    {"EmptyNameIsAmbiguous", {"--=x"}, Request::BadUsage, false, std::nullopt, {}, Fault::AmbiguousOption, "--=x"},
    {"FlagWithAValue",
     {"--pashto=", "w"},
     Request::BadUsage,
     false,
     std::nullopt,
     {},
     Fault::ValueNotAllowed,
     "--pashto"},
    {"ShortValueMissing",
     {"w", "-pd"},
     Request::BadUsage,
     true,
     std::nullopt,
     {"w"},
     Fault::ValueMissing,
     "--dictionary"},
    {"LongValueEmpty",
     {"--dictionary", ""},
     Request::BadUsage,
     false,
     std::nullopt,
     {},
     Fault::ValueMissing,
     "--dictionary"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Options, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// A Pashto file name reaches the path whole, on Windows as on POSIX.
TEST(OptionsDictionary, KeepsAPashtoFileName)
{
    const LookupOptions options = parseLookupOptions({"--dictionary=\xD9\x84\xD8\xBA\xD8\xAA.vkd"});
    ASSERT_TRUE(options.dictionary);
    EXPECT_EQ(utf8OfPath(*options.dictionary), "\xD9\x84\xD8\xBA\xD8\xAA.vkd");
}

}  // namespace

TEST(Options, ExactByShortLongAbbreviatedOrClusteredName)
{
    EXPECT_FALSE(parseLookupOptions({"tea"}).exact);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-e", "tea"}, {"tea", "--exact"}, {"--ex", "tea"}, {"-pe", "tea"}}) {
        const LookupOptions options = parseLookupOptions(arguments);
        EXPECT_TRUE(options.exact) << arguments.front();
        EXPECT_EQ(options.words, std::vector<std::string>{"tea"});
    }
}
