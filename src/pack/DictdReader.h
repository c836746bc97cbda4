#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "pack/SourceEntry.h"

namespace varkelo::pack {

// A number in dictd's base64 (A-Z a-z 0-9 + /, most significant first);
// nothing when it has another character or does not fit 64 bits.
std::optional<std::uint64_t> dictdNumber(std::string_view digits);

// The .index of the dictd database that `path` names (the .index, .dict or
// .dict.dz) when it and a .dict or .dict.dz beside it exist; nothing otherwise.
std::filesystem::path dictdIndexPath(const std::filesystem::path& path);

// True when the first lines of `index` are dictd index lines.
bool looksLikeDictdIndex(const std::filesystem::path& index);

// Reads a dictd database. Its "00database..." entries are skipped; each
// definition's first line, which repeats the headword, is dropped, though
// the headword is taken from it when the index's is only its folded form
// ("Gaul" for "gaul", "another man's" for "another mans"); the rest
// is split into senses at blank lines and at numbered lines ("1. ", "2) ")
// when two or more are numbered, a sense's lines joined into one. Braces of
// cross references ({word}) go. Entries come in the order of their
// definitions in the .dict, so a compressed .dict is inflated once.
void readDictd(const std::filesystem::path& path, EntrySink& sink);

}  // namespace varkelo::pack
