#pragma once

#include <utility>

#include "core/Utf.h"
#include "core/WordList.h"
#include "pack/EntryBuilder.h"

namespace varkelo::pack {

// The headwords and meanings of a finished builder, as the image holds them.
inline std::pair<WordList, WordList> listsOf(const EntryBuilder& builder)
{
    std::pair<WordList, WordList> lists;
    for (std::size_t i = 0; i < builder.size(); ++i) {
        lists.first.push_back(utf8ToUtf16(builder.headword(i)));
        lists.second.push_back(utf8ToUtf16(builder.meaning(i)));
    }
    return lists;
}

inline std::pair<WordList, WordList> finishedLists(EntryBuilder& builder, const char* locale)
{
    builder.finish(locale);
    return listsOf(builder);
}

}  // namespace varkelo::pack
