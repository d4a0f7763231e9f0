#pragma once

#include "first_show_centring.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the maker's logo, which opens the maker's web page when clicked,
// and an OK button. Escape does not close it: it has no cancel button.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    // 1 (OK, Enter, Space) or 2 (the close box).
    int ShowModal();

    // Hands the maker's web page to the system's default handler; the box stays open.
    void Image1Click();

    QPushButton* BitBtn1 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool logoPressed_ = false;
    FirstShowCentring* centring_;
};
