/*
 * Registers the shell's message once, then hands each matching message's window to the callback.
 */
#include "taskbar_button_watch.h"

#include <QByteArray>

#include <utility>

TaskbarButtonWatch::TaskbarButtonWatch(Heard heard)
    : heard_(std::move(heard)), buttonCreated_(RegisterWindowMessageW(L"TaskbarButtonCreated")) {}

bool TaskbarButtonWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // An id of 0 would match WM_NULL, so a failed registration hears nothing.
    if (buttonCreated_ == 0 || eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    if (msg.message == buttonCreated_) heard_(msg.hwnd);
    return false;
}
