/*
 * Builds a standalone Qt test program; the closing moc include supplies SetContaAtrasTest's
 * meta-object.
 */
#include <QtTest>

class SetContaAtrasTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(SetContaAtrasTest)
#include "set_conta_atras_test.moc"
