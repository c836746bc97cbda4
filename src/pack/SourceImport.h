#pragma once

#include <string>

#include "core/DictionaryImageWriter.h"
#include "pack/EntryBuilder.h"
#include "pack/ImportReport.h"
#include "pack/PackOptions.h"
#include "pack/ProgressBar.h"

namespace varkelo::pack {

// The name of a format as the report shows it: "tab-separated", "StarDict"...
std::string formatName(SourceFormat format);

// Reads every source of `options` in order into the two directions,
// reverses into an empty direction when asked (saying what it did in
// `reverseSummary`), and finishes both: headwords merged, meanings one
// line each, both lists in their language's collation. Throws SourceError
// at the first fault of a source, naming the file and place.
void importSources(const PackOptions& options, ImportReport& report, ProgressBar& progress, std::string& reverseSummary,
                   EntryBuilder& englishPashto, EntryBuilder& pashtoEnglish);

// The image's lists from the two finished directions, which must outlive them.
ImageLists imageListsOf(const EntryBuilder& englishPashto, const EntryBuilder& pashtoEnglish);

// The forms tables of the two finished directions' headwords.
ImageForms imageFormsOf(const EntryBuilder& englishPashto, const EntryBuilder& pashtoEnglish);

}  // namespace varkelo::pack
