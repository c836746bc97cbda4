#include "core/RtfDocumentBuilder.h"

#include <utility>

namespace varkelo {
namespace {

bool sameAttributes(const TextRun& a, const TextRun& b)
{
    return a.font == b.font && a.halfPoints == b.halfPoints && a.color == b.color && a.rightToLeft == b.rightToLeft &&
           a.language == b.language;
}

}  // namespace

void RtfDocumentBuilder::appendText(std::u16string_view text, const TextRun& attributes)
{
    paragraphStarted_ = true;
    if (text.empty())
        return;
    if (!runs_.empty() && sameAttributes(runs_.back(), attributes)) {
        runs_.back().text += text;
        return;
    }
    TextRun run = attributes;
    run.text = text;
    runs_.push_back(std::move(run));
}

void RtfDocumentBuilder::appendMark(const TextRun& attributes)
{
    TextRun mark = attributes;
    mark.text.clear();
    runs_.push_back(std::move(mark));
}

void RtfDocumentBuilder::endParagraph(const Paragraph& format)
{
    Paragraph paragraph = format;
    paragraph.runs = std::move(runs_);
    runs_.clear();
    document_.paragraphs.push_back(std::move(paragraph));
    paragraphStarted_ = false;
}

}  // namespace varkelo
