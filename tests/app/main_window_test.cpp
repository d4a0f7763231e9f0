/*
 * Builds a standalone Qt test program; the closing moc include supplies MainWindowTest's
 * meta-object.
 */
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
