#pragma once

// What the source readers' fuzz targets share: the input cut into the
// files of one source, written to a folder of the process's own, and a
// sink that checks what every reader promises of an entry.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pack/SenseText.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack::fuzz {

// The parts of `input` between the markers "\xFF\xFE\xFD\xFC", at most `count`.
inline std::vector<std::string_view> cutInput(std::string_view input, std::size_t count)
{
    static constexpr std::string_view kMarker = "\xFF\xFE\xFD\xFC";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const auto at = input.find(kMarker);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kMarker.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

inline bool isGzip(std::string_view bytes) { return bytes.starts_with("\x1F\x8B"); }

inline std::filesystem::path folder()
{
    static const auto path = [] {
        const std::filesystem::path shm = "/dev/shm";
        auto root = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        root /= "varkelo-source-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(root);
        return root;
    }();
    return path;
}

inline std::filesystem::path writePart(const std::string& name, std::string_view bytes)
{
    const auto path = folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline void clearFolder()
{
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove(entry.path());
}

// Every entry has a headword and senses, each UTF-8 on one line without
// white space at its ends; every skip has a place and a reason.
class CheckingSink : public EntrySink {
public:
    void entry(SourceEntry entry) override
    {
        check(entry.headword);
        if (entry.senses.empty() || entry.place.empty())
            std::abort();
        for (const auto& sense : entry.senses)
            check(sense);
        // A form is some other spelling of the word; an entry that is only
        // a form names what it is a form of.
        for (const auto& form : entry.forms)
            if (form.empty() || form == entry.headword || utf8Fault(form))
                std::abort();
        for (const auto& word : entry.formOf)
            if (word.empty() || utf8Fault(word))
                std::abort();
        if (entry.onlyFormOf && entry.formOf.empty())
            std::abort();
    }
    void skipped(const std::string& place, const std::string& reason) override
    {
        if (place.empty() || reason.empty())
            std::abort();
    }

private:
    static void check(const std::string& text)
    {
        if (text.empty() || utf8Fault(text) || collapseWhitespace(text) != text)
            std::abort();
    }
};

}  // namespace varkelo::pack::fuzz
