#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QTextCharFormat;

namespace varkelo {

// Maps the font families the windows ask for (core/FontNames.h) to
// installed families that show every Pashto letter, so a missing font never
// turns into boxes. Call once after QApplication.
void installFontSubstitutes();

// The installed family that shows text named `family`: the family itself
// where it is installed, else its first installed substitute. A font naming
// only an installed family spares Qt the fallback search that a missing
// family costs (fontconfig sorting every installed font against it).
// Families the program does not name, or with no substitute installed,
// come back as they are.
QStringList shownFamilies(const QString& family);

// A font of `pixelHeight` pixels that shows `family` through shownFamilies.
QFont shownFont(const QString& family, int pixelHeight);

// Rich text keeps the family it was given as its name, for what is copied
// or saved from it, and is shown in that family's shownFamilies.
void setNamedFamily(QTextCharFormat& format, const QString& family);
// The family a format was named with; empty when it names none.
QString namedFamily(const QTextCharFormat& format);
// The family a font made by shownFont or shownFamilies was named with.
QString namedFamily(const QFont& font);

}  // namespace varkelo
