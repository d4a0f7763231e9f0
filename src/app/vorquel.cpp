#include "app_title.h"
#include "clock.h"
#include "program.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const vorquel::SystemClock clock;
    Program program(clock);
    program.Show();
    return QApplication::exec();
}
