// IconThemeLookup INDEX_THEME THEME_DIR NAME SIZE...
//
// Looks NAME up at each SIZE as desktops do under the freedesktop icon theme
// rules: only the folders that INDEX_THEME (the hicolor theme's index)
// lists are searched, and of those holding the icon the one whose size is
// nearest wins (GTK and Qt break the rules' first-match ties this way too).
// THEME_DIR is the installed hicolor folder. Fails unless each SIZE finds
// THEME_DIR/SIZExSIZE/apps/NAME.png; an icon in a folder that the index
// does not list, or lists with another size, is never found at its size.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

using Section = QHash<QString, QString>;

QHash<QString, Section> readIndex(const QString& path)
{
    QHash<QString, Section> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QTextStream in(&file);
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            current = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u'#'))
            sections[current][line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return sections;
}

int number(const Section& section, const QString& key, int fallback)
{
    bool ok = false;
    const int value = section.value(key).toInt(&ok);
    return ok ? value : fallback;
}

// How far a folder's icons are from `size` pixels: the rules'
// DirectorySizeDistance, with a size within a threshold counted as its
// distance from the folder's own size. Folders for other scales never match.
int sizeDistance(const Section& folder, int size)
{
    if (number(folder, QStringLiteral("Scale"), 1) != 1 || !folder.contains(QStringLiteral("Size")))
        return INT_MAX;
    const int folderSize = number(folder, QStringLiteral("Size"), 0);
    if (folder.value(QStringLiteral("Type")) == QStringLiteral("Scalable")) {
        const int low = number(folder, QStringLiteral("MinSize"), folderSize);
        const int high = number(folder, QStringLiteral("MaxSize"), folderSize);
        return size < low ? low - size : size > high ? size - high : 0;
    }
    return std::abs(folderSize - size);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: IconThemeLookup INDEX_THEME THEME_DIR NAME SIZE...\n");
        return 2;
    }
    const auto index = readIndex(QString::fromLocal8Bit(argv[1]));
    const QString themeDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QStringList folders =
        index.value(QStringLiteral("Icon Theme")).value(QStringLiteral("Directories")).split(u',', Qt::SkipEmptyParts);
    if (folders.isEmpty()) {
        std::fprintf(stderr, "%s: no Directories in [Icon Theme]\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        QString found;
        int nearest = INT_MAX;
        for (const QString& folder : folders) {
            const QString candidate = themeDir + u'/' + folder + u'/' + name + QStringLiteral(".png");
            const int distance = sizeDistance(index.value(folder), size);
            if (distance < nearest && QFile::exists(candidate)) {
                found = candidate;
                nearest = distance;
            }
        }
        const QString expected = QStringLiteral("%1/%2x%2/apps/%3.png").arg(themeDir).arg(size).arg(name);
        if (found != expected) {
            std::fprintf(stderr, "%s at %d pixels: found %s, not %s\n", qPrintable(name), size,
                         found.isEmpty() ? "nothing" : qPrintable(found), qPrintable(expected));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
