#pragma once

#include "core/countdown_progress.h"
#include "system/com.h"

#include <shobjidl.h>
#include <windows.h>

#include <functional>

// A progress bar on the program's taskbar button, through the shell's
// ITaskbarList3.
//
// The shell forgets a button's progress when it makes the button anew (the
// window shown again, Explorer restarted), and then sends the window the
// registered message "TaskbarButtonCreated" (TaskbarButtonWatch): the bar is
// applied again each time it comes, on a taskbar object made anew. Calls
// before the button exists do nothing, and the message follows them.
class TaskbarProgress {
public:
    // What the button shows: no bar (TBPF_NOPROGRESS), or a bar of a state
    // (normal green, paused yellow, error red) filled `completed` of `total`.
    struct Bar {
        TBPFLAG state = TBPF_NOPROGRESS;
        ULONGLONG completed = 0;
        ULONGLONG total = 1;
        bool operator==(const Bar&) const = default;
    };

    // A countdown as the button shows it: the bar fills while it runs, stands
    // paused (yellow) while it is stopped part-way, and is full and red while
    // its end box waits; no bar otherwise.
    static Bar BarFor(const vorquel::CountdownProgress& progress);

    // The shell's taskbar object, HrInit already called; empty where there is
    // none.
    using TaskbarMaker = std::function<com::Ptr<ITaskbarList3>()>;
    static com::Ptr<ITaskbarList3> SystemTaskbar();

    explicit TaskbarProgress(TaskbarMaker makeTaskbar = SystemTaskbar);

    // Shows `bar` on the button of `window` (none yet: once it has one);
    // nothing where it shows so already.
    void Show(HWND window, const Bar& bar);

    // The shell has made anew the button of the window the bar is shown on,
    // now `window` (a window made again has another handle): the bar is
    // applied again.
    void ButtonCreated(HWND window);

private:
    void Apply();

    TaskbarMaker makeTaskbar_;
    com::Ptr<ITaskbarList3> taskbar_;
    HWND window_ = nullptr;
    Bar wanted_;
    bool applied_ = false;  // wanted_ is on window_'s button
};
