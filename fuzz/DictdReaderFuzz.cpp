#include <cstddef>
#include <cstdint>

#include "pack/DictdReader.h"
#include "SourceFiles.h"

using namespace varkelo::pack;

// The input is the .index and the .dict (a .dict.dz when it starts as gzip
// does). Only a SourceError may refuse them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz::cutInput({reinterpret_cast<const char*>(data), size}, 2);
    fuzz::clearFolder();
    const auto index = fuzz::writePart("words.index", parts[0]);
    fuzz::writePart(fuzz::isGzip(parts[1]) ? "words.dict.dz" : "words.dict", parts[1]);
    fuzz::CheckingSink sink;
    try {
        readDictd(index, sink);
    } catch (const SourceError&) {
    }
    return 0;
}
