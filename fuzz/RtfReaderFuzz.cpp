#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/RtfReader.h"
#include "core/RtfWriter.h"

// Any input must read without a fault; what was read must survive our own
// writer and reader unchanged, in 7-bit ASCII.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const varkelo::RichDocument document = varkelo::readRtf({reinterpret_cast<const char*>(data), size});
    const std::string rtf = varkelo::writeRtf(document);
    for (char c : rtf) {
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
    }
    if (varkelo::readRtf(rtf) != document)
        std::abort();
    return 0;
}
