#pragma once

#include "core/overloaded.h"
#include "core/remote.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <variant>

// The status's properties as the bus carries them (remote::kStatusFields): the
// service's answers and announcements, and the command line's reading of them.
namespace bus_properties {

// The `fields` of `status`, by their names on the bus.
inline QVariantMap Map(const vorquel::remote::Status& status, unsigned fields) {
    QVariantMap map;
    for (const vorquel::remote::StatusField& field : vorquel::remote::kStatusFields) {
        if (!(fields & field.bit)) continue;
        map.insert(
            QLatin1String(field.property),
            std::visit(Overloaded{[](bool flag) { return QVariant(flag); },
                                  [](std::int64_t count) { return QVariant::fromValue<qlonglong>(count); },
                                  [](const std::string& text) { return QVariant(QString::fromStdString(text)); }},
                       vorquel::remote::FieldValueOf(status, field)));
    }
    return map;
}

// Every property `properties` names set into `status`; whatever else it holds
// stays, and so does a mode of a name it does not know.
inline void Apply(const QVariantMap& properties, vorquel::remote::Status& status) {
    using vorquel::remote::FieldValue;
    for (const vorquel::remote::StatusField& field : vorquel::remote::kStatusFields) {
        const auto found = properties.constFind(QLatin1String(field.property));
        if (found == properties.constEnd()) continue;
        const QVariant& value = found.value();
        // Read as the field's own kind.
        const FieldValue read = std::visit(
            Overloaded{[&](bool) { return FieldValue(value.toBool()); },
                       [&](std::int64_t) { return FieldValue(static_cast<std::int64_t>(value.toLongLong())); },
                       [&](const std::string&) { return FieldValue(value.toString().toStdString()); }},
            vorquel::remote::FieldValueOf(status, field));
        vorquel::remote::SetField(status, field, read);
    }
}

}  // namespace bus_properties
