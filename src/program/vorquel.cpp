#include "core/app_title.h"
#include "ending_signals.h"
#include "first_frame.h"
#include "platform/platform.h"
#include "platform/remote_channel.h"
#include "platform/start_up.h"
#include "platform/system/system_clock.h"
#include "program.h"
#include "record_slot.h"
#include "restart_offer.h"
#include "run_keeper.h"
#include "session_restart.h"
#include "state_store.h"
#include "system_files.h"
#include "widgets/appearance.h"
#include "widgets/regional_settings.h"
#include "widgets/remote_window.h"
#include "widgets/screen_keeping.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Where the window is a module of its own, main() looks this up by name.
#if defined(VORQUEL_WINDOW_MAIN_IN_PROGRAM)
#define VORQUEL_WINDOW_MAIN_EXPORT
#else
#define VORQUEL_WINDOW_MAIN_EXPORT __attribute__((visibility("default")))
#endif

// The window's run, once main() has read the command line (and, on Linux,
// loaded this module).
extern "C" VORQUEL_WINDOW_MAIN_EXPORT int VorquelWindowMain(int argc, char* argv[]) {
    DisplayOpening opening(argc, argv);
    QApplication app(opening.ArgumentCount(), opening.Arguments());
    opening.Opened();
    const std::optional<vorquel::RegionalSettings> system = SystemRegionalSettings();
    const vorquel::RegionalSettings regional = system ? *system : RegionalSettingsOf(QLocale());
    DrawOnlyWith(ProgramFonts(), ProgramCharacters(regional));

    // The title captions the message boxes; the windows keep their own captions.
    QCoreApplication::setApplicationName(QString::fromStdString(
        vorquel::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString())));

    const std::unique_ptr<Platform> platform = MakePlatform();
    const SystemClock clock;
    Program program(clock, *platform, regional);
    // A run that ended by anything but the user's choice comes back; a signal
    // ends this one in order, kept as such. Each window keeps a record of its own.
    const QString stateFolder = StateStore::DefaultFolder();
    const RecordSlot slot = RecordSlot::Claim(stateFolder);
    StateStore store(stateFolder, slot.Number());
    RunKeeper keeper(program.FMain, clock, store, system_files::BootId());
    KeepRestartRunnable(app);  // and the session manager can start it again
#if defined(_WIN32)
    // Windows starts it again after an update where it asked to be.
    new RestartOffer(keeper, program.FMain, OfferSystemRestart);  // the keeper's child
#endif
    if (!slot.Problem().isEmpty())
        keeper.Complain(
            QStringLiteral("the kept state in %1 cannot be locked, another window may write over it").arg(stateFolder),
            slot.Problem());
    const EndingSignals endings;
    QObject::connect(&endings, &EndingSignals::Received, &keeper, &RunKeeper::EndWithoutChoice);
    program.Show(keeper.ComeBack());
    new ScreenKeeping(&program.FMain);  // owned by the window
    // Other programs reach the window over the session bus once it is up: the
    // bus's round trips never delay its first frame.
    std::unique_ptr<RemoteService> bus;
    AfterFirstFrame(&program.FMain, [&] {
        auto* remote = new RemoteWindow(program.FMain, *platform);  // the window's child
        bus = ServeRemote(*remote);
    });
    // Start-up leaves freed memory (the font configuration, the widgets' set-up)
    // scattered through the heap; once the window is up it goes back to the system.
#if defined(__GLIBC__)
    QTimer::singleShot(0, &app, [] { malloc_trim(0); });
#endif
    const int status = QApplication::exec();
    // A platform may end the process here without unwinding.
    keeper.StopWriting();
    return platform->EndRun(status);
}
