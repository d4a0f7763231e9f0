#include "pipe_security.h"
#include "core/remote.h"
#include "pipe_name.h"
#include "pipe_server.h"
#include "system/owned_handle.h"
#include "system_text.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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

// A timer nobody asks anything of: its server is only looked at.
class IdleTarget : public vorquel::remote::Target {
public:
    vorquel::remote::Status Read() const override { return {}; }
    void Run(const vorquel::remote::Command&, const vorquel::remote::CommandValue&,
             std::function<void(std::optional<vorquel::remote::Refusal>)> done) override {
        done(std::nullopt);
    }
    void Activate() override {}
    void SetChangeListener(std::function<void(bool)>) override {}
};

struct LocalFreeing {
    void operator()(void* memory) const { LocalFree(memory); }
};

// The running server's pipe, as a client reaches it: owned by the user, whose
// access list admits that user alone; and the client sees that its server runs
// as itself.
TEST(PipeSecurity, TheServersPipeAdmitsTheUserAlone) {
    const std::optional<UserSid> user = UserSid::OfThisProcess();
    ASSERT_TRUE(user);
    const std::wstring name = L"\\\\.\\pipe\\vorquel-security-test-" + std::to_wstring(GetCurrentProcessId());
    IdleTarget target;
    const std::unique_ptr<RemoteService> server = ServePipe(name, target);
    ASSERT_TRUE(server);
    const OwnedHandle client(
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client) << SystemMessage(GetLastError());

    PACL acl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR read = nullptr;
    ASSERT_EQ(GetSecurityInfo(client.get(), SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &acl, nullptr, &read),
              static_cast<DWORD>(ERROR_SUCCESS));
    const std::unique_ptr<void, LocalFreeing> descriptor(read);
    EXPECT_TRUE(*user == owner);
    ASSERT_NE(acl, nullptr);
    EXPECT_EQ(acl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, &ace));
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_TRUE(*user == const_cast<DWORD*>(&allowed->SidStart));

    std::string why;
    EXPECT_TRUE(pipe_security::ServerRunsAs(client.get(), *user, why)) << why;
}

TEST(PipeSecurity, AnotherSidIsNotTheUser) {
    const std::optional<UserSid> user = UserSid::OfThisProcess();
    ASSERT_TRUE(user);
    unsigned char system[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof system;
    ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size));
    EXPECT_FALSE(*user == static_cast<PSID>(system));
    EXPECT_FALSE(*user == nullptr);
}

}  // namespace
