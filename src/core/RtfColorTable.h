#pragma once

#include <optional>
#include <vector>

#include "core/RichText.h"
#include "core/RtfKeywords.h"

namespace varkelo {

// The colours of an RTF document as its \colortbl lists them, each entry
// ended by a ';'. An entry without components is the automatic colour, as
// is a number the table lacks.
class RtfColorTable {
public:
    // \redN, \greenN and \blueN set a component of the entry being read,
    // clamped to 0..255; other words are no part of a colour.
    void readWord(RtfKeyword keyword, long long value);
    void endEntry();

    std::optional<Rgb> colorAt(int number) const;

private:
    std::vector<std::optional<Rgb>> colors_;
    Rgb pending_;
    bool pendingSet_ = false;
};

}  // namespace varkelo
