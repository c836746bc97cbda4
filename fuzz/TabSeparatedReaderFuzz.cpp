#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pack/SenseText.h"
#include "pack/TabSeparatedReader.h"
#include "SourceFiles.h"

using namespace varkelo::pack;

namespace {

// A glossary's entry is its line as written: a headword that is not blank,
// one meaning (TABs and spaces kept), UTF-8 and no line feed in either.
class GlossarySink : public EntrySink {
public:
    void entry(SourceEntry entry) override
    {
        if (entry.headword.find_first_not_of(' ') == std::string::npos || entry.senses.size() != 1 ||
            entry.place.empty())
            std::abort();
        for (const auto* text : {&entry.headword, &entry.senses.front()})
            if (utf8Fault(*text) || text->find('\n') != std::string::npos)
                std::abort();
    }
    void skipped(const std::string&, const std::string&) override { std::abort(); }
};

}  // namespace

// The input is a glossary, read with a small line cap. Only a SourceError
// may refuse it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearFolder();
    const auto file = fuzz::writePart("glossary.tsv", {reinterpret_cast<const char*>(data), size});
    GlossarySink sink;
    try {
        readTabSeparated(file, sink, 1024);
    } catch (const SourceError&) {
    }
    return 0;
}
