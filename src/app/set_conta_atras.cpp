/*
 * Builds the countdown dialog's four number fields and runs it modally, giving 1 for an accepted
 * dialog and 2 for any other close.
 */
#include "set_conta_atras.h"

#include "spin_field.h"

TFSetContaAtras::TFSetContaAtras(const vorquel::SpinSeparators& separators, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Establecer conta atrás"));
    EHora = new SpinField(separators, this);
    Emin = new SpinField(separators, this);
    ESeg = new SpinField(separators, this);
    ECent = new SpinField(separators, this);
}

int TFSetContaAtras::ShowModal() { return exec() == QDialog::Accepted ? 1 : 2; }
