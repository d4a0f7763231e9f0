#pragma once

#include <QtGlobal>

// Whether the user's session names a bus. Where none is named Qt would launch
// one of its own (dbus-launch) that outlives the program: a process and a wait
// each time, a daemon left behind, and no Vorquel nor desktop service on it.
// So nothing is asked of the session bus unless this holds.
inline bool SessionBusNamed() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }
