#include "launcher_entry.h"

#include "names.h"
#include "session_bus_named.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <QVariantMap>

#include <memory>

using vorquel::CountdownProgress;
using vorquel::ProgressState;

namespace {

// A connection of the entry's own, made on its thread.
const QString& ConnectionName() {
    static const QString name = QStringLiteral("vorquel-launcher-entry");
    return name;
}

std::function<std::int64_t()> MonotonicMs() {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

QVariantMap Properties(const CountdownProgress& progress) {
    const bool shown = progress.state != ProgressState::None;
    return {
        {QStringLiteral("progress"), static_cast<double>(progress.passed) / CountdownProgress::kWhole},
        {QStringLiteral("progress-visible"), shown},
        {QStringLiteral("urgent"), progress.state == ProgressState::Ended},
    };
}

}  // namespace

LauncherEntry::LauncherEntry(std::function<std::int64_t()> nowMs) : nowMs_(nowMs ? std::move(nowMs) : MonotonicMs()) {
    gap_.setSingleShot(true);
    connect(&gap_, &QTimer::timeout, this, &LauncherEntry::SendDue);
    if (!SessionBusNamed()) return;
    bus_ = Bus::Reaching;
    reaching_ = QThread::create([] { QDBusConnection::connectToBus(QDBusConnection::SessionBus, ConnectionName()); });
    connect(reaching_, &QThread::finished, this, &LauncherEntry::Reached);
    reaching_->start();
}

LauncherEntry::~LauncherEntry() {
    if (reaching_ != nullptr && ReachingEnded()) delete reaching_;
}

// Whether the thread reaching the bus ended within kEndWaitMs. A bus that never
// answers keeps the thread, which is let go of once (the process ends without
// it), so that no later step waits for it again.
bool LauncherEntry::ReachingEnded() {
    if (reaching_->wait(kEndWaitMs)) return true;
    connect(reaching_, &QThread::finished, reaching_, &QObject::deleteLater);
    reaching_ = nullptr;
    return false;
}

void LauncherEntry::Reached() {
    if (reaching_ == nullptr) return;  // End() took it already
    reaching_->deleteLater();
    reaching_ = nullptr;
    bus_ = QDBusConnection(ConnectionName()).isConnected() ? Bus::Reached : Bus::None;
    if (bus_ != Bus::Reached) return;
    Send({});  // whatever a run before this one left shown
    SendDue();
}

void LauncherEntry::Show(const CountdownProgress& progress) {
    wanted_ = progress;
    SendDue();
}

void LauncherEntry::SendDue() {
    if (bus_ != Bus::Reached || (sentAny_ && wanted_ == sent_)) return;
    const std::int64_t sinceMs = nowMs_() - sentAtMs_;
    if (sentAny_ && sinceMs < kGapMs) {
        if (!gap_.isActive()) gap_.start(static_cast<int>(kGapMs - sinceMs));
        return;
    }
    Send(wanted_);
}

void LauncherEntry::Send(const CountdownProgress& progress) {
    QDBusMessage update = QDBusMessage::createSignal(
        bus_names::Path(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << QStringLiteral("application://%1.desktop").arg(bus_names::Service()) << Properties(progress);
    QDBusConnection(ConnectionName()).send(update);  // queued to QtDBus's thread
    sent_ = progress;
    sentAny_ = true;
    sentAtMs_ = nowMs_();
}

void LauncherEntry::End() {
    gap_.stop();
    if (reaching_ != nullptr && ReachingEnded()) Reached();
    if (bus_ != Bus::Reached) return;
    Send({});
    // Sent in order on one connection: once the bus answers, it has the clearing.
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QDBusConnection(ConnectionName()).call(ping, QDBus::Block, kEndWaitMs);
    bus_ = Bus::None;
}
