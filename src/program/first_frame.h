#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has drawn its first frame, from the event loop
// right after it, so that what the window's appearance need not wait for (the
// icon's drawings, the session bus) never delays it. A window that starts
// minimised paints nothing until it is restored: `then` runs at once there.
void AfterFirstFrame(QWidget* window, std::function<void()> then);
