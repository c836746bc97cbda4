#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/RichText.h"

namespace varkelo {

// Gathers a document as the RTF reader meets it: text into runs, a run of
// the same attributes as the one before joining it, and runs into
// paragraphs as each \par ends one.
class RtfDocumentBuilder {
public:
    // Text in the attributes of `attributes`, whose own text is not used.
    void appendText(std::u16string_view text, const TextRun& attributes);
    // A paragraph has begun, with or without text (a \pard, or bytes not yet decoded).
    void startParagraph() { paragraphStarted_ = true; }
    bool paragraphStarted() const { return paragraphStarted_; }
    bool paragraphHasText() const { return !runs_.empty(); }
    // The paragraph mark's character format, for a paragraph without text:
    // it sets an empty line's height.
    void appendMark(const TextRun& attributes);
    // Ends the paragraph with the attributes of `format` (not its runs) and
    // the runs appended since the last one ended.
    void endParagraph(const Paragraph& format);

    RichDocument take() { return std::move(document_); }

private:
    std::vector<TextRun> runs_;
    bool paragraphStarted_ = false;
    RichDocument document_;
};

}  // namespace varkelo
