#include <gtest/gtest.h>

#include <regex>

#include "core/EntryComposition.h"
#include "core/HtmlWriter.h"

using namespace varkelo;

namespace {

std::vector<std::string> paragraphsOf(const std::string& html)
{
    std::vector<std::string> paragraphs;
    const std::regex paragraph("<p [^>]*>.*?</p>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), paragraph); it != std::sregex_iterator(); ++it)
        paragraphs.push_back(it->str());
    return paragraphs;
}

// Each paragraph says its direction and its side outright, the side as the
// panel shows it; an empty line keeps its attributes through a line break.
TEST(HtmlWriter, WritesEveryLineOfAnEntryWithItsSideAndLook)
{
    const std::string html = writeHtml(composeEntry(kEnglishToPashtoLook, u"Sharp", u"\u062A\u06D0\u0632"));
    const std::vector<std::string> expected{
        R"(<p dir="rtl" style="margin:0; white-space:pre-wrap; text-align:right">)"
        R"(<span style="font-family:&#39;MS Sans Serif&#39;; font-size:8pt"><br></span></p>)",
        R"(<p dir="rtl" style="margin:0; white-space:pre-wrap; text-align:left">)"
        R"(<span style="font-family:&#39;Verdana&#39;; font-size:14pt; color:#800000">Sharp</span></p>)",
        R"(<p dir="rtl" style="margin:0; white-space:pre-wrap; text-align:left">)"
        R"(<span style="font-family:&#39;Verdana&#39;; font-size:14pt; color:#800000"><br></span></p>)",
        R"(<p dir="rtl" style="margin:0; white-space:pre-wrap; text-align:left">)"
        R"(<span style="font-family:&#39;Verdana&#39;; font-size:14pt; color:#800000"><br></span></p>)",
        "<p dir=\"rtl\" style=\"margin:0; white-space:pre-wrap; text-align:right\">"
        "<span style=\"font-family:&#39;PashtoReshad&#39;; font-size:12pt; "
        "color:#008000\">\u062A\u06D0\u0632</span></p>",
        R"(<p dir="rtl" style="margin:0; white-space:pre-wrap; text-align:right">)"
        R"(<span style="font-family:&#39;PashtoReshad&#39;; font-size:12pt; color:#008000"><br></span></p>)",
    };
    EXPECT_EQ(paragraphsOf(html), expected);
    EXPECT_TRUE(html.starts_with("<html><head><meta charset=\"utf-8\"></head><body>"));
}

// Text and font names cannot break out of their element or their style.
TEST(HtmlWriter, EscapesMarkupInTextAndFontNames)
{
    TextRun run;
    run.text = u"a<b> & \"c\"\u2028d  ";
    run.font = "Bad' Font";
    run.halfPoints = 17;
    Paragraph paragraph;
    paragraph.runs.push_back(run);
    paragraph.leftIndent = 360;
    RichDocument document;
    document.paragraphs.push_back(paragraph);
    EXPECT_EQ(paragraphsOf(writeHtml(document)),
              std::vector<std::string>{
                  R"(<p dir="ltr" style="margin:0; white-space:pre-wrap; text-align:left; margin-left:18pt">)"
                  R"(<span style="font-family:&#39;Bad\&#39; Font&#39;; font-size:8.5pt">)"
                  R"(a&lt;b&gt; &amp; &quot;c&quot;<br>d  </span></p>)"});
}

}  // namespace
