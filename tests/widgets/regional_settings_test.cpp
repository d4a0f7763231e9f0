/*
 * Checks how the separators of a locale reach the program, first as the strings RegionalSettingsOf
 * takes from a QLocale, then on the read-out of a whole Program made with that locale. Each test
 * runs once for every row that the slot of the same name ending in _data adds. The second test
 * works the window through its actions and the countdown dialog, and moves time by hand on a fake
 * clock, so it needn't wait out the countdown.
 */
#include "widgets/regional_settings.h"
#include "fake_clock.h"
#include "fake_platform.h"
#include "program/program.h"
#include "widgets/led_display.h"
#include "widgets/set_conta_atras.h"
#include "widgets/spin_field.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

class RegionalSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void separatorsComeFromTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral(":") << QStringLiteral(".") << QStringLiteral(",");
        QTest::newRow("Galician") << QStringLiteral("gl_ES") << QStringLiteral(":") << QStringLiteral(",")
                                  << QStringLiteral(".");
        // The no-break space is not ASCII, so this row also checks that the separators are held as
        // UTF-8, which is how fromStdString decodes them.
        QTest::newRow("Finnish") << QStringLiteral("fi_FI") << QStringLiteral(".") << QStringLiteral(",")
                                 << QStringLiteral("\u00A0");
        QTest::newRow("US English") << QStringLiteral("en_US") << QStringLiteral(":") << QStringLiteral(".")
                                    << QStringLiteral(",");
    }

    void separatorsComeFromTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, time);
        QFETCH(QString, decimal);
        QFETCH(QString, thousands);
        const vorquel::RegionalSettings regional = RegionalSettingsOf(QLocale(locale));
        QCOMPARE(QString::fromStdString(regional.timeSeparator), time);
        QCOMPARE(QString::fromStdString(regional.decimalSeparator), decimal);
        QCOMPARE(QString::fromStdString(regional.thousandsSeparator), thousands);
    }

    // The countdown's length goes through the read-out: under a decimal comma the
    // full stop stays dark and reads back as a blank, and the count is the same.
    void countdownTextOnTheProgramsReadOut_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<bool>("lowerDotOfCellNine");
        QTest::newRow("full stop") << QStringLiteral("C") << QStringLiteral("00:01:30.25") << true;
        QTest::newRow("Galician") << QStringLiteral("gl_ES") << QStringLiteral("00:01:30 25") << false;
    }

    void countdownTextOnTheProgramsReadOut() {
        QFETCH(QString, locale);
        QFETCH(QString, readBack);
        QFETCH(bool, lowerDotOfCellNine);
        vorquel::testing_support::FakeClock clock;
        vorquel::testing_support::FakePlatform platform;
        Program program(clock, platform, QLocale(locale));
        TFMain& w = program.FMain;
        w.ActionContaAtras->trigger();
        // Must be queued before ActionReset is triggered: that opens the dialog modally, and this
        // runs from the dialog's own event loop to fill it in and accept it.
        QTimer::singleShot(0, &w, [&program] {
            program.FSetContaAtras().Emin->findChild<QLineEdit*>()->setText(QStringLiteral("1"));
            program.FSetContaAtras().ESeg->findChild<QLineEdit*>()->setText(QStringLiteral("30"));
            program.FSetContaAtras().ECent->findChild<QLineEdit*>()->setText(QStringLiteral("25"));
            program.FSetContaAtras().accept();
        });
        w.ActionReset->trigger();
        QCOMPARE(w.LCrono->text(), readBack);
        // Cells count from zero: in 00:01:30.25 the full stop is at index 8, the ninth cell.
        QCOMPARE((w.LCrono->model().Lit(8) & vorquel::SegCL) != 0, lowerDotOfCellNine);

        w.ActionStartStop->trigger();
        // The length is 90'250 ms, so 1 ms is left: too little to show in hundredths, yet the
        // countdown must still be running.
        clock.elapsedMs += 90'249;
        w.TimerDownTimer();
        QCOMPARE(w.LCrono->text(), QStringLiteral("00:00:00:00"));
        QVERIFY(w.TimerDown->isActive());
    }
};

QTEST_MAIN(RegionalSettingsTest)
#include "regional_settings_test.moc"
