#include <gtest/gtest.h>

#include <iostream>

#include "core/DictionaryImage.h"
#include "core/Utf.h"
#include "KeyboardReach.h"
#include "SyntheticDictionary.h"

using namespace varkelo;

// Every made-up headword of the full-scale lists can be typed on the
// program's own keyboard and then selects an entry that begins with it.
TEST(FullScaleReach, EveryHeadwordCanBeTyped)
{
    const Dictionary lists = makeFullScaleDictionary();
    const DictionaryImage image(lists);
    const reach::Reach english = reach::reachOf(lists.eword, image.eword(), reach::typedInEnglish);
    const reach::Reach pashto = reach::reachOf(lists.pword, image.pword(), reach::typedInPashto);
    std::cout << "English: " << english.unreachable << " of " << lists.eword.size()
              << " unreachable; Pashto: " << pashto.unreachable << " of " << lists.pword.size() << "\n";
    EXPECT_EQ(english.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(english.first);
    EXPECT_EQ(pashto.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(pashto.first);
}
