#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varkelo {

// One code page's converter to UTF-16, built on what the platform offers;
// the build picks the implementation. Bytes the code page leaves undefined,
// and a character cut off at the end, become U+FFFD; after an undefined
// byte, decoding goes on with the next byte.
class CodePageConverter {
public:
    virtual ~CodePageConverter() = default;

    virtual void decode(std::string_view bytes, std::u16string& out) = 0;

    // A converter for one of the code pages CodePageDecoder supports; one the
    // platform lacks decodes every byte to U+FFFD rather than failing.
    static std::unique_ptr<CodePageConverter> open(int codePage);
};

}  // namespace varkelo
