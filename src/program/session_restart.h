#pragma once

#include <QString>
#include <QStringList>

class QGuiApplication;

// The command a session manager starts the program again with. Qt names the
// program in it as it was started (argv[0]), but the manager runs it from a
// folder of its own, where a path relative to the program's start finds
// nothing. Neither the restart's options nor where it leads are this job's.

// The restart command with a relative path to the program made absolute from
// the folder the program started in; a bare name (looked up on PATH, as the
// user's was) and an absolute path stay as they are.
QStringList RestartFromAnywhere(QStringList restart, const QString& startFolder);

// At every save of the session, the command left with the manager, and the
// program it names, are ones the manager can run from anywhere.
void KeepRestartRunnable(QGuiApplication& app);
