#include "core/CodePageDecoder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace varkelo {

bool CodePageDecoder::isSupported(int codePage)
{
    static constexpr std::array kCodePages{437,  850,  874,  932,  936,  949,  950,  1250, 1251,
                                           1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361, 10000};
    return std::find(kCodePages.begin(), kCodePages.end(), codePage) != kCodePages.end();
}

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

CodePageConverter& CodePageDecoder::converterFor(int codePage)
{
    if (!isSupported(codePage))
        codePage = kWestern;
    auto& converter = converters_[codePage];
    if (!converter)
        converter = CodePageConverter::open(codePage);
    return *converter;
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::u16string& out)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        out.append(bytes.begin(), bytes.end());
        return;
    }
    converterFor(codePage).decode(bytes, out);
}

}  // namespace varkelo
