#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/CodePageConverter.h"

namespace varkelo {

// Turns bytes of the Windows code pages that RTF documents name (\ansicpg,
// \cpg, \fcharset) into UTF-16, through the platform's converters (iconv on
// POSIX systems, the Windows API on Windows), with the same results on both
// for every byte that a code page leaves undefined. Converters are opened
// once per code page and kept for the decoder's lifetime.
class CodePageDecoder {
public:
    static constexpr int kWestern = 1252;

    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Whether `codePage` is one this decoder can read; others are read as 1252.
    static bool isSupported(int codePage);

    // The code page of a font character set (\fcharset); the default set (1)
    // and sets we do not know take the document's code page.
    static int codePageOfCharset(int charset, int documentCodePage);

    // Appends the text that `bytes` stand for; a byte that starts no
    // character of the code page, or an unfinished character, becomes U+FFFD.
    void decode(int codePage, std::string_view bytes, std::u16string& out);

private:
    CodePageConverter& converterFor(int codePage);

    std::map<int, std::unique_ptr<CodePageConverter>> converters_;
};

}  // namespace varkelo
