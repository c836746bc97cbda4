#include "pack/TabSeparatedReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Utf.h"
#include "pack/ByteSource.h"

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

// The stream would open a folder and fail only at its first read, and says
// nothing of why a file cannot be opened: both are told before reading.
void checkReadable(const std::filesystem::path& path, const std::string& name)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw SourceError(fault(name, "cannot be read: a folder, not a file"));
    if (!std::unique_ptr<std::FILE, FileCloser>(std::fopen(path.c_str(), "rb")))
        throw SourceError(fault(name, "cannot be read: " + std::generic_category().message(errno)));
}

}  // namespace

void readTabSeparated(const std::filesystem::path& path, EntrySink& sink, std::size_t lineCap)
{
    const std::string name = fileName(path);
    checkReadable(path, name);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::uint64_t total = error ? 0 : size;
    FileByteSource file(path);
    LineReader lines(file, name, lineCap);
    while (auto line = lines.next()) {
        if (lines.lineNumber() == 1 && line->starts_with("\xEF\xBB\xBF"))
            line->remove_prefix(3);
        if (lines.lineNumber() % 4096 == 0)
            sink.progress(file.consumed(), total);
        Utf8Fault utf8Fault;
        if (!checkUtf8(*line, utf8Fault))
            throw SourceError(fault(lines.place(), "invalid UTF-8 at byte " + std::to_string(utf8Fault.offset + 1) +
                                                       ": " + utf8Fault.reason));
        if (line->empty() || line->starts_with('#') || line->find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const std::size_t tab = line->find('\t');
        if (tab == std::string_view::npos)
            throw SourceError(fault(lines.place(), "no TAB between the headword and its meaning"));
        const std::string_view headword = line->substr(0, tab);
        if (headword.find_first_not_of(' ') == std::string_view::npos)
            throw SourceError(fault(lines.place(), "empty headword before the TAB"));
        sink.entry({std::string(headword), {std::string(line->substr(tab + 1))}, Language::Unknown, lines.place()});
    }
    sink.progress(file.consumed(), total);
}

}  // namespace varkelo::pack
