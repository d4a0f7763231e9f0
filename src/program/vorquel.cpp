#include "command_line.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "platform/display_opening.h"
#include "platform/platform.h"
#include "program.h"
#include "widgets/appearance.h"
#include "widgets/regional_settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <malloc.h>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;

    DisplayOpening opening(argc, argv);
    QApplication app(opening.ArgumentCount(), opening.Arguments());
    opening.Opened();
    opening.DrawOnlyWith(ProgramFonts(), ProgramCharacters(RegionalSettingsOf(QLocale())));

    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const std::unique_ptr<Platform> platform = MakePlatform();
    const vorquel::SystemClock clock;
    Program program(clock, *platform);
    program.Show();
    // Start-up leaves freed memory (the font configuration, the widgets' set-up)
    // scattered through the heap; once the window is up it goes back to the system.
    QTimer::singleShot(0, &app, [] { malloc_trim(0); });
    return platform->EndRun(QApplication::exec());
}
