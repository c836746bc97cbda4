#pragma once

#include <cstddef>
#include <filesystem>

#include "pack/LineReader.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {

// Reads a tab-separated glossary: UTF-8, one entry a line, the headword, a
// TAB and the meaning (one sense; further TABs belong to the meaning). Lines
// that start with '#' and blank lines are skipped; a leading byte-order mark
// is skipped and CRLF line ends are accepted. Throws SourceError naming
// "file:line" on invalid UTF-8, a line without a TAB, an empty headword or
// a line longer than `lineCap`.
void readTabSeparated(const std::filesystem::path& path, EntrySink& sink,
                      std::size_t lineCap = LineReader::kDefaultCap);

}  // namespace varkelo::pack
