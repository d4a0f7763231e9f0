#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the maker's logo, which opens the maker's web page when clicked,
// and an OK button.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    // 1 (OK, Enter, Space) or 2 (the close box).
    int ShowModal();

    QPushButton* BitBtn1 = nullptr;
    QLabel* Image1 = nullptr;
};
