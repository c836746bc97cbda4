#include <cstddef>
#include <cstdint>

#include "pack/WiktionaryReader.h"
#include "SourceFiles.h"

using namespace varkelo::pack;

// The input is a JSON Lines extract, gzip when it starts as gzip does, read
// with a small line cap. Only a SourceError may refuse it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::clearFolder();
    const auto file = fuzz::writePart(fuzz::isGzip(input) ? "extract.jsonl.gz" : "extract.jsonl", input);
    fuzz::CheckingSink sink;
    try {
        readWiktionary(file, sink, 64 * 1024);
    } catch (const SourceError&) {
    }
    return 0;
}
