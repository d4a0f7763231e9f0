/*
 * Prepares the arguments and the environment for opening the display, and holds back Qt's messages
 * meanwhile. The constructor chooses a platform, builds a changed copy of argv and installs Hold;
 * Opened() undoes the environment change and the handler, then prints what was held. A fatal
 * message in between ends the process with one line on the display settings. The held messages and
 * the previous handler are shared by the whole file, so only one DisplayOpening may be active at a
 * time.
 */
#include "display_opening.h"

#include "core/session_platform.h"
#include "font_faces.h"

#include <unistd.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool NamesPlatform(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return true;
    }
    return false;
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>& Held() {
    static QList<HeldMessage> held;
    return held;
}

// An empty value reads as unset: ":0" in DISPLAY gives "DISPLAY=:0", while "" gives "DISPLAY
// unset".
QByteArray Setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? QByteArray(name) + "=" + value : QByteArray(name) + " unset";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // The category is copied, as the context is only good during this call.
        Held().append({type, QByteArray(context.category), text});
        return;
    }
    const QByteArray line = "vorquel: no display to open the window on (" + Setting("DISPLAY") + ", " +
                            Setting("WAYLAND_DISPLAY") + ", " + Setting("QT_QPA_PLATFORM") + ")\n";
    // _exit flushes no streams, so buffered output has to be written out here.
    std::fflush(stdout);
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Nothing is running yet that an orderly exit would have to end.
    _exit(1);
}

}  // namespace

DisplayOpening::DisplayOpening(int argc, char** argv) {
    const vorquel::SessionFacts facts{Environment("QT_QPA_PLATFORM"), Environment("XDG_SESSION_TYPE"),
                                      Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"),
                                      NamesPlatform(argc, argv)};
    platform_ = vorquel::ChosenPlatform(facts);
    values_.assign(argv, argv + argc);
    if (!platform_.empty() && !values_.empty()) {
        // {program, -x} becomes {program, option, platform, -x}. The pointers lead into option_
        // and platform_, which must not change or move afterwards.
        values_.insert(values_.begin() + 1, {option_.data(), platform_.data()});
    }
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);  // argv[argc] is a null pointer, as main's is

    // A value the user has set is left alone, and sharedMemorySet_ makes Opened() remove only one
    // set here.
    if (!qEnvironmentVariableIsSet(kSharedMemoryVariable)) sharedMemorySet_ = qputenv(kSharedMemoryVariable, "1");
    previousHandler = qInstallMessageHandler(Hold);
}

DisplayOpening::~DisplayOpening() { Opened(); }

void DisplayOpening::Opened() {
    if (sharedMemorySet_) qunsetenv(kSharedMemoryVariable);
    sharedMemorySet_ = false;
    if (!watching_) return;
    watching_ = false;
    // Restored before the replay: qt_message_output calls the installed handler, and Hold would
    // append to the very list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(Held())) {
        const char* category = message.category.isNull() ? nullptr : message.category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        qt_message_output(message.type, context, message.text);
    }
    Held().clear();
}

void DisplayOpening::DrawOnlyWith(const QList<QFont>& fonts, const QString& characters) {
    font_faces::OfferOnlyFacesDrawn(fonts, characters);
}
