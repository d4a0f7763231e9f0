#include "program/ending_signals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {

bool HandledByTheProgram(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

}  // namespace

// The signal path: a signal becomes one Received on the event loop, with the
// signal's number; each handler serves one signal, and the next of its kind is
// the system's again.
class EndingSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void eachSignalArrivesOnceThroughTheEventLoop() {
        EndingSignals endings;
        QVERIFY(endings.Installed());
        QSignalSpy received(&endings, &EndingSignals::Received);
        for (const int signal : EndingSignals::kSignals) QVERIFY(HandledByTheProgram(signal));

        // raise() runs the handler before it returns; nothing reaches the
        // receivers until the event loop reads the pipe.
        QCOMPARE(std::raise(SIGTERM), 0);
        QCOMPARE(std::raise(SIGHUP), 0);
        QCOMPARE(received.count(), 0);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(1).at(0).toInt(), SIGHUP);
        QVERIFY(!HandledByTheProgram(SIGTERM));
        QVERIFY(!HandledByTheProgram(SIGHUP));
        QVERIFY(HandledByTheProgram(SIGINT));

        QCOMPARE(std::raise(SIGINT), 0);
        QTRY_COMPARE(received.count(), 3);
        QCOMPARE(received.at(2).at(0).toInt(), SIGINT);
    }

    void dispositionsGoBackWhenItEnds() {
        {
            const EndingSignals endings;
            QVERIFY(HandledByTheProgram(SIGTERM));
        }
        for (const int signal : EndingSignals::kSignals) QVERIFY(!HandledByTheProgram(signal));
    }
};

QTEST_GUILESS_MAIN(EndingSignalsTest)
#include "ending_signals_test.moc"
