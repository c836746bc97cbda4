// Inflected and irregular English words found in their dictionary form in
// a real dictionary imported from Debian's FreeDict package
// dict-freedict-eng-lat, with WordNet's exception lists from wordnet-base.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/DictionaryImage.h"
#include "core/FormFinder.h"
#include "core/SearchFold.h"
#include "core/Utf.h"
#include "pack/PackOptions.h"
#include "QuietImport.h"

using namespace varkelo;
using namespace varkelo::pack;

TEST(FreeDictForms, InflectedAndIrregularWordsFindTheirHeadword)
{
    const std::filesystem::path english = "/usr/share/dictd/freedict-eng-lat.index";
    if (!std::filesystem::exists(english) || !std::filesystem::exists(FormFinder::defaultEnglishData() / "verb.exc"))
        GTEST_SKIP() << "dict-freedict-eng-lat or wordnet-base is not installed";
    PackOptions options;
    options.sources = {{english, SourceRoute::EnglishPashto, std::nullopt}};
    const Dictionary lists = test::importQuietly(options);
    const DictionaryImage image(lists);
    const FormFinder finder(image.eword(), false);
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"nations", u"nation"}, {u"nation’s", u"nation"}, {u"boxes", u"box"},
        {u"cities", u"city"},    {u"went", u"go"},         {u"mice", u"mouse"},
        {u"geese", u"goose"},    {u"children", u"child"},  {u"women", u"woman"},
    };
    for (const auto& [word, headword] : cases) {
        const FoundForm found = finder.find(word);
        ASSERT_GE(found.index, 0) << utf16ToUtf8(word);
        EXPECT_EQ(found.way, FoundForm::Way::DictionaryForm) << utf16ToUtf8(word);
        EXPECT_EQ(utf16ToUtf8(searchFold(image.eword()[static_cast<std::size_t>(found.index)])), utf16ToUtf8(headword))
            << utf16ToUtf8(word);
    }
    EXPECT_EQ(finder.englishFault(), "");
}
