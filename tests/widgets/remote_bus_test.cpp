// The program on a private session bus of its own: every method against the
// window's own command, the properties and what is told of their changes, and
// the refusals, with the clock faked and the ticks called by hand.
#include "platform/remote_channel.h"
#include "private_session_bus.h"
#include "program/program.h"
#include "program_fixture.h"
#include "when_modal.h"
#include "widgets/about.h"
#include "widgets/led_display.h"
#include "widgets/main_window.h"
#include "widgets/remote_window.h"
#include "widgets/set_conta_atras.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using vorquel::testing_support::ProgramFixture;
using vorquel::testing_support::WhenModal;

namespace {

const QString kService = QStringLiteral(VORQUEL_APP_ID);
// The object path is the service name with a slash in front and its dots turned to slashes, so
// a.b.C gives /a/b/C. The copy is there because replace changes the string it is called on, and
// kService is const.
const QString kPath = u'/' + QString(kService).replace(u'.', u'/');
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// What the window shows and runs, to hold a command from the bus against the
// same command from the window's key or menu.
struct Snapshot {
    // Take fills these by position, so a field added or moved here must be added or moved there
    // too. The defaulted comparison then takes it in by itself, but Describe has to be extended by
    // hand.
    QString readout, mode, mini, startStop, reset;
    bool startStopEnabled, resetEnabled, up, down, clock, compact, onTop, menuBar;
    QSize size;
    bool operator==(const Snapshot&) const = default;
};

// Reads the widgets themselves where it can, not the properties on the bus, so that a command is
// judged by what the window really shows. Compact is the opposite of FCompleto.
Snapshot Take(const TFMain& w) {
    return {w.LCrono->text(),
            w.LModo->text(),
            w.LModoMini->text(),
            w.BStartStop->text(),
            w.BReset->text(),
            w.BStartStop->isEnabled(),
            w.BReset->isEnabled(),
            w.TimerUp->isActive(),
            w.TimerDown->isActive(),
            w.TimerClock->isActive(),
            !w.logic().state().FCompleto,
            w.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
            !w.menuWidget()->isHidden(),
            w.size()};
}

// The first arg fills %1 to %5 in one go, and each later one fills the lowest marker still left,
// so the calls must stay in the order of the markers. The flags come out as a run of eight digits,
// 1 for true and 0 for false.
QByteArray Describe(const Snapshot& s) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6%7%8%9%10%11%12%13|%14x%15")
        .arg(s.readout, s.mode, s.mini, s.startStop, s.reset)
        .arg(s.startStopEnabled)
        .arg(s.resetEnabled)
        .arg(s.up)
        .arg(s.down)
        .arg(s.clock)
        .arg(s.compact)
        .arg(s.onTop)
        .arg(s.menuBar)
        .arg(s.size.width())
        .arg(s.size.height())
        .toUtf8();
}

}  // namespace

// The client and the served window share one process and one thread, so nothing is answered unless
// the event loop runs while the client waits. The bus and the client's connection last for the
// whole run, while the program and its service are made anew for each test. Tests act through Call
// or the window's actions, move time with Tick, and use Settle before they look at what was told.
class RemoteBusTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    PrivateSessionBus bus;
    QString address;
    // Serves the window that ProgramFixture made.
    std::unique_ptr<RemoteService> service;
    // One entry for each signal, not for each property. Tests clear it just before the step whose
    // announcements they count.
    QList<QVariantMap> told;  // every PropertiesChanged received

    // Gives a handle to the connection that initTestCase opened under this name; it doesn't open
    // another one.
    QDBusConnection Client() { return QDBusConnection(QStringLiteral("client")); }

    // A call from another connection; the event loop runs meanwhile, so the
    // window (in this same thread) answers it.
    QDBusMessage Call(const QString& member, const QVariantList& args = {}, const QString& interface = {}) {
        // Without an interface the call goes to the program's own, which has the same name as the
        // service.
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, interface.isEmpty() ? kService : interface, member);
        call.setArguments(args);
        // If no answer comes within 5 seconds, the reply is an error message, so Ok is false for
        // it and the test doesn't hang.
        return Client().call(call, QDBus::BlockWithGui, 5'000);
    }
    // The value comes wrapped in a D-Bus variant and is unwrapped here. If the read fails there is
    // nothing to unwrap, and the result is an invalid QVariant, which converts to an empty text, 0
    // or false.
    QVariant Get(const char* property) {
        const QDBusMessage reply = Call(QStringLiteral("Get"), {kService, QLatin1String(property)}, kProperties);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    static bool Ok(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

    // Each step moves the fake clock by 55 ms, so Tick(20) is 1.1 s. Only the handler of a timer
    // that is active is called, as the platform would do, and the events are then processed so
    // that work the handler queued is done before the next step.
    void Tick(int times) {
        for (int i = 0; i < times; ++i) {
            clock.elapsedMs += 55;
            if (w->TimerUp->isActive()) w->TimerUpTimer();
            if (w->TimerDown->isActive()) w->TimerDownTimer();
            QCoreApplication::processEvents();
        }
    }

    // Waits for the announcements sent so far: the answer to a call, sent
    // by the window after them, comes back after them.
    void Settle() {
        // Lets the window do what it has queued, so that announcements arising from it are sent
        // before the question below.
        QCoreApplication::processEvents();
        Get("Mode");
        // Signals that have arrived reach Changed through the event loop, so it runs once more
        // before told is read.
        QCoreApplication::processEvents();
    }

    // The program's windows, served on the bus.
    void MakeServedProgram() {
        // The service goes first because it serves the window that MakeProgram is about to
        // replace. This matters when a test calls this function again halfway through.
        service.reset();
        MakeProgram();
        program->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        service = ServeRemote(*new RemoteWindow(*w, platform));
        QVERIFY(service != nullptr);
        // Drops whatever was told while the window was being set up, so that a test starts with an
        // empty list.
        told.clear();
    }

public slots:
    // The parameters must match the signature given to connect in initTestCase: the interface, the
    // changed properties with their new values, and the names of properties changed without a
    // value. Only the second is kept.
    void Changed(const QString&, const QVariantMap& properties, const QStringList&) { told << properties; }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Vorquel"));
        QApplication::setQuitOnLastWindowClosed(false);  // Quit closes a window the next test replaces
        address = bus.Start();
        QVERIFY2(!address.isEmpty(), "dbus-daemon (package dbus-daemon) is needed");
        // Opened under the name that Client looks up, and kept until cleanupTestCase.
        QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("client")).isConnected());
        // QtDBus connects bus signals by the slot's name alone.
        QVERIFY(Client().connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                                 SLOT(Changed(QString, QVariantMap, QStringList))));
    }

    // The client leaves before the bus it is connected to is stopped.
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus.Stop();
    }

    // Runs before every test and before every data row, so no row sees the mode, view or count
    // that another one left.
    void init() { MakeServedProgram(); }

    // The same order as in MakeServedProgram: the service is dropped before the window it serves.
    void cleanup() {
        service.reset();
        DropProgram();
    }

    void introspectionDescribesBothInterfaces() {
        const QDBusMessage reply =
            Call(QStringLiteral("Introspect"), {}, QStringLiteral("org.freedesktop.DBus.Introspectable"));
        QVERIFY(Ok(reply));
        const QString xml = reply.arguments().value(0).toString();
        QVERIFY(xml.contains(QStringLiteral("<interface name=\"%1\">").arg(kService)));
        QVERIFY(xml.contains(QStringLiteral("<interface name=\"org.freedesktop.Application\">")));
        // The text searched for stops after the name's closing quote, so it matches whether the
        // element has children or is closed at once, and StartStop can't be found in a longer
        // name.
        for (const char* member : {"StartStop", "Reset", "Stopwatch", "Countdown", "Clock", "CompactView",
                                   "CompleteView", "SetSempreVisible", "SetCountdown", "Quit", "ActivateAction"})
            QVERIFY2(xml.contains(QStringLiteral("<method name=\"%1\"").arg(QLatin1String(member))), member);
        for (const char* property : {"Mode", "Running", "Readout", "Milliseconds", "Compact", "SempreVisible"})
            QVERIFY2(xml.contains(QStringLiteral("<property name=\"%1\"").arg(QLatin1String(property))), property);
    }

    // Each method, from each mode, does what the window's own command does.
    void eachMethodHasTheEffectOfTheWindowsCommand_data() {
        // Crosses two starting modes with eight commands, sixteen rows in all. Countdown is not a
        // starting mode here: Reset opens a modal dialog there, which has a test of its own below.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("action");  // the window's action with the same effect
        QTest::addColumn<QString>("before");  // the action that sets the mode first
        const struct {
            const char* method;
            QVariantList args;
            const char* action;
        } commands[] = {
            {"StartStop", {}, "ActionStartStop"},
            {"Reset", {}, "ActionReset"},
            {"Stopwatch", {}, "ActionCronometro"},
            {"Countdown", {}, "ActionContaAtras"},
            {"Clock", {}, "ActionReloxo"},
            {"CompactView", {}, "ActionModoCompacto"},
            {"CompleteView", {}, "ActionModoCompleto"},
            {"SetSempreVisible", {true}, "ActionSempreVisible"},
        };
        for (const char* before : {"ActionCronometro", "ActionReloxo"}) {
            for (const auto& c : commands) {
                QTest::addRow("%s after %s", c.method, before)
                    << QString::fromLatin1(c.method) << c.args << QString::fromLatin1(c.action)
                    << QString::fromLatin1(before);
            }
        }
    }

    void eachMethodHasTheEffectOfTheWindowsCommand() {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, action);
        QFETCH(QString, before);
        // Looks the action up through this at each call, so after MakeServedProgram the same name
        // gives the action of the new window, not of the one replaced.
        const auto actionNamed = [this](const QString& name) {
            const std::pair<const char*, QAction*> actions[] = {
                {"ActionCronometro", w->ActionCronometro},
                {"ActionContaAtras", w->ActionContaAtras},
                {"ActionReloxo", w->ActionReloxo},
                {"ActionStartStop", w->ActionStartStop},
                {"ActionReset", w->ActionReset},
                {"ActionModoCompacto", w->ActionModoCompacto},
                {"ActionModoCompleto", w->ActionModoCompleto},
                {"ActionSempreVisible", w->ActionSempreVisible},
            };
            for (const auto& [n, a] : actions)
                if (name == QLatin1String(n)) return a;
            // The cast gives both returns the same type, which the lambda needs to deduce its own.
            // A name missing from the table ends here, and the callers use the result without a
            // check, so every action named in the data must be listed above.
            return static_cast<QAction*>(nullptr);
        };
        // Through the window's own action, as a key or menu entry runs it.
        actionNamed(before)->trigger();
        // Lets 1.1 s pass before the command and again after it, so that a count wrongly started,
        // stopped or reset would show in the read-out and not just in the timers.
        Tick(20);
        actionNamed(action)->trigger();
        Tick(20);
        const Snapshot byWindow = Take(*w);

        // The second run repeats the steps on a new window. The starting mode is again set by the
        // window's action, so the command itself is the one step that goes over the bus.
        MakeServedProgram();
        actionNamed(before)->trigger();
        Tick(20);
        QVERIFY(Ok(Call(method, args)));
        Tick(20);
        const Snapshot byBus = Take(*w);
        QVERIFY2(byBus == byWindow, Describe(byBus) + " against " + Describe(byWindow));
    }

    void propertiesReadTheWindow() {
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        Tick(30);  // 1.65 s
        QCOMPARE(Get("Mode").toString(), QStringLiteral("cronometro"));
        QCOMPARE(Get("Running").toBool(), true);
        QCOMPARE(Get("Readout").toString(), w->LCrono->text());
        QCOMPARE(Get("Readout").toString(), QStringLiteral("00:00:01:65"));
        // Thirty ticks of 55 ms make 1650 ms, which the read-out shows as 1 second and 65
        // hundredths.
        QCOMPARE(Get("Milliseconds").toLongLong(), 1650);
        QCOMPARE(Get("Compact").toBool(), false);
        QCOMPARE(Get("SempreVisible").toBool(), false);
        const QDBusMessage all = Call(QStringLiteral("GetAll"), {kService}, kProperties);
        QVERIFY(Ok(all));
        QVariantMap map;
        // QtDBus hands over a map nested in a reply still in its wire form, as a QDBusArgument,
        // and the operator unpacks it.
        all.arguments().value(0).value<QDBusArgument>() >> map;
        // The six names that the introspection test looks for; a property added to the interface
        // changes this count too.
        QCOMPARE(map.size(), 6);
        QCOMPARE(map.value(QStringLiteral("Readout")).toString(), QStringLiteral("00:00:01:65"));
    }

    // Three seconds of a running stopwatch: the read-out is told as each of its
    // seconds comes, never on the other fifty-odd ticks.
    void aRunningCountIsToldOncePerSecond() {
        QVERIFY(Ok(Call(QStringLiteral("Stopwatch"))));
        // The change of mode is announced as well, so it is waited for and then cleared, or it
        // would be counted with the start.
        Settle();
        told.clear();
        QVERIFY(Ok(Call(QStringLiteral("StartStop"))));
        Settle();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).value(QStringLiteral("Running")).toBool(), true);
        told.clear();
        // Whole seconds are passed at ticks 19, 37 and 55, at 1045, 2035 and 3025 ms. With 54
        // ticks the count would stop at 2970 ms and the third announcement would not come.
        Tick(55);  // 3.025 s
        Settle();
        QCOMPARE(told.size(), 3);
        QStringList seconds;
        for (const QVariantMap& change : told) {
            // A QMap gives its keys sorted, so Milliseconds comes before Readout whatever order
            // they were sent in. Mode and Running must not be told again while the count just
            // runs.
            QCOMPARE(change.keys(), QStringList({QStringLiteral("Milliseconds"), QStringLiteral("Readout")}));
            seconds << change.value(QStringLiteral("Readout")).toString().left(8);
        }
        QCOMPARE(seconds,
                 QStringList({QStringLiteral("00:00:01"), QStringLiteral("00:00:02"), QStringLiteral("00:00:03")}));
        told.clear();
        QVERIFY(Ok(Call(QStringLiteral("StartStop"))));
        Settle();
        // The last tick, at 3.025 s, told the total the stop keeps.
        QCOMPARE(told, QList<QVariantMap>({{{QStringLiteral("Running"), false}}}));
        QCOMPARE(Get("Milliseconds").toLongLong(), 3025);
    }

    void viewsAndModesAreToldOnce() {
        QVERIFY(Ok(Call(QStringLiteral("CompactView"))));
        QVERIFY(Ok(Call(QStringLiteral("SetSempreVisible"), {true})));
        QVERIFY(Ok(Call(QStringLiteral("Countdown"))));
        Settle();
        // One announcement for each call, in the order of the calls. The third is checked for its
        // mode alone, whatever else it tells.
        QCOMPARE(told.size(), 3);
        QCOMPARE(told.at(0), QVariantMap({{QStringLiteral("Compact"), true}}));
        QCOMPARE(told.at(1), QVariantMap({{QStringLiteral("SempreVisible"), true}}));
        QCOMPARE(told.at(2).value(QStringLiteral("Mode")).toString(), QStringLiteral("conta-atras"));
        QCOMPARE(Get("Compact").toBool(), true);
        QCOMPARE(Get("SempreVisible").toBool(), true);
        told.clear();
        QVERIFY(Ok(Call(QStringLiteral("SetSempreVisible"), {true})));  // so already: nothing happens
        Settle();
        QCOMPARE(told.size(), 0);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void setCountdownSetsTheLengthAsTheDialogsOk() {
        // The fields are hours, minutes, seconds and hundredths, and none is held to its usual
        // range: 90 minutes become 01:30, and 5 hundredths add 50 ms to 5'400'000.
        QVERIFY(Ok(Call(QStringLiteral("SetCountdown"), {0, 90, 0, 5})));
        QCOMPARE(w->logic().state().FModo, vorquel::mdContaAtras);
        QCOMPARE(w->LCrono->text(), QStringLiteral("01:30:00.05"));
        QCOMPARE(w->BReset->text(), QStringLiteral("Establecer"));
        QCOMPARE(Get("Milliseconds").toLongLong(), 5'400'050);
        QVERIFY(Ok(Call(QStringLiteral("SetCountdown"), {0, 0, 0, -1})));  // the dialog takes it too
        // A negative field is not refused either, and its sign takes the place of the first digit.
        QCOMPARE(w->LCrono->text(), QStringLiteral("00:00:00.-1"));
    }

    // What the dialog's OK refuses is refused with its error, and nothing changes.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        // The total is held in hundredths of a second in an int: 5966 hours are 2'147'760'000 of
        // them, above the limit of 2'147'483'647.
        QTest::newRow("5966 hours") << "SetCountdown" << QVariantList{5966, 0, 0, 0} << invalid << "Integer overflow";
        QTest::newRow("every field at its least")
            << "SetCountdown" << QVariantList{INT_MIN, INT_MIN, INT_MIN, INT_MIN} << invalid << "Integer overflow";
        // 5965 hours give 2'147'400'000 hundredths, 13 minutes 78'000, 56 seconds 5'600, and 48
        // more make 2'147'483'648, exactly one above what an int holds.
        QTest::newRow("one past the largest")
            << "SetCountdown" << QVariantList{5965, 13, 56, 48} << invalid << "Integer overflow";
        QTest::newRow("three fields") << "SetCountdown" << QVariantList{0, 5, 0} << invalid
                                      << "SetCountdown takes (iiii), not (iii)";
        // Texts that spell numbers are not converted: the types of the arguments must match the
        // signature.
        QTest::newRow("texts") << "SetCountdown"
                               << QVariantList{QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0"),
                                               QStringLiteral("0")}
                               << invalid << "SetCountdown takes (iiii), not (ssss)";
        QTest::newRow("a value for a command")
            << "StartStop" << QVariantList{1} << invalid << "StartStop takes (), not (i)";
        // The empty message means that only the name of the error is compared.
        QTest::newRow("no such method") << "Format" << QVariantList{} << "org.freedesktop.DBus.Error.UnknownMethod"
                                        << "";
    }

    void refusalsChangeNothing() {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, error);
        QFETCH(QString, message);
        // A running stopwatch, 550 ms in, is the state to be kept, since a refused command that
        // stopped, reset or replaced the count would then be seen.
        QVERIFY(Ok(Call(QStringLiteral("Stopwatch"))));
        QVERIFY(Ok(Call(QStringLiteral("StartStop"))));
        Tick(10);
        Settle();
        // No Tick follows, so the fake clock stands still and a difference in the second snapshot
        // can't come from time passing.
        const Snapshot before = Take(*w);
        told.clear();
        const QDBusMessage reply = Call(method, args);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        if (!message.isEmpty()) QCOMPARE(reply.errorMessage(), message);
        Settle();
        QVERIFY(Take(*w) == before);
        QCOMPARE(told.size(), 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);  // no error box either
    }

    void sempreVisibleOnIsRefusedWhereNoWindowCanStayAbove() {
        // Changed while the window is already served: the answer has to follow what the platform
        // can do at the time of each call, not what it could do at the start.
        platform.canKeepWindowsAbove = false;
        QDBusMessage reply = Call(QStringLiteral("SetSempreVisible"), {true});
        QCOMPARE(reply.errorName(), kService + QStringLiteral(".Error.NotAvailable"));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Turned on for real in between, so that the last call has something to take off once the
        // platform can't keep windows above any more.
        platform.canKeepWindowsAbove = true;
        QVERIFY(Ok(Call(QStringLiteral("SetSempreVisible"), {true})));
        platform.canKeepWindowsAbove = false;
        QVERIFY(Ok(Call(QStringLiteral("SetSempreVisible"), {false})));  // taking it off always works
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // While a box is open the window takes no commands, from its keys or from
    // the bus, and a flood of them changes nothing; it can always be read.
    void commandsAreRefusedWhileABoxIsOpen() {
        QVERIFY(Ok(Call(QStringLiteral("Stopwatch"))));
        Settle();
        const Snapshot before = Take(*w);
        QStringList refusals;  // each command's answer, while the box is open
        QString mode;
        std::optional<Snapshot> afterFlood;
        bool activated = false;
        // Set up before ShowModal, which doesn't return until the box is closed. The callback only
        // gathers results, and they are checked afterwards, because a failed check inside it would
        // leave the callback and not the test.
        WhenModal<TFAbout>([&](TFAbout*) {
            for (const char* method : {"StartStop", "Reset", "Clock", "CompactView", "Quit"})
                refusals << Call(QLatin1String(method)).errorName();
            refusals << Call(QStringLiteral("SetCountdown"), {0, 5, 0, 0}).errorName();
            mode = Get("Mode").toString();
            // Two thousand calls sent without waiting, as a script's loop sends them.
            for (int i = 0; i < 2000; ++i) {
                QDBusMessage call =
                    QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("StartStop"));
                call.setAutoStartService(false);
                Client().send(call);
            }
            // The question goes out on the same connection after the two thousand calls, so its
            // answer shows that they have been dealt with before the snapshot is taken.
            Settle();
            afterFlood = Take(*w);
            // Activate belongs to the standard application interface and is no command to the
            // stopwatch, so it must be answered even now.
            activated =
                Ok(Call(QStringLiteral("Activate"), {QVariantMap()}, QStringLiteral("org.freedesktop.Application")));
        });
        program->FAbout().ShowModal();
        // Five methods from the loop and SetCountdown make the six answers.
        QCOMPARE(refusals, QStringList(6, kService + QStringLiteral(".Error.Busy")));
        QCOMPARE(mode, QStringLiteral("cronometro"));
        // If the callback never ran, the optional is still empty and equals no snapshot, so the
        // test fails.
        QVERIFY(afterFlood == before);
        QVERIFY(activated);
        QVERIFY(Take(*w) == before);
        QVERIFY(Ok(Call(QStringLiteral("StartStop"))));  // and once it is closed, they are taken again
        QVERIFY(w->TimerUp->isActive());
    }

    // Reset in countdown mode opens the dialog, as F6 does: the caller is
    // answered at once, not when the user closes it.
    void resetInCountdownModeAnswersOnceTheDialogIsUp() {
        QVERIFY(Ok(Call(QStringLiteral("Countdown"))));
        bool sawDialog = false;
        QString startStop;  // its answer while the dialog is open
        WhenModal<TFSetContaAtras>([&](TFSetContaAtras*) {
            sawDialog = true;
            startStop = Call(QStringLiteral("StartStop")).errorName();
        });
        QVERIFY(Ok(Call(QStringLiteral("Reset"))));
        // The answer to Reset may come before the callback has run, so both this and the closing
        // of the dialog are waited for, not checked once.
        QTRY_VERIFY(sawDialog);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(startStop, kService + QStringLiteral(".Error.Busy"));
        QCOMPARE(w->LCrono->text(), QStringLiteral("00:00:00:00"));
    }

    // A command that fails in the window shows the error box, as with its key,
    // and the caller hears the box's message as soon as it opens.
    void aCommandThatFailsAnswersWithItsError() {
        QVERIFY(Ok(Call(QStringLiteral("SetCountdown"), {100, 0, 0, 0})));  // a length no start takes
        bool sawError = false;
        // Without a type the callback takes whatever modal widget comes up, so the box is
        // recognised by its object name.
        WhenModal([&](QWidget* box) { sawError = box->objectName() == QStringLiteral("ErrorBox"); });
        // The length was accepted above, and the failure comes only with the start. The answer
        // doesn't wait for the box to be closed, hence the wait for sawError below.
        const QDBusMessage reply = Call(QStringLiteral("StartStop"));
        QCOMPARE(reply.errorName(), kService + QStringLiteral(".Error.Failed"));
        QVERIFY(reply.errorMessage().contains(QStringLiteral("is not a valid integer value")));
        QTRY_VERIFY(sawError);
        QVERIFY(!w->TimerDown->isActive());
    }

    void applicationActionsRunTheCommands() {
        const QString app = QStringLiteral("org.freedesktop.Application");
        // ActivateAction takes the action's name, a list that holds its parameter or nothing, and
        // a map of platform data. The list is wrapped in a QVariant so that it travels as a single
        // argument.
        const auto action = [&](const QString& name, const QVariantList& parameter = {}) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, app, QStringLiteral("ActivateAction"));
            call << name << QVariant::fromValue(parameter) << QVariantMap();
            return Client().call(call, QDBus::BlockWithGui, 5'000);
        };
        QVERIFY(Ok(action(QStringLiteral("cronometro"))));
        QVERIFY(Ok(action(QStringLiteral("start-stop"))));
        QVERIFY(w->TimerUp->isActive());
        // Gives the count 550 ms, so that the zeros after the reset prove something.
        Tick(10);
        QVERIFY(Ok(action(QStringLiteral("reset"))));
        QCOMPARE(w->LCrono->text(), QStringLiteral("00:00:00:00"));
        QVERIFY(Ok(action(QStringLiteral("compact"))));
        QVERIFY(!w->logic().state().FCompleto);
        // The method exists and its types are right, so an action that isn't known is a bad
        // argument and not an unknown method.
        QCOMPARE(action(QStringLiteral("format-disk")).errorName(),
                 QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        // The same error for a known action that is given a parameter it doesn't take.
        QCOMPARE(action(QStringLiteral("reset"), {QVariant::fromValue(QDBusVariant(1))}).errorName(),
                 QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        const QDBusMessage open =
            Call(QStringLiteral("Open"), {QStringList{QStringLiteral("file:///etc/passwd")}, QVariantMap()}, app);
        QCOMPARE(open.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
        const QDBusMessage set =
            Call(QStringLiteral("Set"),
                 {kService, QStringLiteral("Mode"), QVariant::fromValue(QDBusVariant(QStringLiteral("reloxo")))},
                 kProperties);
        QCOMPARE(set.errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
        // The refused write would have switched to the clock; the stopwatch mode set by the first
        // action must still be there.
        QCOMPARE(w->logic().state().FModo, vorquel::mdCronometro);
    }

    void quitIsAnsweredAndClosesTheWindow() {
        QVERIFY(Ok(Call(QStringLiteral("Quit"))));
        // The caller gets its answer first and the window may close a little later, so this waits
        // for it.
        QTRY_VERIFY(!w->isVisible());
    }
};

// Makes the QApplication that the windows need, then runs the private slots as tests, apart from
// the set-up, clean-up and _data ones.
QTEST_MAIN(RemoteBusTest)
#include "remote_bus_test.moc"
