/*
 * Names the pipe by session and user, so session 2 gives "vorquel-2-" and the SID; a failed lookup
 * gives an empty name.
 */
#include "pipe_name.h"

#include "pipe_security.h"

std::wstring PipeName() {
    const std::optional<pipe_security::UserSid> user = pipe_security::UserSid::OfThisProcess();
    DWORD session = 0;
    if (!user || !ProcessIdToSessionId(GetCurrentProcessId(), &session)) return {};
    const std::wstring sid = user->Text();
    if (sid.empty()) return {};
    return L"\\\\.\\pipe\\vorquel-" + std::to_wstring(session) + L"-" + sid;
}
