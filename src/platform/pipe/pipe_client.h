#pragma once

#include "remote_channel.h"

#include <windows.h>

#include <functional>
#include <string>

// The command line's side of the pipe, on a pipe of any name (remote_client's
// calls use PipeName()). Blocking, with no event loop: each call opens the pipe, checks
// that its server runs as this user, sends one request line and reads the
// answer, within a few seconds.
namespace pipe_client {

remote_client::Answer Send(const std::wstring& pipe, const vorquel::remote::Command& command,
                           const vorquel::remote::CommandValue& value);
remote_client::Answer Read(const std::wstring& pipe, vorquel::remote::Status& status);
// As remote_client::Follow: the status, then each change, nullptr while no
// Vorquel serves the pipe (looked for again once a second). Ends on a failure,
// or with Done once `stop` (an event, or nullptr for never) is set.
remote_client::Answer Follow(const std::wstring& pipe, const std::function<void(const vorquel::remote::Status*)>& show,
                             HANDLE stop);

}  // namespace pipe_client
