#pragma once

#include <QIcon>

// The program's icon at every size it was drawn for, from the resources.
QIcon ProgramIcon();

class QWidget;

// Tells the desktop which desktop entry the windows belong to (the Wayland app
// id, the taskbar's entry), and gives every window of the program its icon once
// `firstWindow` has drawn its first frame. Handing the icon's drawings to the
// window system means decoding all eight, a good part of the start-up; the
// taskbar shows the icon a moment after the window appears.
void InstallProgramIdentity(QWidget* firstWindow);
