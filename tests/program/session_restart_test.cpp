/*
 * Checks RestartFromAnywhere against a table: Qt Test pairs runsFromAnywhere with
 * runsFromAnywhere_data by name and runs it once per row, each time with /home/ana/bin as the
 * start folder.
 */
#include "program/session_restart.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The restart command a session manager runs from its own folder: a path
// relative to where the program started becomes absolute, nothing else moves.
class SessionRestartTest : public QObject {
    Q_OBJECT

private slots:
    void runsFromAnywhere_data() {
        QTest::addColumn<QStringList>("restart");
        QTest::addColumn<QStringList>("expected");
        const QStringList session{u"-session"_s, u"10a2b_1797438790_542369"_s};
        // Without a slash the command is looked up on PATH, whatever the current folder, so it
        // must not gain a folder.
        QTest::newRow("a bare name, found on PATH")
            << QStringList{u"vorquel"_s} + session << QStringList{u"vorquel"_s} + session;
        QTest::newRow("an absolute path")
            << QStringList{u"/usr/bin/vorquel"_s} + session << QStringList{u"/usr/bin/vorquel"_s} + session;
        // The "./" goes and the folder is put in front; the later "temporizador" is an argument,
        // so it stays.
        QTest::newRow("beside the start folder")
            << QStringList{u"./temporizador"_s} + session + QStringList{u"-name"_s, u"temporizador"_s}
            << QStringList{u"/home/ana/bin/temporizador"_s} + session + QStringList{u"-name"_s, u"temporizador"_s};
        QTest::newRow("below it") << QStringList{u"build/src/program/vorquel"_s} + session
                                  << QStringList{u"/home/ana/bin/build/src/program/vorquel"_s} + session;
        // Each ".." drops one folder: /home/ana/bin, /home/ana, /home, then
        // opt/vorquel/bin/vorquel follows.
        QTest::newRow("above it") << QStringList{u"../../opt/vorquel/bin/vorquel"_s}
                                  << QStringList{u"/home/opt/vorquel/bin/vorquel"_s};
        // An empty list has no first entry to rewrite and must come back empty.
        QTest::newRow("no command") << QStringList{} << QStringList{};
    }

    void runsFromAnywhere() {
        QFETCH(QStringList, restart);
        QFETCH(QStringList, expected);
        QCOMPARE(RestartFromAnywhere(restart, u"/home/ana/bin"_s), expected);
    }
};

QTEST_APPLESS_MAIN(SessionRestartTest)
#include "session_restart_test.moc"
