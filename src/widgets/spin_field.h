#pragma once

#include "core/spin_text.h"

#include <QAbstractSpinBox>
#include <QStringList>

// A number field of the countdown dialog: its text is at every moment a signed
// 32-bit integer in plain decimal (or "-0" while the field has the focus). It has
// no bounds and no value of its own beyond its text; Enter and Escape are left to
// the dialog.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinField(const vorquel::SpinSeparators& separators, QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // Rewrites whatever the line edit is about to hold into the field's plain
    // decimal form; the line edit applies the rewritten text and caret.
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Write(const QString& text);  // a text the program sets: a new history begins
    void Restore(QStringList& from, QStringList& to);

    vorquel::SpinSeparators separators_;
    // The line edit forgets its undo history whenever a change is normalised, so
    // the field keeps its own: the texts before each of the user's changes.
    QString shown_;
    QStringList undo_;
    QStringList redo_;
};
