#include "QuietImport.h"

#include <sstream>
#include <string>
#include <tuple>

#include "pack/ProgressBar.h"
#include "pack/SourceImport.h"
#include "FinishedLists.h"

namespace varkelo::pack::test {

QuietImport::QuietImport(const PackOptions& options)
{
    std::ostringstream quiet;
    ProgressBar progress(quiet, false);
    std::string reverseSummary;
    importSources(options, report, progress, reverseSummary, englishPashto, pashtoEnglish);
}

Dictionary importQuietly(const PackOptions& options)
{
    const QuietImport import(options);
    Dictionary lists;
    std::tie(lists.eword, lists.pmean) = listsOf(import.englishPashto);
    std::tie(lists.pword, lists.emean) = listsOf(import.pashtoEnglish);
    return lists;
}

}  // namespace varkelo::pack::test
