/*
 * Stands in for Qt's message handler while the display opens: Hold queues what is not fatal, and
 * Release replays the queue in order. The queue and the earlier handler belong to the process,
 * since Qt calls a plain function that has no object to reach.
 */
#include "opening_messages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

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

QByteArray Setting(const char* name) {
    const char* value = std::getenv(name);
    // A variable set but empty is told as unset too: DISPLAY=:0 gives "DISPLAY=:0", an empty one
    // "DISPLAY unset".
    return value && *value ? QByteArray(name) + "=" + value : QByteArray(name) + " unset";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        Held().append({type, QByteArray(context.category), text});
        return;
    }
    const QByteArray line = "vorquel: no display to open the window on (" + Setting("DISPLAY") + ", " +
                            Setting("WAYLAND_DISPLAY") + ", " + Setting("QT_QPA_PLATFORM") + ")\n";
    // _Exit need not flush stdio's buffers, so what was printed earlier is pushed out by hand.
    std::fflush(stdout);
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Nothing is running yet that an orderly exit would have to end.
    std::_Exit(1);
}

}  // namespace

OpeningMessages::OpeningMessages() { previousHandler = qInstallMessageHandler(Hold); }

OpeningMessages::~OpeningMessages() { Release(); }

void OpeningMessages::Release() {
    if (!watching_) return;
    watching_ = false;
    // Put back before the replay: otherwise each message would come round to Hold again and be
    // appended to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(Held())) {
        const char* category = message.category.isNull() ? nullptr : message.category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        qt_message_output(message.type, context, message.text);
    }
    Held().clear();
}
