#include "platform/rich/TTextAttributes.h"

#include <QTextEdit>

#include "platform/fonts/FontSubstitutes.h"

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
    const QString family = namedFamily(edit_.currentCharFormat());
    return family.isEmpty() ? namedFamily(edit_.font()) : family;
}

void TTextAttributes::SetName(const QString& family)
{
    QTextCharFormat format;
    setNamedFamily(format, family.left(31));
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
