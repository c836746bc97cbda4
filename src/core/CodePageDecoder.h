#pragma once

#include <iconv.h>

#include <map>
#include <string>
#include <string_view>

namespace varkelo {

// Turns bytes of the Windows code pages that RTF documents name (\ansicpg,
// \cpg, \fcharset) into UTF-16, through the C library's iconv. Converters
// are opened once per code page and kept for the decoder's lifetime.
class CodePageDecoder {
public:
    static constexpr int kWestern = 1252;

    CodePageDecoder() = default;
    ~CodePageDecoder();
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
    iconv_t converterFor(int codePage);

    std::map<int, iconv_t> converters_;
};

}  // namespace varkelo
