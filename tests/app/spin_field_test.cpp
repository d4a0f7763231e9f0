/*
 * Builds a standalone Qt test program; the closing moc include supplies SpinFieldTest's
 * meta-object.
 */
#include <QtTest>

class SpinFieldTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(SpinFieldTest)
#include "spin_field_test.moc"
