#include "core/KeyMap.h"

#include <algorithm>

namespace varkelo {

const std::array<KeyMapEntry, 47> UnshiftedKeyMap = {{
    {0x30, u'\u06F0'}, {0x31, u'\u06F1'}, {0x32, u'\u06F2'}, {0x33, u'\u06F3'}, {0x34, u'\u06F4'}, {0x35, u'\u06F5'},
    {0x36, u'\u06F6'}, {0x37, u'\u06F7'}, {0x38, u'\u06F8'}, {0x39, u'\u06F9'}, {0x41, u'\u0634'}, {0x42, u'\u0630'},
    {0x43, u'\u0632'}, {0x44, u'\u064A'}, {0x45, u'\u062B'}, {0x46, u'\u0628'}, {0x47, u'\u0644'}, {0x48, u'\u0627'},
    {0x49, u'\u0647'}, {0x4A, u'\u062A'}, {0x4B, u'\u0646'}, {0x4C, u'\u0645'}, {0x4D, u'\u0693'}, {0x4E, u'\u062F'},
    {0x4F, u'\u062E'}, {0x50, u'\u062D'}, {0x51, u'\u0636'}, {0x52, u'\u0642'}, {0x53, u'\u0633'}, {0x54, u'\u0641'},
    {0x55, u'\u0639'}, {0x56, u'\u0631'}, {0x57, u'\u0635'}, {0x58, u'\u06D0'}, {0x59, u'\u063A'}, {0x5A, u'\u06CD'},
    {0xBA, u'\u06A9'}, {0xBB, u'='},      {0xBC, u'\u0648'}, {0xBD, u'\u017E'}, {0xBE, u'\u0696'}, {0xBF, u'/'},
    {0xC0, u'\u00A0'}, {0xDB, u'\u062C'}, {0xDC, u'\\'},     {0xDD, u'\u0686'}, {0xDE, u'\u06AB'},
}};

const std::array<KeyMapEntry, 47> ShiftedKeyMap = {{
    {0x30, u')'},      {0x31, u'!'},      {0x32, u'\u2018'}, {0x33, u'\u2019'}, {0x34, u'$'},      {0x35, u'\u066A'},
    {0x36, u'\u00D7'}, {0x37, u'\u00AB'}, {0x38, u'\u00BB'}, {0x39, u'('},      {0x41, u'\u069A'}, {0x42, u'\u200C'},
    {0x43, u'\u0698'}, {0x44, u'\u0649'}, {0x45, u'\u064D'}, {0x46, u'\u067E'}, {0x47, u'\u0623'}, {0x48, u'\u0622'},
    {0x49, u'\u0651'}, {0x4A, u'\u067C'}, {0x4B, u'\u06BC'}, {0x4C, u'\u0629'}, {0x4D, u'\u0624'}, {0x4E, u'\u0689'},
    {0x4F, u'\u0685'}, {0x50, u'\u0681'}, {0x51, u'\u0652'}, {0x52, u'\u064B'}, {0x53, u'\u0626'}, {0x54, u'\u064F'},
    {0x55, u'\u064E'}, {0x56, u'\u0621'}, {0x57, u'\u064C'}, {0x58, u'\u0637'}, {0x59, u'\u0650'}, {0x5A, u'\u0638'},
    {0xBA, u':'},      {0xBB, u'+'},      {0xBC, u'\u060C'}, {0xBD, u'\u0640'}, {0xBE, u'.'},      {0xBF, u'\u061F'},
    {0xC0, u'\u00F7'}, {0xDB, u'['},      {0xDC, u'*'},      {0xDD, u']'},      {0xDE, u'\u061B'},
}};

std::optional<char16_t> pashtoCharacterFor(std::uint16_t keyCode, bool shiftDown)
{
    const auto& table = shiftDown ? ShiftedKeyMap : UnshiftedKeyMap;
    // The tables are in key-code order, so a binary search finds the key.
    const auto entry = std::lower_bound(table.begin(), table.end(), keyCode,
                                        [](const KeyMapEntry& e, std::uint16_t code) { return e.keyCode < code; });
    if (entry == table.end() || entry->keyCode != keyCode)
        return std::nullopt;
    return entry->character;
}

}  // namespace varkelo
