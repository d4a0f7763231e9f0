#include "program/record_slot.h"
#include "core/run_record.h"
#include "program/state_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Another window's hold on a slot, as that window's lock would have it.
class OtherWindow {
public:
    OtherWindow(const QString& folder, int slot)
        : lock_(::open(QFile::encodeName(StateStore(folder, slot).LockPath()).constData(),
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

// The names of the lock files in the folder, sorted.
QStringList LockFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::AllEntries | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Sets or clears the immutable flag, which keeps even root from making files in
// a folder; whether it could.
bool SetImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// The folder made read-only for this process, root or not; whether it could be.
bool MakeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() == 0) SetImmutable(folder, true);
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.remove();
    return false;
}

constexpr char kClaimWhenTold[] = "--claim-when-told";

// A window's start in a process of its own: says "ready", claims a slot once
// a line comes, says its number (0 for none), and holds the slot until its
// input ends.
int ClaimWhenTold(const char* folder) {
    std::string line;
    std::cout << "ready" << std::endl;
    if (!std::getline(std::cin, line)) return 1;
    const RecordSlot slot = RecordSlot::Claim(QFile::decodeName(folder));
    std::cout << slot.Number().value_or(0) << std::endl;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

// Long enough for a start on a busy machine; a failing test ends there.
constexpr int kBoundMs = 30'000;

// The child's next line, waited for within the bound; empty where none came.
QByteArray LineOf(QProcess& child) {
    while (!child.canReadLine())
        if (!child.waitForReadyRead(kBoundMs)) return {};
    return child.readLine().trimmed();
}

}  // namespace

// Which record a new window takes, among the slots of the state folder: the
// lowest free one whose run can come back, else the lowest free one, never one
// another window holds. Other windows are played by locks this test takes
// itself: a lock on a file opened anew is refused to another opening in the
// same process, too.
class RecordSlotTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString folder;

    void Put(int slot, const std::string& text) { QVERIFY(StateStore(folder, slot).Write(text)); }

    // Each slot, from slot 1 on: "none" (no record), "kept" (a run to come
    // back), "ended" (ended by the user), "garbage"; "+held" when another
    // window holds it, "+stuck" when a folder stands where its lock file
    // should be, "+link" when a link does.
    void MakeSlots(const QStringList& records, std::vector<std::unique_ptr<OtherWindow>>& others) {
        QVERIFY(StateStore(folder).MakeFolder());
        for (int slot = 1; slot <= records.size(); ++slot) {
            const QStringList parts = records[slot - 1].split(QLatin1Char('+'));
            if (parts[0] == u"kept" || parts[0] == u"ended") Put(slot, RecordText(parts[0] == u"ended"));
            if (parts[0] == u"garbage") Put(slot, "vorquel-record 1\nmode 9\n");
            const QString lockPath = StateStore(folder, slot).LockPath();
            if (parts.contains(QStringLiteral("stuck"))) QVERIFY(QDir().mkpath(lockPath));
            if (parts.contains(QStringLiteral("link")))
                QVERIFY(QFile::link(dir->path() + QStringLiteral("/elsewhere"), lockPath));
            if (parts.contains(QStringLiteral("held"))) {
                others.push_back(std::make_unique<OtherWindow>(folder, slot));
                QVERIFY(others.back()->Holds());
            }
        }
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        folder = dir->path() + QStringLiteral("/vorquel");
    }

    void cleanup() {
        if (geteuid() == 0) SetImmutable(folder, false);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.reset();
    }

    // "taken": the slot the new window holds; "passed": the slots passed
    // over, each with its line.
    void newWindowTakesTheLowestFreeSlotWithARunElseTheLowestFree_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("passed");
        const auto row = [](const char* name, const QStringList& records, int taken, int passed = 0) {
            QTest::newRow(name) << records << taken << passed;
        };
        const QString kept = QStringLiteral("kept");
        const QString ended = QStringLiteral("ended");
        const QString none = QStringLiteral("none");
        const QString heldRun = QStringLiteral("kept+held");
        row("an empty folder", {}, 1);
        row("a run kept in slot 1", {kept}, 1);
        row("slot 1 ended by the user", {ended}, 1);
        row("slot 1 held", {heldRun}, 2);
        row("slots 1 and 2 held", {QStringLiteral("none+held"), heldRun}, 3);
        row("slot 1 ended, slot 2 kept", {ended, kept}, 2);
        row("slot 1 unreadable, slot 2 kept", {QStringLiteral("garbage"), kept}, 2);
        row("slot 1 held, slot 2 ended, slot 3 kept", {heldRun, ended, kept}, 3);
        row("slot 1 held, slot 2 ended, slot 3 ended", {heldRun, ended, ended}, 2);
        row("slot 2 missing, slot 3 kept", {ended, none, kept}, 3);
        row("both kept: the lower first", {kept, kept}, 1);
        // A lock that cannot be taken costs its slot alone, never another
        // window's slot nor a lock already taken.
        row("slot 1 held, slot 2's lock stuck", {heldRun, QStringLiteral("none+stuck")}, 3, 1);
        row("slot 1 held, slot 2 kept with its lock stuck", {heldRun, QStringLiteral("kept+stuck")}, 3, 1);
        row("slot 1 held, slot 2's lock stuck, slot 3 kept", {heldRun, QStringLiteral("none+stuck"), kept}, 3, 1);
        row("slot 1 free, slot 2 kept with its lock stuck", {none, QStringLiteral("kept+stuck")}, 1, 1);
        row("slot 1's lock stuck", {QStringLiteral("kept+stuck")}, 2, 1);
        row("slot 1's lock a link", {QStringLiteral("kept+link")}, 2, 1);
        row("slots 1 and 3 held, slot 2's lock stuck", {heldRun, QStringLiteral("none+stuck"), heldRun}, 4, 1);
    }

    void newWindowTakesTheLowestFreeSlotWithARunElseTheLowestFree() {
        QFETCH(QStringList, records);
        QFETCH(int, taken);
        QFETCH(int, passed);
        std::vector<std::unique_ptr<OtherWindow>> others;
        MakeSlots(records, others);
        const RecordSlot claimed = RecordSlot::Claim(folder);
        QCOMPARE(claimed.Number().value_or(0), taken);
        QVERIFY(!OtherWindow(folder, taken).Holds());
        QCOMPARE(claimed.Said().size(), passed);
        for (const QString& line : claimed.Said()) QVERIFY2(line.contains(u"is passed over"), qPrintable(line));
        // The one the test's lock plays is still held: the claim's lock is another.
        for (const auto& other : others) QVERIFY(other->Holds());
        QVERIFY(!QFile::exists(dir->path() + QStringLiteral("/elsewhere")));
    }

    // Names that no slot has cost nothing: no lock file is made for them nor
    // for the numbers below them. A record of a slot far up is still a run to
    // come back.
    void strayNamesCostNothing_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("locks");
        const QStringList slotOne{QStringLiteral("record.lock")};
        QTest::newRow("a stray record-5000") << QStringList{QStringLiteral("record-5000")} << 1 << slotOne;
        QTest::newRow("a stray record-5000.lock") << QStringList{QStringLiteral("record-5000.lock")} << 1 << slotOne;
        QTest::newRow("one past the last slot")
            << QStringList{QString(QStringLiteral("record-%1")).arg(RecordSlot::kMaxSlots + 1)} << 1 << slotOne;
        QTest::newRow("names no slot is spelled") << QStringList{QStringLiteral("record-1"),
                                                                 QStringLiteral("record-02"),
                                                                 QStringLiteral("record-+3"),
                                                                 QStringLiteral("record-4x"),
                                                                 QStringLiteral("record-99999999999"),
                                                                 QStringLiteral("record.lock.lock"),
                                                                 QStringLiteral("records")}
                                                  << 1 << slotOne;
        QTest::newRow("the last slot's run")
            << QStringList{QString(QStringLiteral("record-%1")).arg(RecordSlot::kMaxSlots)} << RecordSlot::kMaxSlots
            << QStringList{QStringLiteral("record-%1.lock").arg(RecordSlot::kMaxSlots), QStringLiteral("record.lock")};
    }

    void strayNamesCostNothing() {
        QFETCH(QStringList, names);
        QFETCH(int, taken);
        QFETCH(QStringList, locks);
        QVERIFY(StateStore(folder).MakeFolder());
        for (const QString& name : names) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(RecordText(false).c_str());
        }
        const RecordSlot claimed = RecordSlot::Claim(folder);
        QCOMPARE(claimed.Number().value_or(0), taken);
        QVERIFY(!OtherWindow(folder, taken).Holds());
        QVERIFY(claimed.Said().isEmpty());
        QStringList expected = locks;
        for (const QString& name : names)
            if (name.endsWith(u".lock")) expected << name;
        expected.sort();
        QCOMPARE(LockFiles(folder), expected);
    }

    // Two windows killed: the next start takes the first one's run, a start
    // beside it the second's; a window that ends lets its slot go.
    void killedWindowsComeBackInTurn() {
        {
            const RecordSlot first = RecordSlot::Claim(folder);
            const RecordSlot second = RecordSlot::Claim(folder);
            QCOMPARE(first.Number(), std::optional<int>(1));
            QCOMPARE(second.Number(), std::optional<int>(2));
            QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
            Put(1, RecordText(false));
            Put(2, RecordText(false));
        }
        const RecordSlot again = RecordSlot::Claim(folder);
        QCOMPARE(again.Number(), std::optional<int>(1));
        QCOMPARE(RecordSlot::Claim(folder).Number(), std::optional<int>(2));
        QCOMPARE(RecordSlot::Claim(folder).Number(), std::optional<int>(2));
    }

    // Where no slot's lock can be taken, no slot: the window keeps no record,
    // not even one another window holds, and says so in one line.
    void withoutAnyLockNoSlot_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("a file where the folder should be") << QStringLiteral("file") << QStringList{};
        QTest::newRow("a read-only folder") << QStringLiteral("read-only") << QStringList{};
        QTest::newRow("a read-only folder, slot 1 held")
            << QStringLiteral("read-only") << QStringList{QStringLiteral("kept+held")};
        QTest::newRow("a read-only folder, slot 1 held, slot 2's lock stuck")
            << QStringLiteral("read-only") << QStringList{QStringLiteral("kept+held"), QStringLiteral("none+stuck")};
    }

    void withoutAnyLockNoSlot() {
        QFETCH(QString, fault);
        QFETCH(QStringList, records);
        std::vector<std::unique_ptr<OtherWindow>> others;
        if (fault == u"file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            MakeSlots(records, others);
            if (!MakeReadOnly(folder)) QSKIP("the folder cannot be made read-only here");
        }
        const RecordSlot claimed = RecordSlot::Claim(folder);
        QCOMPARE(claimed.Number(), std::nullopt);
        QCOMPARE(claimed.Said().size(), 1);
        QVERIFY2(claimed.Said().first().startsWith(QStringLiteral("the running state cannot be kept in ") + folder),
                 qPrintable(claimed.Said().first()));
    }

    // Windows starting at the same moment, each in a process of its own: each
    // takes a slot of its own.
    void windowsStartingTogetherTakeSlotsOfTheirOwn_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QList<int>>("taken");
        QTest::newRow("an empty folder") << QStringList{} << QList<int>{1, 2};
        QTest::newRow("two runs kept") << QStringList{QStringLiteral("kept"), QStringLiteral("kept")}
                                       << QList<int>{1, 2};
        QTest::newRow("slot 1 held, two runs kept")
            << QStringList{QStringLiteral("kept+held"), QStringLiteral("kept"), QStringLiteral("kept")}
            << QList<int>{2, 3};
    }

    void windowsStartingTogetherTakeSlotsOfTheirOwn() {
        QFETCH(QStringList, records);
        QFETCH(QList<int>, taken);
        std::vector<std::unique_ptr<OtherWindow>> others;
        MakeSlots(records, others);
        std::vector<std::unique_ptr<QProcess>> windows;
        for (int i = 0; i < taken.size(); ++i) {
            windows.push_back(std::make_unique<QProcess>());
            windows.back()->start(QCoreApplication::applicationFilePath(),
                                  {QString::fromLatin1(kClaimWhenTold), folder});
        }
        for (const auto& window : windows) QCOMPARE(LineOf(*window), QByteArray("ready"));
        for (const auto& window : windows) window->write("go\n");
        QList<int> got;
        for (const auto& window : windows) got << LineOf(*window).toInt();
        for (const auto& window : windows) {
            window->closeWriteChannel();
            QVERIFY(window->waitForFinished(kBoundMs));
            QCOMPARE(window->exitCode(), 0);
        }
        std::sort(got.begin(), got.end());
        QCOMPARE(got, taken);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kClaimWhenTold) == 0) return ClaimWhenTold(argv[2]);
    QCoreApplication app(argc, argv);
    RecordSlotTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "record_slot_test.moc"
