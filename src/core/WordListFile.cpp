#include "core/WordListFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/PathText.h"
#include "core/Utf.h"

namespace varkelo {
namespace {

std::string hex(char16_t unit)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(digits[(unit >> shift) & 0xF]);
    return out;
}

// Whether a unit is one no entry may hold (1) or not (0), without
// branches: in 16-bit arithmetic each range is one comparison.
constexpr unsigned refused(char16_t unit)
{
    const std::uint16_t u = unit;
    return unsigned(u < 0x20) | unsigned(std::uint16_t(u - 0x7F) <= 0x9F - 0x7F) |
           unsigned(std::uint16_t(u - 0xD800) <= 0xDFFF - 0xD800) |
           unsigned(std::uint16_t(u - 0xFDD0) <= 0xFDEF - 0xFDD0) | unsigned(u >= 0xFFFE);
}

// True when no unit is refused. Fixed blocks without an early exit let the
// compiler test many units at once: a full check of a large image spends
// most of its time here.
bool allAllowed(std::u16string_view entry)
{
    constexpr std::size_t kBlock = 32;
    const char16_t* units = entry.data();
    std::size_t i = 0;
    for (; i + kBlock <= entry.size(); i += kBlock) {
        unsigned any = 0;
        for (std::size_t j = 0; j < kBlock; ++j)
            any |= refused(units[i + j]);
        if (any != 0)
            return false;
    }
    unsigned any = 0;
    for (; i < entry.size(); ++i)
        any |= refused(units[i]);
    return any == 0;
}

// The first character that an entry may not hold, as a reason; empty when clean.
std::string checkCharacters(std::u16string_view entry)
{
    if (allAllowed(entry))
        return {};
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char16_t unit = entry[i];
        if (unit >= 0xD800 && unit <= 0xDFFF)
            return "character outside the Basic Multilingual Plane at column " + std::to_string(i + 1);
        if (unit == u'\r')
            return "carriage return at column " + std::to_string(i + 1) + " (lines must end in LF alone)";
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            return "control character " + hex(unit) + " at column " + std::to_string(i + 1);
        // Reserved for a program's own inner use, never for text that is exchanged.
        if ((unit >= 0xFDD0 && unit <= 0xFDEF) || unit >= 0xFFFE)
            return "noncharacter " + hex(unit) + " at column " + std::to_string(i + 1);
    }
    return {};
}

// Empty when the file was read whole; otherwise why it could not be.
std::string readFile(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error)
        return error.message();
    // A folder opens and reads as empty, and a device may never end.
    if (std::filesystem::is_directory(status))
        return "a folder, not a file";
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::generic_category().message(errno);
    bytes.clear();
    std::array<char, 65536> chunk;
    while (in) {
        in.read(chunk.data(), chunk.size());
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return "the system reported an error while reading";
    return {};
}

}  // namespace

std::string entryCharacterFault(std::u16string_view entry) { return checkCharacters(entry); }

std::string WordListFault::message() const
{
    std::string text = utf8OfPath(file);
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    text += reason;
    return text;
}

std::optional<WordList> parseWordListFile(std::string_view bytes, const std::filesystem::path& fileName,
                                          WordListFault& fault)
{
    WordList entries;
    // Editors on some systems start UTF-8 files with a byte-order mark; it is no part of the first entry.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t start = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t lineNumber = 0;
    while (start < bytes.size()) {
        ++lineNumber;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        // Measured before decoding, so a runaway line costs no more than its scan for LF.
        if (end - start > kLongestEntryBytes) {
            fault = {fileName, lineNumber,
                     "entry of " + std::to_string(end - start) + " bytes is longer than the limit of " +
                         std::to_string(kLongestEntryBytes) + " bytes"};
            return std::nullopt;
        }
        Utf8Fault utf8Fault;
        auto entry = decodeUtf8(bytes.substr(start, end - start), &utf8Fault);
        if (!entry) {
            fault = {fileName, lineNumber,
                     "invalid UTF-8 at byte " + std::to_string(utf8Fault.offset + 1) + ": " + utf8Fault.reason};
            return std::nullopt;
        }
        if (auto reason = checkCharacters(*entry); !reason.empty()) {
            fault = {fileName, lineNumber, reason};
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
        start = end + 1;
    }
    return entries;
}

std::optional<Dictionary> readDictionaryFolder(const std::filesystem::path& folder, WordListFault& fault)
{
    Dictionary dictionary;
    const std::pair<const char*, WordList*> files[] = {
        {"eword", &dictionary.eword},
        {"pmean", &dictionary.pmean},
        {"pword", &dictionary.pword},
        {"emean", &dictionary.emean},
    };
    for (const auto& [name, list] : files) {
        const std::filesystem::path path = folder / name;
        std::string bytes;
        if (const std::string why = readFile(path, bytes); !why.empty()) {
            fault = {path, 0, "cannot be read: " + why};
            return std::nullopt;
        }
        auto entries = parseWordListFile(bytes, path, fault);
        if (!entries)
            return std::nullopt;
        *list = std::move(*entries);
    }
    // A length mismatch is reported at the first line of the longer list that has no partner.
    const auto checkPair = [&](const char* first, const WordList& firstList, const char* second,
                               const WordList& secondList) {
        if (firstList.size() == secondList.size())
            return true;
        const bool firstLonger = firstList.size() > secondList.size();
        const char* longer = firstLonger ? first : second;
        const char* shorter = firstLonger ? second : first;
        const std::size_t shorterCount = std::min(firstList.size(), secondList.size());
        fault = {folder / longer, shorterCount + 1,
                 std::string("entry has no partner in ") + shorter + ", which holds " + std::to_string(shorterCount) +
                     " entries against " + std::to_string(std::max(firstList.size(), secondList.size())) + " here"};
        return false;
    };
    if (!checkPair("eword", dictionary.eword, "pmean", dictionary.pmean) ||
        !checkPair("pword", dictionary.pword, "emean", dictionary.emean))
        return std::nullopt;
    return dictionary;
}

std::string wordListText(const WordList& list)
{
    std::string text;
    for (const auto& entry : list) {
        text += utf16ToUtf8(entry);
        text.push_back('\n');
    }
    return text;
}

bool writeDictionaryFolder(const Dictionary& dictionary, const std::filesystem::path& folder, WordListFault& fault)
{
    const std::pair<const char*, const WordList*> lists[] = {{"eword", &dictionary.eword},
                                                             {"pmean", &dictionary.pmean},
                                                             {"pword", &dictionary.pword},
                                                             {"emean", &dictionary.emean}};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, list] : lists) {
        const auto temporary = folder / (std::string(name) + ".tmp");
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << wordListText(*list);
        if (!out.flush()) {
            fault = {temporary, 0, "cannot be written"};
            return false;
        }
    }
    for (const auto& [name, list] : lists) {
        std::filesystem::rename(folder / (std::string(name) + ".tmp"), folder / name, error);
        if (error) {
            fault = {folder / name, 0, error.message()};
            return false;
        }
    }
    return true;
}

}  // namespace varkelo
