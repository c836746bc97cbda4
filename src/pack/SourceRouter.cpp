#include "pack/SourceRouter.h"

#include "core/ArabicLetters.h"
#include "core/Utf.h"

namespace varkelo::pack {

SourceRouter::SourceRouter(SourceRoute route, std::uint32_t source, EntryBuilder& englishPashto,
                           EntryBuilder& pashtoEnglish, ImportReport& report, ProgressBar& progress)
    : route_(route), source_(source), englishPashto_(englishPashto), pashtoEnglish_(pashtoEnglish), report_(report),
      progress_(progress)
{
}

void SourceRouter::entry(SourceEntry entry)
{
    Language language = entry.language;
    if (route_ == SourceRoute::Both) {
        if (language == Language::Unknown)
            language = holdsArabicLetter(utf8ToUtf16(entry.headword)) ? Language::Pashto : Language::English;
    } else {
        const Language fed = route_ == SourceRoute::EnglishPashto ? Language::English : Language::Pashto;
        if (language != Language::Unknown && language != fed) {
            report_.skipped(source_, entry.place,
                            fed == Language::English ? "a Pashto headword in an English-Pashto source (see --both)"
                                                     : "an English headword in a Pashto-English source (see --both)");
            return;
        }
        language = fed;
    }
    (language == Language::English ? englishPashto_ : pashtoEnglish_).add(entry, source_);
}

void SourceRouter::skipped(const std::string& place, const std::string& reason)
{
    report_.skipped(source_, place, reason);
}

void SourceRouter::progress(std::uint64_t done, std::uint64_t total) { progress_.update(done, total); }

}  // namespace varkelo::pack
