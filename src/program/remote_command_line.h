#pragma once

class QCommandLineParser;

// The command line's commands to a running Vorquel (--start-stop, --status,
// --follow …), sent over the session bus. Exit statuses: 0 done, 1 failed in
// the running program or on the bus, 2 a value the program would refuse (or
// no such value), 3 no Vorquel running (or no session bus), 4 refused by the
// running program while one of its boxes is open, or turning "Sempre Visible"
// on where the window system cannot keep windows above.
void AddRemoteOptions(QCommandLineParser& parser);
bool RemoteOptionGiven(const QCommandLineParser& parser);
// Needs the QCoreApplication; returns the exit status.
int RunRemoteCommand(const QCommandLineParser& parser);
