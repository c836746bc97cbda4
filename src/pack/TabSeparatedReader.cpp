#include "pack/TabSeparatedReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/PathText.h"
#include "core/Utf.h"

namespace varkelo::pack {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string fault(const std::string& place, const std::string& reason) { return place + ": " + reason; }

// Most lines of a glossary are ASCII on one side at least; only the others
// pay for a strict decoding.
bool checkUtf8(std::string_view line, Utf8Fault& utf8Fault)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return decodeUtf8(line, &utf8Fault).has_value();
    return true;
}

}  // namespace

void readTabSeparated(const std::filesystem::path& path, EntrySink& sink)
{
    const std::string name = utf8OfPath(path);
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw SourceError(fault(name, "cannot be read: a folder, not a file"));
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw SourceError(fault(name, "cannot be read: " + std::generic_category().message(errno)));
    const std::uintmax_t total = std::filesystem::file_size(path, error);

    // Read in large blocks and cut lines out of them: a glossary of tens of
    // megabytes is read in one pass with no copy of a line but its entry's.
    std::string buffer;
    std::string block(1 << 20, '\0');
    std::uint64_t done = 0;
    std::size_t lineNumber = 0;
    bool atStart = true;
    const auto takeLine = [&](std::string_view line) {
        ++lineNumber;
        if (atStart) {
            atStart = false;
            if (line.starts_with("\xEF\xBB\xBF"))
                line.remove_prefix(3);
        }
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string place = name + ":" + std::to_string(lineNumber);
        Utf8Fault utf8Fault;
        if (!checkUtf8(line, utf8Fault))
            throw SourceError(fault(place, "invalid UTF-8 at byte " + std::to_string(utf8Fault.offset + 1) + ": " +
                                               utf8Fault.reason));
        if (line.empty() || line.starts_with('#') || line.find_first_not_of(" \t") == std::string_view::npos)
            return;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw SourceError(fault(place, "no TAB between the headword and its meaning"));
        const std::string_view headword = line.substr(0, tab);
        if (headword.find_first_not_of(' ') == std::string_view::npos)
            throw SourceError(fault(place, "empty headword before the TAB"));
        SourceEntry entry;
        entry.headword.assign(headword);
        entry.senses.emplace_back(line.substr(tab + 1));
        entry.place = place;
        sink.entry(std::move(entry));
    };
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got == 0)
            break;
        done += got;
        std::string_view data(block.data(), got);
        if (!buffer.empty()) {
            // The line that the last block left unfinished ends somewhere in this one.
            const std::size_t end = data.find('\n');
            buffer.append(data.substr(0, end));
            if (end == std::string_view::npos)
                continue;
            takeLine(buffer);
            buffer.clear();
            data.remove_prefix(end + 1);
        }
        for (std::size_t end; (end = data.find('\n')) != std::string_view::npos;) {
            takeLine(data.substr(0, end));
            data.remove_prefix(end + 1);
        }
        buffer.assign(data);
        sink.progress(done, total);
    }
    if (std::ferror(file.get()))
        throw SourceError(fault(name, "the system reported an error while reading"));
    if (!buffer.empty())
        takeLine(buffer);
}

}  // namespace varkelo::pack
