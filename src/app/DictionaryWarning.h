#pragma once

#include <string>

namespace varkelo {

// Tells the user, in a dialog that waits for OK, that a dictionary file
// could not be used and the built-in dictionary is used instead; `fault`
// names the file and what is wrong with it.
void warnOfDictionaryFault(const std::string& fault);

// Tells the user that a dictionary file that appeared or changed while the
// program runs could not be used, so the dictionary in use stays. The
// dialog is left open without waiting, so the program goes on answering.
void warnOfRefusedDictionary(const std::string& fault);

}  // namespace varkelo
