/*
 * Tests the number field by itself, in a small window with a second field to move the focus to and
 * from. Input goes to the field as key, mouse, wheel or clipboard events, and the outcome is read
 * from its text and from the caret and selection of its inner line edit. Most rules come down to
 * one: an edit the field accepts is rewritten at once as a whole number in the int range, with
 * "-0" allowed while typing. init() opens a new window for each row, so rows do not affect one
 * another.
 */
#include "widgets/spin_field.h"

#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {

// The field's own line edit, which Qt keeps protected.
QLineEdit* EditOf(SpinField* field) { return field->findChild<QLineEdit*>(); }

// Both constants give the thousands separator first and the decimal one second.
const vorquel::SpinSeparators kDotDecimal{",", "."};
const vorquel::SpinSeparators kDotThousands{".", ","};

// A window holding two fields, which notes the keys that its fields pass on.
class Window : public QWidget {
public:
    // `field` is declared first and so made first, which puts it before `other` in the tab order.
    // The window is the parent of both and deletes them.
    explicit Window(const vorquel::SpinSeparators& separators)
        : field(new SpinField(separators, this)), other(new SpinField(separators, this)) {
        field->setGeometry(10, 10, 41, 21);
        other->setGeometry(60, 10, 41, 21);
    }
    SpinField* field;
    SpinField* other;
    // The keys in the order they arrived; a key the field keeps to itself never gets here.
    QList<int> passedOn;

protected:
    // Qt offers a key to the parent when the focused widget ignores it, so this sees what the
    // field lets through.
    void keyPressEvent(QKeyEvent* event) override { passedOn.append(event->key()); }
};

}  // namespace

class SpinFieldTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtZeroLeftAligned();
    void typing_data();
    void typing();
    void clearing_data();
    void clearing();
    void pasting_data();
    void pasting();
    void undoBringsBackTheEarlierText_data();
    void undoBringsBackTheEarlierText();
    void stepping_data();
    void stepping();
    void spinButtonStepsAndTakesTheFocus();
    void spinButtonRepeatsAfter400ThenEvery100();
    void leavingWritesTheValueBack_data();
    void leavingWritesTheValueBack();
    void enteringByTabSelectsAll();
    void enterAndEscapeReachTheWindow_data();
    void enterAndEscapeReachTheWindow();

private:
    void Open(const vorquel::SpinSeparators& separators);
    // Goes to the line edit directly, so a text such as "-0" can be the start. QLineEdit::setText
    // puts the caret at the end and clears the undo history, which makes this text the oldest one
    // an undo can reach.
    void SetText(const QString& text) { Edit()->setText(text); }
    // Looked up at each call, because Open() replaces the window and a kept pointer would dangle.
    QLineEdit* Edit() const { return EditOf(window_->field); }

    std::unique_ptr<Window> window_;
};

// Also replaces a window that is already open, as pasting() does to change the separators, which
// are given at construction.
void SpinFieldTest::Open(const vorquel::SpinSeparators& separators) {
    window_ = std::make_unique<Window>(separators);
    window_->show();
    window_->activateWindow();
    // A widget has the keyboard focus only in an active window, so the focus check below must wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->field->setFocus(Qt::OtherFocusReason);
    QVERIFY(window_->field->hasFocus());
}

void SpinFieldTest::init() { Open(kDotDecimal); }

void SpinFieldTest::cleanup() { window_.reset(); }

void SpinFieldTest::startsAtZeroLeftAligned() {
    QCOMPARE(window_->field->text(), QStringLiteral("0"));
    // Tested as a flag, since the alignment may carry a vertical part too.
    QVERIFY(window_->field->alignment() & Qt::AlignLeft);
}

void SpinFieldTest::typing_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");  // -1: the whole text selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");  // -1: a refused key, caret and selection untouched

    // The caret stays between the minus and the added zero, which decides where the next digit
    // goes.
    QTest::newRow("minus over selection") << u"7"_qs << -1 << u"-"_qs << u"-0"_qs << 1;
    // The minus gives "-0" with the caret at 1; the five goes in there, before the zero, giving
    // "-50" with the caret at 2.
    QTest::newRow("minus then five") << u"7"_qs << -1 << u"-5"_qs << u"-50"_qs << 2;
    QTest::newRow("leading zeros") << u"0"_qs << -1 << u"007"_qs << u"7"_qs << 1;
    QTest::newRow("plus") << u"0"_qs << -1 << u"+5"_qs << u"5"_qs << 1;
    QTest::newRow("digit after zero") << u"0"_qs << 1 << u"5"_qs << u"5"_qs << 1;
    QTest::newRow("digits appended") << u"3"_qs << 1 << u"45"_qs << u"345"_qs << 3;
    // Unlike a letter, the minus is accepted anywhere: "1-2" is not a number, so the text becomes
    // "0".
    QTest::newRow("misplaced minus") << u"12"_qs << 1 << u"-"_qs << u"0"_qs << 1;
    QTest::newRow("minus in front") << u"12"_qs << 0 << u"-"_qs << u"-12"_qs << 1;
    QTest::newRow("minus zero then digit") << u"-0"_qs << 2 << u"5"_qs << u"-5"_qs << 2;
    QTest::newRow("letter refused") << u"12"_qs << 1 << u"a"_qs << u"12"_qs << -1;
    QTest::newRow("space refused") << u"12"_qs << 1 << u" "_qs << u"12"_qs << -1;
    // Neither separator can be typed, though a pasted thousands separator is taken.
    QTest::newRow("full stop refused") << u"12"_qs << 1 << u"."_qs << u"12"_qs << -1;
    QTest::newRow("comma refused") << u"12"_qs << 1 << u","_qs << u"12"_qs << -1;
    QTest::newRow("refused over selection") << u"12"_qs << -1 << u"x"_qs << u"12"_qs << -1;
    QTest::newRow("nine nines") << u"0"_qs << -1 << u"999999999"_qs << u"999999999"_qs << 9;
    // Nine nines fit in an int. The tenth makes 9999999999, above 2147483647, and the text falls
    // back to "0" rather than to the limit.
    QTest::newRow("ten nines") << u"0"_qs << -1 << u"9999999999"_qs << u"0"_qs << 1;
    QTest::newRow("top") << u"0"_qs << -1 << u"2147483647"_qs << u"2147483647"_qs << 10;
    QTest::newRow("bottom") << u"-0"_qs << 2 << u"2147483648"_qs << u"-2147483648"_qs << 11;
    // The nine would make -2147483649, one below the lowest int. The number is dropped but its
    // sign stays, so the text is "-0" and not "0".
    QTest::newRow("below bottom") << u"-214748364"_qs << 10 << u"9"_qs << u"-0"_qs << 2;
}

void SpinFieldTest::typing() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, caretAfter);

    SetText(start);
    if (caret < 0) {
        window_->field->selectAll();
        QCOMPARE(Edit()->selectedText(), start);
    } else {
        Edit()->setCursorPosition(caret);
    }
    // Kept for the rows with a caretAfter of -1, where the keys must leave both as they were.
    const int caretBefore = Edit()->cursorPosition();
    const QString selectedBefore = Edit()->selectedText();
    QTest::keyClicks(window_->field, typed);
    QCOMPARE(window_->field->text(), text);
    if (caretAfter < 0) {
        QCOMPARE(Edit()->cursorPosition(), caretBefore);
        QCOMPARE(Edit()->selectedText(), selectedBefore);
    } else {
        QCOMPARE(Edit()->cursorPosition(), caretAfter);
        QVERIFY(!Edit()->hasSelectedText());
    }
}

void SpinFieldTest::clearing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("delete") << int(Qt::Key_Delete);
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
}

void SpinFieldTest::clearing() {
    QFETCH(int, key);
    SetText(u"123"_qs);
    window_->field->selectAll();
    QTest::keyClick(window_->field, Qt::Key(key));
    QCOMPARE(window_->field->text(), u"0"_qs);
    // The caret ends up before the zero, so the five typed next gives "50"; after the zero it
    // would have replaced it and given "5".
    QCOMPARE(Edit()->cursorPosition(), 0);
    QTest::keyClick(window_->field, '5');
    QCOMPARE(window_->field->text(), u"50"_qs);
}

void SpinFieldTest::pasting_data() {
    QTest::addColumn<bool>("dotIsThousands");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");

    // Pasted letters are not refused as typed ones are: they replace the selection, and the result
    // is rewritten as "0".
    QTest::newRow("letters") << false << u"abc"_qs << u"0"_qs;
    // A space before the number is dropped, while one after it spoils the number and gives "0".
    QTest::newRow("leading space") << false << u" 12"_qs << u"12"_qs;
    QTest::newRow("trailing space") << false << u"12 "_qs << u"0"_qs;
    // Thousands separators are taken out, so "1.000" is 1000 here. In the next row the dot is the
    // decimal separator, and the same text gives "0".
    QTest::newRow("dot as thousands") << true << u"1.000"_qs << u"1000"_qs;
    QTest::newRow("dot as decimal") << false << u"1.000"_qs << u"0"_qs;
    // The minus in front survives even when the rest is no number.
    QTest::newRow("minus and letters") << false << u"-abc"_qs << u"-0"_qs;
    QTest::newRow("out of range") << false << u"3000000000"_qs << u"0"_qs;
}

void SpinFieldTest::pasting() {
    QFETCH(bool, dotIsThousands);
    QFETCH(QString, pasted);
    QFETCH(QString, text);

    // The window from init() has kDotDecimal, so one with this row's separators takes its place.
    Open(dotIsThousands ? kDotThousands : kDotDecimal);
    QGuiApplication::clipboard()->setText(pasted);
    window_->field->selectAll();
    QTest::keySequence(window_->field, QKeySequence::Paste);
    QCOMPARE(window_->field->text(), text);
}

// A change that normalising rewrote is undone like any other: the field shows
// the text it had before, and redoing gives the change back.
void SpinFieldTest::undoBringsBackTheEarlierText_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");  // over the whole text selected; "" deletes it
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("undos");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("redone");  // one redo after the undos

    QTest::newRow("select all, Delete") << u"12"_qs << QString() << u"0"_qs << 1 << u"12"_qs << u"0"_qs;
    QTest::newRow("minus over the text") << u"7"_qs << u"-"_qs << u"-0"_qs << 1 << u"7"_qs << u"-0"_qs;
    // Each key is a change of its own: one undo takes back the tenth nine together with the fall
    // to "0", and shows the nine nines again.
    QTest::newRow("ten nines") << u"5"_qs << u"9999999999"_qs << u"0"_qs << 1 << u"999999999"_qs << u"0"_qs;
    // The keys give "-0", "-30" and "-340" in turn. Three undos lead back to "5", and the one redo
    // gives the first of them, "-0".
    QTest::newRow("back through each change") << u"5"_qs << u"-34"_qs << u"-340"_qs << 3 << u"5"_qs << u"-0"_qs;
    // The second undo finds nothing older and must leave both the text and the redo alone.
    QTest::newRow("nothing older") << u"12"_qs << QString() << u"0"_qs << 2 << u"12"_qs << u"0"_qs;
}

void SpinFieldTest::undoBringsBackTheEarlierText() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, changed);
    QFETCH(int, undos);
    QFETCH(QString, undone);
    QFETCH(QString, redone);

    SetText(start);
    window_->field->selectAll();
    // An empty text has no keys to send, so it stands for Delete.
    if (typed.isEmpty())
        QTest::keyClick(window_->field, Qt::Key_Delete);
    else
        QTest::keyClicks(window_->field, typed);
    QCOMPARE(window_->field->text(), changed);
    for (int i = 0; i < undos; ++i) QTest::keySequence(window_->field, QKeySequence::Undo);
    QCOMPARE(window_->field->text(), undone);
    QTest::keySequence(window_->field, QKeySequence::Redo);
    QCOMPARE(window_->field->text(), redone);
}

void SpinFieldTest::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");         // 0: the wheel
    QTest::addColumn<int>("wheelDelta");  // eighths of a degree; a notch is 120
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    const int none = Qt::NoModifier;
    QTest::newRow("up key") << u"59"_qs << int(Qt::Key_Up) << 0 << none << u"60"_qs;
    QTest::newRow("down key on zero") << u"0"_qs << int(Qt::Key_Down) << 0 << none << u"-1"_qs;
    // "-0" counts as zero, so one step up gives 1.
    QTest::newRow("up key on minus zero") << u"-0"_qs << int(Qt::Key_Up) << 0 << none << u"1"_qs;
    // A step past the limit gives "0", where an int would wrap round to the lowest number and a
    // clamped field would stay at the top.
    QTest::newRow("up key past the top") << u"2147483647"_qs << int(Qt::Key_Up) << 0 << none << u"0"_qs;
    // Qt's spin boxes step by ten with Ctrl held, and by ten for Page Up; this field does neither.
    QTest::newRow("ctrl up is one step") << u"5"_qs << int(Qt::Key_Up) << 0 << int(Qt::ControlModifier) << u"6"_qs;
    QTest::newRow("page up does nothing") << u"5"_qs << int(Qt::Key_PageUp) << 0 << none << u"5"_qs;
    QTest::newRow("wheel away") << u"5"_qs << 0 << 120 << none << u"6"_qs;
    QTest::newRow("wheel towards") << u"0"_qs << 0 << -120 << none << u"-1"_qs;
    // 360 / 120 is three notches in one event, so 10 becomes 13.
    QTest::newRow("wheel three notches") << u"10"_qs << 0 << 360 << none << u"13"_qs;
    QTest::newRow("wheel past the top") << u"2147483647"_qs << 0 << 120 << none << u"0"_qs;
    QTest::newRow("ctrl wheel is one step") << u"5"_qs << 0 << 120 << int(Qt::ControlModifier) << u"6"_qs;
}

void SpinFieldTest::stepping() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, wheelDelta);
    QFETCH(int, modifiers);
    QFETCH(QString, text);

    SetText(start);
    if (key != 0) {
        QTest::keyClick(window_->field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
        const QPointF at(10, 10);
        // The turn goes into the angle delta, with the pixel delta left null as for an ordinary
        // wheel.
        QWheelEvent wheel(at, window_->field->mapToGlobal(at), QPoint(), QPoint(0, wheelDelta), Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        // sendEvent() delivers before it returns, so the event can live on the stack and the text
        // can be checked at once.
        QApplication::sendEvent(window_->field, &wheel);
    }
    QCOMPARE(window_->field->text(), text);
}

void SpinFieldTest::spinButtonStepsAndTakesTheFocus() {
    // The focus starts on the other field, otherwise the check after the click would prove
    // nothing.
    window_->other->setFocus();
    SpinField* field = window_->field;
    // The button sits at the right edge, its upper half stepping up.
    const QPoint upper(field->width() - 4, field->height() / 2 - 4);
    // In a field of 41 by 21 the points are (37, 6) and (37, 14), on either side of the middle
    // row.
    const QPoint lower(field->width() - 4, field->height() / 2 + 4);

    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, upper);
    QCOMPARE(field->text(), u"1"_qs);
    QVERIFY(field->hasFocus());
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, lower);
    // Two clicks down from 1 pass through 0 to -1, so the button does not stop at zero.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, lower);
    QCOMPARE(field->text(), u"-1"_qs);
}

void SpinFieldTest::spinButtonRepeatsAfter400ThenEvery100() {
    const QStyle* style = window_->field->style();
    // The delays, in milliseconds, are read from the style instead of being timed. The field is
    // passed along because a style may answer differently for each widget.
    QCOMPARE(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, window_->field), 400);
    QCOMPARE(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, window_->field), 100);
}

void SpinFieldTest::leavingWritesTheValueBack_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The typed minus shows as "-0"; leaving the field writes back the value 0, which has no sign.
    QTest::newRow("minus zero") << u"-"_qs << u"0"_qs;
    QTest::newRow("negative") << u"-5"_qs << u"-50"_qs;
    QTest::newRow("positive") << u"42"_qs << u"42"_qs;
}

void SpinFieldTest::leavingWritesTheValueBack() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    window_->field->selectAll();
    QTest::keyClicks(window_->field, typed);
    // Tab moves the focus to the other field, and losing the focus is what makes the field rewrite
    // its text.
    QTest::keyClick(window_->field, Qt::Key_Tab);
    QVERIFY(window_->other->hasFocus());
    QCOMPARE(window_->field->text(), text);
}

void SpinFieldTest::enteringByTabSelectsAll() {
    SetText(u"-25"_qs);
    // Removes any selection, so one found later must come from the Tab.
    Edit()->setCursorPosition(1);
    window_->other->setFocus();
    // `other` is the last in the window, so Tab wraps round to `field`; Backtab below wraps the
    // opposite way.
    QTest::keyClick(window_->other, Qt::Key_Tab);
    QVERIFY(window_->field->hasFocus());
    QCOMPARE(Edit()->selectedText(), u"-25"_qs);

    QTest::keyClick(window_->field, Qt::Key_Backtab);
    QVERIFY(window_->other->hasFocus());
    QCOMPARE(EditOf(window_->other)->selectedText(), u"0"_qs);
}

void SpinFieldTest::enterAndEscapeReachTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void SpinFieldTest::enterAndEscapeReachTheWindow() {
    QFETCH(int, key);
    SetText(u"12"_qs);
    // A caret inside the text with nothing selected lets the last check notice a field that
    // selects its text on these keys.
    Edit()->setCursorPosition(1);
    QTest::keyClick(window_->field, Qt::Key(key));
    // The whole list is compared, so the key must arrive exactly once.
    QCOMPARE(window_->passedOn, QList<int>{key});
    QCOMPARE(window_->field->text(), u"12"_qs);
    QVERIFY(!Edit()->hasSelectedText());
}

// The Q_OBJECT class is defined in this source and not in a header, so its moc output is included
// below, after the class.
QTEST_MAIN(SpinFieldTest)
#include "spin_field_test.moc"
