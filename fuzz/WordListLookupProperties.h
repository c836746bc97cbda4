#pragma once

#include <string>
#include <string_view>

namespace varkelo {

// Reads `bytes` as a word-list file and takes it the whole way a list goes:
// the dictionary image written from it, that image opened and checked in
// full, and the lookup tool answering from it, with the file's lines as the
// words on standard input and as a command line. Returns the first promise
// that breaks, or nothing:
// - a rejected file is named at its first bad line ("list:LINE: reason");
// - an accepted list holds every line unchanged and nothing an entry may not;
// - its image opens under the full check and holds the same entries;
// - the image's search and the tool give what the plain scan of the list gives;
// - the tool ends with 0, 1 or 2, writes nothing that acts on a terminal,
//   echoes no word at length and stops after a few lines that are not UTF-8.
// A rejected file still feeds the tool its words, over lists of our own.
std::string brokenWordListPromise(std::string_view bytes);

}  // namespace varkelo
