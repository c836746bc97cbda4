// Every headword of a real dictionary imported from Debian's FreeDict
// packages (dict-freedict-eng-ara and dict-freedict-ara-eng) can be typed
// on the program's own keyboard: the English on a US keyboard, the Arabic
// with the Pashto key map.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "core/DictionaryImage.h"
#include "core/Utf.h"
#include "pack/PackOptions.h"
#include "KeyboardReach.h"
#include "QuietImport.h"

using namespace varkelo;
using namespace varkelo::pack;

TEST(FreeDictReach, EveryImportedHeadwordCanBeTyped)
{
    const std::filesystem::path english = "/usr/share/dictd/freedict-eng-ara.index";
    const std::filesystem::path arabic = "/usr/share/dictd/freedict-ara-eng.index";
    if (!std::filesystem::exists(english) || !std::filesystem::exists(arabic))
        GTEST_SKIP() << "dict-freedict-eng-ara and dict-freedict-ara-eng are not installed";
    PackOptions options;
    options.sources = {{english, SourceRoute::EnglishPashto, std::nullopt},
                       {arabic, SourceRoute::PashtoEnglish, std::nullopt}};
    const Dictionary lists = test::importQuietly(options);
    const DictionaryImage image(lists);
    const reach::Reach eng = reach::reachOf(lists.eword, image.eword(), reach::typedInEnglish);
    // Latin words stand among the Arabic headwords ("Makefile"): no Pashto
    // key types them, so they are counted apart, not checked.
    WordList arabicScript;
    for (const auto& headword : lists.pword)
        if (std::none_of(headword.begin(), headword.end(),
                         [](char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }))
            arabicScript.push_back(headword);
    const reach::Reach ara = reach::reachOf(arabicScript, image.pword(), reach::typedInPashto);
    std::cout << "English: " << eng.unreachable << " of " << lists.eword.size()
              << " unreachable; Arabic script: " << ara.unreachable << " of " << arabicScript.size() << ", beside "
              << lists.pword.size() - arabicScript.size() << " headwords with Latin letters\n";
    EXPECT_EQ(eng.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(eng.first);
    EXPECT_EQ(ara.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(ara.first);
}
