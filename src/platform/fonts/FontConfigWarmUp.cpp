#include "platform/fonts/FontConfigWarmUp.h"

#ifdef VARKELO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace varkelo {

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef VARKELO_HAVE_FONTCONFIG
    // The configuration stays fontconfig's own, current for the process:
    // Qt's own FcInit finds it loaded and returns at once.
    reading_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait()
{
    if (reading_.joinable())
        reading_.join();
}

}  // namespace varkelo
