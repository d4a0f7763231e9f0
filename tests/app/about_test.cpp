/*
 * Builds a standalone Qt test program; the closing moc include supplies AboutTest's meta-object.
 */
#include <QtTest>

class AboutTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
