#pragma once

#include "spin_text.h"

#include <QAbstractSpinBox>

// A number field of the countdown dialog: its text is at every moment a signed
// 32-bit integer in plain decimal (or "-0" while the field has the focus).
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinField(const vorquel::SpinSeparators& separators, QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    vorquel::SpinSeparators separators_;
};
