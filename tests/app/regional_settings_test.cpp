/*
 * Builds a standalone Qt test program; the closing moc include supplies RegionalSettingsTest's
 * meta-object.
 */
#include <QtTest>

class RegionalSettingsTest : public QObject {
    Q_OBJECT
};

QTEST_MAIN(RegionalSettingsTest)
#include "regional_settings_test.moc"
