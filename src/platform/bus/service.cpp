/*
 * Puts a remote::Target on the session bus as one D-Bus object and announces its changes. QtDBus
 * hands each call to handleMessage, which passes it by interface to Properties, Application or
 * Call. These check the signature at once, answer what needs no target straight away, and queue
 * the rest in work_, so that calls reach the target in the order they came. In the other direction
 * the target's change listener goes through telling_ to Tell, which sends PropertiesChanged and
 * records in told_ what was sent. The target is only referenced and must outlive the service.
 */
#include "names.h"
#include "properties.h"
#include "remote_channel.h"
#include "serving/change_telling.h"
#include "serving/sliced_work.h"
#include "session_bus_named.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

using vorquel::remote::Command;
using vorquel::remote::Refusal;
using vorquel::remote::Status;

namespace {

// The interfaces as the introspection XML describes them, without its <node>.
QString InterfacesXml() {
    QFile file(QStringLiteral(":/bus/interface.xml"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString xml = QString::fromUtf8(file.readAll());
    const qsizetype begin = xml.indexOf(QLatin1String("<node>"));
    const qsizetype end = xml.lastIndexOf(QLatin1String("</node>"));
    // `end < begin` also covers a missing closing tag, where lastIndexOf gives -1. An opening tag
    // with attributes is not found either, and the introspection text is then empty.
    if (begin < 0 || end < begin) return {};
    // 6 is the length of "<node>". For "<node><interface/></node>" begin is 0 and end 18, so the
    // 12 characters from position 6 are kept: "<interface/>".
    return xml.mid(begin + 6, end - begin - 6);
}

// One object at the application id's path answering both interfaces and their
// properties. Each message is checked against the one signature its method
// has before anything runs; the answer to a command goes out once the window
// has taken it (see remote::Target::Run), so a box the command opens never
// keeps the caller waiting.
class Service final : public QDBusVirtualObject, public RemoteService {
public:
    Service(QDBusConnection bus, vorquel::remote::Target& target) : bus_(std::move(bus)), target_(target) {
        // Read before the listener is set, so that the first change is compared with the real
        // status and not with a default one.
        told_ = target_.Read();
        target_.SetChangeListener([this](bool afterCommand) { telling_.Changed(afterCommand); });
    }

    // The listener goes first, as it captures `this`. Giving up the name lets the next Vorquel in
    // line have it, or takes this one out of the line.
    ~Service() override {
        target_.SetChangeListener({});
        bus_.unregisterObject(bus_names::Path());
        bus_.unregisterService(bus_names::Service());
        if (!instanceName_.isEmpty()) bus_.unregisterService(instanceName_);
    }

    // The object is registered before the name, so that whoever finds the name finds the object
    // too. Waiting in line counts as success; only a taken path or a failed request to the bus
    // makes this false.
    bool Start() {
        if (!bus_.registerVirtualObject(bus_names::Path(), this, QDBusConnection::SingleNode)) return false;
        // The oldest Vorquel answers to the name; later ones wait in line for
        // it and answer meanwhile under their own.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus_.interface()->registerService(bus_names::Service(), QDBusConnectionInterface::QueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceQueued) {
            // Process 4242, for example, answers under the application id followed by
            // ".Instance4242".
            instanceName_ =
                bus_names::Service() + QStringLiteral(".Instance%1").arg(QCoreApplication::applicationPid());
            bus_.interface()->registerService(instanceName_, QDBusConnectionInterface::DontQueueService);
        }
        return reply.isValid();
    }

    QString introspect(const QString&) const override { return xml_; }

    // True means that the call is answered here, now or later from the queue; false leaves the
    // answer to Qt.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        const QString interface = message.interface();
        if (interface == bus_names::PropertiesInterface()) return Properties(message);
        if (interface == bus_names::ApplicationInterface()) return Application(message);
        // D-Bus lets a caller leave out the interface. The member alone is then looked up among
        // the commands, and an unknown one falls through to Qt instead of getting the error below.
        if (interface == bus_names::Interface() || interface.isEmpty()) {
            if (const Command* command = vorquel::remote::CommandOfMethod(message.member().toStdString()))
                return Call(message, *command);
            if (!interface.isEmpty()) {
                // The caller chose this text, so no more than 64 characters of it are sent back.
                Error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                      QStringLiteral("No method '%1'").arg(message.member().left(64)));
                return true;
            }
        }
        return false;  // Qt answers the introspection, and that no such interface exists
    }

private:
    // A caller can flag its call as wanting no reply, and then gets neither a result nor an error.
    void Reply(const QDBusMessage& message, const QDBusMessage& answer) {
        if (message.isReplyRequired()) bus_.send(answer);
    }
    void Error(const QDBusMessage& message, const QString& name, const QString& text) {
        Reply(message, message.createErrorReply(name, text));
    }
    // True means that the error has gone out and the caller must stop there. The match is exact,
    // so code after it may take arguments by index without counting them.
    bool WrongSignature(const QDBusMessage& message, const char* expected) {
        if (message.signature() == QLatin1String(expected)) return false;
        Error(message, bus_names::InvalidArgsError(),
              QStringLiteral("%1 takes (%2), not (%3)")
                  .arg(message.member(), QLatin1String(expected), message.signature()));
        return true;
    }

    bool Call(const QDBusMessage& message, const Command& command) {
        if (WrongSignature(message, vorquel::remote::BusSignature(command))) return true;
        // As the signature says: booleans and 32-bit numbers.
        std::vector<vorquel::remote::Argument> arguments;
        // A call of true and 5 becomes a bool and a 32-bit 5, in that order, from which ValueOf
        // makes the command's value.
        for (const QVariant& argument : message.arguments()) {
            if (argument.typeId() == QMetaType::Bool)
                arguments.emplace_back(argument.toBool());
            else
                arguments.emplace_back(static_cast<std::int32_t>(argument.toInt()));
        }
        Run(message, command, vorquel::remote::ValueOf(command, arguments));
        return true;
    }

    // What a call does to the timer, or reads of it, in the order the calls
    // came: QtDBus posts every call as an event, and each only queues its work.
    void Later(std::function<void()> work) { work_.Add(std::move(work)); }

    void Run(const QDBusMessage& message, const Command& command, const vorquel::remote::CommandValue& value) {
        // The message and the value are copied, but the command is held by reference until the
        // work runs. The pointers from CommandOfMethod and CommandOfAction must therefore lead to
        // entries that stay in place.
        Later([this, message, &command, value] { RunNow(message, command, value); });
    }

    void RunNow(const QDBusMessage& message, const Command& command, const vorquel::remote::CommandValue& value) {
        // The answer's callback holds its own connection and message instead of `this`, so the
        // target may call it after RunNow has returned, or even once the service is gone.
        QDBusConnection bus = bus_;
        target_.Run(command, value, [bus, message](std::optional<Refusal> refusal) mutable {
            if (!message.isReplyRequired()) return;
            if (!refusal) {
                bus.send(message.createReply());
                return;
            }
            bus.send(
                message.createErrorReply(bus_names::ErrorOf(refusal->kind), QString::fromStdString(refusal->message)));
        });
    }

    bool Application(const QDBusMessage& message) {
        const QString member = message.member();
        if (member == u"Activate") {
            if (WrongSignature(message, "a{sv}")) return true;
            // The reply is sent after Activate() returns, in the same piece of work, so it tells
            // the caller that the activation has been carried out.
            Later([this, message] {
                target_.Activate();
                Reply(message, message.createReply());
            });
            return true;
        }
        if (member == u"ActivateAction") {
            if (WrongSignature(message, "sava{sv}")) return true;
            const QString name = message.arguments().at(0).toString();
            const Command* command = vorquel::remote::CommandOfAction(name.toStdString());
            // An unknown action, or one given a parameter, is refused here and never enters the
            // queue.
            if (command == nullptr) {
                Error(message, bus_names::InvalidArgsError(), QStringLiteral("No action '%1'").arg(name.left(64)));
                return true;
            }
            // av arrives as an argument of its own type; none of the actions takes a value.
            const QDBusArgument parameter = message.arguments().at(1).value<QDBusArgument>();
            QVariantList values;
            parameter >> values;
            if (!values.isEmpty()) {
                Error(message, bus_names::InvalidArgsError(),
                      QStringLiteral("The action '%1' takes no parameter").arg(name));
                return true;
            }
            Run(message, *command, {});
            return true;
        }
        if (member == u"Open") {
            if (WrongSignature(message, "asa{sv}")) return true;
            Error(message, QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                  QStringLiteral("Vorquel opens no files"));
            return true;
        }
        return false;
    }

    bool Properties(const QDBusMessage& message) {
        const QString member = message.member();
        const QVariantList args = message.arguments();
        // Worked out before the signature is checked, hence the guard against a call with no
        // arguments. Get, GetAll and Set all name the interface first.
        const bool ours = !args.isEmpty() && args.at(0).toString() == bus_names::Interface();
        if (member == u"GetAll") {
            if (WrongSignature(message, "s")) return true;
            // The status is read when the work runs, not when the call arrives, so commands queued
            // earlier have been handed to the target by then.
            Later([this, message, ours] {
                // Another interface of ours (org.freedesktop.Application) has no properties.
                const QVariantMap all =
                    ours ? bus_properties::Map(target_.Read(), vorquel::remote::kAllFields) : QVariantMap();
                Reply(message, message.createReply(QVariant::fromValue(all)));
            });
            return true;
        }
        if (member == u"Get") {
            if (WrongSignature(message, "ss")) return true;
            Later([this, message, ours] {
                const QVariantMap all = bus_properties::Map(target_.Read(), vorquel::remote::kAllFields);
                const QString name = message.arguments().at(1).toString();
                // A foreign interface and an unknown name get the same error here, whereas GetAll
                // answers a foreign interface with an empty map.
                if (!ours || !all.contains(name)) {
                    Error(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                          QStringLiteral("No property '%1'").arg(name.left(64)));
                    return;
                }
                // Get returns a D-Bus variant, so the value is wrapped in QDBusVariant; bare, it
                // would go out as its own type.
                Reply(message, message.createReply(QVariant::fromValue(QDBusVariant(all.value(name)))));
            });
            return true;
        }
        if (member == u"Set") {
            if (WrongSignature(message, "ssv")) return true;
            Error(message, QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                  QStringLiteral("Vorquel's properties are read-only; its methods change them"));
            return true;
        }
        return false;
    }

    void Tell(bool afterCommand) {
        const Status now = target_.Read();
        const unsigned fields = vorquel::remote::FieldsToTell(told_, now, afterCommand);
        if (fields == 0) return;
        // Only the fields being sent are copied. If two fields changed and one is told, the other
        // still differs from told_ at the next Tell and can go out then.
        vorquel::remote::CopyFields(now, fields, told_);
        QDBusMessage signal = QDBusMessage::createSignal(bus_names::Path(), bus_names::PropertiesInterface(),
                                                         QStringLiteral("PropertiesChanged"));
        // The empty list stands for properties announced without a value; there are none, as every
        // field told carries its value.
        signal << bus_names::Interface() << bus_properties::Map(now, fields) << QStringList();
        bus_.send(signal);
    }

    QDBusConnection bus_;
    vorquel::remote::Target& target_;
    QString xml_ = InterfacesXml();
    // Empty unless the application id's name was already taken at Start().
    QString instanceName_;
    Status told_;
    ChangeTelling telling_{[this](bool afterCommand) { Tell(afterCommand); }};
    // Long enough for dozens of calls, short enough that a tick is never held up noticeably.
    SlicedWork work_;
};

}  // namespace

// Null means that nothing is served: no bus is named, it cannot be reached, or Start() failed. In
// the last case the Service is already listening to the target, and its destructor ends that.
std::unique_ptr<RemoteService> ServeRemote(vorquel::remote::Target& target) {
    if (!SessionBusNamed()) return nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    auto service = std::make_unique<Service>(bus, target);
    if (!service->Start()) return nullptr;
    return service;
}
