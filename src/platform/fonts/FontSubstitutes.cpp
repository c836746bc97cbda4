#include "platform/fonts/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

#include "core/FontNames.h"

namespace varkelo {

void installFontSubstitutes()
{
    // Families that cover ټ ځ څ ډ ړ ږ ښ ګ ڼ ۍ ې, best first; DejaVu lacks ۍ.
    // The first three draw Arabic letters as tall as DejaVu Sans draws Latin
    // capitals at the same size; Scheherazade draws them a third smaller, too
    // small to read beside the English, and stands in only when nothing else does.
    const QStringList pashto = {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Amiri"),
                                QStringLiteral("Noto Sans Arabic"), QStringLiteral("Scheherazade New"),
                                QStringLiteral("Scheherazade")};
    // Verdana is wide, like DejaVu Sans; the window font is narrow, like
    // Liberation Sans, whose "English to Pashto" fits its 105-pixel button.
    const QStringList wide = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                              QStringLiteral("Liberation Sans")};
    const QStringList narrow = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans")};
    QFont::insertSubstitutions(QString::fromLatin1(kPashtoFont), pashto);
    QFont::insertSubstitutions(QString::fromLatin1(kEnglishFont), wide + pashto);
    QFont::insertSubstitutions(QString::fromLatin1(kWindowFont), narrow + pashto);
}

}  // namespace varkelo
