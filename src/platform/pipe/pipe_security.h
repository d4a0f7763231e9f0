#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Who may use the pipe: the user this process runs as, and nobody else.
namespace pipe_security {

// The user a process runs as, as its token says.
class UserSid {
public:
    // This process's user; nothing where its token cannot be read.
    static std::optional<UserSid> OfThisProcess();
    static std::optional<UserSid> OfProcess(DWORD processId);

    PSID get() const;
    std::wstring Text() const;  // S-1-5-21-…
    bool operator==(PSID other) const;

private:
    static std::optional<UserSid> OfToken(HANDLE token);
    std::vector<unsigned char> tokenUser_;  // a TOKEN_USER and the SID it points into
};

// A security descriptor that admits `user` alone, as the pipe's owner and the
// only entry of its access list.
class OwnerOnly {
public:
    explicit OwnerOnly(const UserSid& user);
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;
    SECURITY_ATTRIBUTES* attributes() { return ok_ ? &attributes_ : nullptr; }

private:
    std::vector<unsigned char> acl_;
    std::vector<unsigned char> sid_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ok_ = false;
};

// Whether the server end of `pipe` belongs to `user`: the pipe object's owner,
// or else the user its server process runs as. Another user could have
// created a pipe of this name first, to read what is sent to it; nothing is
// sent before this holds. `why` says what was found otherwise.
bool ServerRunsAs(HANDLE pipe, const UserSid& user, std::string& why);

}  // namespace pipe_security
