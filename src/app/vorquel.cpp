#include "app_title.h"
#include "clock.h"
#include "command_line.h"
#include "display_opening.h"
#include "program.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;

    DisplayOpening opening;
    QApplication app(argc, argv);
    opening.Opened();

    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const vorquel::SystemClock clock;
    Program program(clock);
    program.Show();
    return QApplication::exec();
}
