/*
 * Runs the named-pipe server and its clients in one process and checks what passes between them.
 * The server lives on the test's own thread and works only while that thread's event loop runs,
 * whereas a client's call blocks; so each client gets a thread of its own and the test serves
 * until the client's result is ready. A fake target behind the server records what reached it and
 * answers as the test has told it to. Other tests follow status changes while servers come and go,
 * put two servers on one pipe, and write raw bytes to see how malformed requests are answered.
 */
#include "core/errors.h"
#include "core/remote.h"
#include "core/remote_commands.h"
#include "pipe_client.h"
#include "pipe_server.h"
#include "system/owned_handle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using remote_client::Answer;
using vorquel::remote::Command;
using vorquel::remote::CommandValue;
using vorquel::remote::Refusal;
using vorquel::remote::Status;

// Long enough for Wine on a busy machine; a failing test ends there.
constexpr std::chrono::milliseconds kBound{15'000};

// The process id keeps apart test programs running at once, the counter the pipes within one. In
// process 1234 the first two names end in 1234-1 and 1234-2. The counter has no lock, so names are
// to be taken on the test's thread.
std::wstring FreshPipe() {
    static int count = 0;
    return L"\\\\.\\pipe\\vorquel-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
}

// Runs this thread's event loop, where the server lives, until `holds` or
// the bound; whether it holds.
bool ServeUntil(const std::function<bool()>& holds, std::chrono::milliseconds bound = kBound) {
    // A condition already met returns without running the loop. It is asked many times over, so it
    // must be cheap and change nothing.
    if (holds()) return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        // The bound is looked at on the same tick, so a condition that never holds still ends the
        // loop.
        if (holds() || clock.hasExpired(bound.count())) loop.quit();
    });
    check.start(5);
    loop.exec();
    // Asked once more, because the loop ends by the bound as well as by the condition.
    return holds();
}

// A client's blocking call on a thread of its own while the server serves.
template <class Call>
auto WhileServing(Call call) {
    // The async policy is needed: a deferred call would never report ready, and would then run
    // inside get() on this thread, with no loop serving it.
    auto result = std::async(std::launch::async, std::move(call));
    ServeUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return result.get();  // the client's own deadline ends it in any case
}

// The state behind the server, set and read directly by the tests. Nothing in it is locked, so
// tests touch it on the thread that runs the event loop.
class FakeTarget : public vorquel::remote::Target {
public:
    Status status{vorquel::mdCronometro, false, "00:00:00:00", 0, false, false};
    // Empty lets a command succeed. Otherwise every command is answered with it, though still
    // recorded in `ran`.
    std::optional<Refusal> refusal;
    std::vector<std::string> ran;
    CommandValue value;
    // Kept so that a test can announce a change itself. Until one is registered, calling it throws
    // std::bad_function_call.
    std::function<void(bool)> listener;

    Status Read() const override { return status; }
    // Answers before it returns, so `done` is called from inside Run.
    void Run(const Command& command, const CommandValue& given,
             std::function<void(std::optional<Refusal>)> done) override {
        ran.emplace_back(command.method);
        value = given;
        done(refusal);
    }
    void Activate() override {}
    void SetChangeListener(std::function<void(bool)> changed) override { listener = std::move(changed); }
};

// Throws on an unknown name, so a misspelt method fails the test instead of dereferencing null. On
// a client's thread the future carries the exception back to the test.
const Command& Named(const char* method) {
    const Command* command = vorquel::remote::CommandOfMethod(method);
    if (command == nullptr) throw std::logic_error(method);
    return *command;
}

// The order of the members matters: the server is built from the name and the target, and being
// declared last it is destroyed before them.
class PipeChannel : public testing::Test {
protected:
    std::wstring pipe = FreshPipe();
    FakeTarget target;
    std::unique_ptr<RemoteService> server = ServePipe(pipe, target);

    // Capturing by reference holds because WhileServing does not return before the call has ended.
    Answer Send(const char* method, const CommandValue& value = {}) {
        return WhileServing([&] { return pipe_client::Send(pipe, Named(method), value); });
    }
    Answer Read(Status& status) {
        return WhileServing([&] { return pipe_client::Read(pipe, status); });
    }
};

// ---- Commands and their answers ----

struct CommandCase {
    const char* name;
    const char* method;
    bool on;
    const char* minutes;  // of the length sent
    // Handed to the target before the command is sent; its text has to come back unchanged as the
    // answer's message.
    std::optional<Refusal> refusal;
    Answer::Kind kind;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class PipeCommand : public PipeChannel, public testing::WithParamInterface<CommandCase> {};

TEST_P(PipeCommand, ReachesTheTargetAndBringsItsAnswer) {
    const CommandCase& c = GetParam();
    ASSERT_TRUE(server);
    target.refusal = c.refusal;
    // The length goes in with every command, so the last check can tell whether it was left out
    // where it does not belong: "Length" arrives with minutes "5", while "Busy" is given "0" and
    // must arrive with an empty field.
    const Answer answer = Send(c.method, {c.on, {"0", c.minutes, "0", "0"}});
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.message, c.refusal ? c.refusal->message : "");
    EXPECT_EQ(target.ran, std::vector<std::string>{c.method});
    EXPECT_EQ(target.value.on, c.on);
    // Only a length carries its fields.
    EXPECT_EQ(target.value.length.minutes, std::string(c.method) == "SetCountdown" ? c.minutes : "");
}

// Busy and NotAvailable both come back as Refused, while Invalid and Failed keep kinds of their
// own. The Failed text holds a quote, a line break and a percent sign, which must survive a wire
// made of lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeCommand,
    testing::Values(CommandCase{"Done", "StartStop", false, "0", std::nullopt, Answer::Done},
                    CommandCase{"OnOff", "SetSempreVisible", true, "0", std::nullopt, Answer::Done},
                    CommandCase{"Length", "SetCountdown", false, "5", std::nullopt, Answer::Done},
                    CommandCase{"Busy", "Reset", false, "0", Refusal{Refusal::Busy, vorquel::remote::kBusyMessage},
                                Answer::Refused},
                    CommandCase{"NotAvailable", "SetSempreVisible", true, "0",
                                Refusal{Refusal::NotAvailable, vorquel::remote::kNoOnTopMessage}, Answer::Refused},
                    CommandCase{"Invalid", "SetCountdown", false, "5966", Refusal{Refusal::Invalid, "Integer overflow"},
                                Answer::Invalid},
                    CommandCase{"Failed", "Stopwatch", false, "0",
                                Refusal{Refusal::Failed, "a handler's own\nerror, 100%"}, Answer::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PipeChannel, ServesManyClientsAtOnce) {
    ASSERT_TRUE(server);
    constexpr int kClients = 8;
    std::vector<std::future<Answer>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(
            std::async(std::launch::async, [&] { return pipe_client::Send(pipe, Named("StartStop"), {}); }));
    // A zero wait only polls, so the loop is not held up. The futures are emptied afterwards,
    // since get() works once on each.
    ServeUntil([&] {
        for (auto& client : clients)
            if (client.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        return true;
    });
    for (auto& client : clients) EXPECT_EQ(client.get().kind, Answer::Done);
    // Eight runs for eight clients: no command was lost and none ran twice.
    EXPECT_EQ(target.ran.size(), static_cast<std::size_t>(kClients));
}

// ---- The status ----

TEST_F(PipeChannel, ReadsTheStatus) {
    ASSERT_TRUE(server);
    // Differs from the target's first status in mode, readout and the last two flags; the
    // readout's trailing blanks have to survive the trip too.
    target.status = {vorquel::mdReloxo, false, "12:00:01   ", 0, true, true};
    Status status;
    const Answer answer = Read(status);
    EXPECT_EQ(answer.kind, Answer::Done) << answer.message;
    EXPECT_EQ(status, target.status);
}

// A follower sees the status, each change as the bus would tell it, nothing
// while no Vorquel serves the pipe, and the next Vorquel to serve it.
TEST_F(PipeChannel, FollowsChangesAndTheServersComingAndGoing) {
    ASSERT_TRUE(server);
    // Guards `seen`, which the follower's callback fills while the test's thread reads it. Seen()
    // hands out a copy, so nobody reads the list outside the lock.
    std::mutex lock;
    std::vector<std::string> seen;
    const auto Seen = [&] {
        const std::lock_guard<std::mutex> guard(lock);
        return seen;
    };
    // At least n, not exactly n: a surplus line ends the wait as well and then shows up in the
    // comparison of the whole list. `n` is captured by value because the returned lambda outlives
    // this call.
    const auto Count = [&](std::size_t n) { return [&, n] { return Seen().size() >= n; }; };
    // A manual-reset event stays set, so the follower finds it whenever it next looks.
    const OwnedHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    auto follower = std::async(std::launch::async, [&] {
        return pipe_client::Follow(
            pipe,
            [&](const Status* status) {
                const std::lock_guard<std::mutex> guard(lock);
                seen.push_back(status != nullptr ? vorquel::remote::StatusLine(*status) : "none");
            },
            stop.get());
    });

    // The first line must be in before the target changes, or the follower might start with the
    // running state and never tell the stopped one.
    ASSERT_TRUE(ServeUntil(Count(1)));
    target.status.running = true;
    target.listener(true);
    ASSERT_TRUE(ServeUntil(Count(2)));
    // Within the second shown: no news. Into the next: news.
    target.status.readout = "00:00:00:50";
    target.listener(false);
    target.status.readout = "00:00:01:00";
    target.listener(false);
    // Had the half second been told, its line would be the third and the final list would not
    // match.
    ASSERT_TRUE(ServeUntil(Count(3)));
    server.reset();
    ASSERT_TRUE(ServeUntil(Count(4)));
    // The new server has the same target, so the fifth line repeats the third.
    server = ServePipe(pipe, target);
    ASSERT_TRUE(ServeUntil(Count(5)));
    SetEvent(stop.get());
    ASSERT_TRUE(ServeUntil([&] { return follower.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(follower.get().kind, Answer::Done);
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"cronometro stopped 00:00:00:00", "cronometro running 00:00:00:00",
                                        "cronometro running 00:00:01:00", "none", "cronometro running 00:00:01:00"}));
}

// ---- Nobody there, somebody else, and a second Vorquel ----

TEST(PipeClient, FindsNoVorquelWhereNoneServes) {
    // Nothing serves this name, so the calls can block this thread directly: there is no loop they
    // wait for.
    const std::wstring nobody = FreshPipe();
    Status status;
    for (const Answer& answer :
         {pipe_client::Send(nobody, Named("StartStop"), {}), pipe_client::Read(nobody, status)}) {
        EXPECT_EQ(answer.kind, Answer::NotRunning);
        EXPECT_EQ(answer.message, "no Vorquel is running");
    }
}

TEST_F(PipeChannel, ASecondVorquelTakesOverWhenTheFirstHasGone) {
    ASSERT_TRUE(server);
    FakeTarget second;
    // The readout marks which of the two targets an answer came from.
    second.status.readout = "second     ";
    std::unique_ptr<RemoteService> later = ServePipe(pipe, second);
    ASSERT_TRUE(later);
    // Each read takes whichever instance listens: all of them are the first's.
    Status status;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Read(status).kind, Answer::Done);
        EXPECT_EQ(status.readout, target.status.readout);
    }

    server.reset();
    QElapsedTimer clock;
    clock.start();
    // Between the two servers a read may fail, so it is repeated up to the bound. The condition
    // that never holds makes ServeUntil run the loop for its full 50 ms, which gives the second
    // server time to take over.
    while (!clock.hasExpired(kBound.count()) && !(Read(status).kind == Answer::Done && status == second.status))
        ServeUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(status, second.status);
}

// ---- A peer that does not speak the wire ----

// A client of bare lines, every wait bounded.
class RawClient {
public:
    // Opened for overlapped use, since a synchronous read could not be given a time limit.
    explicit RawClient(const std::wstring& pipe)
        : pipe_(CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                            nullptr)) {
        overlapped_.hEvent = event_.get();
    }
    bool Write(const std::string& bytes) {
        DWORD done = 0;
        return Finish(WriteFile(pipe_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped_),
                      done) &&
               done == bytes.size();
    }
    // The next line, or "(closed)" once the server has closed the pipe.
    std::string Line() {
        // A read may bring part of a line or several lines. After "a\nb\n" this call returns "a"
        // and leaves "b\n" for the next.
        while (received_.find('\n') == std::string::npos) {
            char buffer[512];
            DWORD done = 0;
            if (!Finish(ReadFile(pipe_.get(), buffer, sizeof buffer, nullptr, &overlapped_), done) || done == 0)
                return "(closed)";
            received_.append(buffer, done);
        }
        const std::string line = received_.substr(0, received_.find('\n'));
        received_.erase(0, line.size() + 1);
        return line;
    }

private:
    // Ends an overlapped call, `started` being what that call returned. FALSE with
    // ERROR_IO_PENDING means it is under way, so the last error must be read before anything else
    // can change it.
    bool Finish(BOOL started, DWORD& done) {
        if (!started && GetLastError() != ERROR_IO_PENDING) return false;
        if (WaitForSingleObject(event_.get(), static_cast<DWORD>(kBound.count())) != WAIT_OBJECT_0) {
            // Cancelling only asks. The system may use overlapped_ and the caller's buffer, which
            // in Line is on the stack, until the operation has ended, so this waits for that end.
            CancelIoEx(pipe_.get(), &overlapped_);
            GetOverlappedResult(pipe_.get(), &overlapped_, &done, TRUE);
            return false;
        }
        const bool ok = GetOverlappedResult(pipe_.get(), &overlapped_, &done, FALSE);
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = event_.get();
        return ok;
    }

    OwnedHandle pipe_;
    OwnedHandle event_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped_{};
    std::string received_;
};

TEST_F(PipeChannel, AnswersMalformedRequestsAndGoesOn) {
    ASSERT_TRUE(server);
    const std::vector<std::string> lines = WhileServing([&] {
        std::vector<std::string> got;
        RawClient client(pipe);
        // One write holds four requests, so the server has to part them itself. The lone byte 0xff
        // is not valid UTF-8 and comes back as '?'.
        client.Write("command Explode\nstatus now\n\xff\nstatus\n");
        for (int i = 0; i < 4; ++i) got.push_back(client.Line());
        RawClient flooding(pipe);
        // No line break ever comes, so the server has to answer once the limit of 1024 bytes is
        // passed, and then close. The result of the write is not looked at, as the server may
        // close before taking all 3000 bytes.
        flooding.Write(std::string(3000, 'x'));
        got.push_back(flooding.Line());
        got.push_back(flooding.Line());
        return got;
    });
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "refused invalid no command 'Explode'");
    EXPECT_EQ(lines[1], "refused invalid status takes nothing more");
    EXPECT_EQ(lines[2], "refused invalid no request '?'");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins so.
    EXPECT_EQ(lines[3].rfind("status mode=cronometro ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "refused invalid a request longer than 1024 bytes");
    EXPECT_EQ(lines[5], "(closed)");
    EXPECT_TRUE(target.ran.empty());
    // A new client is still served after the flood.
    Status status;
    EXPECT_EQ(Read(status).kind, Answer::Done);
}

}  // namespace
