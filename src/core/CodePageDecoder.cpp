#include "core/CodePageDecoder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace varkelo {
namespace {

struct CodePageName {
    int codePage;
    const char* iconvName;
};

constexpr std::array kCodePages{
    CodePageName{437, "CP437"},   CodePageName{850, "CP850"},   CodePageName{874, "CP874"},
    CodePageName{932, "CP932"},   CodePageName{936, "CP936"},   CodePageName{949, "CP949"},
    CodePageName{950, "CP950"},   CodePageName{1250, "CP1250"}, CodePageName{1251, "CP1251"},
    CodePageName{1252, "CP1252"}, CodePageName{1253, "CP1253"}, CodePageName{1254, "CP1254"},
    CodePageName{1255, "CP1255"}, CodePageName{1256, "CP1256"}, CodePageName{1257, "CP1257"},
    CodePageName{1258, "CP1258"}, CodePageName{1361, "JOHAB"},  CodePageName{10000, "MACINTOSH"},
};

const char* iconvNameOf(int codePage)
{
    const auto found = std::find_if(kCodePages.begin(), kCodePages.end(),
                                    [codePage](const CodePageName& entry) { return entry.codePage == codePage; });
    return found == kCodePages.end() ? nullptr : found->iconvName;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr char16_t kReplacement = u'\uFFFD';

}  // namespace

CodePageDecoder::~CodePageDecoder()
{
    for (const auto& [codePage, converter] : converters_) {
        if (converter != kNoConverter)
            iconv_close(converter);
    }
}

bool CodePageDecoder::isSupported(int codePage) { return iconvNameOf(codePage) != nullptr; }

int CodePageDecoder::codePageOfCharset(int charset, int documentCodePage)
{
    static constexpr std::array<std::pair<int, int>, 21> kCharsets{{
        {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
        {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {179, 1256},
        {180, 1256}, {181, 1255}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
    }};
    for (const auto& [set, codePage] : kCharsets) {
        if (set == charset)
            return codePage;
    }
    return documentCodePage;
}

iconv_t CodePageDecoder::converterFor(int codePage)
{
    if (!isSupported(codePage))
        codePage = kWestern;
    const auto known = converters_.find(codePage);
    if (known != converters_.end())
        return known->second;
    // A C library without this converter leaves the code page undecodable, not fatal.
    const iconv_t converter = iconv_open("UTF-16LE", iconvNameOf(codePage));
    converters_.emplace(codePage, converter);
    return converter;
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::u16string& out)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        out.append(bytes.begin(), bytes.end());
        return;
    }
    const iconv_t converter = converterFor(codePage);
    if (converter == kNoConverter) {
        out.append(bytes.size(), kReplacement);
        return;
    }
    std::array<char, 512> buffer;
    const auto take = [&out, &buffer](const char* end) {
        for (const char* unit = buffer.data(); unit + 1 < end; unit += 2)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(unit[0]) |
                                                static_cast<unsigned char>(unit[1]) << 8));
    };
    // Some converters (Hebrew, Vietnamese) hold a letter back until they know
    // no combining mark follows it; flushing hands it over instead of losing
    // it, and leaves the converter in its initial state.
    const auto flush = [&] {
        char* output = buffer.data();
        std::size_t outputLeft = buffer.size();
        iconv(converter, nullptr, nullptr, &output, &outputLeft);
        take(output);
    };
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    while (inputLeft > 0) {
        char* output = buffer.data();
        std::size_t outputLeft = buffer.size();
        const std::size_t result = iconv(converter, &input, &inputLeft, &output, &outputLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        take(output);
        if (error == EILSEQ) {
            flush();
            out.push_back(kReplacement);
            ++input;
            --inputLeft;
        } else if (error == EINVAL) {
            flush();
            out.push_back(kReplacement);
            return;
        } else if (error != 0 && error != E2BIG) {
            out.append(inputLeft, kReplacement);
            return;
        }
    }
    flush();
}

}  // namespace varkelo
