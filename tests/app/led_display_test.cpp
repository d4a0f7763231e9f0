/*
 * Builds a standalone Qt test program; the closing moc include supplies LedDisplayTest's
 * meta-object.
 */
#include <QtTest>

class LedDisplayTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(LedDisplayTest)
#include "led_display_test.moc"
