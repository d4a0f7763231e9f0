#pragma once

#include "core/spin_text.h"

#include <QDialog>

class QLabel;
class QPushButton;
class SpinField;

// The countdown setting dialog: four number fields, OK and Cancel. It holds no
// logic; the caller reads the fields' texts after ShowModal returns 1 (OK).
class TFSetContaAtras : public QDialog {
    Q_OBJECT
public:
    explicit TFSetContaAtras(const vorquel::SpinSeparators& separators, QWidget* parent = nullptr);

    // 1 (OK) or 2 (Cancel, Escape, the close box).
    int ShowModal();

    SpinField* EHora = nullptr;
    SpinField* Emin = nullptr;
    SpinField* ESeg = nullptr;
    SpinField* ECent = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
