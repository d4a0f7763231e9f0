/*
 * Checks who can reach the pipe and how each side knows the other. The expected name is put
 * together from the session and the user's SID. A real pipe is then made with the owner-only
 * attributes, and its owner and access list are read back from the kernel object, not from the
 * attributes it was given. Last, a client opens it and checks whom its server runs as.
 */
#include "pipe_security.h"
#include "pipe_name.h"
#include "system/owned_handle.h"
#include "system_text.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using pipe_security::UserSid;

TEST(PipeName, IsPerSessionAndUser) {
    const std::optional<UserSid> user = UserSid::OfThisProcess();
    ASSERT_TRUE(user);
    DWORD session = 0;
    ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
    EXPECT_EQ(PipeName(), L"\\\\.\\pipe\\vorquel-" + std::to_wstring(session) + L"-" + user->Text());
    EXPECT_EQ(user->Text().rfind(L"S-1-", 0), 0u);
}

// The pipe admits its user alone, who owns it; a client sees that its server
// runs as itself.
TEST(PipeSecurity, AdmitsTheUserAlone) {
    const std::optional<UserSid> user = UserSid::OfThisProcess();
    ASSERT_TRUE(user);
    pipe_security::OwnerOnly security(*user);
    ASSERT_NE(security.attributes(), nullptr);
    const std::wstring name = L"\\\\.\\pipe\\vorquel-security-test-" + std::to_wstring(GetCurrentProcessId());
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes the call fail where the name already exists, so the
    // security read back below is that of this pipe.
    const OwnedHandle server(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                              PIPE_TYPE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1, 512, 512, 0,
                                              security.attributes()));
    ASSERT_TRUE(server) << SystemMessage(GetLastError());

    PACL acl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // `owner` and `acl` point into `descriptor`, which is why it is freed only after the last
    // check on them.
    ASSERT_EQ(GetSecurityInfo(server.get(), SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &acl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(*user == owner);
    ASSERT_NE(acl, nullptr);
    EXPECT_EQ(acl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, &ace));
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    // The SID lies inside the entry itself, starting at SidStart, so that field's address is the
    // SID.
    EXPECT_TRUE(*user == const_cast<DWORD*>(&allowed->SidStart));
    LocalFree(descriptor);

    const OwnedHandle client(
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client) << SystemMessage(GetLastError());
    std::string why;
    EXPECT_TRUE(pipe_security::ServerRunsAs(client.get(), *user, why)) << why;
}

TEST(PipeSecurity, AnotherSidIsNotTheUser) {
    const std::optional<UserSid> user = UserSid::OfThisProcess();
    ASSERT_TRUE(user);
    unsigned char system[SECURITY_MAX_SID_SIZE];
    // Goes in as the room in the buffer and comes out as the SID's length.
    DWORD size = sizeof system;
    ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size));
    EXPECT_FALSE(*user == static_cast<PSID>(system));
    EXPECT_FALSE(*user == nullptr);
}

}  // namespace
