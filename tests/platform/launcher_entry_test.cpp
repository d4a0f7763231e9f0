#include "platform/bus/launcher_entry.h"
#include "private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <QtTest>

#include <cstdint>
#include <memory>

using vorquel::CountdownProgress;
using vorquel::ProgressState;

namespace {

const QString kListener = QStringLiteral("listener");

struct Update {
    QString entry;
    double progress;
    bool visible;
    bool urgent;
};

}  // namespace

// The launcher entry against a session bus of the test's own (dbus-daemon),
// its updates received as a dock receives them; its clock is the test's.
class LauncherEntryTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus;
    QList<Update> updates;
    std::int64_t nowMs = 0;

    std::unique_ptr<LauncherEntry> MakeEntry() {
        return std::make_unique<LauncherEntry>([this] { return nowMs; });
    }

    static QDBusMessage Ping() {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                              QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    }

    // Everything the bus has routed to the listener so far has been received.
    void Received() {
        QDBusConnection(kListener).call(Ping());
        QCoreApplication::processEvents();
    }

    // Every update the entry sent so far has been received: the bus answers a
    // call on the entry's own connection only after routing what came before.
    void Delivered() {
        QDBusConnection(QStringLiteral("vorquel-launcher-entry")).call(Ping());
        Received();
    }

    // An entry that has reached the bus, clearing itself, and a gap later
    // showed `progress`; null where the updates did not come.
    std::unique_ptr<LauncherEntry> EntryShowing(const CountdownProgress& progress) {
        auto entry = MakeEntry();
        if (!QTest::qWaitFor([this] { return updates.size() == 1; })) return nullptr;
        nowMs += LauncherEntry::kGapMs;
        entry->Show(progress);
        if (!QTest::qWaitFor([this] { return updates.size() == 2; })) return nullptr;
        return entry;
    }

public slots:
    void Updated(const QString& entry, const QVariantMap& properties) {
        updates << Update{entry, properties.value(QStringLiteral("progress")).toDouble(),
                          properties.value(QStringLiteral("progress-visible")).toBool(),
                          properties.value(QStringLiteral("urgent")).toBool()};
    }

private slots:
    void initTestCase() {
        const QString address = bus.Start();
        QVERIFY2(!address.isEmpty(), "dbus-daemon (package dbus-daemon) is needed");
        QVERIFY(QDBusConnection::connectToBus(address, kListener).isConnected());
        // QtDBus connects bus signals by the slot's name alone.
        QVERIFY(QDBusConnection(kListener).connect(
            QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"), this,
            SLOT(Updated(QString, QVariantMap))));
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(kListener);
        bus.Stop();
    }

    void init() {
        updates.clear();
        nowMs = 1'000;
    }

    // Cleared as soon as the bus is reached, for the program's desktop entry.
    void clearedAtTheStart() {
        const auto entry = MakeEntry();
        QTRY_COMPARE(updates.size(), 1);
        QCOMPARE(updates[0].entry, QStringLiteral("application://%1.desktop").arg(QStringLiteral(VORQUEL_APP_ID)));
        QVERIFY(!updates[0].visible);
        QVERIFY(!updates[0].urgent);
        QCOMPARE(updates[0].progress, 0.0);
    }

    void eachStateAsTheDocksShowIt_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("passed");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("urgent");
        QTest::newRow("running") << int(ProgressState::Running) << 250 << 0.25 << true << false;
        QTest::newRow("paused") << int(ProgressState::Paused) << 500 << 0.5 << true << false;
        QTest::newRow("ended") << int(ProgressState::Ended) << 1000 << 1.0 << true << true;
    }

    void eachStateAsTheDocksShowIt() {
        QFETCH(int, state);
        QFETCH(int, passed);
        const auto entry = EntryShowing({static_cast<ProgressState>(state), passed});
        QVERIFY(entry);
        QTEST(updates[1].progress, "progress");
        QTEST(updates[1].visible, "visible");
        QTEST(updates[1].urgent, "urgent");
        // Told again, the same state is no news.
        nowMs += LauncherEntry::kGapMs;
        entry->Show({static_cast<ProgressState>(state), passed});
        Delivered();
        QCOMPARE(updates.size(), 2);
    }

    // A burst of changes within a gap: the first at once, the newest at the
    // gap's end, nothing between.
    void burstIsToldOnceAGapTheNewestLast() {
        const auto entry = EntryShowing({ProgressState::Running, 100});
        QVERIFY(entry);
        for (int passed = 200; passed <= 900; passed += 100) {
            nowMs += 20;
            entry->Show({ProgressState::Running, passed});
        }
        entry->Show({ProgressState::Ended, CountdownProgress::kWhole});
        entry->SendDue();
        Delivered();
        QCOMPARE(updates.size(), 2);
        nowMs += LauncherEntry::kGapMs;
        entry->SendDue();
        QTRY_COMPARE(updates.size(), 3);
        QVERIFY(updates[2].urgent);
        Delivered();
        QCOMPARE(updates.size(), 3);
    }

    // End clears the entry, however soon after the last update, and the bus
    // has the clearing when it returns.
    void endClearsAtOnce() {
        const auto entry = EntryShowing({ProgressState::Running, 400});
        QVERIFY(entry);
        entry->End();
        Received();
        QCOMPARE(updates.size(), 3);
        QVERIFY(!updates[2].visible);
        entry->Show({ProgressState::Running, 500});  // after the end: nothing
        Delivered();
        QCOMPARE(updates.size(), 3);
    }

    void nothingWithoutASessionBus() {
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "");
        {
            const auto entry = MakeEntry();
            entry->Show({ProgressState::Running, 300});
            entry->End();
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        Received();
        QVERIFY(updates.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LauncherEntryTest)
#include "launcher_entry_test.moc"
