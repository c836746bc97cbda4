#include "platform/rich/RichTextConversion.h"

#include <QTextBlock>
#include <QTextDocument>

#include "platform/fonts/FontSubstitutes.h"
#include "platform/text/Utf16Text.h"

namespace varkelo {
namespace {

// A block's edge in absolute terms, for a reader that knows only the paragraph's own direction.
Alignment alignmentOf(const QTextBlock& block)
{
    const Qt::Alignment edge = block.blockFormat().alignment();
    if (edge & Qt::AlignHCenter)
        return Alignment::Center;
    if (edge & Qt::AlignJustify)
        return Alignment::Justify;
    const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
    if (edge & Qt::AlignAbsolute)
        return (edge & Qt::AlignRight) ? Alignment::Right : Alignment::Left;
    const bool trailing = bool(edge & Qt::AlignRight);
    return trailing != rightToLeft ? Alignment::Right : Alignment::Left;
}

// A size in half points whichever way it was given: a font set in pixels
// (the window font, or pasted HTML) has no point size of its own.
int halfPointsOf(const QTextCharFormat& format, const QFont& fallback)
{
    if (format.fontPointSize() > 0)
        return qRound(format.fontPointSize() * 2);
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return 2 * wholePointsOfPixels(format.intProperty(QTextFormat::FontPixelSize));
    if (fallback.pointSizeF() > 0)
        return qRound(fallback.pointSizeF() * 2);
    return 2 * wholePointsOfPixels(fallback.pixelSize());
}

TextRun runOf(const QString& text, const QTextCharFormat& format, const QFont& fallback)
{
    TextRun run;
    run.text = std::u16string(toU16View(text));
    const QString family = namedFamily(format);
    run.font = (family.isEmpty() ? namedFamily(fallback) : family).toStdString();
    run.halfPoints = halfPointsOf(format, fallback);
    run.rightToLeft = readsRightToLeft(run.text);
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor color = format.foreground().color();
        run.color = Rgb{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                        static_cast<std::uint8_t>(color.blue())};
    }
    return run;
}

// Twips (1/1440 inch) at 96 pixels per inch.
qreal pixelsOf(int twips) { return twips / 15.0; }

QTextBlockFormat blockFormatOf(const Paragraph& paragraph)
{
    QTextBlockFormat format;
    switch (paragraph.alignment) {
    case Alignment::Left: format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case Alignment::Right: format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case Alignment::Center: format.setAlignment(Qt::AlignHCenter); break;
    case Alignment::Justify: format.setAlignment(Qt::AlignJustify); break;
    }
    format.setLayoutDirection(paragraph.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Qt's margins are absolute sides, as RTF's indents are, and its text
    // indent falls on the paragraph's start side, as \fi does: no mirroring.
    format.setLeftMargin(pixelsOf(paragraph.leftIndent));
    format.setRightMargin(pixelsOf(paragraph.rightIndent));
    format.setTextIndent(pixelsOf(paragraph.firstIndent));
    QList<QTextOption::Tab> tabs;
    for (int stop : paragraph.tabStops)
        tabs.append(QTextOption::Tab(pixelsOf(stop), QTextOption::LeftTab));
    format.setTabPositions(tabs);
    return format;
}

QTextCharFormat charFormatOf(const TextRun& run)
{
    QTextCharFormat format;
    if (!run.font.empty())
        setNamedFamily(format, QString::fromStdString(run.font));
    format.setFontPointSize(run.halfPoints / 2.0);
    if (run.color)
        format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    return format;
}

}  // namespace

void loadRichDocument(QTextDocument& target, const RichDocument& source)
{
    // A load is no edit: nothing before it can be undone afterwards.
    target.setUndoRedoEnabled(false);
    // One edit block from the removal of the old content to the last run:
    // the document reports one change, so its views and assistive technology
    // see the new content once, not line by line.
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    bool firstBlock = true;
    for (const Paragraph& paragraph : source.paragraphs) {
        // The paragraph mark's format gives an empty line its height.
        const QTextCharFormat markFormat =
            paragraph.runs.empty() ? QTextCharFormat() : charFormatOf(paragraph.runs.front());
        if (firstBlock) {
            cursor.setBlockFormat(blockFormatOf(paragraph));
            cursor.setBlockCharFormat(markFormat);
            firstBlock = false;
        } else {
            cursor.insertBlock(blockFormatOf(paragraph), markFormat);
        }
        for (const TextRun& run : paragraph.runs) {
            if (!run.text.empty())
                cursor.insertText(toQString(run.text), charFormatOf(run));
        }
    }
    cursor.endEditBlock();
    target.setUndoRedoEnabled(true);
}

RichDocument toRichDocument(const QTextCursor& selection)
{
    RichDocument document;
    const QTextDocument* source = selection.document();
    if (!source)
        return document;
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    const QFont fallback = source->defaultFont();
    for (QTextBlock block = source->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        Paragraph paragraph;
        paragraph.alignment = alignmentOf(block);
        paragraph.rightToLeft = block.textDirection() == Qt::RightToLeft;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const QString text = fragment.text().mid(start - fragment.position(), end - start);
            paragraph.runs.push_back(runOf(text, fragment.charFormat(), fallback));
        }
        if (paragraph.runs.empty()) {
            // An empty line still has a height: keep the attributes of its paragraph mark.
            paragraph.runs.push_back(runOf(QString(), block.charFormat(), fallback));
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

}  // namespace varkelo
