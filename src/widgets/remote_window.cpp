#include "remote_window.h"

#include "core/errors.h"
#include "led_display.h"
#include "main_window.h"
#include "platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <memory>

using vorquel::MainWindowLogic;
using vorquel::remote::Command;
using vorquel::remote::Refusal;

namespace {

// The answer to one command, given once: when the handler is over, or as soon
// as a box it opened (the countdown dialog, an error box) runs its own loop,
// so that the caller never waits for the user.
class Answer {
public:
    explicit Answer(std::function<void(std::optional<Refusal>)> done) : done_(std::move(done)) {}
    void Give(std::optional<Refusal> refusal) {
        if (!done_) return;
        const auto done = std::move(done_);
        done_ = nullptr;
        done(std::move(refusal));
    }

private:
    std::function<void(std::optional<Refusal>)> done_;
};

}  // namespace

RemoteWindow::RemoteWindow(TFMain& window, Platform& platform)
    : QObject(&window), window_(window), platform_(platform) {
    connect(&window_, &TFMain::StateChanged, this, [this] {
        if (listener_) listener_(true);
    });
    // A running count changes the read-out on every tick, and mostly its
    // hundredths alone: only a new second is passed on.
    connect(window_.LCrono, &LedDisplay::textChanged, this, [this] {
        std::string text = window_.LCrono->model().Text();
        if (vorquel::remote::SameWholeSeconds(text, shown_)) return;
        shown_ = std::move(text);
        if (listener_) listener_(false);
    });
}

vorquel::remote::Status RemoteWindow::Read() const {
    const MainWindowLogic& logic = window_.logic();
    return {logic.state().FModo,  logic.Running(),          window_.LCrono->text().toStdString(),
            logic.Milliseconds(), !logic.state().FCompleto, logic.state().FSempreVisible};
}

void RemoteWindow::SetChangeListener(std::function<void(bool)> listener) { listener_ = std::move(listener); }

void RemoteWindow::Run(const Command& command, const vorquel::remote::CommandValue& value,
                       std::function<void(std::optional<Refusal>)> done) {
    if (QApplication::activeModalWidget() != nullptr) {
        done(Refusal{Refusal::Busy, vorquel::remote::kBusyMessage});
        return;
    }
    const vorquel::remote::Course course = vorquel::remote::CourseOf(
        command, value, window_.logic().state(), [this] { return platform_.CanKeepWindowsAbove(); });
    switch (course.kind) {
        case vorquel::remote::Course::Refused: done(course.refusal); return;
        case vorquel::remote::Course::AlreadySo: done(std::nullopt); return;
        case vorquel::remote::Course::End:
            // Answered first: the program ends with the command.
            done(std::nullopt);
            QTimer::singleShot(0, window_.ActionSair, &QAction::trigger);
            return;
        case vorquel::remote::Course::Run: break;
    }

    const auto answer = std::make_shared<Answer>(std::move(done));
    QTimer::singleShot(0, this, [answer] { answer->Give(std::nullopt); });
    window_.RunCommand([&](MainWindowLogic& logic) {
        try {
            vorquel::remote::RunHandler(command, value, logic);
        } catch (const std::exception& error) {
            answer->Give(Refusal{Refusal::Failed, error.what()});
            throw;  // on to the dispatch point's error box, as the key would have it
        }
    });
    answer->Give(std::nullopt);
}

void RemoteWindow::Activate() {
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = &window_;
        if (front->isMinimized()) front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
        front->show();
    }
    front->raise();
    front->activateWindow();
}
