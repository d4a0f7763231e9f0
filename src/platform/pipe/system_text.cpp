#include "system_text.h"

#include <QString>

std::string Utf8(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string SystemMessage(DWORD error) {
    // Qt's reading of the system's text, Qt's own words where the system has
    // none; on one line and without its stop, as the sentence goes on after it.
    QString message = qt_error_string(static_cast<int>(error)).simplified();
    while (message.endsWith(u'.')) message.chop(1);
    return message.toStdString();
}
