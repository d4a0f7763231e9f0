/*
 * Runs the whole program, built anew for each test by ProgramFixture, through keys, clicks, menu
 * entries and timer slots, and reads the outcome from the window's controls. Time is a fake clock:
 * a test advances clock.elapsedMs and calls the tick method itself, so it need not wait for real
 * ticks. Commands that open a dialog or message box block until it closes, so a WhenModal callback
 * is set up beforehand; it acts on the box or notes what it shows, and the notes are checked
 * afterwards. The fixture's platform object records what the program reports to the desktop.
 */
#include "widgets/main_window.h"
#include "program/program.h"
#include "program_fixture.h"
#include "when_modal.h"
#include "widgets/led_display.h"
#include "widgets/set_conta_atras.h"
#include "widgets/spin_field.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

using vorquel::testing_support::ProgramFixture;
using vorquel::testing_support::WhenModal;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

// What a message box showed, read while it was open.
struct BoxSeen {
    // Kept to compare identity with a box found earlier; the tests do not look through this
    // pointer after the box has closed.
    const QMessageBox* box;
    QString text, title;
    QMessageBox::Icon icon;
    qsizetype buttons;
    const QWidget* parent;
};

// Copies the texts and properties by value, so that they can be checked after the box has closed.
// The order of the list must follow the order of the fields.
BoxSeen Read(const QMessageBox* box) {
    return {box, box->text(), box->windowTitle(), box->icon(), box->buttons().size(), box->parentWidget()};
}

// How a menu draws an entry for action: the style option that QMenu builds for it.
class MenuEntryProbe : public QMenu {
public:
    // initStyleOption is protected in QMenu, hence the derived class. The option is returned by
    // value and may be read after the temporary menu is gone.
    QStyleOptionMenuItem Option(QAction* action) {
        addAction(action);
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option;
    }
};

}  // namespace

class MainWindowTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    // A key pressed on the main window as a user would: it must be the active window.
    // (The offscreen platform leaves a closed dialog active; a window manager would not.)
    void Press(Qt::Key key, QWidget* target = nullptr) {
        if (QApplication::activeWindow() != w) QApplication::setActiveWindow(w);
        QTest::keyClick(target ? target : w, key);
    }
    // Comes back as eleven characters: a clock time ends in three blanks, which the expected
    // strings must include.
    QString Text() const { return w->LCrono->text(); }

private slots:
    // The message boxes are expected to bear the application's name as their title, so the name is
    // set before any program is built.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Vorquel")); }

    void init() {
        MakeProgram();
        program->Show();
        w->activateWindow();
        // Shortcuts act only in the active window, so no test starts before this one is active.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup() { DropProgram(); }

    // Windows' styles leave a pixel below the menu bar that its size hint does
    // not count; the surface under it keeps its designed height all the same.
    void surfaceKeepsItsHeightUnderAWindowsStyleMenuBar() {
        QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
        QVERIFY(style != nullptr);
        // QWidget::setStyle does not take ownership; as a child of the menu bar the style is
        // deleted along with it.
        style->setParent(w->menuBar());
        w->menuBar()->setStyle(style);
        // Going to the compact view and back makes the window work out its layout again, now with
        // the new style's menu bar.
        w->ActionModoCompacto->trigger();
        w->ActionModoCompleto->trigger();
        // Retried for a while, because the layout may need some events before it has settled.
        QTRY_COMPARE(w->centralWidget()->height(), 143);
        QCOMPARE(w->centralWidget()->y(), w->menuBar()->height());
    }

    void startsInClockModeWithTheDesignedWindow() {
        QCOMPARE(w->width(), 685);
        QCOMPARE(w->centralWidget()->height(), 143);
        QCOMPARE(w->BStartStop->geometry(), QRect(507, 112, 75, 25));
        QCOMPARE(w->BReset->geometry(), QRect(595, 112, 75, 25));
        QCOMPARE(w->LModo->text(), QStringLiteral("Reloxo"));
        QCOMPARE(w->LModo->pos(), QPoint(49, 90));
        QCOMPARE(w->LModoMini->text(), QString());
        // The read-out keeps its full width of 590 in a window of 685. Cell 9 starts at 239 + 432
        // = 671, so in clock mode the cells left blank lie mostly beyond the window's edge.
        QCOMPARE(w->LCrono->geometry(), QRect(239, 1, 590, 100));
        // No tick has come yet, so zeros stand here even though the clock's timer is already
        // running.
        QCOMPARE(Text(), QStringLiteral("00:00:00:00"));
        // Both buttons are enabled at start-up, unlike after an explicit change to clock mode with
        // F3, which disables them.
        QVERIFY(w->BStartStop->isEnabled());
        QVERIFY(w->BReset->isEnabled());
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
        QCOMPARE(w->BReset->text(), QStringLiteral("Reiniciar"));
        QVERIFY(w->TimerClock->isActive());
        QVERIFY(!w->TimerUp->isActive());
        QVERIFY(!w->TimerDown->isActive());
        QVERIFY(w->ImaxeLogo->isVisible());
        QVERIFY(!w->ImaxeLetras->isVisible());
        QVERIFY(!w->LModoMini->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Vorquel"));
        QCOMPARE(w->TimerUp->interval(), 55);
        QCOMPARE(w->TimerDown->interval(), 55);
        QCOMPARE(w->TimerClock->interval(), 1000);
        QCOMPARE(w->TimerUp->timerType(), Qt::PreciseTimer);
    }

    void clockTickShowsTheWallClock() {
        // The fake wall clock moves along with the elapsed time: a second after the start it reads
        // 12:00:01.
        clock.elapsedMs += 1'000;
        w->TimerClockTimer();
        QCOMPARE(Text(), QStringLiteral("12:00:01   "));
    }

    void menusHoldTheElevenEntriesInOrder() {
        // An empty string stands for a separator, both here and in the comparison below.
        const QStringList expected = {QStringLiteral("Cronómetro"),
                                      QStringLiteral("Conta Atrás"),
                                      QStringLiteral("Reloxo"),
                                      QString(),
                                      QStringLiteral("Modo Compacto"),
                                      QStringLiteral("Modo completo"),
                                      QString(),
                                      QStringLiteral("Sempre Visible"),
                                      QStringLiteral("Acerca de"),
                                      QString(),
                                      QStringLiteral("Saír")};
        const QStringList keys = {
            QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), {}, {}, {}, {}, {}, {}, {},
            QStringLiteral("F10")};
        QCOMPARE(w->Menu1->title(), QStringLiteral("Menú"));
        for (QMenu* menu : {w->Menu1, w->PopupMenu1}) {
            const QList<QAction*> actions = menu->actions();
            QCOMPARE(actions.size(), 11);
            for (int i = 0; i < 11; ++i) {
                QCOMPARE(actions[i]->isSeparator(), expected[i].isEmpty());
                QCOMPARE(actions[i]->text(), expected[i]);
                QCOMPARE(actions[i]->shortcut().toString(), keys[i]);
            }
        }
        // The two menus must share the very same action objects, so that one change of state shows
        // in both. The separators at 3, 6 and 9 are left out of this comparison.
        for (int i : {0, 1, 2, 4, 5, 7, 8, 10}) QCOMPARE(w->Menu1->actions()[i], w->PopupMenu1->actions()[i]);
    }

    void functionKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("width");
        QTest::newRow("F1") << int(Qt::Key_F1) << QStringLiteral("Cronómetro") << 850;
        QTest::newRow("F2") << int(Qt::Key_F2) << QStringLiteral("Conta Atrás") << 850;
        QTest::newRow("F3") << int(Qt::Key_F3) << QStringLiteral("Reloxo") << 685;
    }

    void functionKeys() {
        QFETCH(int, key);
        QFETCH(QString, mode);
        QFETCH(int, width);
        w->BReset->setFocus();  // whatever has the focus
        // Leaves the mode under test first, so that the key has something to change: F1 is tried
        // from the countdown, F2 and F3 from the stopwatch.
        Press(Qt::Key_F1 == key ? Qt::Key_F2 : Qt::Key_F1);
        // Sent to the focused button and not to the window, to show that a control with the focus
        // does not swallow the key.
        Press(static_cast<Qt::Key>(key), w->BReset);
        QCOMPARE(w->LModo->text(), mode);
        QCOMPARE(w->width(), width);
    }

    void startStopAndResetKeysRunOncePerPress() {
        // Created after init, so the changes made while the program starts are not counted.
        const QSignalSpy changes(w, &TFMain::StateChanged);
        Press(Qt::Key_F1);
        Press(Qt::Key_F5);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        QVERIFY(w->TimerUp->isActive());
        // 1230 ms must read as 1 second and 23 hundredths.
        clock.elapsedMs += 1'230;
        w->TimerUpTimer();
        QCOMPARE(Text(), QStringLiteral("00:00:01:23"));
        Press(Qt::Key_F5);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
        QVERIFY(!w->TimerUp->isActive());
        Press(Qt::Key_F6);
        QCOMPARE(Text(), QStringLiteral("00:00:00:00"));
        // The four are F1, F5, F5 and F6; a shortcut that ran twice for a press would raise the
        // count.
        QCOMPARE(changes.count(), 4);  // one a command, none for the tick
    }

    // The glyphs are drawn once: whatever the commands, the Start/Stop button
    // shows one of the same two icons, so that Qt's pixmap cache, through which
    // the button draws it, gains no entry per command.
    void startStopShowsTheSameTwoGlyphsWhateverTheCommands() {
        // cacheKey identifies the icon's data and not its looks: a glyph drawn afresh would bring
        // a new key even with equal pixels.
        QSet<qint64> icons{w->BStartStop->icon().cacheKey()};
        for (int round = 0; round < 3; ++round) {
            // A round passes through running and stopped and through the three modes, so both
            // glyphs come up and exactly two keys must be found.
            for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_F5, Qt::Key_F2, Qt::Key_F3}) {
                Press(key);
                icons << w->BStartStop->icon().cacheKey();
            }
        }
        QCOMPARE(icons.size(), 2);
    }

    void disabledButtonsLeaveTheirKeysWorking() {
        Press(Qt::Key_F3);
        QVERIFY(!w->BStartStop->isEnabled());
        QVERIFY(!w->BReset->isEnabled());
        // The key runs the action and not the button, so it still starts in clock mode, where the
        // button is disabled.
        Press(Qt::Key_F5);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        QTest::mouseClick(w->BStartStop, Qt::LeftButton);  // disabled: nothing
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        Press(Qt::Key_F5);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
        QVERIFY(w->ActionStartStop->isEnabled());
        // Only the button's caption turns to "Parar"; the action keeps its own text throughout.
        QCOMPARE(w->ActionStartStop->text(), QStringLiteral("Iniciar"));
    }

    void clickOnAnEnabledButtonRunsItsCommandAndKeepsTheButtonsOwnCaption() {
        QTest::mouseClick(w->BStartStop, Qt::LeftButton);  // enabled at start-up, in clock mode
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        QCOMPARE(w->ActionStartStop->text(), QStringLiteral("Iniciar"));
        // Changing mode also stops what was running: had the caption stayed "Parar", the click
        // below would turn it to "Iniciar".
        Press(Qt::Key_F1);
        QTest::mouseClick(w->BStartStop, Qt::LeftButton);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Parar"));
        QTest::mouseClick(w->BReset, Qt::LeftButton);
        // Reset on a running stopwatch stops it too, as the caption shows.
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
    }

    void menuEntriesRunTheirCommands() {
        // Positions follow the menu's order: 0 is the stopwatch, 1 the countdown, 2 the clock.
        const QList<QAction*> entries = w->PopupMenu1->actions();
        entries[1]->trigger();
        QCOMPARE(w->LModo->text(), QStringLiteral("Conta Atrás"));
        // In countdown mode the reset command opens the dialog, and the button's caption changes
        // to say so.
        QCOMPARE(w->BReset->text(), QStringLiteral("Establecer"));
        entries[0]->trigger();
        QCOMPARE(w->LModo->text(), QStringLiteral("Cronómetro"));
        w->Menu1->actions()[2]->trigger();
        QCOMPARE(w->LModo->text(), QStringLiteral("Reloxo"));
    }

    void exitKeyClosesTheWindow() {
        Press(Qt::Key_F1);
        Press(Qt::Key_F5);
        Press(Qt::Key_F10);
        QVERIFY(!w->isVisible());
        // F10 is by common convention also the key that enters the menu bar, so the test makes
        // sure that no menu was activated by it.
        QVERIFY(w->menuBar()->activeAction() == nullptr);
    }

    void countdownSetInTheDialogRunsDownAndAnnouncesItsEnd() {
        Press(Qt::Key_F2);
        // Set up before F6 is pressed, since that key press returns only when the dialog has
        // closed. Return, sent after the callback, accepts the fields.
        WhenModal<TFSetContaAtras>(
            [](TFSetContaAtras* dialog) {
                dialog->ESeg->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
                dialog->ECent->findChild<QLineEdit*>()->setText(QStringLiteral("50"));
            },
            Qt::Key_Return);
        Press(Qt::Key_F6);
        // 2 seconds and 50 hundredths, that is 2500 ms. A time just set has a full stop before the
        // hundredths; once the count has ticked a colon stands there.
        QCOMPARE(Text(), QStringLiteral("00:00:02.50"));
        Press(Qt::Key_F5);
        QVERIFY(w->TimerDown->isActive());
        // The end's box is built while the count runs, so that the end only shows it.
        const auto* ready = w->findChild<QMessageBox*>(QStringLiteral("MessageBox"));
        QVERIFY(ready != nullptr);
        QVERIFY(!ready->isVisible());
        // internalWinId only reports a native window, whereas winId would create one, so a value
        // other than 0 proves that the box already had it.
        QVERIFY(ready->internalWinId() != 0);
        QCOMPARE(ready->text(), QStringLiteral("Conta atrás finalizada"));
        clock.elapsedMs += 1'000;
        w->TimerDownTimer();
        // 2500 - 1000 = 1500 ms are left.
        QCOMPARE(Text(), QStringLiteral("00:00:01:50"));

        // Exactly the remainder, so that this tick finds the count at zero.
        clock.elapsedMs += 1'500;
        std::optional<BoxSeen> seen;
        QString captionMeanwhile, shownMeanwhile;
        bool runningMeanwhile = true;
        // Has to be in place before the tick, because the tick opens the box and does not return
        // until it is closed.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seen = Read(box);
            // While the box is open the timer is already off and the read-out at zero, but the
            // caption still says "Parar"; it turns to "Iniciar" only after the box has closed.
            captionMeanwhile = w->BStartStop->text();
            shownMeanwhile = Text();
            runningMeanwhile = w->TimerDown->isActive();
        });
        w->TimerDownTimer();
        QVERIFY2(seen, "no box opened");
        // The end must show the box prepared at the start of the count, not a second one.
        QCOMPARE(seen->box, ready);
        QCOMPARE(seen->text, QStringLiteral("Conta atrás finalizada"));
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->title, QCoreApplication::applicationName());
        QCOMPARE(seen->buttons, 1);
        QCOMPARE(seen->parent, w);
        QCOMPARE(captionMeanwhile, QStringLiteral("Parar"));
        QCOMPARE(shownMeanwhile, QStringLiteral("00:00:00:00"));
        QVERIFY(!runningMeanwhile);
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
    }

    // The shot is armed with the countdown and re-aimed on resuming; whichever of
    // it and the tick comes first ends the count, and the other is then off.
    void countdownEndShotIsAPreciseSingleShotAimedAtTheEnd() {
        Press(Qt::Key_F2);
        WhenModal<TFSetContaAtras>(
            [](TFSetContaAtras* dialog) { dialog->ESeg->findChild<QLineEdit*>()->setText(QStringLiteral("3")); },
            Qt::Key_Return);
        Press(Qt::Key_F6);
        QVERIFY(!w->TimerEnd->isActive());
        Press(Qt::Key_F5);
        QVERIFY(w->TimerEnd->isActive());
        QVERIFY(w->TimerEnd->isSingleShot());
        QCOMPARE(w->TimerEnd->timerType(), Qt::PreciseTimer);
        // The whole 3 seconds, as nothing has elapsed yet.
        QCOMPARE(w->TimerEnd->interval(), 3'000);

        clock.elapsedMs += 1'000;
        w->TimerDownTimer();
        Press(Qt::Key_F5);
        // Pausing must switch the shot off, or the count would end while it stands still.
        QVERIFY(!w->TimerEnd->isActive());
        Press(Qt::Key_F5);
        // Resumed after 1 of 3 seconds, the shot is aimed at the 2000 ms that remain.
        QCOMPARE(w->TimerEnd->interval(), 2'000);

        clock.elapsedMs += 2'000;
        bool seen = false;
        bool timersMeanwhile = true;
        WhenModal<QMessageBox>([&](QMessageBox*) {
            seen = true;
            // Noted while the box is open: its event loop would deliver a timer left running and
            // end the same count twice.
            timersMeanwhile = w->TimerEnd->isActive() || w->TimerDown->isActive();
        });
        // Here the shot's slot ends the count, where the test before uses the tick's.
        w->TimerEndTimer();
        QVERIFY2(seen, "no box opened");
        QVERIFY(!timersMeanwhile);
        QCOMPARE(Text(), QStringLiteral("00:00:00:00"));
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));

        // The callback leaves the fields alone: the dialog still holds the 3 seconds entered
        // before, and Return takes them again.
        WhenModal<TFSetContaAtras>([](TFSetContaAtras*) {}, Qt::Key_Return);  // the same 3 s again
        Press(Qt::Key_F6);
        Press(Qt::Key_F5);
        QVERIFY(w->TimerEnd->isActive());
        Press(Qt::Key_F3);
        // Leaving countdown mode must disarm the shot as well, or the end would be announced in
        // clock mode.
        QVERIFY(!w->TimerEnd->isActive());
    }

    // What the desktop shows outside the window, and the end's box opened on
    // the program's own account, both go through the platform.
    void countdownProgressAndTheEndBoxReachThePlatform() {
        using vorquel::CountdownProgress;
        using vorquel::ProgressState;
        Press(Qt::Key_F2);
        WhenModal<TFSetContaAtras>(
            [](TFSetContaAtras* dialog) { dialog->ESeg->findChild<QLineEdit*>()->setText(QStringLiteral("4")); },
            Qt::Key_Return);
        Press(Qt::Key_F6);
        // Setting a time reports nothing; the first report comes with the start.
        QVERIFY(platform.progress.empty());
        Press(Qt::Key_F5);
        QCOMPARE(platform.progress, (std::vector<CountdownProgress>{{ProgressState::Running, 0}}));
        clock.elapsedMs += 1'000;
        w->TimerDownTimer();
        // 1 of 4 seconds is a quarter, reported as 250 thousandths.
        QCOMPARE(platform.progress.back(), (CountdownProgress{ProgressState::Running, 250}));
        Press(Qt::Key_F5);
        // A pause changes the state and keeps the share already reached.
        QCOMPARE(platform.progress.back(), (CountdownProgress{ProgressState::Paused, 250}));
        Press(Qt::Key_F5);
        // The dialog the user opened with F6 must not be counted among the boxes opened without
        // being asked for.
        QVERIFY(platform.unaskedBoxes.empty());

        clock.elapsedMs += 3'000;
        std::optional<CountdownProgress> meanwhile;
        // The state Ended lasts only as long as the box is open, so it is picked up in the
        // callback; afterwards the last report is the default value again.
        WhenModal<QMessageBox>([&](QMessageBox*) { meanwhile = platform.progress.back(); });
        w->TimerEndTimer();
        QCOMPARE(meanwhile, (CountdownProgress{ProgressState::Ended, CountdownProgress::kWhole}));
        QCOMPARE(platform.progress.back(), CountdownProgress{});
        QCOMPARE(platform.unaskedBoxes.size(), std::size_t{1});
        QCOMPARE(platform.unaskedBoxes[0].box, w->findChild<QMessageBox*>(QStringLiteral("MessageBox")));
        QCOMPARE(platform.unaskedBoxes[0].window, w);
        // The platform is told about the box before it is on the screen.
        QVERIFY(!platform.unaskedBoxes[0].visible);
    }

    void keysDoNothingWhileTheDialogIsOpen() {
        Press(Qt::Key_F2);
        QString modeMeanwhile;
        bool visibleMeanwhile = false;
        WhenModal<TFSetContaAtras>(
            [&](TFSetContaAtras*) {
                // Aimed at the main window behind the dialog. Without the modal block F1 would
                // change the mode and F10 would close the window.
                Press(Qt::Key_F1);
                Press(Qt::Key_F10);
                // Noted while the dialog is open and compared later, as a failing check in the
                // lambda would not end the test.
                modeMeanwhile = w->LModo->text();
                visibleMeanwhile = w->isVisible();
            },
            Qt::Key_Escape);
        Press(Qt::Key_F6);
        QCOMPARE(modeMeanwhile, QStringLiteral("Conta Atrás"));
        QVERIFY(visibleMeanwhile);
        QCOMPARE(w->LModo->text(), QStringLiteral("Conta Atrás"));
        QVERIFY(w->isVisible());
    }

    void errorsAreShownInTheErrorBoxAndTheProgramCarriesOn() {
        Press(Qt::Key_F2);
        // Hours of three digits are accepted by the dialog and fail only at the start: in
        // "100:00:00.00" the characters 4 and 5, where two-digit hours have the minutes, are ":0",
        // the text quoted in the message.
        WhenModal<TFSetContaAtras>(
            [](TFSetContaAtras* dialog) { dialog->EHora->findChild<QLineEdit*>()->setText(QStringLiteral("100")); },
            Qt::Key_Return);
        Press(Qt::Key_F6);
        std::optional<BoxSeen> seen;
        WhenModal<QMessageBox>([&](QMessageBox* box) { seen = Read(box); });
        Press(Qt::Key_F5);
        QVERIFY2(seen, "no error box opened");
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->text, QStringLiteral("':0' is not a valid integer value."));
        QCOMPARE(seen->title, QCoreApplication::applicationName());
        QCOMPARE(seen->buttons, 1);
        // The failed start must leave nothing half done: no timer running and the caption
        // unchanged.
        QVERIFY(!w->TimerDown->isActive());
        QCOMPARE(w->BStartStop->text(), QStringLiteral("Iniciar"));
        // A further command shows that the program still responds after the error.
        Press(Qt::Key_F1);
        QCOMPARE(w->LModo->text(), QStringLiteral("Cronómetro"));
    }

    void overflowingTotalIsRefusedWithNothingChanged() {
        Press(Qt::Key_F2);
        std::optional<BoxSeen> seen;
        WhenModal<TFSetContaAtras>(
            [&seen](TFSetContaAtras* dialog) {
                // The largest signed 32-bit number: the field can hold it, but as hours it
                // overflows once turned into a smaller unit.
                dialog->EHora->findChild<QLineEdit*>()->setText(QStringLiteral("2147483647"));
                // Set up inside the dialog's callback, because the message box is the next modal
                // window and appears only after Return has been sent to the dialog.
                WhenModal<QMessageBox>([&seen](QMessageBox* box) { seen = Read(box); });
            },
            Qt::Key_Return);
        Press(Qt::Key_F6);
        QVERIFY2(seen, "no error box opened");
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->text, QStringLiteral("Integer overflow."));
        QCOMPARE(Text(), QStringLiteral("00:00:00:00"));
    }

    // Only OK hands the fields to the countdown; Cancel, Escape and the close box
    // leave the read-out as it was.
    void dialogResultDecidesWhetherTheFieldsAreTaken_data() {
        QTest::addColumn<int>("key");  // Shift, which does nothing: the Cancel button is clicked
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("00:00:02.50");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("00:00:00:00");
        QTest::newRow("Cancel button") << int(Qt::Key_Shift) << QStringLiteral("00:00:00:00");
    }

    void dialogResultDecidesWhetherTheFieldsAreTaken() {
        QFETCH(int, key);
        QFETCH(QString, shown);
        Press(Qt::Key_F2);
        WhenModal<TFSetContaAtras>(
            [key](TFSetContaAtras* dialog) {
                dialog->ESeg->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
                dialog->ECent->findChild<QLineEdit*>()->setText(QStringLiteral("50"));
                // The click already closes the dialog, so the Shift key that follows has nothing
                // to decide.
                if (key == Qt::Key_Shift) QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
            },
            static_cast<Qt::Key>(key));
        Press(Qt::Key_F6);
        QCOMPARE(Text(), shown);
    }

    // A timer the system refuses (here: one it cannot run at a negative interval)
    // is an error shown in the error box, and the stopwatch is not left running
    // on a dead timer.
    void refusedTimerIsReported() {
        Press(Qt::Key_F1);
        // A negative interval makes Qt refuse to start the timer, standing in for a system that
        // has none left.
        w->TimerUp->setInterval(-1);
        // Qt warns about the refusal; the expected message is kept out of the log, and the test
        // fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("startTimer")));
        std::optional<BoxSeen> seen;
        WhenModal<QMessageBox>([&seen](QMessageBox* box) { seen = Read(box); });
        Press(Qt::Key_F5);
        QVERIFY2(seen, "no error box opened");
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->text, QStringLiteral("Not enough timers available."));
        QVERIFY(!w->TimerUp->isActive());
    }

    // Switching on a timer that already runs keeps its phase: the clock command in
    // clock mode must not restart the clock's timer.
    void enabledTimerKeepsItsPhase() {
        QVERIFY(w->TimerClock->isActive());
        int changes = 0;
        // The notifier has to be kept in a variable: the observation ends when the object is
        // destroyed.
        const QPropertyNotifier watch = w->TimerClock->bindableActive().addNotifier([&changes] { ++changes; });
        Press(Qt::Key_F3);
        QVERIFY(w->TimerClock->isActive());
        // A restart would show as the timer going off and on again, even though it is active both
        // before and after.
        QCOMPARE(changes, 0);
        Press(Qt::Key_F1);
        Press(Qt::Key_F3);
        QCOMPARE(changes, 2);  // off and on again: a new phase is right there
    }

    // The locale's separators reach the read-out and the dialog's fields.
    void regionalSettingsReachTheReadOutAndTheFields_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("field");
        // In the C locale the full stop does not group thousands, so "1.000" is refused and the
        // field keeps its "0".
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("00:00:01:23") << QStringLiteral("1.000")
                           << QStringLiteral("0");
        // Here the full stop groups thousands, so the same text is taken as 1000.
        QTest::newRow("Galician") << QStringLiteral("gl_ES") << QStringLiteral("00:00:01:23") << QStringLiteral("1.000")
                                  << QStringLiteral("1000");
        // Finnish writes times with full stops and groups thousands with a no-break space, so both
        // the read-out and the pasted text differ.
        QTest::newRow("Finnish") << QStringLiteral("fi_FI") << QStringLiteral("00.00.01.23")
                                 << QStringLiteral("1\u00a0000") << QStringLiteral("1000");
    }

    void regionalSettingsReachTheReadOutAndTheFields() {
        QFETCH(QString, locale);
        QFETCH(QString, running);
        QFETCH(QString, pasted);
        QFETCH(QString, field);
        // Replaces the program that init made with one for the row's locale; the new window must
        // become active again before keys are sent.
        MakeProgram(QLocale(locale));
        program->Show();
        QVERIFY(QTest::qWaitForWindowActive(w));

        Press(Qt::Key_F1);
        Press(Qt::Key_F5);
        clock.elapsedMs += 1'230;
        w->TimerUpTimer();
        QCOMPARE(Text(), running);

        QLineEdit* hours = program->FSetContaAtras().EHora->findChild<QLineEdit*>();
        // With the text selected, insert replaces the old value and validates the result as a
        // paste would; text that is not valid leaves the field as it was.
        hours->selectAll();
        hours->insert(pasted);
        QCOMPARE(hours->text(), field);
    }

    void compactViewAndBack_data() {
        QTest::addColumn<int>("modeKey");
        QTest::addColumn<int>("compactWidth");
        QTest::addColumn<int>("completeWidth");
        QTest::addColumn<int>("startStopLeft");
        // The clock needs less width than the other two modes in both views, as its last three
        // cells stay blank.
        QTest::newRow("clock") << int(Qt::Key_F3) << 145 << 685 << 507;
        QTest::newRow("stopwatch") << int(Qt::Key_F1) << 178 << 850 << 667;
        QTest::newRow("countdown") << int(Qt::Key_F2) << 178 << 850 << 667;
    }

    void compactViewAndBack() {
        QFETCH(int, modeKey);
        QFETCH(int, compactWidth);
        QFETCH(int, completeWidth);
        QFETCH(int, startStopLeft);
        // The view is changed before the mode, so the key has to resize the compact strip and the
        // way back has to find the complete width of the new mode.
        w->ActionModoCompacto->trigger();
        Press(static_cast<Qt::Key>(modeKey));
        QCOMPARE(w->size(), QSize(compactWidth, 34));
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->menuBar()->isHidden());
        // The compact read-out ends at 54 + 120 = 174, within the strip of 178. In clock mode the
        // strip is 145 wide and cell 9 starts at 54 + 88 = 142.
        QCOMPARE(w->LCrono->geometry(), QRect(54, 1, 120, 30));
        QVERIFY(!w->ImaxeLogo->isVisible());
        QVERIFY(w->ImaxeLetras->isVisible());
        QVERIFY(w->LModoMini->isVisible());
        QCOMPARE(w->LModoMini->pos(), QPoint(17, 19));
        // Changing window flags hides a Qt window, so the program has to show it again after the
        // switch.
        QVERIFY(w->isVisible());

        w->ActionModoCompleto->trigger();
        QCOMPARE(w->width(), completeWidth);
        QCOMPARE(w->centralWidget()->height(), 143);
        QVERIFY(!w->menuBar()->isHidden());
        QVERIFY(!w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w->BStartStop->x(), startStopLeft);
        // 88 is the distance between the two buttons' left edges at start-up, 595 - 507.
        QCOMPARE(w->BReset->x(), startStopLeft + 88);
        QCOMPARE(w->LCrono->geometry(), QRect(239, 1, 590, 100));
        QVERIFY(w->ImaxeLogo->isVisible());
        QVERIFY(!w->ImaxeLetras->isVisible());
        QVERIFY(w->isVisible());
    }

    // Counts the "Sempre Visible" entries that show a check mark; an entry without
    // the mark must show no box either.
    void sempreVisibleChecksBothEntriesAndSurvivesViewChanges() {
        const auto checkedEntries = [this] {
            int n = 0;
            for (QMenu* menu : {w->Menu1, w->PopupMenu1}) {
                const QStyleOptionMenuItem shown = MenuEntryProbe().Option(menu->actions()[7]);
                if (shown.checkType == QStyleOptionMenuItem::NotCheckable) continue;
                // A checkable entry without its mark would be drawn as an empty box; -1 differs
                // from both counts expected below, 0 and 2.
                if (!shown.checked) return -1;  // an empty box
                ++n;
            }
            return n;
        };
        QCOMPARE(checkedEntries(), 0);
        w->ActionSempreVisible->trigger();
        QCOMPARE(checkedEntries(), 2);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        w->ActionModoCompacto->trigger();
        w->ActionModoCompleto->trigger();
        // The view changes set the window's flags anew and must carry this one along.
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(checkedEntries(), 2);
        QVERIFY(w->isVisible());
        w->ActionSempreVisible->trigger();
        QCOMPARE(checkedEntries(), 0);
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
    }

    // "Sempre Visible" is offered, as a menu opens, where the window system can
    // keep the window above; while it carries its mark it stays usable whatever
    // the window system says, so that the window can always be taken off the top.
    void sempreVisibleIsOfferedAsAMenuOpens_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("canKeepAbove");
        QTest::addColumn<bool>("offered");
        QTest::newRow("unmarked, can keep above") << false << true << true;
        QTest::newRow("unmarked, cannot") << false << false << false;
        QTest::newRow("marked, can keep above") << true << true << true;
        QTest::newRow("marked, cannot any more") << true << false << true;
    }

    void sempreVisibleIsOfferedAsAMenuOpens() {
        QFETCH(bool, checked);
        QFETCH(bool, canKeepAbove);
        QFETCH(bool, offered);
        // The mark is put on while the platform still allows it; only then is the answer changed
        // for the row.
        if (checked) w->ActionSempreVisible->trigger();
        platform.canKeepWindowsAbove = canKeepAbove;
        for (QMenu* menu : {w->Menu1, w->PopupMenu1}) {
            // Starts from the opposite state, so the check passes only if opening this very menu
            // sets it. Done again for the second menu for the same reason.
            w->ActionSempreVisible->setEnabled(!offered);
            emit menu->aboutToShow();
            QCOMPARE(w->ActionSempreVisible->isEnabled(), offered);
        }
    }

    // The complete view can be maximised: the window grows, the controls stay,
    // and restoring gives the view's size back. The compact strip keeps its size.
    void completeViewMaximisesAndRestores() {
        const QSize view = w->size();  // clock mode, 685 wide
        // Window managers offer to maximise only a window that may grow.
        QCOMPARE(w->minimumSize(), view);
        QVERIFY(w->maximumWidth() > view.width() && w->maximumHeight() > view.height());
        // Without CustomizeWindowHint the window system gives a window its usual buttons, so the
        // maximise hint has to be present only when the flags are customised.
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) ||
                !w->windowFlags().testFlag(Qt::CustomizeWindowHint));
        const QRect readOut = w->LCrono->geometry();
        const QRect startStop = w->BStartStop->geometry();
        w->showMaximized();
        // The window system may maximise with some delay, so the state is polled.
        QTRY_VERIFY(w->isMaximized() && w->width() > view.width() && w->height() > view.height());
        QCOMPARE(w->LCrono->geometry(), readOut);
        QCOMPARE(w->BStartStop->geometry(), startStop);
        QCOMPARE(w->LModo->pos(), QPoint(49, 90));
        Press(Qt::Key_F1);  // a wider mode while maximised: it stays maximised
        QVERIFY(w->isMaximized());
        QCOMPARE(w->LCrono->geometry(), readOut);
        w->showNormal();
        // Restoring must give the width of the stopwatch chosen meanwhile, 850, and not the 685
        // from before maximising.
        QTRY_COMPARE(w->size(), QSize(850, view.height()));

        w->ActionModoCompacto->trigger();
        // Equal minimum and maximum keep the strip from being resized.
        QCOMPARE(w->minimumSize(), QSize(178, 34));
        QCOMPARE(w->maximumSize(), QSize(178, 34));
    }

    void sameViewAgainChangesNothing() {
        const QRect before = w->geometry();
        w->ActionModoCompleto->trigger();
        QCOMPARE(w->geometry().size(), before.size());
        QVERIFY(w->isVisible());
    }

    // Without a window system that moves windows (as offscreen), the window
    // follows the pointer itself.
    void dragMovesTheWindowFromTheReadOutAndBackgroundOnly_data() {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("doubleClick");  // the drag starts from a double click's second press
        QTest::addColumn<bool>("moves");
        QTest::newRow("read-out, left") << QStringLiteral("LCrono") << int(Qt::LeftButton) << false << true;
        QTest::newRow("background, left") << QStringLiteral("Surface") << int(Qt::LeftButton) << false << true;
        QTest::newRow("read-out, middle") << QStringLiteral("LCrono") << int(Qt::MiddleButton) << false << false;
        QTest::newRow("logo, left") << QStringLiteral("ImaxeLogo") << int(Qt::LeftButton) << false << false;
        QTest::newRow("mode label, left") << QStringLiteral("LModo") << int(Qt::LeftButton) << false << false;
        QTest::newRow("disabled button, left") << QStringLiteral("BReset") << int(Qt::LeftButton) << false << false;
        QTest::newRow("read-out, double") << QStringLiteral("LCrono") << int(Qt::LeftButton) << true << true;
        QTest::newRow("logo, double") << QStringLiteral("ImaxeLogo") << int(Qt::LeftButton) << true << false;
        QTest::newRow("mode label, double") << QStringLiteral("LModo") << int(Qt::LeftButton) << true << false;
    }

    void dragMovesTheWindowFromTheReadOutAndBackgroundOnly() {
        QFETCH(QString, surface);
        QFETCH(int, button);
        QFETCH(bool, doubleClick);
        QFETCH(bool, moves);
        Press(Qt::Key_F3);  // the buttons disabled
        QWidget* target = surface == QStringLiteral("LCrono")      ? static_cast<QWidget*>(w->LCrono)
                          : surface == QStringLiteral("Surface")   ? w->Surface
                          : surface == QStringLiteral("ImaxeLogo") ? static_cast<QWidget*>(w->ImaxeLogo)
                          : surface == QStringLiteral("LModo")     ? static_cast<QWidget*>(w->LModo)
                                                                   : static_cast<QWidget*>(w->BReset);
        // For the background a point clear of the controls: below the read-out, which ends at y
        // 101, and left of the buttons, which start at x 507.
        const QPoint press = surface == QStringLiteral("Surface") ? QPoint(100, 130) : QPoint(5, 5);
        const QPoint before = w->pos();
        QTest::mousePress(target, static_cast<Qt::MouseButton>(button), {}, press);
        if (doubleClick) {
            QTest::mouseRelease(target, static_cast<Qt::MouseButton>(button), {}, press);
            // Qt delivers the second press of a double click as an event type of its own and not
            // as a press, so a drag begun there takes a separate path.
            QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(press), QPointF(target->mapToGlobal(press)),
                               static_cast<Qt::MouseButton>(button), static_cast<Qt::MouseButton>(button), {});
            QApplication::sendEvent(target, &second);
        }
        // Shaped like a real move: no button caused the event, but the pressed one is among those
        // held. The global position carries the 30 and 20 pixels the window should follow.
        QMouseEvent drag(QEvent::MouseMove, QPointF(press + QPoint(30, 20)),
                         QPointF(target->mapToGlobal(press + QPoint(30, 20))), Qt::NoButton,
                         static_cast<Qt::MouseButton>(button), {});
        QApplication::sendEvent(target, &drag);
        QTest::mouseRelease(target, static_cast<Qt::MouseButton>(button), {}, press + QPoint(30, 20));
        QCOMPARE(w->pos(), moves ? before + QPoint(30, 20) : before);
    }

    // A right-click anywhere in the window opens the context menu, whatever lies under it.
    void contextMenuOpensFromEverySurface() {
        for (QWidget* target : {static_cast<QWidget*>(w->LCrono), static_cast<QWidget*>(w->ImaxeLogo),
                                static_cast<QWidget*>(w->LModo), static_cast<QWidget*>(w->BReset), w->Surface}) {
            bool opened = false;
            // Queued first, because the open menu runs its own event loop inside sendEvent; the
            // shot fires there, notes the popup and closes it, which lets sendEvent return.
            QTimer::singleShot(0, w, [&] {
                opened = QApplication::activePopupWidget() == w->PopupMenu1;
                w->PopupMenu1->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(target, &event);
            // The class name tells which surface failed.
            QVERIFY2(opened, target->metaObject()->className());
        }
    }

    // The Menu key opens the context menu at the focused control, or over the
    // window where that control is out of sight (the compact strip's buttons).
    void menuKeyOpensTheContextMenuOverTheWindow_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("complete") << false;
        QTest::newRow("compact") << true;
    }

    void menuKeyOpensTheContextMenuOverTheWindow() {
        QFETCH(bool, compact);
        if (compact) w->ActionModoCompacto->trigger();
        // In the compact view this button is out of sight but still receives the event, so the
        // menu cannot simply open at its position.
        QWidget* focused = w->BStartStop;
        // Stays invalid unless the context menu was really open when the shot fired.
        QRect menu;
        QTimer::singleShot(0, w, [&] {
            if (QApplication::activePopupWidget() == w->PopupMenu1) menu = w->PopupMenu1->geometry();
            w->PopupMenu1->close();
        });
        const QPoint centre = focused->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, focused->mapToGlobal(centre));
        QApplication::sendEvent(focused, &event);
        QVERIFY2(menu.isValid(), "no context menu opened");
        const QRect window(w->mapToGlobal(QPoint(0, 0)), w->size());
        // Only the top left corner has to lie in the window: the compact strip is 34 pixels high
        // and the menu may reach beyond it.
        QVERIFY2(window.contains(menu.topLeft()), qPrintable(QStringLiteral("menu at %1,%2, window %3,%4 %5x%6")
                                                                 .arg(menu.x())
                                                                 .arg(menu.y())
                                                                 .arg(window.x())
                                                                 .arg(window.y())
                                                                 .arg(window.width())
                                                                 .arg(window.height())));
    }

    // Glyph and caption are centred together, the caption 19 pixels right of the
    // glyph's left edge: the ink of the pair stands where that puts it.
    void buttonsCentreGlyphAndCaption_data() {
        QTest::addColumn<int>("modeKey");
        QTest::addColumn<bool>("reset");
        QTest::newRow("Iniciar") << int(Qt::Key_F1) << false;
        QTest::newRow("Reiniciar") << int(Qt::Key_F1) << true;
        QTest::newRow("Establecer") << int(Qt::Key_F2) << true;
    }

    void buttonsCentreGlyphAndCaption() {
        QFETCH(int, modeKey);
        QFETCH(bool, reset);
        Press(static_cast<Qt::Key>(modeKey));
        QToolButton* button = reset ? w->BReset : w->BStartStop;
        const QImage image = button->grab().toImage();
        // Starting values outside the ink, so that the first dark pixel replaces both; with no ink
        // at all the right edge stays at -1 and the check fails.
        int inkLeft = image.width(), inkRight = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        const int captionWidth = button->fontMetrics().horizontalAdvance(button->text());
        // The pair is 19 pixels plus the caption's advance wide. In a button of 75 a caption of 36
        // gives (75 - 55) / 2 = 10 for the glyph's left edge.
        const int glyphLeft = (button->width() - (19 + captionWidth)) / 2;
        // Two pixels of tolerance, since ink seldom fills a glyph's or a letter's box to its very
        // edge.
        QVERIFY2(std::abs(inkLeft - glyphLeft) <= 2,
                 qPrintable(QStringLiteral("glyph from %1, expected %2").arg(inkLeft).arg(glyphLeft)));
        QVERIFY2(
            std::abs(inkRight - (glyphLeft + 19 + captionWidth)) <= 2,
            qPrintable(QStringLiteral("caption to %1, expected %2").arg(inkRight).arg(glyphLeft + 19 + captionWidth)));
    }

    void wallClockJumpLeavesTheStopwatchAlone() {
        Press(Qt::Key_F1);
        Press(Qt::Key_F5);
        clock.elapsedMs += 2'000;
        // The wall clock goes back an hour while 2 seconds elapse; a stopwatch that measured by
        // the wall clock could not show 00:00:02:00.
        clock.wallJumpMs = -kHourMs;
        w->TimerUpTimer();
        QCOMPARE(Text(), QStringLiteral("00:00:02:00"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
