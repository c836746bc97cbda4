#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/WordList.h"

namespace varkelo {

// What is wrong with a word-list file, and where: line is 1-based, 0 when
// the fault concerns the file as a whole.
struct WordListFault {
    std::filesystem::path file;
    std::size_t line = 0;
    std::string reason;

    // "file:line: reason" in UTF-8, whatever the platform's path encoding.
    std::string message() const;
};

// The longest entry a word-list file may hold, in UTF-8 bytes: far above
// any real entry, far below what would swamp the embedding build.
inline constexpr std::size_t kLongestEntryBytes = 65536;

// The first character of `entry` that no word list may hold, as a reason
// naming its column; empty when the entry is clean. The dictionary image
// reader holds its entries to the same rule.
std::string entryCharacterFault(std::u16string_view entry);

// Reads a word-list file: UTF-8, one entry per line ending in LF (the last
// line's LF is optional), a leading byte-order mark skipped. Rejects invalid
// UTF-8, characters beyond the BMP, control characters (CR included),
// noncharacters and entries longer than kLongestEntryBytes, naming the line.
std::optional<WordList> parseWordListFile(std::string_view bytes, const std::filesystem::path& fileName,
                                          WordListFault& fault);

// The four files of a data folder, named after their lists; also checks
// that each pair has equal lengths.
std::optional<Dictionary> readDictionaryFolder(const std::filesystem::path& folder, WordListFault& fault);

// The text of a word-list file: every entry in UTF-8, each followed by LF.
std::string wordListText(const WordList& list);

// Writes the four files of a data folder, creating the folder. All four are
// written under temporary names first, so a failure leaves no partial set.
bool writeDictionaryFolder(const Dictionary& dictionary, const std::filesystem::path& folder, WordListFault& fault);

}  // namespace varkelo
