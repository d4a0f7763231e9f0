#include "spin_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

namespace {

// The spin button repeats after 400 ms and then every 100 ms, whatever the
// platform style would choose, and a step is always one: Ctrl does not make it ten.
class SpinFieldStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_SpinBox_ClickAutoRepeatThreshold: return 400;
            case SH_SpinBox_ClickAutoRepeatRate: return 100;
            case SH_SpinBox_StepModifier: return Qt::NoModifier;
            default: return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// A key that the line edit would insert as text, by the same test Qt's own
// editors apply: Ctrl and Ctrl+Shift combinations are commands, not characters.
bool IsTypedCharacter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    const QChar c = text.front();
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.category() == QChar::Other_Format ||
           c.isHighSurrogate();
}

bool OnlySpinCharacters(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (!vorquel::IsSpinCharacter(c)) return false;
    }
    return true;
}

}  // namespace

SpinField::SpinField(const vorquel::SpinSeparators& separators, QWidget* parent)
    : QAbstractSpinBox(parent), separators_(separators) {
    auto* style = new SpinFieldStyle;
    style->setParent(this);
    setStyle(style);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
    lineEdit()->setText(QStringLiteral("0"));
    shown_ = text();
    // textEdited comes with the normalised text of each change the user makes,
    // before textChanged updates what the field shows.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        undo_.append(shown_);
        redo_.clear();
    });
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& now) { shown_ = now; });
}

void SpinField::Write(const QString& text) {
    undo_.clear();
    redo_.clear();
    lineEdit()->setText(text);
}

void SpinField::Restore(QStringList& from, QStringList& to) {
    if (from.isEmpty()) return;
    to.append(text());
    lineEdit()->setText(from.takeLast());  // normalised on the way in
}

void SpinField::stepBy(int steps) {
    Write(QString::fromStdString(vorquel::StepSpinText(text().toStdString(), steps, separators_)));
}

QValidator::State SpinField::validate(QString& input, int& pos) const {
    const vorquel::SpinText normal = vorquel::NormaliseSpinText(input.toStdString(), pos, separators_);
    input = QString::fromStdString(normal.text);
    pos = normal.caret;
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void SpinField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The dialog's default and cancel buttons take these; the base
            // class would select the text or step by ten first.
            event->ignore();
            return;
        default: break;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        if (event->matches(QKeySequence::Undo))
            Restore(undo_, redo_);
        else
            Restore(redo_, undo_);
        event->accept();
        return;
    }
    if (IsTypedCharacter(*event) && !OnlySpinCharacters(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinField::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Switching to another window or opening a menu does not leave the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    const QString left = QString::fromStdString(vorquel::SpinTextOnLeave(text().toStdString(), separators_));
    if (left != text()) Write(left);
}
