#include "app_title.h"
#include "clock.h"
#include "command_line.h"
#include "display_opening.h"
#include "platform_arguments.h"
#include "program.h"
#include "window_system.h"
#include "x_shared_memory.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <malloc.h>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;

    PlatformArguments arguments(argc, argv);
    DisplayOpening opening;
    XSharedMemoryAside sharedMemory;
    QApplication app(arguments.Count(), arguments.Values());
    sharedMemory.Restore();
    opening.Opened();

    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const vorquel::SystemClock clock;
    Program program(clock);
    program.Show();
    // Start-up leaves freed memory (the font configuration, the widgets' set-up)
    // scattered through the heap; once the window is up it goes back to the system.
    QTimer::singleShot(0, &app, [] { malloc_trim(0); });
    return EndRun(QApplication::exec());
}
