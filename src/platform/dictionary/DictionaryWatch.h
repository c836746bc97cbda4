#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace varkelo {

// What a file is as far as its readers can tell without reading it: a file
// written anew, replaced by a rename or removed gets a new stamp.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    static FileStamp of(const std::filesystem::path& file);
    bool operator==(const FileStamp&) const = default;
};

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
    std::vector<FileStamp> stamps_;
    QFileSystemWatcher watcher_;
    QTimer settling_;
};

}  // namespace varkelo
