/*
 * Feeds native messages straight to the watch, with no window or event loop, and notes which
 * windows it reports. The filter must return false every time, since true would keep Qt from
 * handling the message.
 */
#include "windows/taskbar_button_watch.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace {

const HWND kWindow = reinterpret_cast<HWND>(0x100);

// The shell's message that a button was made, among others.
TEST(TaskbarButtonWatchTest, HearsTheShellsMessageAloneAndLetsEveryMessageThrough) {
    std::vector<HWND> heard;
    TaskbarButtonWatch watch([&](HWND window) { heard.push_back(window); });
    const UINT created = RegisterWindowMessageW(L"TaskbarButtonCreated");
    ASSERT_NE(created, 0u);
    const QByteArray windows("windows_generic_MSG");
    MSG message{};
    message.hwnd = kWindow;
    qintptr result = 0;
    for (const UINT other : {UINT{WM_PAINT}, UINT{WM_ENDSESSION}, RegisterWindowMessageW(L"TaskbarCreated")}) {
        message.message = other;
        EXPECT_FALSE(watch.nativeEventFilter(windows, &message, &result));
    }
    EXPECT_TRUE(heard.empty());
    message.message = created;
    EXPECT_FALSE(watch.nativeEventFilter(windows, &message, &result));
    // The same message under the dispatcher's event type is not reported again, so the window is
    // heard once.
    EXPECT_FALSE(watch.nativeEventFilter(QByteArray("windows_dispatcher_MSG"), &message, &result));
    EXPECT_EQ(heard, std::vector<HWND>{kWindow});
}

}  // namespace
