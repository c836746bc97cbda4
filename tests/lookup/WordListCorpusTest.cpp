#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "WordListLookupProperties.h"

namespace {

// The word-list fuzz target's seeds hold what the target holds of any
// input, so a change that breaks a promise shows here without a fuzzer.
TEST(WordListCorpus, EverySeedKeepsTheListAndLookupPromises)
{
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(WORD_LIST_CORPUS_DIR))
        seeds.push_back(entry.path());
    ASSERT_FALSE(seeds.empty()) << "no seeds in " << WORD_LIST_CORPUS_DIR;
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(varkelo::brokenWordListPromise(bytes.str()), "") << seed.filename();
    }
}

}  // namespace
