/*
 * Carries requests from the command line to the running Vorquel and turns what comes back into an
 * Answer. Send and Read go through Ask, which encodes the request, opens a Link, writes one line
 * and decodes the one line that answers it; Follow keeps its Link open and reads status lines,
 * looking for a new server when the old one goes. A Link must be opened before it writes or reads,
 * since Open supplies the pipe and the event both use.
 */
#include "core/remote_wire.h"
#include "overlapped.h"
#include "pipe_client.h"
#include "pipe_name.h"
#include "pipe_security.h"
#include "system/owned_handle.h"
#include "system_text.h"

#include <chrono>
#include <exception>
#include <optional>

using remote_client::Answer;
using vorquel::remote::Status;
namespace wire = vorquel::remote::wire;

namespace pipe_client {

namespace {

using Clock = std::chrono::steady_clock;

// How often a follower looks for a Vorquel while none serves the pipe.
constexpr DWORD kLookAgainMs = 1'000;

// Rounds down to whole milliseconds, so 1.5 ms left gives 1 and 0.9 ms gives 0. A deadline already
// past gives 0 too, where a plain cast of -1 would come out as INFINITE.
DWORD MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<DWORD>(left);
}

Answer NoAnswer() {
    return {
        Answer::Failed,
        "the running Vorquel did not answer within " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(remote_client::kAnswerTimeout).count()) +
            " seconds"};
}

// One connection to the running Vorquel. Every wait ends at a deadline (or
// never, when none is given) or when `stop` is set.
class Link {
public:
    // Closed is kept apart from Failed because Follow looks for a Vorquel again after the first
    // and gives up after the second.
    enum class Outcome { Done, Closed, TimedOut, Stopped, Failed };

    Answer Open(const std::wstring& name, Clock::time_point deadline) {
        const std::optional<pipe_security::UserSid> user = pipe_security::UserSid::OfThisProcess();
        if (!user) return {Answer::Failed, "cannot tell which user this is: " + SystemMessage(GetLastError())};
        while (true) {
            // Identification only: a server may learn who calls, never act as them.
            HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
            if (pipe != INVALID_HANDLE_VALUE) {
                pipe_ = OwnedHandle(pipe);
                break;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND) return {Answer::NotRunning, "no Vorquel is running"};
            if (error == ERROR_ACCESS_DENIED)
                return {Answer::Failed, "the pipe " + Utf8(name) + " belongs to another user; nothing was sent"};
            if (error != ERROR_PIPE_BUSY)
                return {Answer::Failed, "cannot open " + Utf8(name) + ": " + SystemMessage(error)};
            // Every instance is taken: the server opens another at once.
            const DWORD left = MillisecondsUntil(deadline);
            // Checked before the wait because WaitNamedPipeW takes 0 as the server's default
            // timeout, not as no wait.
            if (left == 0) return NoAnswer();
            // The result is not needed: the next CreateFileW decides, and if another client took
            // the free instance first, the loop waits again with less time left.
            WaitNamedPipeW(name.c_str(), left);
        }
        std::string why;
        if (!pipe_security::ServerRunsAs(pipe_.get(), *user, why))
            return {Answer::Failed,
                    "the pipe " + Utf8(name) + " is not this user's Vorquel (" + why + "); nothing was sent"};
        // Manual-reset, so it stays set after the wait has seen it. Reads and writes share it,
        // which works as long as one operation is over before the next starts.
        event_ = OwnedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!event_) return {Answer::Failed, "cannot wait on the pipe: " + SystemMessage(GetLastError())};
        return {};
    }

    // Windows uses `bytes` and `overlapped` until the write is over; they may be locals because
    // Finish returns only once the operation has ended or been abandoned.
    Outcome WriteLine(const std::string& line, Clock::time_point deadline) {
        const std::string bytes = line + '\n';
        OVERLAPPED overlapped = Fresh();
        DWORD written = 0;
        if (!WriteFile(pipe_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped) &&
            GetLastError() != ERROR_IO_PENDING)
            return Failure(GetLastError());
        const Outcome outcome = Finish(overlapped, written, deadline, nullptr);
        if (outcome == Outcome::Done && written != bytes.size()) return Outcome::Closed;
        return outcome;
    }

    // Hands out buffered lines before touching the pipe: if one read brings two and a half lines,
    // this call returns the first, the next returns the second at once, and the one after reads
    // on. The deadline is a point in time, so a line that comes in pieces gets no new allowance
    // for each.
    Outcome ReadLine(std::string& line, std::optional<Clock::time_point> deadline, HANDLE stop) {
        while (true) {
            if (std::optional<std::string> next = reader_.Next()) {
                line = std::move(*next);
                return Outcome::Done;
            }
            if (reader_.Overlong()) {
                error_ = "a line longer than " + std::to_string(wire::kMaxLine) + " bytes";
                return Outcome::Failed;
            }
            OVERLAPPED overlapped = Fresh();
            DWORD read = 0;
            if (!ReadFile(pipe_.get(), buffer_, sizeof buffer_, nullptr, &overlapped) &&
                GetLastError() != ERROR_IO_PENDING)
                return Failure(GetLastError());
            const Outcome outcome = Finish(overlapped, read, deadline, stop);
            if (outcome != Outcome::Done) return outcome;
            if (read == 0) return Outcome::Closed;
            reader_.Feed(std::string_view(buffer_, read));
        }
    }

    const std::string& error() const { return error_; }

private:
    OVERLAPPED Fresh() {
        OVERLAPPED overlapped{};
        overlapped.hEvent = event_.get();
        return overlapped;
    }

    // These three codes mean that the other end has gone, which the outcome alone tells; any other
    // code leaves its text for error().
    Outcome Failure(DWORD error) {
        if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_NO_DATA)
            return Outcome::Closed;
        error_ = SystemMessage(error);
        return Outcome::Failed;
    }

    Outcome Finish(OVERLAPPED& overlapped, DWORD& bytes, std::optional<Clock::time_point> deadline, HANDLE stop) {
        // The operation comes first because the lowest signalled index wins: one that has ended by
        // the time `stop` is set still counts as Done. With no `stop`, the count of 1 keeps the
        // null handle out of the wait.
        const HANDLE handles[] = {overlapped.hEvent, stop};
        const DWORD waited = WaitForMultipleObjects(stop != nullptr ? 2 : 1, handles, FALSE,
                                                    deadline ? MillisecondsUntil(*deadline) : INFINITE);
        if (waited == WAIT_OBJECT_0) {
            if (GetOverlappedResult(pipe_.get(), &overlapped, &bytes, FALSE)) return Outcome::Done;
            return Failure(GetLastError());
        }
        // The operation must be over before its OVERLAPPED goes.
        Abandon(pipe_.get(), overlapped);
        if (waited == WAIT_TIMEOUT) return Outcome::TimedOut;
        if (waited == WAIT_OBJECT_0 + 1) return Outcome::Stopped;
        return Failure(GetLastError());
    }

    OwnedHandle pipe_;
    OwnedHandle event_;
    wire::LineReader reader_;
    char buffer_[4096];
    std::string error_;
};

Answer Failed(Link::Outcome outcome, const Link& link) {
    switch (outcome) {
        case Link::Outcome::TimedOut: return NoAnswer();
        case Link::Outcome::Closed: return {Answer::Failed, "the running Vorquel closed the pipe without an answer"};
        case Link::Outcome::Done:
        case Link::Outcome::Stopped:
        case Link::Outcome::Failed: break;
    }
    return {Answer::Failed, "the pipe to the running Vorquel failed: " + link.error()};
}

// One request and the one line that answers it.
Answer Ask(const std::wstring& name, const wire::Request& request, wire::Reply& reply) {
    if (name.empty()) return {Answer::NoChannel, "cannot name the pipe: this process's user cannot be read"};
    std::string asked;
    try {
        asked = wire::EncodeRequest(request);
    } catch (const std::exception& error) {
        return {Answer::Invalid, error.what()};
    }
    // One deadline for the whole exchange: if opening takes 2 seconds, the write and the read
    // share what is left.
    const Clock::time_point deadline = Clock::now() + remote_client::kAnswerTimeout;
    Link link;
    if (Answer opened = link.Open(name, deadline); opened.kind != Answer::Done) return opened;
    std::string line;
    Link::Outcome outcome = link.WriteLine(asked, deadline);
    if (outcome == Link::Outcome::Done) outcome = link.ReadLine(line, deadline, nullptr);
    if (outcome != Link::Outcome::Done) return Failed(outcome, link);
    wire::Decoded<wire::Reply> decoded = wire::DecodeReply(line);
    if (!decoded.value) return {Answer::Failed, "the running Vorquel's answer does not read: " + decoded.error};
    reply = std::move(*decoded.value);
    if (reply.kind == wire::Reply::Refused) return vorquel::remote::AnswerOf(reply.refusal);
    return {};
}

// Extra bits do no harm, a missing one does: were kAllFields 0b0111, fields of 0b1111 would pass
// and 0b0101 would not.
bool WholeStatus(const wire::Reply& reply) {
    return reply.kind == wire::Reply::Told &&
           (reply.fields & vorquel::remote::kAllFields) == vorquel::remote::kAllFields;
}

// True once `stop` is set.
bool PauseBeforeLookingAgain(HANDLE stop) {
    // Waiting on a null handle fails at once, which would turn Follow's pause into a busy loop.
    if (stop == nullptr) {
        Sleep(kLookAgainMs);
        return false;
    }
    return WaitForSingleObject(stop, kLookAgainMs) == WAIT_OBJECT_0;
}

}  // namespace

Answer Send(const std::wstring& pipe, const vorquel::remote::Command& command,
            const vorquel::remote::CommandValue& value) {
    wire::Reply reply;
    const Answer answer = Ask(pipe, {wire::Request::Run, &command, value}, reply);
    if (answer.kind == Answer::Done && reply.kind != wire::Reply::Done)
        return {Answer::Failed, "the running Vorquel answered a command with a status"};
    return answer;
}

Answer Read(const std::wstring& pipe, Status& status) {
    wire::Reply reply;
    const Answer answer = Ask(pipe, {wire::Request::Read, nullptr, {}}, reply);
    if (answer.kind != Answer::Done) return answer;
    if (!WholeStatus(reply)) return {Answer::Failed, "the running Vorquel sent no whole status"};
    status = reply.status;
    return {};
}

Answer Follow(const std::wstring& pipe, const std::function<void(const Status*)>& show, HANDLE stop) {
    if (pipe.empty()) return {Answer::NoChannel, "cannot name the pipe: this process's user cannot be read"};
    // If Vorquel is away for three looks, `show` gets nullptr once; the next status clears the
    // flag, so a later absence is told again.
    bool absentShown = false;
    while (true) {
        // A new Link for each try, so half a line left from a closed connection cannot run into
        // the next one's first line.
        Link link;
        const Answer opened = link.Open(pipe, Clock::now() + remote_client::kAnswerTimeout);
        if (opened.kind == Answer::Done) {
            Link::Outcome outcome = link.WriteLine(wire::EncodeRequest({wire::Request::Follow, nullptr, {}}),
                                                   Clock::now() + remote_client::kAnswerTimeout);
            // Status and flag start afresh with each connection: the first status must carry all
            // fields, while later ones may carry fewer, which are laid over it.
            Status status;
            bool known = false;
            std::string line;
            // The read has no deadline, as a status may stay unchanged for long; `stop` is what
            // ends a quiet wait.
            while (outcome == Link::Outcome::Done &&
                   (outcome = link.ReadLine(line, std::nullopt, stop)) == Link::Outcome::Done) {
                const wire::Decoded<wire::Reply> reply = wire::DecodeReply(line);
                if (!reply.value) return {Answer::Failed, "the running Vorquel's status does not read: " + reply.error};
                if (reply.value->kind == wire::Reply::Refused) return vorquel::remote::AnswerOf(reply.value->refusal);
                if (reply.value->kind != wire::Reply::Told) continue;
                if (!known && !WholeStatus(*reply.value))
                    return {Answer::Failed, "the running Vorquel began with no whole status"};
                vorquel::remote::CopyFields(reply.value->status, reply.value->fields, status);
                known = true;
                absentShown = false;
                // Points at a local that later lines change in place, so `show` has to copy
                // whatever it wants to keep.
                show(&status);
            }
            if (outcome == Link::Outcome::Stopped) return {};
            // Closed goes on to the search below, since a Vorquel may be started again; a timeout
            // or a failure ends the call.
            if (outcome != Link::Outcome::Closed) return Failed(outcome, link);
        } else if (opened.kind != Answer::NotRunning) {
            return opened;
        }
        // Gone, or not there yet: told once, then looked for again.
        if (!absentShown) show(nullptr);
        absentShown = true;
        if (PauseBeforeLookingAgain(stop)) return {};
    }
}

}  // namespace pipe_client

namespace remote_client {

Answer Send(const vorquel::remote::Command& command, const vorquel::remote::CommandValue& value) {
    return pipe_client::Send(PipeName(), command, value);
}

Answer Read(Status& status) { return pipe_client::Read(PipeName(), status); }

// With no `stop`, this returns only on a failure or a refusal.
Answer Follow(const std::function<void(const Status*)>& show) { return pipe_client::Follow(PipeName(), show, nullptr); }

}  // namespace remote_client
