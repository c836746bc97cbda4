#include "core/RtfFontTable.h"

#include <algorithm>
#include <utility>

#include "core/Utf.h"

namespace varkelo {
namespace {

// Font names as long as the platform's font face names can be.
constexpr std::size_t kMaxFontNameLength = 31;

}  // namespace

void RtfFontTable::startFont(int number)
{
    currentFont_ = number;
    fonts_[number];
}

void RtfFontTable::setCharset(int charset)
{
    if (Entry* entry = current())
        entry->charset = charset;
}

void RtfFontTable::setCodePage(int codePage)
{
    if (Entry* entry = current())
        entry->codePage = codePage;
}

void RtfFontTable::addNameByte(char byte)
{
    Entry* entry = current();
    if (!entry || entry->nameEnded)
        return;
    if (byte == ';')
        entry->nameEnded = true;
    else if (!nameFull(*entry))
        entry->nameBytes.push_back(byte);
}

void RtfFontTable::addNameText(std::u16string_view text)
{
    Entry* entry = current();
    if (!entry || entry->nameEnded || nameFull(*entry))
        return;
    // The bytes before the text come first.
    decodeNameBytes(*entry);
    entry->nameText += text;
}

int RtfFontTable::codePageOf(std::optional<int> number) const
{
    const Entry* entry = find(number);
    return entry ? codePageOf(*entry) : documentCodePage_;
}

std::string RtfFontTable::nameOf(std::optional<int> number)
{
    Entry* entry = find(number);
    if (!entry)
        return {};
    if (!entry->name) {
        decodeNameBytes(*entry);
        std::u16string name = std::move(entry->nameText);
        const auto first = name.find_first_not_of(u' ');
        name.erase(0, std::min(first, name.size()));
        name.resize(std::min(name.size(), kMaxFontNameLength));
        name.erase(name.find_last_not_of(u' ') + 1);
        entry->name = utf16ToUtf8(name);
    }
    return *entry->name;
}

const RtfFontTable::Entry* RtfFontTable::find(std::optional<int> number) const
{
    if (!number)
        number = defaultFont_;
    if (!number)
        return nullptr;
    const auto found = fonts_.find(*number);
    return found == fonts_.end() ? nullptr : &found->second;
}

RtfFontTable::Entry* RtfFontTable::find(std::optional<int> number)
{
    return const_cast<Entry*>(std::as_const(*this).find(number));
}

RtfFontTable::Entry* RtfFontTable::current() { return currentFont_ ? &fonts_[*currentFont_] : nullptr; }

// Room for the longest name in any code page, before it is cut.
bool RtfFontTable::nameFull(const Entry& entry) const
{
    return entry.nameText.size() + entry.nameBytes.size() >= 4 * kMaxFontNameLength;
}

int RtfFontTable::codePageOf(const Entry& entry) const
{
    if (entry.codePage && CodePageDecoder::isSupported(*entry.codePage))
        return *entry.codePage;
    if (entry.charset)
        return CodePageDecoder::codePageOfCharset(*entry.charset, documentCodePage_);
    return documentCodePage_;
}

void RtfFontTable::decodeNameBytes(Entry& entry)
{
    decoder_.decode(codePageOf(entry), entry.nameBytes, entry.nameText);
    entry.nameBytes.clear();
    removeControlCharacters(entry.nameText);
}

}  // namespace varkelo
