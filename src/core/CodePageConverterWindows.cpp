#include "core/CodePageConverter.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <array>

namespace varkelo {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

struct UndefinedBytes {
    int codePage;
    std::string_view bytes;
};

// Windows gives the bytes that these code pages leave undefined as C1
// controls or private-use characters instead of refusing them; the list is
// the C library's, so that both platforms read a document alike.
constexpr std::array kUndefinedBytes{
    UndefinedBytes{874, "\x81\x82\x83\x84\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"
                        "\xDB\xDC\xDD\xDE\xFC\xFD\xFE\xFF"},
    UndefinedBytes{1250, "\x81\x83\x88\x90\x98"},
    UndefinedBytes{1251, "\x98"},
    UndefinedBytes{1252, "\x81\x8D\x8F\x90\x9D"},
    UndefinedBytes{1253, "\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA\xD2\xFF"},
    UndefinedBytes{1254, "\x81\x8D\x8E\x8F\x90\x9D\x9E"},
    UndefinedBytes{1255,
                   "\x81\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\xCA\xD9\xDA\xDB\xDC\xDD\xDE\xDF\xFB\xFC\xFF"},
    UndefinedBytes{1257, "\x81\x83\x88\x8A\x8C\x90\x98\x9A\x9C\x9F\xA1\xA5"},
    UndefinedBytes{1258, "\x81\x8A\x8D\x8E\x8F\x90\x9A\x9D\x9E"},
};

std::string_view undefinedBytesOf(int codePage)
{
    const auto found = std::find_if(kUndefinedBytes.begin(), kUndefinedBytes.end(),
                                    [codePage](const UndefinedBytes& entry) { return entry.codePage == codePage; });
    return found == kUndefinedBytes.end() ? std::string_view() : found->bytes;
}

struct Composition {
    char16_t letter;
    char16_t mark;
    char16_t joined;
};

// The C library's Hebrew and Vietnamese converters join a letter and the
// mark after it into one character, which Windows leaves apart; both are
// joined here too. Hebrew joins into the presentation forms (which Unicode
// normalisation never makes): the pairs their decompositions name, sorted.
constexpr std::array<Composition, 36> kHebrewForms{{
    {0x05D0, 0x05B7, 0xFB2E}, {0x05D0, 0x05B8, 0xFB2F}, {0x05D0, 0x05BC, 0xFB30}, {0x05D1, 0x05BC, 0xFB31},
    {0x05D1, 0x05BF, 0xFB4C}, {0x05D2, 0x05BC, 0xFB32}, {0x05D3, 0x05BC, 0xFB33}, {0x05D4, 0x05BC, 0xFB34},
    {0x05D5, 0x05B9, 0xFB4B}, {0x05D5, 0x05BC, 0xFB35}, {0x05D6, 0x05BC, 0xFB36}, {0x05D8, 0x05BC, 0xFB38},
    {0x05D9, 0x05B4, 0xFB1D}, {0x05D9, 0x05BC, 0xFB39}, {0x05DA, 0x05BC, 0xFB3A}, {0x05DB, 0x05BC, 0xFB3B},
    {0x05DB, 0x05BF, 0xFB4D}, {0x05DC, 0x05BC, 0xFB3C}, {0x05DE, 0x05BC, 0xFB3E}, {0x05E0, 0x05BC, 0xFB40},
    {0x05E1, 0x05BC, 0xFB41}, {0x05E3, 0x05BC, 0xFB43}, {0x05E4, 0x05BC, 0xFB44}, {0x05E4, 0x05BF, 0xFB4E},
    {0x05E6, 0x05BC, 0xFB46}, {0x05E7, 0x05BC, 0xFB47}, {0x05E8, 0x05BC, 0xFB48}, {0x05E9, 0x05BC, 0xFB49},
    {0x05E9, 0x05C1, 0xFB2A}, {0x05E9, 0x05C2, 0xFB2B}, {0x05EA, 0x05BC, 0xFB4A}, {0x05F2, 0x05B7, 0xFB1F},
    {0xFB2A, 0x05BC, 0xFB2C}, {0xFB2B, 0x05BC, 0xFB2D}, {0xFB49, 0x05C1, 0xFB2C}, {0xFB49, 0x05C2, 0xFB2D},
}};

char16_t joinedHebrew(char16_t letter, char16_t mark)
{
    const auto found = std::lower_bound(kHebrewForms.begin(), kHebrewForms.end(), Composition{letter, mark, 0},
                                        [](const Composition& a, const Composition& b) {
                                            return a.letter != b.letter ? a.letter < b.letter : a.mark < b.mark;
                                        });
    return found != kHebrewForms.end() && found->letter == letter && found->mark == mark ? found->joined : 0;
}

// Vietnamese joins a letter with one of its code page's five tone marks
// when Unicode has a single character for the two.
char16_t joinedVietnamese(char16_t letter, char16_t mark)
{
    if (mark != 0x0300 && mark != 0x0301 && mark != 0x0303 && mark != 0x0309 && mark != 0x0323)
        return 0;
    const wchar_t pair[] = {static_cast<wchar_t>(letter), static_cast<wchar_t>(mark)};
    wchar_t joined[4];
    const int length = ::NormalizeString(NormalizationC, pair, 2, joined, 4);
    return length == 1 ? static_cast<char16_t>(joined[0]) : 0;
}

// Joins each letter of text[from...] with the mark that follows it, and the
// result with a further mark where that joins too.
void joinMarks(int codePage, std::u16string& text, std::size_t from)
{
    const auto join = codePage == 1255 ? joinedHebrew : codePage == 1258 ? joinedVietnamese : nullptr;
    if (!join)
        return;
    std::size_t kept = from;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (kept > from) {
            if (const char16_t joined = join(text[kept - 1], text[i])) {
                text[kept - 1] = joined;
                continue;
            }
        }
        text[kept++] = text[i];
    }
    text.resize(kept);
}

class WindowsConverter final : public CodePageConverter {
public:
    explicit WindowsConverter(int codePage) : codePage_(static_cast<UINT>(codePage))
    {
        CPINFO info;
        available_ = IsValidCodePage(codePage_) && GetCPInfo(codePage_, &info);
        doubleByte_ = available_ && info.MaxCharSize > 1;
        undefined_ = undefinedBytesOf(codePage);
    }

    void decode(std::string_view bytes, std::u16string& out) override
    {
        const std::size_t start = out.size();
        if (!available_)
            out.append(bytes.size(), kReplacement);
        else if (doubleByte_)
            decodeDoubleByte(bytes, out);
        else
            decodeSingleByte(bytes, out);
        joinMarks(codePage_, out, start);
    }

private:
    // Runs of defined bytes go to the system in one call each.
    void decodeSingleByte(std::string_view bytes, std::u16string& out) const
    {
        while (!bytes.empty()) {
            const std::size_t run = std::min(bytes.find_first_of(undefined_), bytes.size());
            if (run > 0 && !convert(bytes.substr(0, run), out)) {
                for (const char byte : bytes.substr(0, run)) {
                    if (!convert(std::string_view(&byte, 1), out))
                        out.push_back(kReplacement);
                }
            }
            if (run < bytes.size())
                out.push_back(kReplacement);
            bytes.remove_prefix(std::min(run + 1, bytes.size()));
        }
    }

    // One character at a time, as the C library's converter reports its
    // faults: a sequence the code page lacks costs its first byte only, and
    // a lead byte with nothing after it ends the text.
    void decodeDoubleByte(std::string_view bytes, std::u16string& out) const
    {
        while (!bytes.empty()) {
            const bool lead = IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(bytes.front()));
            if (lead && bytes.size() == 1) {
                out.push_back(kReplacement);
                return;
            }
            const std::size_t length = lead ? 2 : 1;
            if (convert(bytes.substr(0, length), out)) {
                bytes.remove_prefix(length);
            } else {
                out.push_back(kReplacement);
                bytes.remove_prefix(1);
            }
        }
    }

    bool convert(std::string_view bytes, std::u16string& out) const
    {
        const int length = static_cast<int>(bytes.size());
        const int units = MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
        if (units <= 0)
            return false;
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(units));
        MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length,
                            reinterpret_cast<wchar_t*>(out.data() + start), units);
        return true;
    }

    UINT codePage_;
    bool available_ = false;
    bool doubleByte_ = false;
    std::string_view undefined_;
};

}  // namespace

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage)
{
    return std::make_unique<WindowsConverter>(codePage);
}

}  // namespace varkelo
