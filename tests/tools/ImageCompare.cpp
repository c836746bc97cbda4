// varkelo-image-compare EXPECTED ACTUAL
//
// Exit status 0 when every image in ACTUAL (a PNG, or an icon file's several
// images) shows what the one in the same place in EXPECTED shows, within
// ImageDifference's tolerance; 1, with the first difference on standard
// error, when not; 2 when a file cannot be read.

#include <QCoreApplication>
#include <QImageReader>

#include <cstdio>

#include "ImageDifference.h"

namespace {

bool readAll(const QString& path, QList<QImage>& images)
{
    QImageReader reader(path);
    do {
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
            return false;
        }
        images << image;
    } while (reader.jumpToNextImage());
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: varkelo-image-compare EXPECTED ACTUAL\n");
        return 2;
    }
    const QString expectedPath = QString::fromLocal8Bit(argv[1]);
    const QString actualPath = QString::fromLocal8Bit(argv[2]);
    QList<QImage> expected;
    QList<QImage> actual;
    if (!readAll(expectedPath, expected) || !readAll(actualPath, actual))
        return 2;
    if (expected.size() != actual.size()) {
        std::fprintf(stderr, "%s holds %lld images, %s %lld\n", qPrintable(actualPath),
                     static_cast<long long>(actual.size()), qPrintable(expectedPath),
                     static_cast<long long>(expected.size()));
        return 1;
    }
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString problem = ImageDifference(expected[i], actual[i]).problem();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s, image %lld: %s\n", qPrintable(actualPath), static_cast<long long>(i + 1),
                         qPrintable(problem));
            return 1;
        }
    }
    return 0;
}
