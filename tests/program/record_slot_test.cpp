#include "program/record_slot.h"
#include "core/run_record.h"
#include "program/state_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Another window's hold on a slot, as that window's lock would have it.
class OtherWindow {
public:
    OtherWindow(const QString& folder, int slot)
        : lock_(
              ::open(QFile::encodeName(folder + QLatin1Char('/') + StateStore::SlotName(slot) + QStringLiteral(".lock"))
                         .constData(),
                     O_RDONLY | O_CREAT | O_CLOEXEC, 0600)) {}
    ~OtherWindow() {
        if (lock_ >= 0) ::close(lock_);
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    bool Holds() const { return lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0; }

private:
    int lock_;
};

std::string RecordText(bool endedByUser) {
    vorquel::RunRecord record;
    record.mode = vorquel::mdCronometro;
    record.written = {"boot-a", 3'600'000, 0};
    record.endedByUser = endedByUser;
    return vorquel::FormatRecord(record);
}

}  // namespace

// Which record a new window takes, among the slots of the state folder: the
// lowest free one whose run can come back, else the lowest free one. Other
// windows are played by locks this test takes itself: a lock on a file
// opened anew is refused to another opening in the same process, too.
class RecordSlotTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString folder;

    void Put(int slot, const std::string& text) { QVERIFY(StateStore(folder, slot).Write(text)); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        folder = dir->path() + QStringLiteral("/vorquel");
    }

    void cleanup() {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.reset();
    }

    // Each slot, from slot 1 on: "none" (no record), "kept" (a run to come
    // back), "ended" (ended by the user), "garbage"; "+held" when another
    // window holds it.
    void newWindowTakesTheLowestFreeSlotWithARunElseTheLowestFree_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("taken");
        const auto row = [](const char* name, QStringList records, int taken) {
            QTest::newRow(name) << records << taken;
        };
        row("an empty folder", {}, 1);
        row("a run kept in slot 1", {QStringLiteral("kept")}, 1);
        row("slot 1 ended by the user", {QStringLiteral("ended")}, 1);
        row("slot 1 held", {QStringLiteral("kept+held")}, 2);
        row("slots 1 and 2 held", {QStringLiteral("none+held"), QStringLiteral("kept+held")}, 3);
        row("slot 1 ended, slot 2 kept", {QStringLiteral("ended"), QStringLiteral("kept")}, 2);
        row("slot 1 unreadable, slot 2 kept", {QStringLiteral("garbage"), QStringLiteral("kept")}, 2);
        row("slot 1 held, slot 2 ended, slot 3 kept",
            {QStringLiteral("kept+held"), QStringLiteral("ended"), QStringLiteral("kept")}, 3);
        row("slot 1 held, slot 2 ended, slot 3 ended",
            {QStringLiteral("kept+held"), QStringLiteral("ended"), QStringLiteral("ended")}, 2);
        row("slot 2 missing, slot 3 kept", {QStringLiteral("ended"), QStringLiteral("none"), QStringLiteral("kept")},
            3);
        row("both kept: the lower first", {QStringLiteral("kept"), QStringLiteral("kept")}, 1);
    }

    void newWindowTakesTheLowestFreeSlotWithARunElseTheLowestFree() {
        QFETCH(QStringList, records);
        QFETCH(int, taken);
        QVERIFY(StateStore(folder).MakeFolder());
        std::vector<std::unique_ptr<OtherWindow>> others;
        for (int slot = 1; slot <= records.size(); ++slot) {
            const QStringList parts = records[slot - 1].split(QLatin1Char('+'));
            if (parts[0] == u"kept" || parts[0] == u"ended") Put(slot, RecordText(parts[0] == u"ended"));
            if (parts[0] == u"garbage") Put(slot, "vorquel-record 1\nmode 9\n");
            if (parts.contains(QStringLiteral("held"))) {
                others.push_back(std::make_unique<OtherWindow>(folder, slot));
                QVERIFY(others.back()->Holds());
            }
        }
        const RecordSlot claimed = RecordSlot::Claim(folder);
        QCOMPARE(claimed.Number(), taken);
        QVERIFY(claimed.Held());
        QVERIFY(claimed.Problem().isEmpty());
    }

    // Two windows killed: the next start takes the first one's run, a start
    // beside it the second's; a window that ends lets its slot go.
    void killedWindowsComeBackInTurn() {
        {
            const RecordSlot first = RecordSlot::Claim(folder);
            const RecordSlot second = RecordSlot::Claim(folder);
            QCOMPARE(first.Number(), 1);
            QCOMPARE(second.Number(), 2);
            QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
            Put(1, RecordText(false));
            Put(2, RecordText(false));
        }
        const RecordSlot again = RecordSlot::Claim(folder);
        QCOMPARE(again.Number(), 1);
        QCOMPARE(RecordSlot::Claim(folder).Number(), 2);
        QCOMPARE(RecordSlot::Claim(folder).Number(), 2);
    }

    // Where no slot can be locked, the one record as a single window has it:
    // with a reason where locks fail, silently where the folder cannot be
    // written (the record's own write tells that).
    void withoutLocksSlotOne_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("told");
        QTest::newRow("a link where the lock file should be") << QStringLiteral("link") << true;
        QTest::newRow("a file where the folder should be") << QStringLiteral("file") << false;
        if (geteuid() != 0) QTest::newRow("a read-only folder") << QStringLiteral("read-only") << false;
    }

    void withoutLocksSlotOne() {
        QFETCH(QString, fault);
        QFETCH(bool, told);
        if (fault == u"link") {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::link(dir->path() + QStringLiteral("/elsewhere"), folder + QStringLiteral("/record.lock")));
        } else if (fault == u"file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const RecordSlot claimed = RecordSlot::Claim(folder);
        QCOMPARE(claimed.Number(), 1);
        QVERIFY(!claimed.Held());
        QCOMPARE(!claimed.Problem().isEmpty(), told);
        QVERIFY(!QFile::exists(dir->path() + QStringLiteral("/elsewhere")));
    }
};

QTEST_GUILESS_MAIN(RecordSlotTest)
#include "record_slot_test.moc"
