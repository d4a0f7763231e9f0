#pragma once

#include "core/remote_commands.h"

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

// A refusal's error name (remote::NamingOf).
inline QString ErrorOf(vorquel::remote::Refusal::Kind kind) {
    const vorquel::remote::RefusalNaming naming = vorquel::remote::NamingOf(kind);
    return naming.dbusOwn ? QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(naming.busError)
                          : Error(naming.busError);
}
// What D-Bus answers a call of the wrong arguments with, and the window a value it refuses.
inline QString InvalidArgsError() { return ErrorOf(vorquel::remote::Refusal::Invalid); }

}  // namespace bus_names
