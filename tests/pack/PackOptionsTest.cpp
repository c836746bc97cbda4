#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DictionaryLoader.h"
#include "pack/InstallPath.h"
#include "pack/PackOptions.h"

namespace varkelo::pack {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

EnvironmentReader environmentOf(Variables variables)
{
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        for (const auto& [key, value] : variables)
            if (key == name)
                return value;
        return std::nullopt;
    };
}

std::optional<PackOptions> parse(std::vector<std::string> arguments)
{
    std::string fault;
    auto options = parsePackOptions(arguments, fault);
    EXPECT_EQ(options.has_value(), fault.empty()) << fault;
    return options;
}

TEST(PackOptionsTest, RoutesEachSourceToItsDirectionWithTheFormatBeforeIt)
{
    const auto options = parse({"--english-pashto", "a.tsv", "b", "--format", "tsv", "--pashto-english", "c", "--both",
                                "d", "--format", "auto", "e", "-o", "out.vkd", "--reverse"});
    ASSERT_TRUE(options);
    ASSERT_EQ(options->sources.size(), 5U);
    const struct {
        const char* path;
        SourceRoute route;
        std::optional<SourceFormat> format;
    } expected[] = {
        {"a.tsv", SourceRoute::EnglishPashto, std::nullopt},
        {"b", SourceRoute::EnglishPashto, std::nullopt},
        {"c", SourceRoute::PashtoEnglish, SourceFormat::TabSeparated},
        {"d", SourceRoute::Both, SourceFormat::TabSeparated},
        {"e", SourceRoute::Both, std::nullopt},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(options->sources[i].path, expected[i].path);
        EXPECT_EQ(options->sources[i].route, expected[i].route) << i;
        EXPECT_EQ(options->sources[i].format, expected[i].format) << i;
    }
    EXPECT_TRUE(options->reverse);
    EXPECT_EQ(options->output, std::filesystem::path("out.vkd"));
    EXPECT_FALSE(options->install);
}

TEST(PackOptionsTest, TakesTheFolderFormAndAnOutput)
{
    const auto folder = parse({"lists", "--install", "-o", "x.vkd"});
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->listsFolder, std::filesystem::path("lists"));
    EXPECT_TRUE(folder->install);
    EXPECT_EQ(folder->output, std::filesystem::path("x.vkd"));
    const auto dashed = parse({"--install", "--both", "--", "-odd.tsv", "--reverse"});
    ASSERT_TRUE(dashed);
    ASSERT_EQ(dashed->sources.size(), 2U);
    EXPECT_EQ(dashed->sources[0].path, std::filesystem::path("-odd.tsv"));
    EXPECT_EQ(dashed->sources[1].path, std::filesystem::path("--reverse"));
    EXPECT_FALSE(dashed->reverse);
}

TEST(PackOptionsTest, RefusesCommandLinesThatSayNothingClear)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"lists"},
        {"-o", "x.vkd"},
        {"lists", "more", "-o", "x.vkd"},
        {"lists", "-o"},
        {"lists", "-o", "a", "-o", "b"},
        {"lists", "--both", "a.tsv", "-o", "x.vkd"},
        {"lists", "--reverse", "-o", "x.vkd"},
        {"--english-pashto", "-o", "x.vkd"},
        {"--english-pashto", "a", "--both", "-o", "x.vkd"},
        {"--format", "rtf", "--both", "a", "-o", "x.vkd"},
        {"--both", "a", "--format", "tsv", "-o", "x.vkd"},
        {"--both", "a", "--verbose", "-o", "x.vkd"},
        {"--both", "a"},
    };
    for (const auto& arguments : cases) {
        std::string fault;
        EXPECT_FALSE(parsePackOptions(arguments, fault)) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(fault.empty());
    }
}

// --install must write where the program looks first for a user's image.
TEST(InstallPathTest, IsTheUsersPlaceTheProgramSearches)
{
#ifndef _WIN32
    const std::vector<Variables> environments = {
        {{"XDG_DATA_HOME", "/data/home"}, {"HOME", "/home/u"}},
        {{"HOME", "/home/u"}},
        {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}, {"XDG_DATA_DIRS", "/opt/share"}},
        {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/u"}},
    };
    for (const auto& variables : environments) {
        const EnvironmentReader environment = environmentOf(variables);
        const XdgFolders folders = XdgFolders::of(environment);
        std::string fault;
        const auto path = installPath(folders, fault);
        ASSERT_TRUE(path) << fault;
        const auto candidates = dictionaryCandidates(std::nullopt, environment, folders);
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(*path, candidates.front().path);
    }
    for (const auto& variables : std::vector<Variables>{{}, {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "home"}}}) {
        std::string fault;
        EXPECT_FALSE(installPath(XdgFolders::of(environmentOf(variables)), fault));
        EXPECT_EQ(fault, "no absolute XDG_DATA_HOME, and no home folder");
    }
#endif
}

}  // namespace
}  // namespace varkelo::pack
