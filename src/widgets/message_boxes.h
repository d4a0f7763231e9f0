#pragma once

#include <QString>

class Platform;
class QMessageBox;
class QWidget;

// The two boxes the program shows, both modal, owned by the main window and
// captioned with the application title (QCoreApplication::applicationName()).
void ShowErrorBox(QWidget* owner, const QString& message);  // error icon, message with a full stop
void ShowMessageBox(QWidget* owner, const QString& text);   // no icon, one OK button

// The message box of a countdown's end, built while the countdown runs and shown
// again for every message after it: making its widgets and its native window
// takes longer than the end may wait. It opens on the program's own account,
// so the platform keeps it from taking the keyboard from another program.
class ReadyMessageBox {
public:
    ReadyMessageBox(QWidget* owner, Platform& platform) : owner_(owner), platform_(platform) {}

    // Builds the box for TEXT, laid out and with its native window; once.
    void Prepare(const QString& text);
    // Shows TEXT as ShowMessageBox does; returns when the box is closed.
    void Show(const QString& text);

private:
    QWidget* owner_;
    Platform& platform_;
    QMessageBox* box_ = nullptr;  // a child of the owner once built
};
