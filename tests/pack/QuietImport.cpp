#include "QuietImport.h"

#include <sstream>
#include <string>

#include "pack/ImportReport.h"
#include "pack/ProgressBar.h"
#include "pack/SourceImport.h"

namespace varkelo::pack::test {

Dictionary importQuietly(const PackOptions& options)
{
    ImportReport report;
    std::ostringstream quiet;
    ProgressBar progress(quiet, false);
    std::string reverseSummary;
    return importSources(options, report, progress, reverseSummary);
}

}  // namespace varkelo::pack::test
