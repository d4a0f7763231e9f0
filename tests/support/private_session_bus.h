#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A session bus of the test's own: a dbus-daemon that Start() runs and names
// in DBUS_SESSION_BUS_ADDRESS, for the code under test to find; it ends with
// Stop() or with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
    ~PrivateSessionBus() { Stop(); }

    // The bus's address; empty where the daemon did not start or did not say
    // its address within the bound.
    QString Start() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted()) return {};
        while (!daemon_.canReadLine())
            if (!daemon_.waitForReadyRead(10'000)) return {};
        const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        return address;
    }

    void Stop() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.kill();
        daemon_.waitForFinished();
    }

private:
    QProcess daemon_;
};
