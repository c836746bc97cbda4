#include "core/Environment.h"

#include <cstdlib>

#include "core/Utf.h"

namespace varkelo {

std::optional<std::string> processEnvironment(const char* name)
{
#ifdef _WIN32
    // The narrow environment is in the ANSI code page; the wide one holds any name.
    const std::u16string wideName = utf8ToUtf16(name);
    if (const wchar_t* value = _wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str())))
        return utf16ToUtf8(reinterpret_cast<const char16_t*>(value));
#else
    if (const char* value = std::getenv(name))
        return std::string(value);
#endif
    return std::nullopt;
}

}  // namespace varkelo
