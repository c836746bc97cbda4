#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

#include "core/DictionaryImage.h"
#include "core/Utf.h"
#include "core/WordListFile.h"
#include "KeyboardReach.h"

using namespace varkelo;

namespace {

const Dictionary& shipped()
{
    static const Dictionary lists = [] {
        WordListFault fault;
        auto read = readDictionaryFolder(VARKELO_DATA_DIR, fault);
        if (!read)
            throw std::runtime_error(fault.message());
        return *read;
    }();
    return lists;
}

}  // namespace

// Every headword of the shipped lists can be typed on the program's own
// keyboard and then selects an entry that begins with what was typed.
TEST(Reachability, EveryShippedEnglishHeadwordCanBeTyped)
{
    const DictionaryImage image(shipped());
    const reach::Reach reach = reach::reachOf(shipped().eword, image.eword(), reach::typedInEnglish);
    std::cout << "English: " << reach.unreachable << " of " << shipped().eword.size() << " unreachable\n";
    EXPECT_EQ(reach.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(reach.first);
}

TEST(Reachability, EveryShippedPashtoHeadwordCanBeTyped)
{
    const DictionaryImage image(shipped());
    const reach::Reach reach = reach::reachOf(shipped().pword, image.pword(), reach::typedInPashto);
    std::cout << "Pashto: " << reach.unreachable << " of " << shipped().pword.size() << " unreachable\n";
    EXPECT_EQ(reach.unreachable, 0U) << "first unreachable: " << utf16ToUtf8(reach.first);
}

// The check itself sees a headword that no key reaches.
TEST(Reachability, NamesTheFirstHeadwordNoKeyTypes)
{
    const WordList pashto = {u"\u0627\u062A\u0631\u06CC\u0634", u"\u0627\u0698\u0649\u20AC", u"\u0628\u2603"};
    Dictionary lists;
    lists.pword = pashto;
    lists.emean.resize(pashto.size());
    const DictionaryImage image(lists);
    const reach::Reach reach = reach::reachOf(pashto, image.pword(), reach::typedInPashto);
    EXPECT_EQ(reach.unreachable, 2U);
    EXPECT_EQ(reach.first, pashto[1]);
    EXPECT_FALSE(reach::typedInEnglish(u"\u0416ar"));
    EXPECT_EQ(reach::typedInEnglish(u"C\u00F4te d\u2019Ivoire"), u"cote d'ivoire");
}
