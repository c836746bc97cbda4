#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/XdgFolders.h"

using namespace varkelo;
namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    XdgFolders expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class XdgFolderCases : public testing::TestWithParam<FolderCase> {};

TEST_P(XdgFolderCases, FollowTheBaseDirectoryRules)
{
    const FolderCase& c = GetParam();
    const auto environment = [&](const char* name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const XdgFolders folders = XdgFolders::of(environment);
    EXPECT_EQ(folders.dataHome, c.expected.dataHome);
    EXPECT_EQ(folders.dataDirs, c.expected.dataDirs);
    EXPECT_EQ(folders.cacheHome, c.expected.cacheHome);
    EXPECT_EQ(folders.runtimeDir, c.expected.runtimeDir);
}

#ifdef _WIN32
const FolderCase kCases[] = {
    {"ApplicationDataFolders",
     {{"APPDATA", "C:\\r"}, {"PROGRAMDATA", "C:\\p"}, {"LOCALAPPDATA", "C:\\l"}, {"XDG_DATA_HOME", "C:\\x"}},
     {fs::path("C:\\r"), {fs::path("C:\\p")}, fs::path("C:\\l"), std::nullopt}},
    {"RelativeAndEmptyIgnored",
     {{"APPDATA", "roaming"}, {"PROGRAMDATA", ""}, {"LOCALAPPDATA", "C:\\l"}},
     {std::nullopt, {}, fs::path("C:\\l"), std::nullopt}},
};
#else
const std::vector<fs::path> kDefaultDataDirs = {"/usr/local/share", "/usr/share"};
const XdgFolders kUnderH = {fs::path("/h/.local/share"), kDefaultDataDirs, fs::path("/h/.cache"), std::nullopt};

const FolderCase kCases[] = {
    {"Unset", {{"HOME", "/h"}}, kUnderH},
    {"Empty",
     {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_RUNTIME_DIR", ""}},
     kUnderH},
    // A relative path is invalid under the rules: the default serves, as if unset.
    {"Relative",
     {{"HOME", "/h"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_DATA_DIRS", "share:./more"},
      {"XDG_CACHE_HOME", ".cache"},
      {"XDG_RUNTIME_DIR", "run"}},
     kUnderH},
    {"Absolute",
     {{"HOME", "/h"},
      {"XDG_DATA_HOME", "/d"},
      {"XDG_DATA_DIRS", "/s1:/s2/"},
      {"XDG_CACHE_HOME", "/c"},
      {"XDG_RUNTIME_DIR", "/run/user/1000"}},
     {fs::path("/d"), {"/s1", "/s2/"}, fs::path("/c"), fs::path("/run/user/1000")}},
    {"DataDirsKeepTheirAbsoluteEntriesInOrder",
     {{"HOME", "/h"}, {"XDG_DATA_DIRS", ":/b::relative:/a:"}},
     {fs::path("/h/.local/share"), {"/b", "/a"}, fs::path("/h/.cache"), std::nullopt}},
    {"NoHome", {}, {std::nullopt, kDefaultDataDirs, std::nullopt, std::nullopt}},
    {"EmptyHome", {{"HOME", ""}}, {std::nullopt, kDefaultDataDirs, std::nullopt, std::nullopt}},
    {"RelativeHome", {{"HOME", "h"}}, {std::nullopt, kDefaultDataDirs, std::nullopt, std::nullopt}},
    {"NoHomeButAbsoluteVariables",
     {{"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/c"}},
     {fs::path("/d"), kDefaultDataDirs, fs::path("/c"), std::nullopt}},
};
#endif

INSTANTIATE_TEST_SUITE_P(Cases, XdgFolderCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
