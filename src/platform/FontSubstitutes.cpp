#include "FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace varkelo {

void installFontSubstitutes()
{
    // Families that cover ټ ځ څ ډ ړ ږ ښ ګ ڼ ۍ ې, best first; DejaVu lacks ۍ.
    const QStringList pashto = {QStringLiteral("Scheherazade New"), QStringLiteral("Scheherazade"),
                                QStringLiteral("Noto Naskh Arabic"),
                                QStringLiteral("Noto Sans Arabic"), QStringLiteral("Amiri")};
    const QStringList latin = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                               QStringLiteral("Liberation Sans")};
    QFont::insertSubstitutions(QStringLiteral("PashtoReshad"), pashto);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin + pashto);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), latin + pashto);
}

}  // namespace varkelo
