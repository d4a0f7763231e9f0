/*
 * Answers whose process or pipe this is, and builds security attributes that admit one user.
 * UserSid reads the user from a process's token and keeps it in its own buffer; OwnerOnly copies
 * that SID into an access list, and ServerRunsAs compares it with a pipe's owner, then with the
 * user of the serving process.
 */
#include "pipe_security.h"
#include "system/owned_handle.h"
#include "system_text.h"

#include <aclapi.h>
#include <sddl.h>

namespace pipe_security {

std::optional<UserSid> UserSid::OfToken(HANDLE token) {
    DWORD size = 0;
    // Called without a buffer just to learn the size; a size still 0 means the token could not be
    // read at all.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    UserSid user;
    user.tokenUser_.resize(size);
    if (!GetTokenInformation(token, TokenUser, user.tokenUser_.data(), size, &size)) return std::nullopt;
    if (!IsValidSid(user.get())) return std::nullopt;
    return user;
}

std::optional<UserSid> UserSid::OfThisProcess() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return std::nullopt;
    // The token can be closed on return, because OfToken copies the user into its own buffer.
    const OwnedHandle owned(token);
    return OfToken(token);
}

std::optional<UserSid> UserSid::OfProcess(DWORD processId) {
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    HANDLE token = nullptr;
    if (!process || !OpenProcessToken(process.get(), TOKEN_QUERY, &token)) return std::nullopt;
    const OwnedHandle owned(token);
    return OfToken(token);
}

PSID UserSid::get() const {
    // The buffer came from GetTokenInformation(TokenUser), and vector storage
    // is aligned for any ordinary type.
    return reinterpret_cast<const TOKEN_USER*>(tokenUser_.data())->User.Sid;
}

std::wstring UserSid::Text() const {
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(get(), &text)) return {};
    std::wstring result(text);
    LocalFree(text);
    return result;
}

bool UserSid::operator==(PSID other) const { return other != nullptr && IsValidSid(other) && EqualSid(get(), other); }

OwnerOnly::OwnerOnly(const UserSid& user) {
    const DWORD sidLength = GetLengthSid(user.get());
    sid_.resize(sidLength);
    if (!CopySid(sidLength, sid_.data(), user.get())) return;
    // ACCESS_ALLOWED_ACE already counts the SID's first DWORD, hence the subtraction: a 28-byte
    // SID takes 8 + 12 - 4 + 28 = 44 bytes.
    const DWORD aclLength = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + sidLength;
    acl_.resize(aclLength);
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    // The descriptor holds pointers into acl_ and sid_, so those buffers must stay in place while
    // it is in use. The first step that fails ends the chain and leaves ok_ false.
    ok_ = InitializeAcl(acl, aclLength, ACL_REVISION) &&
          AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid_.data()) &&
          InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
          SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
          SetSecurityDescriptorOwner(&descriptor_, sid_.data(), FALSE);
    attributes_ = {sizeof attributes_, &descriptor_, FALSE};
}

bool ServerRunsAs(HANDLE pipe, const UserSid& user, std::string& why) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD read = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                       nullptr, &descriptor);
    // Compared before the LocalFree below, since `owner` points into the descriptor.
    const bool ownedByUser = read == ERROR_SUCCESS && user == owner;
    if (descriptor != nullptr) LocalFree(descriptor);
    if (ownedByUser) return true;

    // An elevated Vorquel's pipe may be owned by the administrators' group.
    ULONG serverId = 0;
    if (!GetNamedPipeServerProcessId(pipe, &serverId)) {
        why = "its server cannot be told: " + SystemMessage(GetLastError());
        return false;
    }
    const std::optional<UserSid> server = UserSid::OfProcess(serverId);
    // A server whose user cannot be read is turned down like one of another user; only `why`
    // differs.
    if (server && user == server->get()) return true;
    why = server ? "its server (process " + std::to_string(serverId) + ") runs as another user"
                 : "the user of its server (process " + std::to_string(serverId) + ") cannot be read";
    return false;
}

}  // namespace pipe_security
