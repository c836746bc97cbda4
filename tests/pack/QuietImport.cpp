#include "QuietImport.h"

#include <sstream>
#include <string>
#include <tuple>

#include "pack/EntryBuilder.h"
#include "pack/ImportReport.h"
#include "pack/ProgressBar.h"
#include "pack/SourceImport.h"
#include "FinishedLists.h"

namespace varkelo::pack::test {

Dictionary importQuietly(const PackOptions& options)
{
    ImportReport report;
    std::ostringstream quiet;
    ProgressBar progress(quiet, false);
    std::string reverseSummary;
    EntryBuilder englishPashto(report);
    EntryBuilder pashtoEnglish(report);
    importSources(options, report, progress, reverseSummary, englishPashto, pashtoEnglish);
    Dictionary lists;
    std::tie(lists.eword, lists.pmean) = listsOf(englishPashto);
    std::tie(lists.pword, lists.emean) = listsOf(pashtoEnglish);
    return lists;
}

}  // namespace varkelo::pack::test
