#pragma once

#include <QObject>

#include <functional>

// When the timer's changes are told to those who follow it, over the bus or
// the pipe. A command's change is told at once. A new text of the read-out
// comes in the middle of a handler as often as on a tick, so it is looked at
// once the handler is over, when the rest of the timer agrees with it, and a
// burst of texts is looked at once.
class ChangeTelling {
public:
    explicit ChangeTelling(std::function<void(bool afterCommand)> tell) : tell_(std::move(tell)) {}

    // What remote::Target's change listener hears.
    void Changed(bool afterCommand) {
        if (afterCommand) {
            tell_(true);
            return;
        }
        if (textPending_) return;
        textPending_ = true;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                textPending_ = false;
                tell_(false);
            },
            Qt::QueuedConnection);
    }

private:
    std::function<void(bool)> tell_;
    bool textPending_ = false;
    QObject context_;  // a look still queued goes with this object
};
