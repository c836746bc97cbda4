#pragma once

#include "lookup/LookupCommand.h"

namespace varkelo {

// The word lists built into varkelo-lookup, as text in the program's
// read-only data: nothing to inflate or copy at start.
LookupLists embeddedLookupLists();

}  // namespace varkelo
