#pragma once

#include <ostream>

#include "core/RichText.h"
#include "core/Utf.h"

namespace varkelo {

// Readable failure messages for documents compared in tests.
inline void PrintTo(const TextRun& run, std::ostream* out)
{
    *out << "{\"" << utf16ToUtf8(run.text) << "\" " << (run.font.empty() ? "(no font)" : run.font) << ' '
         << run.halfPoints << "hp ";
    if (run.color)
        *out << "rgb(" << int(run.color->red) << ',' << int(run.color->green) << ',' << int(run.color->blue) << ')';
    else
        *out << "auto";
    *out << (run.rightToLeft ? " rtl" : " ltr") << " lang" << run.language << '}';
}

inline void PrintTo(const Paragraph& paragraph, std::ostream* out)
{
    static const char* const kAlignments[] = {"left", "right", "center", "justify"};
    *out << "\n  [" << kAlignments[static_cast<int>(paragraph.alignment)] << (paragraph.rightToLeft ? " rtl" : " ltr")
         << " fi" << paragraph.firstIndent << " li" << paragraph.leftIndent << " ri" << paragraph.rightIndent << " tx";
    for (int stop : paragraph.tabStops)
        *out << ' ' << stop;
    *out << "]";
    for (const TextRun& run : paragraph.runs) {
        *out << ' ';
        PrintTo(run, out);
    }
}

inline void PrintTo(const RichDocument& document, std::ostream* out)
{
    for (const Paragraph& paragraph : document.paragraphs)
        PrintTo(paragraph, out);
}

}  // namespace varkelo
