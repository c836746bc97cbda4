#pragma once

#include "core/WordList.h"
#include "pack/PackOptions.h"

namespace varkelo::pack::test {

// The lists that the sources of `options` make, the progress and the report unseen.
Dictionary importQuietly(const PackOptions& options);

}  // namespace varkelo::pack::test
