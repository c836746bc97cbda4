#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommandLine.h"

using namespace varkelo;

namespace {

struct CommandLineCase {
    std::vector<std::string> arguments;
    bool startsHidden;
};

void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << "[";
    for (const std::string& argument : c.arguments)
        *out << " <" << argument << ">";
    *out << " ] -> " << (c.startsHidden ? "hidden" : "shown");
}

}  // namespace

class StartupSwitch : public testing::TestWithParam<CommandLineCase> {};

TEST_P(StartupSwitch, OnlyTheExactSingleSwitchStartsHidden)
{
    EXPECT_EQ(isStartupSwitch(GetParam().arguments), GetParam().startsHidden);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSwitch,
    testing::Values(CommandLineCase{{}, false}, CommandLineCase{{"/startup"}, true},
                    CommandLineCase{{"\"/startup\""}, true},
                    // Quotes group characters wherever they stand and are never part of the argument.
                    CommandLineCase{{"\"/start\"up"}, true}, CommandLineCase{{"/Startup"}, false},
                    CommandLineCase{{"/STARTUP"}, false}, CommandLineCase{{"/startuP"}, false},
                    CommandLineCase{{"startup"}, false}, CommandLineCase{{"-startup"}, false},
                    CommandLineCase{{"\\startup"}, false}, CommandLineCase{{"/startup "}, false},
                    CommandLineCase{{" /startup"}, false}, CommandLineCase{{"\"/startup \""}, false},
                    CommandLineCase{{"/startu"}, false}, CommandLineCase{{"/startups"}, false},
                    CommandLineCase{{""}, false}, CommandLineCase{{"/startup", "x"}, false},
                    CommandLineCase{{"x", "/startup"}, false}, CommandLineCase{{"/startup", "/startup"}, false},
                    CommandLineCase{{"/startup", ""}, false}));

TEST(GroupingQuotes, AreRemovedAndNothingElseChanges)
{
    EXPECT_EQ(withoutGroupingQuotes(""), "");
    EXPECT_EQ(withoutGroupingQuotes("\"\""), "");
    EXPECT_EQ(withoutGroupingQuotes("\"a b\" c"), "a b c");
    EXPECT_EQ(withoutGroupingQuotes("'/startup'"), "'/startup'");
    EXPECT_EQ(withoutGroupingQuotes("\xD9\xBE\"x"), "\xD9\xBEx");
}

struct InformationCase {
    std::vector<std::string> arguments;
    InformationRequest expected;
};

void PrintTo(const InformationCase& c, std::ostream* out)
{
    for (const std::string& argument : c.arguments)
        *out << '<' << argument << "> ";
}

class ProgramInformation : public testing::TestWithParam<InformationCase> {};

// Only the single argument asks; anything else starts the program as before.
TEST_P(ProgramInformation, HoldsOnlyAsTheOneArgument)
{
    EXPECT_EQ(informationRequest(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramInformation,
                         testing::Values(InformationCase{{"--help"}, InformationRequest::Help},
                                         InformationCase{{"--version"}, InformationRequest::Version},
                                         InformationCase{{"\"--version\""}, InformationRequest::Version},
                                         InformationCase{{}, InformationRequest::None},
                                         InformationCase{{"/startup"}, InformationRequest::None},
                                         InformationCase{{"--help", "/startup"}, InformationRequest::None},
                                         InformationCase{{"/startup", "--version"}, InformationRequest::None},
                                         InformationCase{{"--HELP"}, InformationRequest::None},
                                         InformationCase{{"--vers"}, InformationRequest::None},
                                         InformationCase{{"-h"}, InformationRequest::None}));

namespace {

using Kind = StartRequest::LookupKind;

struct StartCase {
    const char* name;
    std::vector<std::string> arguments;
    bool startup;
    Kind lookup;
    std::string text;
    std::string fault;  // a part of the message, or empty for none
};

// Named, since some arguments hold bytes no test report should print.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class StartRequests : public testing::TestWithParam<StartCase> {};

TEST_P(StartRequests, ReadTheLookupAndKeepEveryOtherLine)
{
    const StartRequest request = startRequest(GetParam().arguments);
    EXPECT_EQ(request.startup, GetParam().startup);
    EXPECT_EQ(request.lookup, GetParam().lookup);
    EXPECT_EQ(request.text, GetParam().text);
    if (GetParam().fault.empty())
        EXPECT_EQ(request.fault, "");
    else
        EXPECT_NE(request.fault.find(GetParam().fault), std::string::npos) << request.fault;
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, StartRequests,
    testing::Values(
        StartCase{"LookupText", {"--lookup", "house"}, false, Kind::Text, "house", ""},
        StartCase{"LookupTextWithASpace", {"--lookup", "ice cream"}, false, Kind::Text, "ice cream", ""},
        StartCase{"LookupAssigned", {"--lookup=house"}, false, Kind::Text, "house", ""},
        StartCase{"LookupPashto",
                  {"--lookup", "\xD9\xBE\xDA\x9A\xD8\xAA\xD9\x88"},
                  false,
                  Kind::Text,
                  "\xD9\xBE\xDA\x9A\xD8\xAA\xD9\x88",
                  ""},
        // TEXT is whatever follows, even what looks like a switch.
        StartCase{"TextLikeAnOption", {"--lookup", "-ism"}, false, Kind::Text, "-ism", ""},
        StartCase{"TextLikeStartup", {"--lookup", "/startup"}, false, Kind::Text, "/startup", ""},
        StartCase{
            "TextLikeTheOtherLookup", {"--lookup", "--lookup-selection"}, false, Kind::Text, "--lookup-selection", ""},
        StartCase{"EmptyText", {"--lookup", ""}, false, Kind::Text, "", ""},
        StartCase{"TextInGroupingQuotes", {"--lookup", "\"ice\" cream"}, false, Kind::Text, "ice cream", ""},
        StartCase{"Selection", {"--lookup-selection"}, false, Kind::Selection, "", ""},
        StartCase{"SelectionInQuotes", {"\"--lookup-selection\""}, false, Kind::Selection, "", ""},
        // With /startup as well the lookup wins and the window shows.
        StartCase{"StartupBeforeLookup", {"/startup", "--lookup", "house"}, false, Kind::Text, "house", ""},
        StartCase{"StartupAfterSelection", {"--lookup-selection", "/startup"}, false, Kind::Selection, "", ""}));

INSTANTIATE_TEST_SUITE_P(
    Faults, StartRequests,
    testing::Values(
        StartCase{"MissingText", {"--lookup"}, false, Kind::None, "", "requires an argument"},
        StartCase{"MissingTextAfterStartup", {"/startup", "--lookup"}, false, Kind::None, "", "requires an argument"},
        StartCase{"TwoTextLookups", {"--lookup", "a", "--lookup", "b"}, false, Kind::Text, "b", "only one lookup"},
        StartCase{"TwoKindsOfLookup", {"--lookup-selection", "--lookup=a"}, false, Kind::Text, "a", "only one lookup"},
        StartCase{"StrayWord", {"--lookup", "ice", "cream"}, false, Kind::Text, "ice", "unexpected argument 'cream'"},
        StartCase{"HelpBesideALookup", {"--help", "--lookup-selection"}, false, Kind::Selection, "", "'--help'"},
        StartCase{
            "StartupTwice", {"/startup", "/startup", "--lookup-selection"}, false, Kind::Selection, "", "'/startup'"},
        // A stray argument is shown safely: its control characters escaped, its length cut.
        StartCase{"StrayWithControls", {"--lookup-selection", "a\x1B[2Jb"}, false, Kind::Selection, "", "'a\\x1B[2Jb'"},
        StartCase{"LongStray",
                  {"--lookup-selection", std::string(100, 'x')},
                  false,
                  Kind::Selection,
                  "",
                  "'" + std::string(40, 'x') + "...'"},
        StartCase{
            "InvalidLeadByte", {"--lookup", "ab\xFF"}, false, Kind::Text, "ab\xFF", "invalid lead byte at byte 3"},
        StartCase{"TruncatedSequence",
                  {"--lookup", "\xD9"},
                  false,
                  Kind::Text,
                  "\xD9",
                  "truncated multi-byte sequence at byte 1"},
        StartCase{"EncodedSurrogate", {"--lookup=\xED\xA0\x80"}, false, Kind::Text, "\xED\xA0\x80", "not UTF-8"}));

// Without a lookup option nothing changes: /startup alone hides, anything else shows.
INSTANTIATE_TEST_SUITE_P(
    OldLines, StartRequests,
    testing::Values(StartCase{"NoArguments", {}, false, Kind::None, "", ""},
                    StartCase{"Startup", {"/startup"}, true, Kind::None, "", ""},
                    StartCase{"StartupInQuotes", {"\"/startup\""}, true, Kind::None, "", ""},
                    StartCase{"StartupTwiceWithoutLookup", {"/startup", "/startup"}, false, Kind::None, "", ""},
                    StartCase{"OneWord", {"house"}, false, Kind::None, "", ""},
                    StartCase{"NearOption", {"--lookups"}, false, Kind::None, "", ""},
                    StartCase{"OptionInOtherCase", {"--Lookup", "house"}, false, Kind::None, "", ""},
                    StartCase{"StartupAndAWord", {"/startup", "x"}, false, Kind::None, "", ""}));

TEST(UsageError, NamesTheProgramAndPointsToHelp)
{
    EXPECT_EQ(usageErrorText("option '--lookup' requires an argument"),
              "varkelo: option '--lookup' requires an argument\nTry 'varkelo --help' for more information.\n");
}
