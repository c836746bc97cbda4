#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/DictionaryImageWriter.h"
#include "core/DictionaryLoader.h"
#include "core/PathText.h"
#include "ScratchFolder.h"

using namespace varkelo;
namespace fs = std::filesystem;

namespace {

struct CandidateCase {
    const char* name;
    std::optional<fs::path> named;
    std::map<std::string, std::string> environment;
    std::vector<std::string> expected;  // paths, in order
    bool firstNamed;
};

void PrintTo(const CandidateCase& c, std::ostream* out) { *out << c.name; }

class Candidates : public testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, FollowTheSearchOrder)
{
    const auto& c = GetParam();
    const auto environment = [&](const char* name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const auto candidates = dictionaryCandidates(c.named, environment, XdgFolders::of(environment));
    std::vector<std::string> paths;
    for (const auto& candidate : candidates)
        paths.push_back(candidate.path.generic_string());
    EXPECT_EQ(paths, c.expected);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front().named, c.firstNamed);
    for (std::size_t i = 1; i < candidates.size(); ++i)
        EXPECT_FALSE(candidates[i].named);
}

const CandidateCase kCandidateCases[] = {
    {"CommandLineFileAlone",
     fs::path("my.vkd"),
     {{"VARKELO_DICTIONARY", "/env.vkd"}, {"HOME", "/h"}},
     {"my.vkd"},
     true},
    {"EnvironmentFileAlone",
     std::nullopt,
     {{"VARKELO_DICTIONARY", "env.vkd"}, {"XDG_DATA_HOME", "/d"}},
     {"env.vkd"},
     true},
#ifdef _WIN32
    {"ApplicationDataFolders",
     std::nullopt,
     {{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}, {"PROGRAMDATA", "C:\\ProgramData"}, {"XDG_DATA_HOME", "C:\\d"}},
     {"C:/Users/u/AppData/Roaming/varkelo/dictionary.vkd", "C:/ProgramData/varkelo/dictionary.vkd"},
     false},
    {"RelativeApplicationDataIgnored",
     std::nullopt,
     {{"APPDATA", "roaming"}, {"PROGRAMDATA", "D:\\shared"}},
     {"D:/shared/varkelo/dictionary.vkd"},
     false},
#else
    {"XdgFoldersInOrder",
     std::nullopt,
     {{"VARKELO_DICTIONARY", ""}, {"XDG_DATA_HOME", "/d"}, {"XDG_DATA_DIRS", "/a::relative:/b/"}, {"HOME", "/h"}},
     {"/d/varkelo/dictionary.vkd", "/a/varkelo/dictionary.vkd", "/b/varkelo/dictionary.vkd"},
     false},
    {"XdgDefaults",
     std::nullopt,
     {{"HOME", "/h"}},
     {"/h/.local/share/varkelo/dictionary.vkd", "/usr/local/share/varkelo/dictionary.vkd",
      "/usr/share/varkelo/dictionary.vkd"},
     false},
    {"RelativeDataHomeMeansTheDefault",
     std::nullopt,
     {{"XDG_DATA_HOME", "data"}, {"XDG_DATA_DIRS", "/s"}, {"HOME", "/h"}},
     {"/h/.local/share/varkelo/dictionary.vkd", "/s/varkelo/dictionary.vkd"},
     false},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, Candidates, testing::ValuesIn(kCandidateCases),
                         [](const testing::TestParamInfo<CandidateCase>& info) {
                             return std::string(info.param.name);
                         });

// A scratch folder with images of our own, and a built-in image.
class Loading : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder_ / "empty");
        builtInImage_ = writeDictionaryImage({{u"Built"}, {u"in"}, {}, {}});
        builtIn_.resize((builtInImage_.size() + 7) / 8);
        std::memcpy(builtIn_.data(), builtInImage_.data(), builtInImage_.size());
        write("own.vkd", writeDictionaryImage({{u"Own"}, {u"x"}, {}, {}}));
        std::string damaged = writeDictionaryImage({{u"Own"}, {u"x"}, {}, {}});
        damaged.back() ^= 1;
        write("damaged.vkd", damaged);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ / pathFromUtf8(name), std::ios::binary) << bytes;
    }

    LoadedDictionary load(const std::vector<DictionaryCandidate>& candidates)
    {
        return loadDictionary(candidates, {reinterpret_cast<const std::byte*>(builtIn_.data()), builtInImage_.size()});
    }

    test::ScratchFolder scratch_{"dictionary-loader"};
    fs::path folder_ = scratch_.path();
    std::string builtInImage_;
    std::vector<std::uint64_t> builtIn_;
};

TEST_F(Loading, FirstExistingFileWins)
{
    const auto loaded =
        load({{folder_ / "missing.vkd", false}, {folder_ / "own.vkd", false}, {folder_ / "damaged.vkd", false}});
    EXPECT_EQ(loaded.fault, "");
    EXPECT_EQ(loaded.file, folder_ / "own.vkd");
    EXPECT_EQ(loaded.image.eword()[0], u"Own");
}

TEST_F(Loading, NothingFoundMeansTheBuiltInQuietly)
{
    const auto loaded = load({{folder_ / "missing.vkd", false}, {folder_ / "no" / "such.vkd", false}});
    EXPECT_EQ(loaded.fault, "");
    EXPECT_TRUE(loaded.file.empty());
    EXPECT_EQ(loaded.image.eword()[0], u"Built");
}

// A name beyond ASCII, which the ANSI code page of Windows could not carry,
// is opened, and named in UTF-8 when it cannot be.
TEST_F(Loading, FileWithAPashtoNameIsOpenedAndNamed)
{
    const std::string name = "\xD9\x84\xD8\xBA\xD8\xAA";
    write(name + ".vkd", writeDictionaryImage({{u"Own"}, {u"x"}, {}, {}}));
    const auto found = load({{folder_ / pathFromUtf8(name + ".vkd"), true}});
    EXPECT_EQ(found.fault, "");
    EXPECT_EQ(found.image.eword()[0], u"Own");

    const fs::path missing = folder_ / pathFromUtf8(name + "-missing.vkd");
    const auto refused = load({{missing, true}});
    EXPECT_EQ(refused.fault.rfind(utf8OfPath(missing) + ": cannot be opened", 0), 0u) << refused.fault;
    EXPECT_NE(refused.fault.find(name), std::string::npos) << refused.fault;
}

struct Refusal {
    const char* name;
    const char* file;
    bool named;
    const char* reason;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class Refused : public Loading, public testing::WithParamInterface<Refusal> {};

// An unusable file is named with its fault, the search stops there and the
// built-in dictionary answers.
TEST_P(Refused, NamesTheFileAndFallsBackToTheBuiltIn)
{
    const fs::path path = folder_ / GetParam().file;
    const auto loaded = load({{path, GetParam().named}, {folder_ / "own.vkd", false}});
    EXPECT_EQ(loaded.fault.rfind(path.string() + ": ", 0), 0u) << loaded.fault;
    EXPECT_NE(loaded.fault.find(GetParam().reason), std::string::npos) << loaded.fault;
    EXPECT_TRUE(loaded.file.empty());
    EXPECT_EQ(loaded.faultyFile, path);
    EXPECT_EQ(loaded.image.eword()[0], u"Built");
}

INSTANTIATE_TEST_SUITE_P(Files, Refused,
                         testing::Values(Refusal{"Damaged", "damaged.vkd", false, "checksum"},
                                         Refusal{"NamedButMissing", "missing.vkd", true, "cannot be opened"},
                                         Refusal{"AFolder", "empty", false, "cannot be opened"}),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
