#include <gtest/gtest.h>

#include <string>

#include "core/DictionaryImage.h"
#include "core/PrefixSearch.h"
#include "SyntheticDictionary.h"

using namespace varkelo;

namespace {

const Dictionary& fullScale()
{
    static const Dictionary dictionary = makeFullScaleDictionary();
    return dictionary;
}

const DictionaryImage& fullScaleImage()
{
    static const DictionaryImage image(fullScale());
    return image;
}

struct ListCase {
    const char* name;
    WordList Dictionary::*list;
    ListShape shape;
    const ImageWordList& (DictionaryImage::*inImage)() const;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

const ListCase kLists[] = {
    {"eword", &Dictionary::eword, kFullScaleEword, &DictionaryImage::eword},
    {"pmean", &Dictionary::pmean, kFullScalePmean, &DictionaryImage::pmean},
    {"pword", &Dictionary::pword, kFullScalePword, &DictionaryImage::pword},
    {"emean", &Dictionary::emean, kFullScaleEmean, &DictionaryImage::emean},
};

class FullScaleList : public testing::TestWithParam<ListCase> {};

TEST_P(FullScaleList, HasTheFullSizeExactly)
{
    const WordList& list = fullScale().*GetParam().list;
    std::size_t characters = 0;
    std::size_t longest = 0;
    for (const auto& entry : list) {
        characters += entry.size();
        longest = std::max(longest, entry.size());
        for (char16_t c : entry)
            ASSERT_TRUE(c >= 0x20 && (c < 0xD800 || c > 0xDFFF)) << "a character the lists may not hold";
    }
    EXPECT_EQ(list.size(), GetParam().shape.entries);
    EXPECT_EQ(characters, GetParam().shape.characters);
    EXPECT_EQ(longest, GetParam().shape.longest);
}

TEST_P(FullScaleList, IsTheSameOnEveryRun)
{
    EXPECT_EQ(makeFullScaleDictionary().*GetParam().list, fullScale().*GetParam().list);
    EXPECT_NE(makeFullScaleDictionary(2).*GetParam().list, fullScale().*GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Lists, FullScaleList, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

class FullScaleSearch : public testing::TestWithParam<ListCase> {};

// The image holds every entry exactly, in list order.
TEST_P(FullScaleList, ImageHoldsEveryEntryAsWritten)
{
    const WordList& list = fullScale().*GetParam().list;
    const ImageWordList& inImage = (fullScaleImage().*GetParam().inImage)();
    ASSERT_EQ(inImage.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        ASSERT_EQ(inImage[i], list[i]) << GetParam().name << " entry " << i;
}

// The image's index must give the scan's answer for what a user types: every
// beginning of the headwords (a sample, to keep the scans affordable), in
// either case, and texts that run past a headword or match nothing.
TEST_P(FullScaleSearch, IndexAnswersAsTheScanDoes)
{
    const WordList& list = fullScale().*GetParam().list;
    const ImageWordList& index = (fullScaleImage().*GetParam().inImage)();
    for (std::size_t i = 0; i < list.size(); i += 11) {
        const std::u16string& entry = list[i];
        std::u16string upper;
        for (std::size_t length = 1; length <= entry.size() + 1; ++length) {
            const std::u16string typed = length <= entry.size() ? entry.substr(0, length) : entry + u"\u0686q";
            upper = typed;
            for (auto& c : upper)
                c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
            for (const std::u16string& text : {typed, upper}) {
                ASSERT_EQ(index.findFirst(text), findFirstByScan(list, text))
                    << GetParam().name << " entry " << i << ", length " << text.size();
            }
        }
    }
    for (const std::u16string text : {u"\u06CD\u06CD", u"zzzzzz", u"Q-", u" ", u"\u0627\u0627\u0627\u0627\u0627\u0627"})
        EXPECT_EQ(index.findFirst(text), findFirstByScan(list, text));
}

INSTANTIATE_TEST_SUITE_P(Headwords, FullScaleSearch, testing::Values(kLists[0], kLists[2]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
