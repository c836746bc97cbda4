#pragma once

#include <filesystem>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

// Reads a tab-separated glossary: UTF-8, one entry a line, the headword, a
// TAB and the meaning (one sense; further TABs belong to the meaning). Lines
// that start with '#' and blank lines are skipped; a leading byte-order mark
// is skipped and CRLF line ends are accepted. Throws SourceError naming
// "file:line" on invalid UTF-8, a line without a TAB or an empty headword.
void readTabSeparated(const std::filesystem::path& path, EntrySink& sink);

}  // namespace varkelo::pack
