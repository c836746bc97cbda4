#pragma once

namespace varkelo::pack {

// Asks for the heap an import builds its entries in to be backed by large
// pages where the system offers them on request (Linux with glibc). Half a
// million entries touch some 200 MB a page at a time, and faulting that in
// 4 KB pages costs a tenth of the import; elsewhere it does nothing. Call
// it first thing, before the heap holds anything large.
void preferLargePages();

}  // namespace varkelo::pack
