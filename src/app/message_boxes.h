#pragma once

#include <QString>

class QWidget;

// The two boxes the program shows, both modal, owned by the main window and
// captioned with the application title (QCoreApplication::applicationName()).
void ShowErrorBox(QWidget* owner, const QString& message);  // error icon, message with a full stop
void ShowMessageBox(QWidget* owner, const QString& text);   // no icon, one OK button
