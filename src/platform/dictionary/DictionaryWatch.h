#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/FileIdentity.h"

namespace varkelo {

// Watches the places a dictionary image may be and reports, once a burst of
// changes has settled, that the file at one of them appeared, changed,
// was replaced or went. It watches the folders, since replacing a file by a
// rename (as an atomic write does) ends a watch on the file itself; a folder
// that does not exist yet is watched through its nearest existing parent
// until it appears. Changes to other files in those folders stay unreported.
class DictionaryWatch : public QObject {
    Q_OBJECT
public:
    explicit DictionaryWatch(std::vector<std::filesystem::path> files, QObject* parent = nullptr);

signals:
    void changed();

private:
    void somethingChanged();
    void settled();
    // Watches each file and its folder where they exist, else the nearest
    // existing parent, and nothing else.
    void arm();

    std::vector<std::filesystem::path> files_;
    std::vector<std::optional<FileIdentity>> identities_;
    QFileSystemWatcher watcher_;
    QTimer settling_;
};

}  // namespace varkelo
