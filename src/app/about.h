#pragma once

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
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CentreOnDesktop();
    void CentreOnceFramed();

    bool logoPressed_ = false;
    // Until the first opening has ended, the box is centred with its real outer
    // size as soon as the window manager has given it a frame.
    bool firstOpening_ = true;
};
