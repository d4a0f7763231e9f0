#include "program/record_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Long enough for a loaded machine; a test that fails ends there instead of hanging.
constexpr std::chrono::seconds kBound{30};

// A disk under the test's hand: each write waits, once under way, until the
// test lets writes through. It counts the writes under way at once. Nothing
// here waits on the clock but for the bound.
class HeldDisk {
public:
    bool Write(const std::string& text, QString* problem) {
        std::unique_lock lock(mutex_);
        ++started_;
        most_at_once_ = std::max(most_at_once_, ++under_way_);
        changed_.notify_all();
        const bool opened = changed_.wait_for(lock, kBound, [this] { return open_; });
        // The write itself takes a moment, in which another could start.
        lock.unlock();
        for (int i = 0; i < 100; ++i) std::this_thread::yield();
        lock.lock();
        --under_way_;
        if (!opened) {
            *problem = QStringLiteral("the test never let the write through");
            return false;
        }
        written_.push_back(text);
        if (failure_.isEmpty()) return true;
        *problem = failure_;
        return false;
    }

    // Whether `count` writes have started within the bound.
    bool WaitForWrites(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kBound, [this, count] { return started_ >= count; });
    }

    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    void FailWith(const QString& problem) {
        const std::lock_guard lock(mutex_);
        failure_ = problem;
    }

    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

    int MostAtOnce() {
        const std::lock_guard lock(mutex_);
        return most_at_once_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    int under_way_ = 0;
    int most_at_once_ = 0;
    bool open_ = false;
    QString failure_;
    std::vector<std::string> written_;
};

// Something that happens once, waited for within the bound.
class Happening {
public:
    void Happen() {
        const std::lock_guard lock(mutex_);
        happened_ = true;
        changed_.notify_all();
    }
    bool WaitFor() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kBound, [this] { return happened_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool happened_ = false;
};

constexpr char kPutAndExit[] = "--put-and-exit";

Happening olderStarted;
// Once the exit has begun: the older write is still under way then.
Happening exitBegun;

// As Qt ends the process when the display goes away: exit() from deep in the
// program, with the writer alive on a stack that is never unwound, while it
// writes an older text and the newest waits.
[[noreturn]] void PutAndExit(const char* path) {
    // Registered before the writer's own exit handler, so run after it: the
    // process ends there, with what that handler left on disk.
    std::atexit([] { std::_Exit(0); });
    const auto writeFile = [path](const std::string& text) {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size());
    };
    RecordWriter writer(
        [writeFile](const std::string& text, QString*) {
            if (text != "older") return writeFile(text);
            olderStarted.Happen();
            if (!exitBegun.WaitFor()) return false;
            // A slow disk: where nothing waits for this write, the exit is
            // over long before the newest text's turn comes.
            for (int i = 0; i < 20; ++i)
                if (!writeFile(text)) return false;
            return true;
        },
        {});
    // Registered after the writer's own exit handler, so run before it.
    std::atexit([] { exitBegun.Happen(); });
    writer.Put("older");
    if (!olderStarted.WaitFor()) std::_Exit(2);
    writer.Put("newest");
    std::exit(0);
}

std::vector<std::string> Texts(const QStringList& list) {
    std::vector<std::string> texts;
    for (const QString& text : list) texts.push_back(text.toStdString());
    return texts;
}

}  // namespace

// The record's writer behind the window: only the newest text is written,
// a flush or a stop waits for the write under way, a failure is told once.
class RecordWriterTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HeldDisk> disk;
    QStringList failures;  // read only once the writer is flushed or stopped
    std::unique_ptr<RecordWriter> writer;

private slots:
    void init() {
        failures.clear();
        disk = std::make_unique<HeldDisk>();
        writer = std::make_unique<RecordWriter>(
            [this](const std::string& text, QString* problem) { return disk->Write(text, problem); },
            [this](const QString& problem) { failures << problem; });
    }

    void cleanup() {
        disk->Open();
        writer.reset();
        disk.reset();
    }

    // The first text's write is under way while the others come: the flush
    // returns once it and the newest are written, and nothing in between is.
    void flushWaitsForTheWriteUnderWayAndTheNewest_data() {
        QTest::addColumn<QStringList>("put");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("one text") << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a")};
        QTest::newRow("two") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                             << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QStringList burst;
        for (int i = 0; i < 1000; ++i) burst << QString::number(i);
        QTest::newRow("a burst of a thousand") << burst << QStringList{QStringLiteral("0"), QStringLiteral("999")};
    }

    void flushWaitsForTheWriteUnderWayAndTheNewest() {
        QFETCH(QStringList, put);
        QFETCH(QStringList, written);
        writer->Put(put.first().toStdString());
        QVERIFY(disk->WaitForWrites(1));
        for (qsizetype i = 1; i < put.size(); ++i) writer->Put(put[i].toStdString());
        std::jthread opener([this] { disk->Open(); });
        writer->Flush();
        QCOMPARE(disk->Written(), Texts(written));
        QVERIFY(failures.isEmpty());
    }

    // Stopped, or ended with its owner: what waits is written first; a text
    // put after a stop is written at once.
    void stopWritesWhatWaits_data() {
        QTest::addColumn<bool>("byItsEnd");
        QTest::newRow("stopped") << false;
        QTest::newRow("ended") << true;
    }

    void stopWritesWhatWaits() {
        QFETCH(bool, byItsEnd);
        writer->Put("a");
        QVERIFY(disk->WaitForWrites(1));
        writer->Put("b");
        std::jthread opener([this] { disk->Open(); });
        if (byItsEnd)
            writer.reset();
        else
            writer->Stop();
        QCOMPARE(disk->Written(), Texts({QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(failures.isEmpty());
        if (byItsEnd) return;
        writer->Put("c");
        QCOMPARE(disk->Written(), Texts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }

    // A stop on one thread while others put, and puts from several threads
    // after it: one write at a time, and what is put last is written last.
    void oneWriteAtATimeWhoeverWrites() {
        writer->Put("first");
        QVERIFY(disk->WaitForWrites(1));
        {
            std::vector<std::jthread> threads;
            threads.emplace_back([this] { writer->Stop(); });
            for (int i = 0; i < 4; ++i)
                threads.emplace_back([this, i] {
                    for (int n = 0; n < 50; ++n) writer->Put(std::to_string(i * 100 + n));
                });
            disk->Open();
        }
        writer->Put("last");
        QCOMPARE(disk->Written().back(), std::string("last"));
        QCOMPARE(disk->MostAtOnce(), 1);
        QVERIFY(failures.isEmpty());
    }

    // The process ends by exit() while the writer writes an older text and
    // the newest waits: the newest is on disk once the exit is over.
    // A few times over: an exit that did not wait would have to beat the slow
    // write every time to pass.
    void exitWritesWhatWaits() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (int run = 0; run < 5; ++run) {
            const QString path = dir.filePath(QStringLiteral("record-%1").arg(run));
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPutAndExit), path});
            QVERIFY(child.waitForFinished(60'000));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("newest"));
        }
    }

    void failureIsToldOnceAndWritingGoesOn() {
        disk->Open();
        disk->FailWith(QStringLiteral("No space left on device"));
        for (const char* text : {"a", "b", "c"}) {
            writer->Put(text);
            writer->Flush();
        }
        QCOMPARE(disk->Written(), Texts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        disk->FailWith(QStringLiteral("Read-only file system"));
        writer->Put("d");
        writer->Stop();
        writer->Put("e");
        QCOMPARE(failures, QStringList{QStringLiteral("No space left on device")});
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kPutAndExit) == 0) PutAndExit(argv[2]);
    QCoreApplication app(argc, argv);
    RecordWriterTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "record_writer_test.moc"
