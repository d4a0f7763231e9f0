#pragma once

#include <functional>

class QWidget;

// The one place every command and timer tick runs through: an exception that
// escapes the handler is shown in the error box and the program carries on.
// Nothing thrown ever reaches Qt's event loop.
void Dispatch(QWidget* owner, const std::function<void()>& handler);
