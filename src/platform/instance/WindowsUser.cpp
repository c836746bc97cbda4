#include "platform/instance/WindowsUser.h"

#include <sddl.h>

namespace varkelo {

WindowsUser WindowsUser::ofProcess(HANDLE process)
{
    WindowsUser user;
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return user;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> tokenUser(size);
    if (size > 0 && ::GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size))
        user.tokenUser_ = std::move(tokenUser);
    ::CloseHandle(token);
    return user;
}

PSID WindowsUser::sid() const { return reinterpret_cast<const TOKEN_USER*>(tokenUser_.data())->User.Sid; }

QString WindowsUser::identifier() const
{
    LPWSTR text = nullptr;
    if (!isValid() || !::ConvertSidToStringSidW(sid(), &text))
        return {};
    const QString identifier = QString::fromWCharArray(text);
    ::LocalFree(text);
    return identifier;
}

bool WindowsUser::isSameAs(const WindowsUser& other) const
{
    return isValid() && other.isValid() && ::EqualSid(sid(), other.sid());
}

}  // namespace varkelo
