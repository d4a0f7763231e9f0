/*
 * Plays whole lives of the program inside one process and checks the record each leaves on disk
 * and what the next start makes of it. Start() builds the windows, a store on the test's folder
 * and a keeper, then shows the program with what the keeper brought back; Kill() drops them again,
 * while the folder and the fake clock live on into the next Start(). Tests act through the
 * window's own actions, move the clock by hand, and read the result with Kept(), which flushes the
 * keeper before it reads the file. Complaints gather over all the starts of a test, so a count of
 * one also rules out repeats. Faulty folders and records must be in place before Start().
 */
#include "program/run_keeper.h"
#include "core/run_record.h"
#include "fake_clock.h"
#include "program/state_store.h"
#include "program_fixture.h"
#include "widgets/led_display.h"
#include "widgets/screen_keeping.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using vorquel::testing_support::FakeClock;
using vorquel::testing_support::ProgramFixture;

namespace {

constexpr std::int64_t kSecondMs = 1'000;

// Takes the application's Quit event away after the keeper has seen it, so that
// a test can play the session's end without ending the test's own event loops.
class QuitEater : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // True stops the event here. Qt calls the filter installed last first, so this one has to
        // be installed before Start() to leave any filter the keeper adds ahead of it.
        return event->type() == QEvent::Quit || QObject::eventFilter(watched, event);
    }
};

#if !defined(__SANITIZE_ADDRESS__)
// The process's resident memory, in KiB.
long ResidentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, hence the page size: with pages of 4096
    // bytes, 2500 pages give 2500 * 4 = 10000 KiB.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
#endif

}  // namespace

// The keeper over the real program's windows and a real state folder: what is
// written, when, and how the next start comes back from it. Starts and ends are
// played by making and dropping the program; dropping it without a close is
// what a kill leaves behind.
class RunKeeperTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    // Where the store keeps its record. Some tests point it elsewhere, which takes effect only at
    // the next Start().
    QString folder;
    QStringList complaints;
    std::unique_ptr<StateStore> store;
    std::unique_ptr<RunKeeper> keeper;  // after the store it writes to

    // A second Start() in a test needs Kill() before it: the store is replaced here, and a keeper
    // still alive would be left writing to the old one. The default boot name matches the one in
    // the records that tests write by hand, so those count as of this same boot.
    void Start(const char* boot = "boot-a") {
        RemakeProgram();
        store = std::make_unique<StateStore>(folder);
        keeper =
            std::make_unique<RunKeeper>(*w, clock, *store, boot, [this](const QString& line) { complaints << line; });
        program->Show(keeper->ComeBack());
        // A failed QVERIFY returns from this helper alone; the test that called it still goes on.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // As a kill ends it: nothing more is written.
    void Kill() {
        // The keeper goes first, while the window and the store it was given still exist. No close
        // is sent, so nothing here can pass for the user's own exit.
        keeper.reset();
        DropProgram();
    }

    // What is on disk once the writer has caught up.
    vorquel::RunRecord Kept() {
        // Without the flush the file could still hold the state before the last command.
        if (keeper) keeper->Flush();
        QString problem;
        const auto text = store->Read(&problem);
        std::string why;
        // The reason comes from whichever step failed: the store fills `problem` when there is no
        // text, the parser fills `why` when the text is no record.
        const auto record = text ? vorquel::ReadRecord(*text, &why) : std::nullopt;
        // The function is called directly because the QFAIL macro ends in a bare return, which
        // cannot compile where a record must be returned. The failure is noted, and the caller
        // goes on with a default record.
        if (!record)
            QTest::qFail(qPrintable(QStringLiteral("no valid record: %1 %2").arg(problem, QString::fromStdString(why))),
                         __FILE__, __LINE__);
        return record.value_or(vorquel::RunRecord{});
    }

    QString Text() const { return w->LCrono->text(); }

    // Plants a record for the next Start() to find. The folder has to be made here, since init()
    // only names it; the file is closed, and so complete, when this returns.
    void WriteRecord(const QByteArray& text) {
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/record"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The frame tells the full view from the compact one, which has none. The window's place is
    // not looked at.
    void ExpectNormalStart() {
        QCOMPARE(w->LModo->text(), QStringLiteral("Reloxo"));
        QCOMPARE(Text(), QStringLiteral("00:00:00:00"));
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
        QVERIFY(!w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // F1 F5, a second, and the read-out moves: the stopwatch works.
    void ExpectWorkingStopwatch() {
        // Counts on a read-out still at zero and a stopwatch not yet running: the second trigger
        // would stop one that runs. The tick is called by hand, so the second that passes is the
        // fake clock's.
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        clock.elapsedMs += kSecondMs;
        w->TimerUpTimer();
        QCOMPARE(Text(), QStringLiteral("00:00:01:00"));
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vorquel")); }

    void init() {
        clock = FakeClock{};
        complaints.clear();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Only named, not created: the first start has to make it, and some tests put something
        // else at this path.
        folder = dir->path() + QStringLiteral("/vorquel");
    }

    void cleanup() {
        Kill();
        // Undoes the read-only row, even after a failure: entries of a folder without write
        // permission could not be deleted with the temporary directory.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.reset();
    }

    void firstStartWritesARecordOfTheNormalStartForTheOwnerAlone() {
        Start();
        // No command has been given yet, so the start by itself must have written this.
        const vorquel::RunRecord kept = Kept();
        QCOMPARE(kept.mode, vorquel::mdReloxo);
        QVERIFY(!kept.running);
        QVERIFY(!kept.endedByUser);
        QCOMPARE(kept.written.bootId, std::string("boot-a"));
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(store->FilePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QVERIFY(complaints.isEmpty());
    }

    void everyStateChangeIsWrittenAndNoTickIs() {
        Start();
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        const vorquel::RunRecord started = Kept();
        QVERIFY(started.running);
        QCOMPARE(started.runStartMs, clock.elapsedMs);
        // With the file gone, a write of any kind shows as the file being there again.
        QFile::remove(store->FilePath());
        for (int tick = 0; tick < 20; ++tick) {
            clock.elapsedMs += 55;
            w->TimerUpTimer();
        }
        // A write that a tick had queued would land now; without the flush the check could pass
        // merely by being early.
        keeper->Flush();
        QVERIFY2(!QFile::exists(store->FilePath()), "a tick wrote the record");
        w->ActionModoCompacto->trigger();
        QVERIFY(!Kept().complete);
    }

    void runningStopwatchKilledComesBackWithTheTimeGone() {
        Start();
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        clock.elapsedMs += 5 * kSecondMs;
        w->TimerUpTimer();
        Kill();
        // The clock moves while no program exists. The stopwatch ran 5 s before the kill and 10 s
        // pass here, so the next start has to show 15 s, not 5.
        clock.elapsedMs += 10 * kSecondMs;  // gone, then started again
        Start();
        QCOMPARE(w->LModo->text(), QStringLiteral("Cronómetro"));
        QCOMPARE(Text(), QStringLiteral("00:00:15:00"));
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        // The right read-out alone could be a frozen one; the timer must run again too, and the
        // next tick must count on from 15 to 16.
        QVERIFY(w->TimerUp->isActive());
        clock.elapsedMs += kSecondMs;
        w->TimerUpTimer();
        QCOMPARE(Text(), QStringLiteral("00:00:16:00"));
        QVERIFY(complaints.isEmpty());
    }

    void viewOnTopAndPlaceComeBack() {
        Start();
        w->ActionModoCompacto->trigger();
        w->ActionSempreVisible->trigger();
        w->move(50, 100);
        // Lets the move's events arrive before the place is taken; PlaceAtRest() is then called
        // directly instead of waiting for the window to rest.
        QCoreApplication::processEvents();
        keeper->PlaceAtRest();
        // Read back instead of assuming 50,100, as the window system may have put the window
        // elsewhere.
        const QPoint at = w->pos();
        QCOMPARE(Kept().place, std::optional<vorquel::WindowPlace>(vorquel::WindowPlace{at.x(), at.y()}));
        Kill();
        Start();
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w->ActionSempreVisible->isChecked());
        QCOMPARE(w->pos(), at);
    }

    // An end that comes before a move has rested keeps the place the window has.
    void endBeforeAMoveRestsKeepsThePlace_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("a signal") << true;
        QTest::newRow("the session's save") << false;
    }

    void endBeforeAMoveRestsKeepsThePlace() {
        QFETCH(bool, bySignal);
        Start();
        w->move(60, 120);
        QCoreApplication::processEvents();
        // PlaceAtRest() is left out on purpose: either end has to take the place from the window
        // itself.
        if (bySignal)
            keeper->EndWithoutChoice();
        else
            keeper->SessionSaving();
        const QPoint at = w->pos();
        QCOMPARE(Kept().place, std::optional<vorquel::WindowPlace>(vorquel::WindowPlace{at.x(), at.y()}));
    }

    void placeOffEveryScreenComesBackOntoOne() {
        vorquel::RunRecord record;
        // This boot and the present time make the record a believable one, so only its place is
        // out of the ordinary. It must be corrected, not refused, which is why no complaint is
        // expected below.
        record.written = {"boot-a", clock.elapsedMs, 0};
        record.place = vorquel::WindowPlace{900'000, -900'000};
        WriteRecord(QByteArray::fromStdString(vorquel::FormatRecord(record)));
        Start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(w->frameGeometry().topLeft()),
                 qPrintable(QStringLiteral("at %1,%2").arg(w->x()).arg(w->y())));
        QVERIFY(complaints.isEmpty());
    }

    void windowOffEveryScreenComesBackOntoOne() {
        Start();
        ScreenKeeping keeping(w);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // On a screen of 1920 by 1080 at 0,0, right() is 1919 and bottom() 1079, so the window
        // goes to 1909,1479, wholly below the screen. Keep() must bring back the entire frame, not
        // just a corner.
        w->move(screen.right() - 10, screen.bottom() + 400);
        QCoreApplication::processEvents();
        keeping.Keep();
        QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QStringLiteral("at %1,%2").arg(w->x()).arg(w->y())));
    }

    void userExitGivesTheNormalStart_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close") << QStringLiteral("close");
        QTest::newRow("Sair") << QStringLiteral("Sair");
    }

    void userExitGivesTheNormalStart() {
        QFETCH(QString, how);
        Start();
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        // A running stopwatch and the compact view both differ from the normal start, so either
        // one coming back after the user's exit would be noticed.
        w->ActionModoCompacto->trigger();
        if (how == u"close") {
            w->close();
        } else {
            w->ActionSair->trigger();
        }
        QVERIFY(Kept().endedByUser);
        Kill();
        clock.elapsedMs += kSecondMs;
        Start();
        ExpectNormalStart();
    }

    // At the session's end the session manager tells the application to quit,
    // and the application then closes its windows: that close is not the user's.
    void closeAfterTheSessionsQuitIsNotTheUsers() {
        QuitEater eater;
        // Installed before Start() makes the keeper, for the order the filter relies on.
        qApp->installEventFilter(&eater);
        Start();
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        keeper->SessionSaving();
        QEvent quit(QEvent::Quit);
        // sendEvent() delivers before it returns, so the quit has been seen by the time the window
        // closes.
        QCoreApplication::sendEvent(qApp, &quit);
        w->close();
        qApp->removeEventFilter(&eater);
        QVERIFY(!Kept().endedByUser);
        Kill();
        Start();
        // The stopwatch still runs, as after a kill: the close did not count as a choice to end.
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
    }

    void badRecordGivesTheNormalStartAndOneLine_data() {
        QTest::addColumn<QByteArray>("text");
        const std::string whole = [] {
            vorquel::RunRecord record;
            // A running stopwatch, so that a damaged copy wrongly accepted could not be mistaken
            // for the normal start.
            record.mode = vorquel::mdCronometro;
            record.running = true;
            record.runStartMs = FakeClock::kBootMs;
            record.written = {"boot-a", FakeClock::kBootMs, 0};
            return vorquel::FormatRecord(record);
        }();
        // The length is given because the bytes hold zeros, where a plain C string would end. The
        // literal is split because E and F are hex digits and E would otherwise join the escape
        // before it.
        QTest::newRow("garbage") << QByteArray(
            "\x7f"
            "ELF\x02\x01\x01\0\0\0",
            10);
        QTest::newRow("truncated") << QByteArray::fromStdString(whole.substr(0, whole.size() / 2));
        // replace() leaves the text alone when it finds no match, so the searched words must be
        // exactly what FormatRecord() writes; otherwise the row would plant a sound record.
        QTest::newRow("other version") << QByteArray::fromStdString(whole).replace("vorquel-record 1",
                                                                                   "vorquel-record 7");
        // 1,000,000,000 hours of 3,600,000 ms each make 3,600,000,000,000,000 ms. That still fits
        // in 64 bits, so the record must be refused for its range, not for an overflow.
        QTest::newRow("a billion hours") << QByteArray::fromStdString(whole).replace("accumulated-ms 0",
                                                                                     "accumulated-ms 3600000000000000");
        // Both times are moved together, so the record agrees with itself and is wrong only
        // against the clock of this boot.
        QTest::newRow("in the future of this boot")
            << QByteArray::fromStdString(whole)
                   .replace("written-elapsed-ms 3600000", "written-elapsed-ms 999999999")
                   .replace("run-start-ms 3600000", "run-start-ms 999999999");
        QTest::newRow("huge") << QByteArray(1 << 20, 'x');
    }

    void badRecordGivesTheNormalStartAndOneLine() {
        QFETCH(QByteArray, text);
        WriteRecord(text);
        Start();
        ExpectNormalStart();
        QCOMPARE(complaints.size(), 1);
        ExpectWorkingStopwatch();
        // Still one: neither the commands nor the writes since the start may add a line.
        QCOMPARE(complaints.size(), 1);
        QVERIFY2(Kept().running, "the bad record is not replaced by this run's");
    }

    void fifoInPlaceOfTheRecordNeverBlocks() {
        QDir().mkpath(folder);
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here: a plain open would hang the start.
        QCOMPARE(mkfifo(QFile::encodeName(folder + QStringLiteral("/record")).constData(), 0600), 0);
        Start();
        ExpectNormalStart();
        QCOMPARE(complaints.size(), 1);
        ExpectWorkingStopwatch();
        QCOMPARE(complaints.size(), 1);
    }

    void unwritableStateFolderCostsOneLineAndNothingElse_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a file where the folder should be") << QStringLiteral("file");
        QTest::newRow("a file where the state home should be") << QStringLiteral("home");
        // Root may write to a folder whatever its permissions say, so as root this row would meet
        // no fault.
        if (geteuid() != 0) QTest::newRow("read-only folder") << QStringLiteral("read-only");
    }

    void unwritableStateFolderCostsOneLineAndNothingElse() {
        QFETCH(QString, fault);
        if (fault == u"file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (fault == u"home") {
            QFile file(dir->path() + QStringLiteral("/home"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The parent of the folder is now a plain file, so the folder cannot be created at
            // all.
            folder = dir->path() + QStringLiteral("/home/vorquel");
        } else {
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        Start();
        ExpectNormalStart();
        ExpectWorkingStopwatch();
        w->ActionStartStop->trigger();
        w->ActionModoCompacto->trigger();
        // By now the start and several commands have each given the keeper something to write; the
        // flush lets those attempts end before the lines are counted.
        keeper->Flush();
        QCOMPARE(complaints.size(), 1);
        QVERIFY2(complaints.first().startsWith(u"vorquel: the running state cannot be kept"),
                 qPrintable(complaints.first()));
    }

    // Ten thousand changes of state: after each the record reads back whole and
    // says what the window is, and the folder holds the record alone.
    void soakOfTenThousandChanges() {
        // Held in memory where the system has such a folder: the soak is about the
        // record, not the disk's flushes.
        QTemporaryDir shm(QStringLiteral("/dev/shm/vorquel-soak-XXXXXX"));
        // Without such a folder the one named in init() stays in use.
        if (shm.isValid()) folder = shm.path() + QStringLiteral("/vorquel");
        Start();
        // One round ends where it began: started and stopped, compact and full again, on top set
        // and cleared, back in clock mode. The 10,000 changes are thus 1,000 equal rounds.
        const std::vector<QAction*> commands = {w->ActionCronometro,   w->ActionStartStop,     w->ActionStartStop,
                                                w->ActionReset,        w->ActionContaAtras,    w->ActionModoCompacto,
                                                w->ActionModoCompleto, w->ActionSempreVisible, w->ActionReloxo,
                                                w->ActionSempreVisible};
        for (int change = 0; change < 10'000; ++change) {
            // Each change gets a time of its own, so a record left over from the change before is
            // caught by its time even where the rest of the state is the same.
            clock.elapsedMs += 7;
            commands[change % commands.size()]->trigger();
            const vorquel::RunRecord kept = Kept();
            const vorquel::MainWindowLogic::State& state = w->logic().state();
            if (kept.mode != state.FModo || kept.running != w->logic().Running() || kept.complete != state.FCompleto ||
                kept.onTop != state.FSempreVisible || kept.written.elapsedMs != clock.elapsedMs)
                QFAIL(qPrintable(QStringLiteral("after change %1 the record says something else").arg(change)));
            // Hidden entries are listed too, so a leftover temporary file would show. The last
            // look in the loop comes at change 9,500; the one after it covers the rest.
            if (change % 500 == 0)
                QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                         QStringList{QStringLiteral("record")});
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("record")});
        QVERIFY(complaints.isEmpty());
    }

    // The keeping itself holds on to nothing: ten thousand records written, one
    // per command, and the process has not grown.
    void keepingTenThousandRecordsDoesNotGrow() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer holds freed memory back: growth is LeakSanitizer's to find here");
#else
        QTemporaryDir shm(QStringLiteral("/dev/shm/vorquel-soak-XXXXXX"));
        if (shm.isValid()) folder = shm.path() + QStringLiteral("/vorquel");
        Start();
        const std::vector<QAction*> commands = {w->ActionCronometro, w->ActionStartStop, w->ActionStartStop,
                                                w->ActionReset};
        long residentAfterWarmUp = 0;
        for (int change = 0; change < 10'000; ++change) {
            // The first 1,000 changes let caches and the allocator settle. The measure is taken
            // before change 1,000 runs, which leaves 9,000 changes to be judged.
            if (change == 1'000) residentAfterWarmUp = ResidentKiB();
            clock.elapsedMs += 7;
            commands[change % commands.size()]->trigger();
        }
        const long growth = ResidentKiB() - residentAfterWarmUp;
        qInfo("resident memory after 9000 more records: %+ld KiB", growth);
        // The bound is 1 MiB over 9,000 changes, about 116 bytes each: a steady loss of 120 bytes
        // per change would come to some 1,054 KiB and fail.
        QVERIFY2(growth < 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
        // Shows that the keeper was still writing at the end, as a keeper that had given up would
        // not grow either.
        QVERIFY(Kept().written.elapsedMs == clock.elapsedMs);
#endif
    }
};

// Makes the QApplication that the windows need, then runs the private slots, with init() and
// cleanup() around each test and each data row.
QTEST_MAIN(RunKeeperTest)
#include "run_keeper_test.moc"
