#pragma once

#include <QString>

#include "core/WordList.h"

namespace varkelo {

// Pashto headwords that the mapped keys reach: H types alef, F beh.
inline Dictionary pashtoKeysFixture()
{
    Dictionary d;
    d.eword = {u"A", u"Bare"};
    d.pmean = {u"\u0627\u0644\u0641", u"\u0644\u0648\u0691"};
    d.pword = {u"\u0627", u"\u0627\u0628\u0644", u"\u0628\u0644\u0647"};
    d.emean = {u"the letter alef", u"bare", u"yes"};
    return d;
}

inline QString u16(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace varkelo
