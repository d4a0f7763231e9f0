#include "core/remote_wire.h"
#include "overlapped.h"
#include "pipe_connection.h"
#include "pipe_name.h"
#include "pipe_security.h"
#include "pipe_server.h"
#include "serving/change_telling.h"
#include "serving/sliced_work.h"
#include "system/owned_handle.h"

#include <QPointer>
#include <QTimer>
#include <QWinEventNotifier>

#include <map>
#include <optional>
#include <vector>

using vorquel::remote::Command;
using vorquel::remote::CommandValue;
using vorquel::remote::Refusal;
using vorquel::remote::Status;
namespace wire = vorquel::remote::wire;

namespace {

// More clients at once wait in WaitNamedPipe for one of these to end.
constexpr std::size_t kMaxClients = 64;
constexpr int kTakeOverMs = 1'000;
constexpr DWORD kBufferBytes = 4096;

// Serves the timer on the pipe: one instance always listening, each connected
// one a PipeConnection. A request only queues its work, run in slices; the
// answer to a command goes out once the window has taken it (see
// remote::Target::Run), so a box the command opens never keeps the caller
// waiting.
class PipeServer final : public QObject, public RemoteService {
public:
    PipeServer(std::wstring name, vorquel::remote::Target& target, const pipe_security::UserSid& user)
        : name_(std::move(name)), target_(target), security_(user), listenNotifier_(listenEvent_.get()) {
        connect(&listenNotifier_, &QWinEventNotifier::activated, this, [this] { Connected(); });
        retry_.setSingleShot(true);
        retry_.setInterval(kTakeOverMs);
        connect(&retry_, &QTimer::timeout, this, [this] { Listen(); });
        target_.SetChangeListener([this](bool afterCommand) { telling_.Changed(afterCommand); });
    }

    ~PipeServer() override {
        target_.SetChangeListener({});
        listenNotifier_.setEnabled(false);
        StopListening();
        // The connections, children of this, go with it.
    }

    bool Start() {
        if (security_.attributes() == nullptr || !listenEvent_) return false;
        Listen();
        return true;
    }

private:
    bool Owning() const { return listening_ || !connections_.empty(); }

    void Listen() {
        while (!listening_ && connections_.size() < kMaxClients) {
            // The first instance claims the name; only its owner adds more.
            // Wine lets a first instance be made twice, so the name is also
            // looked for: none of its instances must be left.
            if (!Owning() && Exists()) break;
            const DWORD first = Owning() ? 0 : FILE_FLAG_FIRST_PIPE_INSTANCE;
            OwnedHandle pipe(
                CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | first,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                 PIPE_UNLIMITED_INSTANCES, kBufferBytes, kBufferBytes, 0, security_.attributes()));
            if (!pipe) break;  // another Vorquel has it: looked at again in a second
            listenOverlapped_ = OVERLAPPED{};
            listenOverlapped_.hEvent = listenEvent_.get();
            if (ConnectNamedPipe(pipe.get(), &listenOverlapped_)) {
                Adopt(std::move(pipe));
                continue;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_PIPE_CONNECTED) {
                Adopt(std::move(pipe));
            } else if (error == ERROR_IO_PENDING) {
                listening_ = std::move(pipe);
                return;
            } else {
                break;
            }
        }
        if (!listening_ && connections_.size() < kMaxClients) retry_.start();
    }

    // Waits a millisecond at most, and only while another Vorquel has the pipe.
    bool Exists() const { return WaitNamedPipeW(name_.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND; }

    void StopListening() {
        if (!listening_) return;
        Abandon(listening_.get(), listenOverlapped_);
        listening_.Close();
    }

    void Connected() {
        if (!listening_) return;
        DWORD bytes = 0;
        const Overlapped state = Finished(listening_.get(), listenOverlapped_, bytes);
        if (state == Overlapped::UnderWay) return;
        OwnedHandle pipe = std::move(listening_);
        // Adopted before listening again: the instance it holds keeps the
        // name this Vorquel's meanwhile.
        if (state == Overlapped::Done) Adopt(std::move(pipe));
        pipe.Close();
        if (!listening_) Listen();
    }

    void Adopt(OwnedHandle pipe) {
        auto* connection = new PipeConnection(
            std::move(pipe), [this](PipeConnection& from, const std::string& line) { Take(from, line); },
            [this](PipeConnection& gone) { Gone(gone); }, this);
        connections_.push_back(connection);
        connection->Start();
    }

    void Gone(PipeConnection& gone) {
        std::erase(connections_, &gone);
        followers_.erase(&gone);
        if (!listening_ && !retry_.isActive()) Listen();
    }

    void Take(PipeConnection& from, const std::string& line) {
        const wire::Decoded<wire::Request> request = wire::DecodeRequest(line);
        if (!request.value) {
            from.Send(wire::EncodeRefusal({Refusal::Invalid, request.error}));
            from.Resume();
            return;
        }
        QPointer<PipeConnection> to(&from);
        switch (request.value->kind) {
            case wire::Request::Run:
                work_.Add([this, to, command = request.value->command, value = request.value->value] {
                    Run(to, *command, value);
                });
                return;
            case wire::Request::Read:
                work_.Add([this, to] { Answer(to, wire::EncodeStatus(target_.Read(), vorquel::remote::kAllFields)); });
                return;
            case wire::Request::Follow:
                work_.Add([this, to] {
                    if (!to) return;
                    const Status now = target_.Read();
                    followers_[to.data()] = now;
                    Answer(to, wire::EncodeStatus(now, vorquel::remote::kAllFields));
                });
                return;
        }
    }

    static void Answer(const QPointer<PipeConnection>& to, const std::string& line) {
        if (!to) return;
        to->Send(line);
        to->Resume();
    }

    // Run even when the client has gone meanwhile, as a bus call is.
    void Run(const QPointer<PipeConnection>& to, const Command& command, const CommandValue& value) {
        target_.Run(command, value, [to](std::optional<Refusal> refusal) {
            Answer(to, refusal ? wire::EncodeRefusal(*refusal) : wire::EncodeDone());
        });
    }

    // Each follower is told what changed since it was last told.
    void Tell(bool afterCommand) {
        if (followers_.empty()) return;
        const Status now = target_.Read();
        // A follower whose pipe fails is closed, and let go, while being told.
        std::vector<PipeConnection*> followers;
        for (const auto& [follower, told] : followers_) followers.push_back(follower);
        for (PipeConnection* follower : followers) {
            const auto found = followers_.find(follower);
            if (found == followers_.end()) continue;
            const unsigned fields = vorquel::remote::FieldsToTell(found->second, now, afterCommand);
            if (fields == 0) continue;
            vorquel::remote::CopyFields(now, fields, found->second);
            follower->Send(wire::EncodeStatus(now, fields));
        }
    }

    std::wstring name_;
    vorquel::remote::Target& target_;
    pipe_security::OwnerOnly security_;
    OwnedHandle listenEvent_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OwnedHandle listening_;  // the instance waiting for the next client
    OVERLAPPED listenOverlapped_{};
    QWinEventNotifier listenNotifier_;
    QTimer retry_;
    std::vector<PipeConnection*> connections_;
    std::map<PipeConnection*, Status> followers_;  // and what each was last told
    ChangeTelling telling_{[this](bool afterCommand) { Tell(afterCommand); }};
    SlicedWork work_;
};

}  // namespace

std::unique_ptr<RemoteService> ServePipe(const std::wstring& pipe, vorquel::remote::Target& target) {
    const std::optional<pipe_security::UserSid> user = pipe_security::UserSid::OfThisProcess();
    if (pipe.empty() || !user) return nullptr;
    auto server = std::make_unique<PipeServer>(pipe, target, *user);
    if (!server->Start()) return nullptr;
    return server;
}

std::unique_ptr<RemoteService> ServeRemote(vorquel::remote::Target& target) { return ServePipe(PipeName(), target); }
