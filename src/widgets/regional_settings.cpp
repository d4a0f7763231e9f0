#include "regional_settings.h"

#include <QTime>

namespace {

// Qt has no call for the time separator: it is whatever stands after the hours in
// the locale's short time format. A format without one gives no separator at all.
std::string TimeSeparatorOf(const QLocale& locale) {
    const QString time = locale.toString(QTime(13, 45), QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < time.size() && !time.at(i).isDigit()) ++i;  // a day-period word may come first
    if (i == time.size()) return ":";
    while (i < time.size() && time.at(i).isDigit()) ++i;
    if (i == time.size()) return "";
    return time.mid(i, 1).toStdString();
}

std::string OrFallback(const QString& value, const char* fallback) {
    return value.isEmpty() ? std::string(fallback) : value.left(1).toStdString();
}

}  // namespace

vorquel::RegionalSettings RegionalSettingsOf(const QLocale& locale) {
    vorquel::RegionalSettings regional;
    regional.timeSeparator = TimeSeparatorOf(locale);
    regional.decimalSeparator = OrFallback(locale.decimalPoint(), ".");
    regional.thousandsSeparator = OrFallback(locale.groupSeparator(), ",");
    return regional;
}

vorquel::SpinSeparators SpinSeparatorsOf(const vorquel::RegionalSettings& regional) {
    return {regional.thousandsSeparator, regional.decimalSeparator};
}
