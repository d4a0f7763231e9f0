#pragma once

class QString;
class QWidget;

// Reaches a user who is not looking at the window: the window system's urgency
// hint on it and, where a desktop notification service runs on the session bus,
// one notification under the program's name. Returns at once: the notification
// is sent without waiting for an answer, and no service means no notification.
void RequestAttention(QWidget* window, const QString& text);
