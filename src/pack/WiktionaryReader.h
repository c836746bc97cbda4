#pragma once

#include <cstddef>
#include <filesystem>

#include "pack/LineReader.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {

// True when the first line that is not blank (of the inflated content, for
// gzip) is a JSON object with a "word".
bool looksLikeWiktionary(const std::filesystem::path& path);

// Reads a Wiktionary extract: JSON Lines, plain or gzip, one object a line
// in the English Wiktionary's schema. A Pashto entry (lang_code "ps") gives
// a Pashto headword whose senses are its senses' glosses (a subsense's
// glosses joined by ": "). An English entry (lang_code "en") gives, for
// each group of its translations with code "ps" under one sense, a sense of
// the Pashto words, under the English headword. Other lines give nothing.
// A line that is not JSON, or longer than `lineCap`, is a SourceError.
// Progress counts the bytes of the file as stored (compressed, for gzip).
void readWiktionary(const std::filesystem::path& path, EntrySink& sink, std::size_t lineCap = LineReader::kDefaultCap);

}  // namespace varkelo::pack
