#pragma once

#include "core/WordList.h"
#include "pack/EntryBuilder.h"
#include "pack/ImportReport.h"
#include "pack/PackOptions.h"

namespace varkelo::pack::test {

// The finished builders of the sources of `options` and their report, the
// progress unseen.
struct QuietImport {
    explicit QuietImport(const PackOptions& options);
    ImportReport report;
    EntryBuilder englishPashto{report};
    EntryBuilder pashtoEnglish{report};
};

// The lists that the sources of `options` make, the progress and the report unseen.
Dictionary importQuietly(const PackOptions& options);

}  // namespace varkelo::pack::test
