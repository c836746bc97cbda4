// Writes the RTF of a meaning panel with both scripts to the file named by
// its argument, for checks by independent RTF readers.
#include <cstdio>
#include <fstream>

#include "core/EntryComposition.h"
#include "core/RtfWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.rtf\n", argv[0]);
        return 2;
    }
    // "Sharp {edge} \" and its meaning تېز، ګړندی.
    const std::string rtf = varkelo::writeRtf(varkelo::composeEntry(
        varkelo::kEnglishToPashtoLook, u"Sharp {edge} \\", u"\u062A\u06D0\u0632\u060C \u06AB\u0693\u0646\u062F\u06CC"));
    std::ofstream out(argv[1], std::ios::binary);
    out << rtf;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[1]);
        return 1;
    }
    return 0;
}
