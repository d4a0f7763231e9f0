#pragma once

#include "spin_text.h"

#include <QAbstractSpinBox>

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
    vorquel::SpinSeparators separators_;
};
