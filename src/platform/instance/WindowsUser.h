#pragma once

#include <QString>

#include <windows.h>

#include <vector>

namespace varkelo {

// The user a Windows process runs as, read from its access token.
class WindowsUser {
public:
    // Invalid when the token cannot be read.
    static WindowsUser ofProcess(HANDLE process);

    bool isValid() const { return !tokenUser_.empty(); }
    // The security identifier as text ("S-1-5-21-..."); empty when invalid.
    QString identifier() const;
    // Both known and the same user.
    bool isSameAs(const WindowsUser& other) const;

private:
    PSID sid() const;

    // A TOKEN_USER and the identifier it points into.
    std::vector<BYTE> tokenUser_;
};

}  // namespace varkelo
