#pragma once

#include "core/remote.h"

#include <QObject>

#include <string>

class Platform;
class TFMain;

// The main window as other programs reach it (remote::Target): its state read
// off the logic and the read-out, and their commands run by the window's own
// handlers through the one dispatch point. A command is refused while one of
// the program's modal boxes is open, as the window's keys are; reading never is.
class RemoteWindow : public QObject, public vorquel::remote::Target {
    Q_OBJECT
public:
    RemoteWindow(TFMain& window, Platform& platform);

    vorquel::remote::Status Read() const override;
    void Run(const vorquel::remote::Command& command, const vorquel::remote::CommandValue& value,
             std::function<void(std::optional<vorquel::remote::Refusal>)> done) override;
    void Activate() override;
    void SetChangeListener(std::function<void(bool afterCommand)> listener) override;

private:
    TFMain& window_;
    Platform& platform_;
    std::function<void(bool)> listener_;
    std::string shown_;  // the read-out's text when the listener was last told of one
};
