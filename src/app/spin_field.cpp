/*
 * Steps a number that lives only in the line edit: the text is read, stepped by StepSpinText and
 * written back, starting from "0".
 */
#include "spin_field.h"

#include <QLineEdit>

SpinField::SpinField(const vorquel::SpinSeparators& separators, QWidget* parent)
    : QAbstractSpinBox(parent), separators_(separators) {
    lineEdit()->setText(QStringLiteral("0"));
}

void SpinField::stepBy(int steps) {
    lineEdit()->setText(QString::fromStdString(vorquel::StepSpinText(text().toStdString(), steps, separators_)));
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }
