#include "windows_platform.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <shobjidl.h>
#include <windows.h>

#include <string>

namespace {

// The program's one AppUserModelID: the desktop entry's name on Linux, and the
// installer's Start menu shortcut's.
constexpr wchar_t kAppId[] = L"" VORQUEL_APP_ID;

// None where Qt has not made the native window yet.
HWND NativeWindow(const QWidget* window) { return reinterpret_cast<HWND>(window->internalWinId()); }

}  // namespace

// Given before any window shows, so that the taskbar, the jump list and the
// notifications group the program under the id its Start menu shortcut has.
WindowsPlatform::WindowsPlatform() : watch_([this](HWND window) { ButtonCreated(window); }) {
    SetCurrentProcessExplicitAppUserModelID(kAppId);
    QCoreApplication::instance()->installNativeEventFilter(&watch_);
}

WindowsPlatform::~WindowsPlatform() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(&watch_);
}

// Windows keeps a program in the background from taking the keyboard: a user
// working elsewhere learns of the end from the flashing button and a
// notification.
void WindowsPlatform::RequestAttention(QWidget* window, const QString& text) {
    QApplication::alert(window);
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) notification_.Show(window, text);
}

// The compact strip is the same window in another view, with a taskbar button
// of its own again: the progress shows there too.
void WindowsPlatform::ShowCountdownProgress(QWidget* window, const vorquel::CountdownProgress& progress) {
    progressWindow_ = window;
    progress_.Show(NativeWindow(window), TaskbarProgress::BarFor(progress));
}

void WindowsPlatform::ButtonCreated(HWND window) {
    if (progressWindow_ != nullptr && window == NativeWindow(progressWindow_)) progress_.ButtonCreated(window);
    // The shell is there: the jump list is offered once a run, off the GUI thread.
    if (jumpList_) return;
    const std::wstring program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString();
    jumpList_ =
        std::make_unique<jump_list::Publishing>(kAppId, program, jump_list::Tasks(QLocale::system().uiLanguages()));
}

std::unique_ptr<Platform> MakePlatform() { return std::make_unique<WindowsPlatform>(); }

namespace {

// One of the user's regional settings, in UTF-8 (it may be empty); nothing
// where the system does not answer.
std::optional<std::string> LocaleInfo(LCTYPE type) {
    wchar_t value[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, static_cast<int>(std::size(value)));
    if (length <= 0) return std::nullopt;
    return QString::fromWCharArray(value, length - 1).toStdString();
}

}  // namespace

// The regional settings' own separators, the user's changes to them included.
// The time separator has no field of its own in newer Windows' dialog, but the
// setting is still kept in step with the time format.
std::optional<vorquel::RegionalSettings> SystemRegionalSettings() {
    vorquel::RegionalSettings regional;
    if (const auto time = LocaleInfo(LOCALE_STIME)) regional.timeSeparator = *time;
    // The numbers' separators are read as one character each: an empty one
    // keeps the default, as it does where Qt's locale is the source.
    if (const auto decimal = LocaleInfo(LOCALE_SDECIMAL); decimal && !decimal->empty())
        regional.decimalSeparator = *decimal;
    if (const auto thousands = LocaleInfo(LOCALE_STHOUSAND); thousands && !thousands->empty())
        regional.thousandsSeparator = *thousands;
    return regional;
}
