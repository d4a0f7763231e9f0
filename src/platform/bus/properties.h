#pragma once

#include "core/remote.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <type_traits>
#include <variant>

// The status's properties as the bus carries them (remote::kStatusFields): the
// service's answers and announcements, and the command line's reading of them.
namespace bus_properties {

// The `fields` of `status`, by their names on the bus.
inline QVariantMap Map(const vorquel::remote::Status& status, unsigned fields) {
    using vorquel::remote::Status;
    QVariantMap map;
    for (const vorquel::remote::StatusField& field : vorquel::remote::kStatusFields) {
        if (!(fields & field.bit)) continue;
        const QVariant value = std::visit(
            [&](auto member) {
                const auto& kept = status.*member;
                using Kept = std::remove_cvref_t<decltype(kept)>;
                if constexpr (std::is_same_v<Kept, vorquel::TModo>) {
                    return QVariant(QString::fromUtf8(vorquel::remote::ModeName(kept)));
                } else if constexpr (std::is_same_v<Kept, std::string>) {
                    return QVariant(QString::fromStdString(kept));
                } else if constexpr (std::is_same_v<Kept, std::int64_t>) {
                    return QVariant::fromValue<qlonglong>(kept);
                } else {
                    static_assert(std::is_same_v<Kept, bool>, "a property of a type the bus is not told of");
                    return QVariant(kept);
                }
            },
            field.member);
        map.insert(QLatin1String(field.property), value);
    }
    return map;
}

// Every property `properties` names set into `status`; whatever else it holds
// stays, and so does a mode of a name it does not know.
inline void Apply(const QVariantMap& properties, vorquel::remote::Status& status) {
    for (const vorquel::remote::StatusField& field : vorquel::remote::kStatusFields) {
        const auto found = properties.constFind(QLatin1String(field.property));
        if (found == properties.constEnd()) continue;
        const QVariant& value = found.value();
        std::visit(
            [&](auto member) {
                auto& kept = status.*member;
                using Kept = std::remove_cvref_t<decltype(kept)>;
                if constexpr (std::is_same_v<Kept, vorquel::TModo>) {
                    kept = vorquel::remote::ModeFromName(value.toString().toStdString()).value_or(kept);
                } else if constexpr (std::is_same_v<Kept, std::string>) {
                    kept = value.toString().toStdString();
                } else if constexpr (std::is_same_v<Kept, std::int64_t>) {
                    kept = value.toLongLong();
                } else {
                    static_assert(std::is_same_v<Kept, bool>, "a property of a type the bus is not told of");
                    kept = value.toBool();
                }
            },
            field.member);
    }
}

}  // namespace bus_properties
