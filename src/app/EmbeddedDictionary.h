#pragma once

#include "core/WordList.h"

namespace varkelo {

// The word lists built into the program, inflated in full.
Dictionary loadEmbeddedDictionary();

}  // namespace varkelo
