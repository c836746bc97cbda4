#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/DictionaryImageWriter.h"

namespace {

namespace fs = std::filesystem;

// Each test process has its own, so that parallel runs cannot meet.
const fs::path kScratch = fs::path(SCRATCH_DIR) / ("lookup-tool-test-" + std::to_string(::getpid()));

// The tool sees only these variables (and `extra`): no dictionary of the
// machine's own can take part.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra)
{
    std::map<std::string, std::string> variables = {{"HOME", (kScratch / "home").string()},
                                                    {"XDG_DATA_HOME", (kScratch / "no-data-home").string()},
                                                    {"XDG_DATA_DIRS", (kScratch / "no-data-dirs").string()}};
    for (const auto& [name, value] : extra)
        variables[name] = value;
    std::vector<std::string> environment;
    for (const auto& [name, value] : variables)
        environment.push_back(name + "=" + value);
    return environment;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool as its own process with standard input read from
// `inputPath`, or closed when it is empty, and only the environment of
// environmentWith(`environment`); files rather than pipes, so no amount of
// output can block it.
Outcome runToolOn(const std::vector<std::string>& arguments, const std::string& inputPath,
                  const std::map<std::string, std::string>& environment = {})
{
    const std::string base = std::string(SCRATCH_DIR) + "/run-" + std::to_string(::getpid());
    const std::string outPath = base + ".out", errPath = base + ".err";

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (inputPath.empty())
        posix_spawn_file_actions_addclose(&files, 0);
    else
        posix_spawn_file_actions_addopen(&files, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(LOOKUP_TOOL)};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    Outcome outcome;
    pid_t child = 0;
    if (posix_spawn(&child, LOOKUP_TOOL, &files, nullptr, argv.data(), envp.data()) == 0) {
        int raw = 0;
        ::waitpid(child, &raw, 0);
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    posix_spawn_file_actions_destroy(&files);
    outcome.out = readFile(outPath);
    outcome.err = readFile(errPath);
    return outcome;
}

Outcome runTool(const std::vector<std::string>& arguments, const std::string& input,
                const std::map<std::string, std::string>& environment = {})
{
    const std::string inPath = std::string(SCRATCH_DIR) + "/run-" + std::to_string(::getpid()) + ".in";
    std::ofstream(inPath, std::ios::binary) << input;
    return runToolOn(arguments, inPath, environment);
}

// What the tool writes to a terminal must not act on it: no control
// character but the line ends of its own messages.
bool holdsTerminalControls(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1)
            return true;
    }
    return false;
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string expectedOut;
    std::string expectedErr;  // a part of the message; empty: nothing on stderr
    int expectedStatus;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// `expectedErr` is a part of the message; empty: nothing on stderr.
void expectOutcome(const Outcome& outcome, int expectedStatus, const std::string& expectedOut,
                   const std::string& expectedErr)
{
    EXPECT_EQ(outcome.status, expectedStatus);
    EXPECT_EQ(outcome.out, expectedOut);
    if (expectedErr.empty())
        EXPECT_EQ(outcome.err, "");
    else
        EXPECT_NE(outcome.err.find(expectedErr), std::string::npos) << outcome.err;
}

class LookupTool : public testing::TestWithParam<Case> {};

TEST_P(LookupTool, PrintsTheFirstMatchAndReportsTheRest)
{
    const Case& c = GetParam();
    const Outcome outcome = runTool(c.arguments, c.input);
    expectOutcome(outcome, c.expectedStatus, c.expectedOut, c.expectedErr);
    EXPECT_FALSE(holdsTerminalControls(outcome.err)) << outcome.err;
    EXPECT_LT(outcome.err.size(), 1024u);
}

const Case kCases[] = {
    {"FirstInStoredOrderNotAlphabetical", {"tea"}, "", "Teat\tتي\n", "", 0},
    {"CaseIgnored", {"TEA"}, "", "Teat\tتي\n", "", 0},
    {"TrailingBlankIsContent", {"prefer"}, "", "prefer \tغوره کول\n", "", 0},
    {"LongerPrefixMovesOn", {"prefere"}, "", "Preferential\tغوره\n", "", 0},
    {"AccentedCapitalsFold", {"FAÇ"}, "", "Façade\tمخ\n", "", 0},
    {"DashWordAfterDoubleDash", {"--", "-is"}, "", "-ism\tمذهب\n", "", 0},
    {"LoneDashIsAWord", {"-"}, "", "-ism\tمذهب\n", "", 0},
    {"DashWordWithoutDoubleDashIsOptions", {"-is"}, "", "", "invalid option -- 'i'", 2},
    {"NoMatch", {"--exact", "zymes"}, "", "", "no English headword begins with \"zymes\"", 1},
    {"SeveralWordsInTurn", {"-e", "zyme", "zymes", "a"}, "", "Zyme\tخمیره\nA\tالف\n", "\"zymes\"", 1},
    {"DictionaryFormSaid", {"zymes"}, "", "Zyme\tخمیره\n", "varkelo-lookup: \"zymes\": shown as \"Zyme\"\n", 0},
    {"PashtoPluralInItsDictionaryForm", {"-p", "کورونه"}, "", "کور\thouse\n", "\"کورونه\": shown as \"کور\"", 0},
    {"LongestBeginningSaid", {"teapots"}, "", "Teat\tتي\n", "\"teapots\": shown as \"tea\"", 0},
    {"NearestHeadwordsOnAMiss", {"--exact", "zymx"}, "", "", "nearest headwords: \"Zyme\"\n", 1},
    {"NothingNearNothingSuggested", {"qqqqqqq"}, "", "", "begins with \"qqqqqqq\"\n", 1},
    {"PashtoDirection", {"--pashto", "ګل"}, "", "ګل\tflower\n", "", 0},
    {"LookAlikeLetterIsTheKeyMapLetter", {"--pashto", "گ"}, "", "ګل\tflower\n", "", 0},
    {"ArabicKafIsKeheh", {"--pashto", "كو"}, "", "کور\thouse\n", "", 0},
    {"DiacriticsIgnoredOutputAsStored", {"facad"}, "", "Façade\tمخ\n", "", 0},
    {"MarksAloneAreNothingToLookUp", {"--pashto", "\u064E\u200C"}, "", "", "holds only vowel signs or marks", 2},
    {"LatinInPashtoDirection", {"--pashto", "tea"}, "", "", "no Pashto headword begins with \"tea\"", 1},
    {"OptionAfterTheWord", {"ښ", "--pashto"}, "", "ښه\tgood\n", "", 0},
    {"ShortPashtoOption", {"-p", "ګل"}, "", "ګل\tflower\n", "", 0},
    {"AbbreviatedLongOption", {"--pa", "ګل"}, "", "ګل\tflower\n", "", 0},
    {"DoubleDashEndsOptions", {"-e", "--", "--pashto"}, "", "", "no English headword begins with \"--pashto\"", 1},
    {"UnknownOption", {"--bogus", "tea"}, "", "", "unrecognized option '--bogus'", 2},
    {"UnknownOptionPointsToHelp", {"tea", "--bogus"}, "", "", "Try 'varkelo-lookup --help'", 2},
    {"UnknownShortOption", {"-x", "tea"}, "", "", "invalid option -- 'x'", 2},
    {"OptionTakesNoValue", {"--pa=yes", "tea"}, "", "", "option '--pashto' doesn't allow an argument", 2},
    {"EmptyOptionNameIsAmbiguous", {"--=x"}, "", "", "option '--=x' is ambiguous", 2},
    {"EmptyWord", {""}, "", "", "empty word", 2},
    {"ArgumentNotUtf8", {"tea", "\xC3"}, "", "Teat\tتي\n", "word 2: not UTF-8 at byte 1", 2},
    {"StandardInputOneWordPerLine", {}, "tea\r\n\nzyme\n", "Teat\tتي\nZyme\tخمیره\n", "", 0},
    {"StandardInputBadLineLosesNothing",
     {},
     "tea\n\xFF\nzyme",
     "Teat\tتي\nZyme\tخمیره\n",
     "standard input, line 2: not UTF-8",
     2},
    {"StandardInputPashto", {"--pashto"}, "ښه\nکو\n", "ښه\tgood\nکور\thouse\n", "", 0},
    {"StandardInputIgnoredWhenWordsGiven", {"a"}, "tea\n", "A\tالف\n", "", 0},
    {"EscapeSequenceInWordIsShownNotSent",
     {"\x1B]0;owned\x07\x1B[2J\x7F"},
     "",
     "",
     "begins with \"\\x1B]0;owned\\x07\\x1B[2J\\x7F\"",
     1},
    {"C1ControlsLineAndDirectionControlsEscaped",
     {"-e", "a\xC2\x9B"
            "1m\xE2\x80\xA8\xE2\x80\xAEz\\"},
     "",
     "",
     "begins with \"a\\u009B1m\\u2028\\u202Ez\\\\\"",
     1},
    {"EscapeSequenceOnStandardInput", {}, "\x1B[31mred\n", "", "begins with \"\\x1B[31mred\"", 1},
    {"UnknownOptionEscaped", {"--\x1B[8m"}, "", "", "unrecognized option '--\\x1B[8m'\n", 2},
    {"UnknownShortOptionEscaped", {"-\x1B"}, "", "", "invalid option -- '\\x1B'\n", 2},
    {"LongWordShortened", {std::string(100000, 'q')}, "", "", "begins with \"" + std::string(40, 'q') + "...\"\n", 1},
    {"LongWordNeverCutInsideACharacter",
     {std::string(39, 'Q') + "\xF0\x9F\x98\x80" + "tail"},
     "",
     "",
     "begins with \"" + std::string(39, 'Q') + "...\"\n",
     1},
    {"BinaryInputStopsAfterAFewBadLines",
     {},
     "tea\n\xFF\n\xFE\n\xC3\n\xFF\n\xFF\n\xFF\nzyme\n",
     "Teat\tتي\n",
     "line 6: not UTF-8 at byte 1 (invalid lead byte)\nvarkelo-lookup: standard input: stopped after 5 lines that are "
     "not UTF-8\n",
     2},
    {"MarksAloneAreNoBadLinesOfBinary",
     {},
     "\xFF\n\xFF\n\xFF\n\xFF\n\u064E\nzyme\n",
     "Zyme\tخمیره\n",
     "line 5: \"\u064E\" holds only vowel signs or marks",
     2},
};

INSTANTIATE_TEST_SUITE_P(Cases, LookupTool, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LookupToolInput, StandardInputThatCannotBeReadIsAnError)
{
    // A folder opens but fails on the first read; a closed descriptor fails at once.
    for (const std::string& source : {std::string("/"), std::string()}) {
        SCOPED_TRACE(source.empty() ? "closed" : source);
        const Outcome outcome = runToolOn({}, source);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("standard input cannot be read"), std::string::npos) << outcome.err;
    }
}

struct InformationCase {
    std::vector<std::string> arguments;
    std::string expectedStart;
};

void PrintTo(const InformationCase& c, std::ostream* out)
{
    for (const auto& argument : c.arguments)
        *out << '<' << argument << "> ";
}

class LookupToolInformation : public testing::TestWithParam<InformationCase> {};

// Help and version go to standard output with success, whatever else the
// command line holds after them, and look nothing up.
TEST_P(LookupToolInformation, AnswersOnStandardOutputWithSuccess)
{
    const InformationCase& c = GetParam();
    const Outcome outcome = runTool(c.arguments, "tea\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind(c.expectedStart, 0), 0u) << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

const std::string kVersionLine = std::string("varkelo-lookup ") + VERSION + "\n";

INSTANTIATE_TEST_SUITE_P(Cases, LookupToolInformation,
                         testing::Values(InformationCase{{"--help"}, "usage: varkelo-lookup"},
                                         InformationCase{{"-h"}, "usage: varkelo-lookup"},
                                         InformationCase{{"--he"}, "usage: varkelo-lookup"},
                                         InformationCase{{"tea", "--help"}, "usage: varkelo-lookup"},
                                         InformationCase{{"--help", "--bogus"}, "usage: varkelo-lookup"},
                                         InformationCase{{"--version"}, kVersionLine},
                                         InformationCase{{"-V", "tea"}, kVersionLine},
                                         InformationCase{{"--vers"}, kVersionLine}));

TEST(LookupToolVersion, IsTheWholeOutput) { EXPECT_EQ(runTool({"--version"}, "").out, kVersionLine); }

// A user's own dictionary images: one that answers differently from the
// built-in fixture, with a Pashto plural that is an entry of its own and a
// form of its headword, and a damaged copy of it.
class DictionaryChoice : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fs::remove_all(kScratch);
        varkelo::ImageForms forms;
        forms[1] = {{u"ښځې", 0}};
        std::string own =
            varkelo::writeDictionaryImage({{u"Own"}, {u"mine"}, {u"ښځه", u"ښځې"}, {u"woman", u"plural of ښځه"}}, forms);
        for (const fs::path& folder : {kScratch, kScratch / "data-home/varkelo", kScratch / "second/varkelo"}) {
            fs::create_directories(folder);
            std::ofstream(folder / (folder == kScratch ? "own.vkd" : "dictionary.vkd"), std::ios::binary) << own;
        }
        own[own.size() - 1] ^= 0x20;
        std::ofstream(kScratch / "damaged.vkd", std::ios::binary) << own;
    }
    static void TearDownTestSuite() { fs::remove_all(kScratch); }
};

struct ChoiceCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string expectedOut;
    std::string expectedErr;
    int expectedStatus;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class DictionaryChoiceCases : public DictionaryChoice, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(DictionaryChoiceCases, UsesTheFirstFileOfTheSearchOrderOrSaysWhyNot)
{
    const ChoiceCase& c = GetParam();
    std::vector<std::string> arguments;
    for (const auto& argument : c.arguments)
        arguments.push_back(argument.rfind("@", 0) == 0 ? (kScratch / argument.substr(1)).string() : argument);
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : c.environment)
        environment[name] = value.rfind("@", 0) == 0 ? (kScratch / value.substr(1)).string() : value;
    expectOutcome(runTool(arguments, "", environment), c.expectedStatus, c.expectedOut, c.expectedErr);
}

// "@name" stands for a file or folder of the scratch folder.
const ChoiceCase kChoiceCases[] = {
    {"CommandLineFile", {"--dictionary", "@own.vkd", "own"}, {}, "Own\tmine\n", "", 0},
    {"CommandLineBeatsEnvironment",
     {"--dictionary", "@own.vkd", "o"},
     {{"VARKELO_DICTIONARY", "@damaged.vkd"}},
     "Own\tmine\n",
     "",
     0},
    {"EnvironmentFile", {"own"}, {{"VARKELO_DICTIONARY", "@own.vkd"}}, "Own\tmine\n", "", 0},
    {"ListedFormShownAsItsHeadword",
     {"--dictionary", "@own.vkd", "-p", "ښځې"},
     {},
     "ښځه\twoman\n",
     "varkelo-lookup: \"ښځې\": shown as \"ښځه\"\n",
     0},
    {"ListedFormExactIsItsOwnEntry",
     {"--dictionary", "@own.vkd", "-p", "-e", "ښځې"},
     {},
     "ښځې\tplural of ښځه\n",
     "",
     0},
    {"DataHomeFile", {"own"}, {{"XDG_DATA_HOME", "@data-home"}}, "Own\tmine\n", "", 0},
    {"DataDirsFile",
     {"own"},
     {{"XDG_DATA_DIRS", "/nonexistent:" + (kScratch / "second").string()}},
     "Own\tmine\n",
     "",
     0},
    {"NoFileMeansBuiltIn", {"tea"}, {}, "Teat\tتي\n", "", 0},
    {"MissingFileNamed", {"--dictionary", "@missing.vkd", "tea"}, {}, "Teat\tتي\n", "missing.vkd: cannot be opened", 2},
    {"DamagedFile",
     {"tea"},
     {{"VARKELO_DICTIONARY", "@damaged.vkd"}},
     "Teat\tتي\n",
     "damaged.vkd: the checksum does not match",
     2},
    {"OptionWithoutFile", {"tea", "--dictionary"}, {}, "", "option '--dictionary' requires an argument", 2},
    {"OptionWithEmptyFile", {"--dictionary=", "tea"}, {}, "", "option '--dictionary' requires an argument", 2},
    {"LastOfShortAndAbbreviatedOptionWins",
     {"-d", "@damaged.vkd", "--dict", "@own.vkd", "own"},
     {},
     "Own\tmine\n",
     "",
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, DictionaryChoiceCases, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
