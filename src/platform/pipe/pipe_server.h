#pragma once

#include "remote_channel.h"

#include <memory>
#include <string>

// The running program's side of the pipe, on a pipe of any name (ServeRemote
// uses PipeName()). The first Vorquel owns the pipe; a later one looks again
// once a second and takes it over when the first has gone.
std::unique_ptr<RemoteService> ServePipe(const std::wstring& pipe, vorquel::remote::Target& target);
