#include "pack/ImportReport.h"

#include <algorithm>

namespace varkelo::pack {

std::uint32_t ImportReport::addSource(std::string name, std::string format)
{
    sources_.push_back({std::move(name), std::move(format), 0, 0, 0, {}, {}});
    return static_cast<std::uint32_t>(sources_.size() - 1);
}

void ImportReport::kept(std::uint32_t source) { ++sources_.at(source).kept; }

void ImportReport::merged(std::uint32_t source) { ++sources_.at(source).merged; }

void ImportReport::skipped(std::uint32_t source, const std::string& place, const std::string& reason)
{
    ++sources_.at(source).skipped;
    count(sources_[source].skips, place, reason);
}

void ImportReport::changed(std::uint32_t source, const std::string& place, const std::string& reason)
{
    count(sources_.at(source).changes, place, reason);
}

const std::string& ImportReport::sourceName(std::uint32_t source) const { return sources_.at(source).name; }

std::uint64_t ImportReport::keptCount(std::uint32_t source) const { return sources_.at(source).kept; }

std::uint64_t ImportReport::skippedCount(std::uint32_t source) const { return sources_.at(source).skipped; }

void ImportReport::count(std::map<std::string, Reason>& reasons, const std::string& place, const std::string& reason)
{
    Reason& tally = reasons[reason];
    ++tally.count;
    if (tally.places.size() < kPlacesShown)
        tally.places.push_back(place);
}

void ImportReport::printReasons(std::ostream& out, const char* what, const std::map<std::string, Reason>& reasons)
{
    // The commonest reason first: it is the one worth fixing in the source.
    std::vector<const std::pair<const std::string, Reason>*> order;
    for (const auto& reason : reasons)
        order.push_back(&reason);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->second.count > b->second.count; });
    for (const auto* reason : order) {
        out << "  " << what << ' ' << reason->second.count << ": " << reason->first << " (";
        for (std::size_t i = 0; i < reason->second.places.size(); ++i)
            out << (i ? ", " : "") << reason->second.places[i];
        out << (reason->second.count > reason->second.places.size() ? ", ...)\n" : ")\n");
    }
}

void ImportReport::print(std::ostream& out) const
{
    for (const Source& source : sources_) {
        out << "varkelo-pack: " << source.name << " (" << source.format
            << "): " << source.kept + source.merged + source.skipped << " read, " << source.kept << " kept, "
            << source.merged << " merged, " << source.skipped << " skipped\n";
        printReasons(out, "skipped", source.skips);
        printReasons(out, "changed", source.changes);
    }
}

}  // namespace varkelo::pack
