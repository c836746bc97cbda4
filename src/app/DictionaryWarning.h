#pragma once

#include <string>

namespace varkelo {

// Tells the user, in a dialog that waits for OK, that a dictionary file
// could not be used and the built-in dictionary is used instead; `fault`
// names the file and what is wrong with it.
void warnOfDictionaryFault(const std::string& fault);

}  // namespace varkelo
