#include "taskbar_progress.h"

#include <algorithm>
#include <utility>

using vorquel::CountdownProgress;
using vorquel::ProgressState;

TaskbarProgress::Bar TaskbarProgress::BarFor(const CountdownProgress& progress) {
    constexpr ULONGLONG kWhole = CountdownProgress::kWhole;
    const auto passed = static_cast<ULONGLONG>(std::clamp(progress.passed, 0, CountdownProgress::kWhole));
    switch (progress.state) {
        case ProgressState::Running: return {TBPF_NORMAL, passed, kWhole};
        case ProgressState::Paused: return {TBPF_PAUSED, passed, kWhole};
        // Red: the end waits for the user, as the flashing button says.
        case ProgressState::Ended: return {TBPF_ERROR, kWhole, kWhole};
        case ProgressState::None: break;
    }
    return {};
}

com::Ptr<ITaskbarList3> TaskbarProgress::SystemTaskbar() {
    auto taskbar = com::Create<ITaskbarList3>(CLSID_TaskbarList, IID_ITaskbarList3);
    if (taskbar && FAILED(taskbar->HrInit())) taskbar.Reset();
    return taskbar;
}

TaskbarProgress::TaskbarProgress(TaskbarMaker makeTaskbar) : makeTaskbar_(std::move(makeTaskbar)) {}

void TaskbarProgress::Show(HWND window, const Bar& bar) {
    if (window == window_ && bar == wanted_ && applied_) return;
    window_ = window;
    wanted_ = bar;
    Apply();
}

void TaskbarProgress::ButtonCreated(HWND window) {
    window_ = window;
    // The button is new and shows nothing; the taskbar object may belong to an
    // Explorer that has gone.
    taskbar_.Reset();
    Apply();
}

void TaskbarProgress::Apply() {
    applied_ = false;
    if (window_ == nullptr) return;
    // A taskbar never asked for a bar shows none: no object is made to say so.
    if (!taskbar_ && wanted_.state == TBPF_NOPROGRESS) {
        applied_ = true;
        return;
    }
    if (!taskbar_) taskbar_ = makeTaskbar_();
    if (!taskbar_) return;
    HRESULT result = taskbar_->SetProgressState(window_, wanted_.state);
    if (SUCCEEDED(result) && wanted_.state != TBPF_NOPROGRESS)
        result = taskbar_->SetProgressValue(window_, wanted_.completed, wanted_.total);
    applied_ = SUCCEEDED(result);
}
