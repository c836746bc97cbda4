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

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramInformation,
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
