/*
 * Opens the countdown dialog through RunModal and drives it with key and mouse events, checking
 * its result, focus, numbers and placement. Each lambda passed to RunModal acts on the open dialog
 * and ends by closing it. What it sees goes into local variables that are compared after RunModal
 * returns, because a failed QCOMPARE inside the lambda would leave just the lambda, with the
 * dialog still open. Tests of what the dialog remembers open the same object twice within one
 * function.
 */
#include "widgets/set_conta_atras.h"
#include "run_modal.h"
#include "widgets/spin_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using vorquel::testing_support::RunModal;

namespace {
// Thousands separator first, then the decimal one; no test here types either.
const vorquel::SpinSeparators kSeparators{",", "."};

// Focus given with the Tab reason selects the field's whole text, so the keys replace the old
// number instead of being inserted into it.
void Type(QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
}

// Sends a key to whatever has the focus, as the keyboard would.
void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

}  // namespace

class SetContaAtrasTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningShowsZerosInTheHours();
    void result_data();
    void result();
    void keepsTheNumbersAcrossOpenings();
    void tabOrder();
    void focusReturnsWhereTheDialogClosed_data();
    void focusReturnsWhereTheDialogClosed();
    void firstPositionThenWhereLeft();
    void resizingMovesNothing();
    void labelsStayClearOfTheirFields();

private:
    // Owned here; the tests hold plain references to it, valid until cleanup() runs.
    std::unique_ptr<TFSetContaAtras> dialog_;
};

// Runs before each test function and each data row, so no number, position or focus carries over
// from one to the next.
void SetContaAtrasTest::init() { dialog_ = std::make_unique<TFSetContaAtras>(kSeparators); }

void SetContaAtrasTest::cleanup() { dialog_.reset(); }

void SetContaAtrasTest::firstOpeningShowsZerosInTheHours() {
    TFSetContaAtras& d = *dialog_;
    QWidget* focus = nullptr;
    QString selected;
    const int result = RunModal(d, [&] {
        // Focus and selection are read before the click, since the click moves the focus and
        // closes the dialog.
        focus = QApplication::focusWidget();
        selected = d.EHora->findChild<QLineEdit*>()->selectedText();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(result, 1);
    QCOMPARE(focus, d.EHora);
    QCOMPARE(selected, u"0"_qs);
    for (const SpinField* field : {d.EHora, d.Emin, d.ESeg, d.ECent}) QCOMPARE(field->text(), u"0"_qs);
    QCOMPARE(d.windowTitle(), u"Establecer conta atrás"_qs);
}

void SetContaAtrasTest::result_data() {
    QTest::addColumn<int>("control");  // 0 to 3 the fields, 4 OK, 5 Cancel
    QTest::addColumn<int>("key");      // 0: a mouse click on the control, -1: the close box
    // 1 accepts and 2 cancels. QDialog's own Rejected is 0, so a plain reject coming through would
    // fail the cancel rows.
    QTest::addColumn<int>("result");

    QTest::newRow("ok clicked") << 4 << 0 << 1;
    QTest::newRow("cancel clicked") << 5 << 0 << 2;
    QTest::newRow("enter in the hours") << 0 << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter in the hundredths") << 3 << int(Qt::Key_Enter) << 1;
    QTest::newRow("enter on ok") << 4 << int(Qt::Key_Return) << 1;
    // Enter on a focused Cancel must cancel, though Enter in a field accepts.
    QTest::newRow("enter on cancel") << 5 << int(Qt::Key_Return) << 2;
    QTest::newRow("space on ok") << 4 << int(Qt::Key_Space) << 1;
    QTest::newRow("space on cancel") << 5 << int(Qt::Key_Space) << 2;
    QTest::newRow("escape in the minutes") << 1 << int(Qt::Key_Escape) << 2;
    QTest::newRow("escape on ok") << 4 << int(Qt::Key_Escape) << 2;
    // The seconds field just takes the focus here; the key of -1 makes result() call close().
    QTest::newRow("close box") << 2 << -1 << 2;
}

void SetContaAtrasTest::result() {
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(int, result);

    TFSetContaAtras& d = *dialog_;
    // The order must match the control numbers in result_data().
    QWidget* const controls[] = {d.EHora, d.Emin, d.ESeg, d.ECent, d.BitBtn1, d.BitBtn2};
    QWidget* target = controls[control];
    bool focused = false;
    const int got = RunModal(d, [&] {
        if (key == 0) {
            QTest::mouseClick(target, Qt::LeftButton);
            return;
        }
        // PressKey sends to whatever has the focus, so the target must have it first.
        target->setFocus(Qt::TabFocusReason);
        focused = target->hasFocus();
        if (key < 0) {
            d.close();
        } else {
            PressKey(Qt::Key(key));
        }
    });
    // The click rows return before `focused` is set, so it means nothing for them.
    if (key != 0) QVERIFY(focused);
    QCOMPARE(got, result);
    QVERIFY(!d.isVisible());
}

void SetContaAtrasTest::keepsTheNumbersAcrossOpenings() {
    TFSetContaAtras& d = *dialog_;
    // Cancelling does not bring back the old numbers: the first opening ends with 2, yet the
    // second shows what was typed, and 75 minutes are not cut to 59. A lone minus becomes "-0";
    // moving on to the hundredths writes the seconds back as "0", while the hundredths keep "-0".
    QCOMPARE(RunModal(d,
                      [&] {
                          Type(d.EHora, u"1"_qs);
                          Type(d.Emin, u"75"_qs);
                          Type(d.ESeg, u"-"_qs);
                          Type(d.ECent, u"-"_qs);
                          PressKey(Qt::Key_Escape);
                      }),
             2);
    // The seconds were left by Tab, the hundredths still had the focus.
    const QStringList cancelled{u"1"_qs, u"75"_qs, u"0"_qs, u"-0"_qs};
    QStringList shown;
    QCOMPARE(RunModal(d,
                      [&] {
                          for (const SpinField* field : {d.EHora, d.Emin, d.ESeg, d.ECent}) shown << field->text();
                          PressKey(Qt::Key_Return);
                      }),
             1);
    QCOMPARE(shown, cancelled);
    QCOMPARE(d.Emin->text(), u"75"_qs);
}

void SetContaAtrasTest::tabOrder() {
    TFSetContaAtras& d = *dialog_;
    QList<QWidget*> order;
    RunModal(d, [&] {
        order << QApplication::focusWidget();
        // Six Tabs from the first field pass the other five controls and come back to the hours,
        // so the list has seven entries and shows the wrap as well.
        for (int i = 0; i < 6; ++i) {
            PressKey(Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        PressKey(Qt::Key_Escape);
    });
    const QList<QWidget*> expected{d.EHora, d.Emin, d.ESeg, d.ECent, d.BitBtn1, d.BitBtn2, d.EHora};
    QCOMPARE(order, expected);
}

void SetContaAtrasTest::focusReturnsWhereTheDialogClosed_data() {
    QTest::addColumn<int>("control");  // 0 to 3 the fields, 4 OK, 5 Cancel
    QTest::addColumn<bool>("click");   // a click on the control, or Enter in it
    QTest::newRow("ok clicked") << 4 << true;
    QTest::newRow("cancel clicked") << 5 << true;
    QTest::newRow("enter in the seconds") << 2 << false;
}

void SetContaAtrasTest::focusReturnsWhereTheDialogClosed() {
    QFETCH(int, control);
    QFETCH(bool, click);
    TFSetContaAtras& d = *dialog_;
    QWidget* const controls[] = {d.EHora, d.Emin, d.ESeg, d.ECent, d.BitBtn1, d.BitBtn2};
    QWidget* target = controls[control];
    // Either result will do, 1 or 2: this opening is there to close the dialog from the target
    // control.
    QVERIFY(RunModal(d, [&] {
                if (click) {
                    QTest::mouseClick(target, Qt::LeftButton);
                } else {
                    target->setFocus(Qt::TabFocusReason);
                    PressKey(Qt::Key_Return);
                }
            }) > 0);
    // The second opening reads the focus before any key is sent, so it sees where the dialog
    // itself put it.
    QWidget* focus = nullptr;
    RunModal(d, [&] {
        focus = QApplication::focusWidget();
        PressKey(Qt::Key_Escape);
    });
    QCOMPARE(focus, target);
}

void SetContaAtrasTest::firstPositionThenWhereLeft() {
    TFSetContaAtras& d = *dialog_;
    QPoint first;
    RunModal(d, [&] {
        // frameGeometry() counts the window's frame, as move() does for a window, so the two
        // positions can be compared directly.
        first = d.frameGeometry().topLeft();
        d.move(100, 120);
        PressKey(Qt::Key_Escape);
    });
    QCOMPARE(first, QPoint(478, 495));
    QPoint second;
    RunModal(d, [&] {
        second = d.frameGeometry().topLeft();
        PressKey(Qt::Key_Escape);
    });
    QCOMPARE(second, QPoint(100, 120));
}

void SetContaAtrasTest::resizingMovesNothing() {
    TFSetContaAtras& d = *dialog_;
    QList<QRect> before;
    // Direct children only: the line edits inside the fields are placed by the fields, not by the
    // dialog.
    const QList<QWidget*> controls = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Taken before the dialog is first shown, so a shift caused by opening it would fail the test
    // too.
    for (const QWidget* w : controls) before << w->geometry();
    QList<QRect> after;
    RunModal(d, [&] {
        d.resize(800, 400);
        // Lets any layout work posted by the resize run before the rectangles are read again.
        QCoreApplication::processEvents();
        for (const QWidget* w : controls) after << w->geometry();
        PressKey(Qt::Key_Escape);
    });
    QCOMPARE(after, before);
    // The fixed rectangles catch a layout that is stable but wrong, which comparing before with
    // after cannot.
    QCOMPARE(d.EHora->geometry(), QRect(40, 24, 41, 21));
    QCOMPARE(d.BitBtn2->geometry(), QRect(328, 72, 75, 25));
}

// The layout was drawn for a narrow face; whatever font stands in must leave
// each label's text clear of the field to its right.
void SetContaAtrasTest::labelsStayClearOfTheirFields() {
    const TFSetContaAtras& d = *dialog_;
    const std::pair<QLabel*, SpinField*> pairs[] = {
        {d.Label1, d.EHora}, {d.Label2, d.Emin}, {d.Label3, d.ESeg}, {d.Label4, d.ECent}};
    for (const auto& [label, field] : pairs) {
        // Measured from the text, because the label's own width need not follow the font. The
        // hours field starts at x = 40, so the text of Label1 may end at 40 but not at 41.
        const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(textRight <= field->x(), qPrintable(label->text()));
    }
}

QTEST_MAIN(SetContaAtrasTest)
#include "set_conta_atras_test.moc"
