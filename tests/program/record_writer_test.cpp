#include "program/record_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A disk under the test's hand: each write waits, once under way, until the
// test lets writes through. Nothing here waits on the clock.
class HeldDisk {
public:
    bool Write(const std::string& text, QString* problem) {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        written_.push_back(text);
        if (failure_.isEmpty()) return true;
        *problem = failure_;
        return false;
    }

    void WaitForWrites(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, count] { return started_ >= count; });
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

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool open_ = false;
    QString failure_;
    std::vector<std::string> written_;
};

constexpr char kPutAndExit[] = "--put-and-exit";

// Opened only once the exit has begun: the first write is still under way then.
std::atomic_bool exitBegun = false;

// As Qt ends the process when the display goes away: exit() from deep in the
// program, with the writer alive on a stack that is never unwound.
[[noreturn]] void PutAndExit(const char* path) {
    RecordWriter writer(
        [path](const std::string& text, QString*) {
            if (text == "older") exitBegun.wait(false);
            QFile file(QFile::decodeName(path));
            return file.open(QIODevice::WriteOnly) &&
                   file.write(text.data(), qint64(text.size())) == qint64(text.size());
        },
        {});
    // Registered after the writer's own exit handler, so run before it.
    std::atexit([] {
        exitBegun = true;
        exitBegun.notify_all();
    });
    writer.Put("older");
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
        disk->WaitForWrites(1);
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
        disk->WaitForWrites(1);
        writer->Put("b");
        std::jthread opener([this] { disk->Open(); });
        if (byItsEnd)
            writer.reset();
        else
            writer->Stop();
        QCOMPARE(disk->Written(), Texts({QStringLiteral("a"), QStringLiteral("b")}));
        if (byItsEnd) return;
        writer->Put("c");
        QCOMPARE(disk->Written(), Texts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }

    void exitWritesWhatWaits() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("record"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPutAndExit), path});
        QVERIFY(child.waitForFinished(60'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("newest"));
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
