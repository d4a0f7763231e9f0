#include "app_title.h"
#include "clock.h"
#include "program.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <malloc.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const vorquel::SystemClock clock;
    Program program(clock);
    program.Show();
    // Start-up leaves freed memory (the font configuration, the widgets' set-up)
    // scattered through the heap; once the window is up it goes back to the system.
    QTimer::singleShot(0, &app, [] { malloc_trim(0); });
    return QApplication::exec();
}
