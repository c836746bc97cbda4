#include "platform/input/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace varkelo {

void installFontSubstitutes()
{
    // Families that cover ټ ځ څ ډ ړ ږ ښ ګ ڼ ۍ ې, best first; DejaVu lacks ۍ.
    const QStringList pashto = {QStringLiteral("Scheherazade New"), QStringLiteral("Scheherazade"),
                                QStringLiteral("Noto Naskh Arabic"),
                                QStringLiteral("Noto Sans Arabic"), QStringLiteral("Amiri")};
    // Verdana is wide, like DejaVu Sans; the window font is narrow, like
    // Liberation Sans, whose "English to Pashto" fits its 105-pixel button.
    const QStringList wide = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                              QStringLiteral("Liberation Sans")};
    const QStringList narrow = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans")};
    QFont::insertSubstitutions(QStringLiteral("PashtoReshad"), pashto);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), wide + pashto);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), narrow + pashto);
}

}  // namespace varkelo
