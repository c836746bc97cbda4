#include "platform/rich/TTextAttributes.h"

#include <QTextEdit>

namespace varkelo {

TTextAttributes::TTextAttributes(QTextEdit& edit) : edit_(edit) {}

QColor TTextAttributes::Color() const { return edit_.currentCharFormat().foreground().color(); }

void TTextAttributes::SetColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    edit_.mergeCurrentCharFormat(format);
}

QString TTextAttributes::Name() const
{
    const QStringList families = edit_.currentCharFormat().fontFamilies().toStringList();
    return families.isEmpty() ? edit_.font().family() : families.first();
}

void TTextAttributes::SetName(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamilies({family.left(31)});
    edit_.mergeCurrentCharFormat(format);
}

int TTextAttributes::Size() const
{
    const qreal points = edit_.currentCharFormat().fontPointSize();
    return qRound(points > 0 ? points : edit_.font().pointSizeF());
}

void TTextAttributes::SetSize(int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    edit_.mergeCurrentCharFormat(format);
}

}  // namespace varkelo
