#pragma once

#include "core/main_controls.h"
#include "core/remote.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// The channel between a running Vorquel and the command line's commands to
// it, both ends: the running program serves its timer there, and the commands
// are sent from here. On Linux it is the user's own session bus (bus/); where
// none is named (DBUS_SESSION_BUS_ADDRESS unset) nothing is served and nothing
// is sent, and no bus is ever started for it. On Windows it is a named pipe of
// the user's logon session (pipe/), carrying the lines of core/remote_wire.h.
class RemoteService {
public:
    virtual ~RemoteService() = default;
};

// Serves `target` under the application id: the first Vorquel on the bus owns
// the name, each later one waits in line for it (and takes it when those
// before it have gone) and is reachable meanwhile under a name of its own,
// the application id followed by ".Instance" and its process id. Nothing where
// no session bus is named or the bus cannot be reached. On Windows the first
// Vorquel owns the pipe and a later one takes it over when the first has gone.
std::unique_ptr<RemoteService> ServeRemote(vorquel::remote::Target& target);

// The command line's side: each call needs a QCoreApplication and blocks until
// the answer, at most a few seconds.
namespace remote_client {

using Answer = vorquel::remote::Answer;

// How long a call waits for the running Vorquel's answer: long enough for a
// loaded desktop, short enough that a script never hangs on a program that
// stopped answering.
inline constexpr std::chrono::milliseconds kAnswerTimeout{5'000};

Answer Send(const vorquel::remote::Command& command, const vorquel::remote::CommandValue& value = {});
Answer Read(vorquel::remote::Status& status);

// Calls `show` with the status of the Vorquel that owns the name, and again on
// every change it announces, with nullptr while none runs; returns only when
// the session bus goes away (on Windows: only on a failure).
Answer Follow(const std::function<void(const vorquel::remote::Status*)>& show);

}  // namespace remote_client
