/*
 * Runs a handler and shows whatever it throws over `owner`: a std::exception's own message, read
 * as UTF-8, or a fixed text.
 */
#include "dispatch.h"

#include "message_boxes.h"

#include <QString>

#include <exception>

void Dispatch(QWidget* owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(owner, QStringLiteral("Unknown error"));
    }
}
