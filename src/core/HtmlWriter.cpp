#include "core/HtmlWriter.h"

#include <cstdio>

#include "core/Utf.h"

namespace varkelo {
namespace {

const char* sideOf(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return "right";
    case Alignment::Center: return "center";
    case Alignment::Justify: return "justify";
    case Alignment::Left: break;
    }
    return "left";
}

// Twips and half points as points, without a needless fraction.
std::string points(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gpt", value);
    return text;
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
}

void appendText(std::string& out, std::u16string_view text)
{
    std::u16string piece;
    for (char16_t unit : text) {
        if (unit == u'\u2028') {
            appendEscaped(out, utf16ToUtf8(piece));
            piece.clear();
            out += "<br>";
        } else {
            piece.push_back(unit);
        }
    }
    appendEscaped(out, utf16ToUtf8(piece));
}

std::string runStyle(const TextRun& run)
{
    std::string style;
    if (!run.font.empty()) {
        style += "font-family:'";
        for (char c : run.font) {
            if (c == '\'' || c == '\\')
                style.push_back('\\');
            style.push_back(c);
        }
        style += "'; ";
    }
    style += "font-size:" + points(run.halfPoints / 2.0);
    if (run.color) {
        char color[16];
        std::snprintf(color, sizeof color, "; color:#%02x%02x%02x", run.color->red, run.color->green, run.color->blue);
        style += color;
    }
    return style;
}

std::string paragraphStyle(const Paragraph& paragraph)
{
    std::string style = "margin:0; white-space:pre-wrap; text-align:";
    style += sideOf(paragraph.alignment);
    if (paragraph.leftIndent != 0)
        style += "; margin-left:" + points(paragraph.leftIndent / 20.0);
    if (paragraph.rightIndent != 0)
        style += "; margin-right:" + points(paragraph.rightIndent / 20.0);
    if (paragraph.firstIndent != 0)
        style += "; text-indent:" + points(paragraph.firstIndent / 20.0);
    return style;
}

}  // namespace

std::string writeHtml(const RichDocument& document)
{
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body>\n";
    for (const Paragraph& paragraph : document.paragraphs) {
        out += paragraph.rightToLeft ? "<p dir=\"rtl\" style=\"" : "<p dir=\"ltr\" style=\"";
        appendEscaped(out, paragraphStyle(paragraph));
        out += "\">";
        if (paragraph.text().empty()) {
            // An empty paragraph gets its height from a line break in its attributes.
            out += "<span style=\"";
            if (!paragraph.runs.empty())
                appendEscaped(out, runStyle(paragraph.runs.front()));
            out += "\"><br></span>";
        }
        for (const TextRun& run : paragraph.runs) {
            if (run.text.empty())
                continue;
            out += "<span style=\"";
            appendEscaped(out, runStyle(run));
            out += "\">";
            appendText(out, run.text);
            out += "</span>";
        }
        out += "</p>\n";
    }
    out += "</body></html>\n";
    return out;
}

}  // namespace varkelo
