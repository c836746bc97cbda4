#include "platform/fonts/FontSubstitutes.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QTextCharFormat>

#include "core/FontNames.h"

namespace varkelo {
namespace {

// The family a format was named with, where it is shown in others.
constexpr int kNamedFamilyProperty = QTextFormat::UserProperty + 1;

// Each named family's substitutes, best first.
const QHash<QString, QStringList>& substitutesByFamily()
{
    // Families that cover ټ ځ څ ډ ړ ږ ښ ګ ڼ ۍ ې, best first; DejaVu lacks ۍ.
    // The first three draw Arabic letters as tall as DejaVu Sans draws Latin
    // capitals at the same size; Scheherazade draws them a third smaller, too
    // small to read beside the English, and stands in only when nothing else does.
    static const QStringList pashto = {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Amiri"),
                                       QStringLiteral("Noto Sans Arabic"), QStringLiteral("Scheherazade New"),
                                       QStringLiteral("Scheherazade")};
    // Verdana is wide, like DejaVu Sans; the window font is narrow, like
    // Liberation Sans, whose "English to Pashto" fits its 105-pixel button.
    static const QStringList wide = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                     QStringLiteral("Liberation Sans")};
    static const QStringList narrow = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                       QStringLiteral("Noto Sans")};
    static const QHash<QString, QStringList> substitutes = {
        {QString::fromLatin1(kPashtoFont), pashto},
        {QString::fromLatin1(kEnglishFont), wide + pashto},
        {QString::fromLatin1(kWindowFont), narrow + pashto},
    };
    return substitutes;
}

// One look at the families Qt has already read from fontconfig; asking
// QFontDatabase::hasFamily instead costs a fontconfig match per family.
bool isInstalled(const QString& family)
{
    static const QSet<QString> installed = [] {
        const QStringList families = QFontDatabase::families();
        return QSet<QString>(families.begin(), families.end());
    }();
    return installed.contains(family);
}

}  // namespace

void installFontSubstitutes()
{
    for (auto it = substitutesByFamily().begin(); it != substitutesByFamily().end(); ++it)
        QFont::insertSubstitutions(it.key(), it.value());
}

QStringList shownFamilies(const QString& family)
{
    const auto substitutes = substitutesByFamily().find(family);
    if (substitutes == substitutesByFamily().end() || isInstalled(family))
        return {family};
    // One family only: Qt sorts every installed font for a font that lists
    // more, to fall back on after them, where one family's fallbacks are
    // asked for only when a character is missing from it.
    for (const QString& substitute : *substitutes) {
        if (isInstalled(substitute))
            return {substitute};
    }
    return {family};
}

QFont shownFont(const QString& family, int pixelHeight)
{
    QFont font;
    font.setFamilies(shownFamilies(family));
    font.setPixelSize(pixelHeight);
    return font;
}

void setNamedFamily(QTextCharFormat& format, const QString& family)
{
    // The name goes with the families even where they agree: a format
    // merged into another must replace the name the other had.
    format.setFontFamilies(shownFamilies(family));
    format.setProperty(kNamedFamilyProperty, family);
}

QString namedFamily(const QTextCharFormat& format)
{
    if (format.hasProperty(kNamedFamilyProperty))
        return format.stringProperty(kNamedFamilyProperty);
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QString namedFamily(const QFont& font)
{
    // In a fixed order: where two named families show in the same installed
    // one (no Liberation Sans: the window's font and Verdana both in DejaVu
    // Sans), the rich edits' own families are the ones a font was named with.
    static const QString kOrder[] = {QString::fromLatin1(kEnglishFont), QString::fromLatin1(kPashtoFont),
                                     QString::fromLatin1(kWindowFont)};
    const QStringList families = font.families();
    for (const QString& named : kOrder) {
        if (shownFamilies(named) == families)
            return named;
    }
    return font.family();
}

}  // namespace varkelo
