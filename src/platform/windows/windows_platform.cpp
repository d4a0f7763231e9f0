#include "windows_platform.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <windows.h>

#include <string>

void WindowsPlatform::RequestAttention(QWidget* window, const QString&) { QApplication::alert(window); }

std::unique_ptr<Platform> MakePlatform() { return std::make_unique<WindowsPlatform>(); }

namespace {

// One of the user's regional settings, in UTF-8 (it may be empty); nothing
// where the system does not answer.
std::optional<std::string> LocaleInfo(LCTYPE type) {
    wchar_t value[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, static_cast<int>(std::size(value)));
    if (length <= 0) return std::nullopt;
    return QString::fromWCharArray(value, length - 1).toStdString();
}

}  // namespace

// The regional settings' own separators, the user's changes to them included.
// The time separator has no field of its own in newer Windows' dialog, but the
// setting is still kept in step with the time format.
std::optional<vorquel::RegionalSettings> SystemRegionalSettings() {
    vorquel::RegionalSettings regional;
    if (const auto time = LocaleInfo(LOCALE_STIME)) regional.timeSeparator = *time;
    // The numbers' separators are read as one character each: an empty one
    // keeps the default, as it does where Qt's locale is the source.
    if (const auto decimal = LocaleInfo(LOCALE_SDECIMAL); decimal && !decimal->empty())
        regional.decimalSeparator = *decimal;
    if (const auto thousands = LocaleInfo(LOCALE_STHOUSAND); thousands && !thousands->empty())
        regional.thousandsSeparator = *thousands;
    return regional;
}
