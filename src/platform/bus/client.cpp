/*
 * Sends one command to a running Vorquel over the D-Bus session bus, reads its status once, or
 * follows that status. Each way in goes through Connect first, and an error reply becomes an
 * Answer in FromError. Read and Follow share ReadOn, which fetches the whole status; Follower then
 * lays PropertiesChanged signals over it and reads it anew when the name changes owner. Send and
 * Read only block, while Follow runs the Qt event loop and so needs a QCoreApplication.
 */
#include "names.h"
#include "properties.h"
#include "remote_channel.h"
#include "session_bus_named.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <variant>

using vorquel::remote::Command;
using vorquel::remote::Refusal;
using vorquel::remote::Status;

namespace remote_client {

namespace {

// bus.call takes plain milliseconds and count() drops the unit, so kAnswerTimeout has to be a
// duration in milliseconds.
constexpr int kTimeoutMs = static_cast<int>(remote_client::kAnswerTimeout.count());

// Writes `answer` only on failure. The name is checked before sessionBus(), since that call is
// what would make Qt launch a bus.
bool Connect(QDBusConnection& bus, Answer& answer) {
    if (!SessionBusNamed()) {
        answer = {Answer::NoChannel, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)"};
        return false;
    }
    bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        answer = {Answer::NoChannel, "the session bus cannot be reached: " + bus.lastError().message().toStdString()};
        return false;
    }
    return true;
}

// Tries the most specific meaning first: nobody owns the name, then a refusal, whose name the
// service builds with the same ErrorOf, then a plain failure, which gives the error's name where
// it has no text.
Answer FromError(const QDBusMessage& reply) {
    const QString name = reply.errorName();
    const std::string text = reply.errorMessage().toStdString();
    if (name == u"org.freedesktop.DBus.Error.ServiceUnknown" || name == u"org.freedesktop.DBus.Error.NameHasNoOwner")
        return {Answer::NotRunning, "no Vorquel is running"};
    for (const Refusal::Kind kind : vorquel::remote::kRefusalKinds)
        if (name == bus_names::ErrorOf(kind)) return vorquel::remote::AnswerOf({kind, text});
    return {Answer::Failed, text.empty() ? name.toStdString() : text};
}

// A map inside a reply can arrive still marshalled as a QDBusArgument, which toMap() would turn
// into an empty map, so it is unpacked here.
QVariantMap MapOf(const QVariant& variant) {
    if (variant.canConvert<QDBusArgument>()) {
        QVariantMap map;
        variant.value<QDBusArgument>() >> map;
        return map;
    }
    return variant.toMap();
}

Answer ReadOn(QDBusConnection& bus, Status& status) {
    QDBusMessage call = QDBusMessage::createMethodCall(bus_names::Service(), bus_names::Path(),
                                                       bus_names::PropertiesInterface(), QStringLiteral("GetAll"));
    call << bus_names::Interface();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return FromError(reply);
    if (reply.arguments().isEmpty()) return {Answer::Failed, "the running Vorquel sent no status"};
    // Starts from defaults: Apply leaves alone what the reply lacks, so values of an earlier owner
    // would stay. A failure before this point leaves the caller's status as it was.
    status = Status{};
    bus_properties::Apply(MapOf(reply.arguments().constFirst()), status);
    return {};
}

// Receives the announcements of the Vorquel that owns the name, whichever
// process that is: the bus routes them by the name's owner of the moment.
class Follower : public QObject {
    Q_OBJECT
public:
    Follower(QDBusConnection bus, const std::function<void(const Status*)>& show) : bus_(bus), show_(show) {}

    // Both watches are set up before the first read, so that a change in between is not missed.
    // `show` is called from here once, before the event loop runs.
    bool Start() {
        auto* watcher =
            new QDBusServiceWatcher(bus_names::Service(), bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) { Owner(!owner.isEmpty()); });
        // QtDBus connects bus signals by the slot's name alone.
        const bool connected =
            bus_.connect(bus_names::Service(), bus_names::Path(), bus_names::PropertiesInterface(),
                         QStringLiteral("PropertiesChanged"), this, SLOT(Changed(QString, QVariantMap, QStringList)));
        Owner(bus_.interface()->isServiceRegistered(bus_names::Service()));
        return connected;
    }

private slots:
    void Changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
        // A signal may carry only some of the properties, so it is dropped while there is no full
        // status to lay it over.
        if (interface != bus_names::Interface() || !known_) return;
        bus_properties::Apply(properties, status_);
        show_(&status_);
    }

private:
    // A failed read is shown as null, just like an absent owner. On a handover the new owner's
    // status is read afresh.
    void Owner(bool present) {
        known_ = present && ReadOn(bus_, status_).kind == Answer::Done;
        show_(known_ ? &status_ : nullptr);
    }

    QDBusConnection bus_;
    std::function<void(const Status*)> show_;
    Status status_;
    bool known_ = false;
};

}  // namespace

Answer Send(const Command& command, const vorquel::remote::CommandValue& value) {
    Answer answer;
    QDBusConnection bus(QString{});
    if (!Connect(bus, answer)) return answer;
    QDBusMessage message = QDBusMessage::createMethodCall(bus_names::Service(), bus_names::Path(),
                                                          bus_names::Interface(), QLatin1String(command.method));
    try {
        // Each argument is streamed as its own C++ type, which makes the signature the service
        // checks: a bool goes out as "b", a 32-bit number as "i".
        for (const vorquel::remote::Argument& argument : vorquel::remote::ArgumentsOf(command, value))
            std::visit([&message](auto given) { message << given; }, argument);
    } catch (const std::exception& error) {
        return {Answer::Invalid, error.what()};
    }
    // A command never starts a Vorquel, not even one the bus could start.
    message.setAutoStartService(false);
    const QDBusMessage reply = bus.call(message, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) return {};
    return FromError(reply);
}

Answer Read(Status& status) {
    Answer answer;
    QDBusConnection bus(QString{});
    if (!Connect(bus, answer)) return answer;
    return ReadOn(bus, status);
}

Answer Follow(const std::function<void(const Status*)>& show) {
    Answer answer;
    QDBusConnection bus(QString{});
    if (!Connect(bus, answer)) return answer;
    Follower follower(bus, show);
    if (!follower.Start()) return {Answer::Failed, "cannot follow the bus: " + bus.lastError().message().toStdString()};
    // QtDBus says nothing when the bus itself goes away (the session ends):
    // looked at every two seconds, so that a follower never outlives it.
    QTimer check;
    // The exit code is not read: however the loop ends, Follow answers Failed.
    QObject::connect(&check, &QTimer::timeout, &check, [&bus] {
        if (!bus.isConnected()) QCoreApplication::exit(1);
    });
    check.start(2'000);
    QCoreApplication::exec();
    return {Answer::Failed, "the session bus went away"};
}

}  // namespace remote_client

#include "client.moc"
