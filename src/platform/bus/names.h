#pragma once

#include <QString>

// The names Vorquel goes by on the session bus, all made from the application
// id: the bus name, the object's path (dots to slashes, as desktop
// environments derive it) and the interface. Described in the introspection
// XML installed beside the program.
namespace bus_names {

inline QString Service() { return QStringLiteral(VORQUEL_APP_ID); }
inline QString Path() { return u'/' + QString(Service()).replace(u'.', u'/'); }
inline QString Interface() { return Service(); }
inline QString Error(const char* name) { return Service() + QStringLiteral(".Error.") + QLatin1String(name); }

inline QString ApplicationInterface() { return QStringLiteral("org.freedesktop.Application"); }
inline QString PropertiesInterface() { return QStringLiteral("org.freedesktop.DBus.Properties"); }

// The refusals' error names.
inline QString BusyError() { return Error("Busy"); }
inline QString NotAvailableError() { return Error("NotAvailable"); }
inline QString FailedError() { return Error("Failed"); }
inline QString InvalidArgsError() { return QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"); }

}  // namespace bus_names
