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

using Handler = void (MainWindowLogic::*)();

Handler HandlerOf(Command command) {
    switch (command) {
        case Command::StartStop: return &MainWindowLogic::ActionStartStopExecute;
        case Command::Reset: return &MainWindowLogic::ActionResetExecute;
        case Command::Cronometro: return &MainWindowLogic::ActionCronometroExecute;
        case Command::ContaAtras: return &MainWindowLogic::ActionContaAtrasExecute;
        case Command::Reloxo: return &MainWindowLogic::ActionReloxoExecute;
        case Command::CompactView: return &MainWindowLogic::ActionModoCompactoExecute;
        case Command::CompleteView: return &MainWindowLogic::ActionModoCompletoExecute;
        case Command::SempreVisibleOn:
        case Command::SempreVisibleOff: return &MainWindowLogic::ActionSempreVisibleExecute;
        case Command::SetCountdown:
        case Command::Quit: break;
    }
    return nullptr;
}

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

void RemoteWindow::Run(Command command, const vorquel::CountdownFields& length,
                       std::function<void(std::optional<Refusal>)> done) {
    if (QApplication::activeModalWidget() != nullptr) {
        done(Refusal{Refusal::Busy, vorquel::remote::kBusyMessage});
        return;
    }
    const MainWindowLogic& logic = window_.logic();
    if (command == Command::SempreVisibleOn || command == Command::SempreVisibleOff) {
        const bool on = command == Command::SempreVisibleOn;
        if (logic.state().FSempreVisible == on) {
            done(std::nullopt);
            return;
        }
        // The menu offers it only where the window system can keep the window
        // above; taking it off is always offered.
        if (on && !platform_.CanKeepWindowsAbove()) {
            done(Refusal{Refusal::NotAvailable, vorquel::remote::kNoOnTopMessage});
            return;
        }
    }
    if (command == Command::SetCountdown) {
        // A length the dialog's OK would refuse is refused here, before
        // anything runs: the window shows no error box for a caller's mistake.
        try {
            vorquel::CountdownHundredths(length);
        } catch (const std::exception& error) {
            done(Refusal{Refusal::Invalid, error.what()});
            return;
        }
    }
    if (command == Command::Quit) {
        // Answered first: the program ends with the command.
        done(std::nullopt);
        QTimer::singleShot(0, window_.ActionSair, &QAction::trigger);
        return;
    }

    const auto answer = std::make_shared<Answer>(std::move(done));
    QTimer::singleShot(0, this, [answer] { answer->Give(std::nullopt); });
    const Handler handler = HandlerOf(command);
    window_.RunCommand([&](MainWindowLogic& logic) {
        try {
            if (handler != nullptr) {
                (logic.*handler)();
            } else {
                logic.ActionSetCountdownExecute(length);
            }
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
