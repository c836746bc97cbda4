// The readers on real dictionaries from Debian's archive, beside readers
// that owe them nothing: sdcv for StarDict (stardict-czech), and for dictd
// (dict-freedict-eng-lat) dictzip's own decompression with a few lines of
// index reading below.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "pack/DictdReader.h"
#include "pack/SenseText.h"
#include "pack/StarDictReader.h"
#include "SourceFixture.h"

extern char** environ;

using namespace varkelo::pack;
using namespace varkelo::pack::test;
namespace fs = std::filesystem;

namespace {

const fs::path kStarDict = "/usr/share/stardict/dic/czech-cizi.ifo";
const fs::path kFreeDict = "/usr/share/dictd/freedict-eng-lat";

fs::path findProgram(const std::string& name)
{
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (fs::exists(fs::path(folder) / name))
            return fs::path(folder) / name;
    return {};
}

// Runs `arguments` (no shell between) with HOME at `home`; its standard
// output goes to `output`. Returns the exit status.
int run(const std::vector<std::string>& arguments, const fs::path& home, const fs::path& output)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment{"HOME=" + home.string(), "LC_ALL=C.UTF-8"};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("HOME=") && !std::string_view(*variable).starts_with("LC_ALL="))
            environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::string joined(const std::vector<std::string>& senses)
{
    std::string text;
    for (const auto& sense : senses)
        text += (text.empty() ? "" : " ") + sense;
    return text;
}

// Each headword's meanings, in order, as one normalised text each.
using Meanings = std::map<std::string, std::vector<std::string>>;

}  // namespace

TEST(RealStarDict, EveryEntryMatchesSdcv)
{
    const auto sdcv = findProgram("sdcv");
    if (!fs::exists(kStarDict) || sdcv.empty())
        GTEST_SKIP() << "needs stardict-czech and sdcv";
    RecordingSink sink;
    readStarDict(kStarDict, sink);
    EXPECT_TRUE(sink.skips.empty()) << sink.skips.front();
    ASSERT_GT(sink.entries.size(), 18000u);
    Meanings ours;
    for (const auto& entry : sink.entries)
        ours[entry.headword].push_back(joined(entry.senses));
    // sdcv is asked for each word as the .idx spells it; ours are collapsed.
    std::vector<std::string> idxWords;
    {
        fs::path idx = kStarDict;
        const auto content = readFile(idx.replace_extension(".idx"));
        for (std::size_t at = 0; at < content.size(); at = content.find('\0', at) + 9)
            idxWords.push_back(content.substr(at, content.find('\0', at) - at));
    }
    std::sort(idxWords.begin(), idxWords.end());
    idxWords.erase(std::unique(idxWords.begin(), idxWords.end()), idxWords.end());
    TempFolder folder;
    std::vector<std::string> arguments{
        sdcv.string(), "-n", "-e", "-j", "-x", "--data-dir", kStarDict.parent_path().string(), "--"};
    arguments.insert(arguments.end(), idxWords.begin(), idxWords.end());
    ASSERT_EQ(run(arguments, folder.path(""), folder.path("sdcv.out")), 0);
    std::istringstream output(readFile(folder.path("sdcv.out")));
    Meanings theirs;
    std::string line;
    for (const auto& word : idxWords) {
        ASSERT_TRUE(std::getline(output, line)) << "sdcv stopped before " << word;
        for (const auto& found : nlohmann::json::parse(line))
            if (found.at("word") == word)
                theirs[collapseWhitespace(word)].push_back(
                    collapseWhitespace(found.at("definition").get<std::string>()));
    }
    for (auto* meanings : {&ours, &theirs})
        for (auto& [headword, texts] : *meanings)
            std::sort(texts.begin(), texts.end());
    EXPECT_EQ(theirs.size(), ours.size());
    std::size_t differing = 0;
    for (const auto& [headword, texts] : ours)
        if (theirs[headword] != texts && ++differing <= 5)
            ADD_FAILURE() << headword << ": ours \"" << joined(texts) << "\", sdcv's \"" << joined(theirs[headword])
                          << "\"";
    EXPECT_EQ(differing, 0u) << "of " << ours.size();
}

namespace {

// dictd's numbers, read as the index format describes them.
std::uint64_t base64Number(std::string_view digits)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uint64_t value = 0;
    for (const char digit : digits)
        value = value * 64 + alphabet.find(digit);
    return value;
}

// The words of a text, with braces and sense numbers ("1.", "2)") left out:
// what both readers must agree on, however they split senses.
std::string words(std::string text)
{
    std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
    std::istringstream stream(text);
    std::string word, result;
    while (stream >> word) {
        const bool number = word.size() >= 2 && (word.back() == '.' || word.back() == ')') &&
                            word.find_first_not_of("0123456789") == word.size() - 1;
        if (!number)
            result += (result.empty() ? "" : " ") + word;
    }
    return result;
}

// The ASCII letters and digits of a headword, in lower case.
std::string letters(std::string_view headword)
{
    std::string kept;
    for (const char c : headword)
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            kept.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return kept;
}

}  // namespace

TEST(RealDictd, EveryEntryMatchesAReaderOfItsOwn)
{
    const auto dictzip = findProgram("dictzip");
    fs::path index = kFreeDict, compressed = kFreeDict;
    index += ".index";
    compressed += ".dict.dz";
    if (!fs::exists(index) || !fs::exists(compressed) || dictzip.empty())
        GTEST_SKIP() << "needs dict-freedict-eng-lat and dictzip";
    TempFolder folder;
    ASSERT_EQ(run({dictzip.string(), "-d", "-c", compressed.string()}, folder.path(""), folder.path("dict")), 0);
    const auto dict = readFile(folder.path("dict"));
    ASSERT_FALSE(dict.empty());

    // What each index line must give: its definition's words, and a headword
    // of the same letters as the index's word (which dictfmt folds).
    std::map<std::string, std::pair<std::string, std::string>> expected;  // by line: letters, words
    std::size_t databaseEntries = 0, number = 0;
    std::istringstream lines(readFile(index));
    std::string line;
    while (std::getline(lines, line)) {
        ++number;
        const auto tab = line.find('\t'), secondTab = line.find('\t', tab + 1);
        const auto headword = line.substr(0, tab);
        if (headword.starts_with("00database") || headword.starts_with("00-database")) {
            ++databaseEntries;
            continue;
        }
        const auto offset = base64Number(line.substr(tab + 1, secondTab - tab - 1));
        const auto length = base64Number(line.substr(secondTab + 1));
        const auto definition = dict.substr(offset, length);
        expected[index.string() + ":" + std::to_string(number)] = {letters(headword),
                                                                   words(definition.substr(definition.find('\n') + 1))};
    }
    ASSERT_GT(expected.size(), 2900u);

    RecordingSink sink;
    readDictd(index, sink);
    EXPECT_EQ(sink.skips.size(), databaseEntries);
    EXPECT_EQ(sink.entries.size(), expected.size());
    std::size_t differing = 0;
    for (const auto& entry : sink.entries) {
        const auto& [headwordLetters, text] = expected[entry.place];
        if ((letters(entry.headword) != headwordLetters || words(joined(entry.senses)) != text) && ++differing <= 5)
            ADD_FAILURE() << entry.place << ": ours " << entry.headword << " \"" << joined(entry.senses)
                          << "\", expected \"" << text << "\"";
    }
    EXPECT_EQ(differing, 0u) << "of " << expected.size();
    // Numbered lines are senses of their own; the headword is as written.
    const auto* gaul = sink.find("Gaul");
    ASSERT_TRUE(gaul);
    EXPECT_EQ(gaul->senses, (std::vector<std::string>{"Gallia", "Gallus"}));
    EXPECT_TRUE(sink.find("another man's"));
}
