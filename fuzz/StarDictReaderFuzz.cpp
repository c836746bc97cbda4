#include <cstddef>
#include <cstdint>

#include "pack/StarDictReader.h"
#include "SourceFiles.h"

using namespace varkelo::pack;

// The input is the .ifo after its first line, the .idx, the .dict and the
// .syn, each gzip-compressed when it starts as gzip does (the .dict then
// being a .dict.dz, dictzip or not). Any of them may be a fault, but only
// a SourceError may say so.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz::cutInput({reinterpret_cast<const char*>(data), size}, 4);
    fuzz::clearFolder();
    const auto ifo = fuzz::writePart("words.ifo", "StarDict's dict ifo file\n" + std::string(parts[0]));
    fuzz::writePart(fuzz::isGzip(parts[1]) ? "words.idx.gz" : "words.idx", parts[1]);
    fuzz::writePart(fuzz::isGzip(parts[2]) ? "words.dict.dz" : "words.dict", parts[2]);
    if (!parts[3].empty())
        fuzz::writePart("words.syn", parts[3]);
    fuzz::CheckingSink sink;
    try {
        readStarDict(ifo, sink);
    } catch (const SourceError&) {
    }
    return 0;
}
