#pragma once

#include <QIcon>

// The program's icon at every size it was drawn for, from the resources.
QIcon ProgramIcon();

// Gives every window of the program its icon, and tells the desktop which
// desktop entry the windows belong to (the Wayland app id, the taskbar's entry).
void InstallProgramIdentity();
