/*
 * Serves no remote control: the caller gets null, the target goes unused.
 */
#include "remote_channel.h"

std::unique_ptr<RemoteService> ServeRemote(vorquel::remote::Target&) { return nullptr; }
