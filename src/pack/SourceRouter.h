#pragma once

#include <cstdint>

#include "pack/EntryBuilder.h"
#include "pack/ImportReport.h"
#include "pack/PackOptions.h"
#include "pack/ProgressBar.h"
#include "pack/SourceEntry.h"

namespace varkelo::pack {

// Takes a reader's entries to the direction their source feeds. For --both
// an entry goes by the language its reader gave it, else by its headword's
// script: any Arabic letter makes it Pashto. An entry a reader marked as
// the other language of a one-direction source is skipped, with the reason.
class SourceRouter final : public EntrySink {
public:
    SourceRouter(SourceRoute route, std::uint32_t source, EntryBuilder& englishPashto, EntryBuilder& pashtoEnglish,
                 ImportReport& report, ProgressBar& progress);

    void entry(SourceEntry entry) override;
    void skipped(const std::string& place, const std::string& reason) override;
    void progress(std::uint64_t done, std::uint64_t total) override;

private:
    SourceRoute route_;
    std::uint32_t source_;
    EntryBuilder& englishPashto_;
    EntryBuilder& pashtoEnglish_;
    ImportReport& report_;
    ProgressBar& progress_;
};

}  // namespace varkelo::pack
