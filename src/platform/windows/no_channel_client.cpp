/*
 * Answers every remote request with NoChannel, without touching its arguments.
 */
#include "remote_channel.h"

namespace remote_client {

namespace {
Answer None() { return {Answer::NoChannel, "no channel to a running Vorquel on this system yet"}; }
}  // namespace

Answer Send(const vorquel::remote::Command&, const vorquel::remote::CommandValue&) { return None(); }
// The status stays as the caller left it, so only the answer tells.
Answer Read(vorquel::remote::Status&) { return None(); }
Answer Follow(const std::function<void(const vorquel::remote::Status*)>&) { return None(); }

}  // namespace remote_client
