#include "session_restart.h"

#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>

QStringList RestartFromAnywhere(QStringList restart, const QString& startFolder) {
    if (restart.isEmpty()) return restart;
    QString& program = restart.first();
    if (program.contains(QLatin1Char('/')) && QDir::isRelativePath(program))
        program = QDir::cleanPath(QDir(startFolder).absoluteFilePath(program));
    return restart;
}

void KeepRestartRunnable(QGuiApplication& app) {
    // Taken now: whatever folder the program is in at a later save, its start
    // is what argv[0] is relative to.
    const QString startFolder = QDir::currentPath();
    const auto keep = [startFolder](QSessionManager& manager) {
        const QStringList restart = RestartFromAnywhere(manager.restartCommand(), startFolder);
        manager.setRestartCommand(restart);
        // A manager may run the program the property names (xsm does), with the
        // restart command as its arguments.
        if (!restart.isEmpty()) manager.setManagerProperty(QStringLiteral("Program"), restart.first());
    };
    // Qt names the program and sets the restart command before either request,
    // and sends the command after.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, keep);
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app, keep);
}
