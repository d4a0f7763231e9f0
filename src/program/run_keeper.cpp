/*
 * Takes snapshots of the window's state and hands them as text to a writer thread, and at the
 * start puts the last run's snapshot back. State changes, rested moves, session saves, signals and
 * the user's close all end in Write(), which adds the last noted place and emits Kept. ComeBack()
 * is to be called once, before the window shows, as it also connects the state changes to the
 * saving.
 */
#include "run_keeper.h"

#include "core/texts.h"
#include "state_store.h"
#include "widgets/appearance.h"
#include "widgets/main_window.h"
#include "widgets/message_boxes.h"
#include "widgets/screen_rects.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTextStream>

#include <cmath>

namespace {

void ToStandardError(const QString& line) { QTextStream(stderr) << line << QLatin1Char('\n'); }

}  // namespace

RunKeeper::RunKeeper(TFMain& window, const vorquel::Clock& clock, StateStore& store, std::string bootId,
                     Complaint complain)
    : window_(window),
      clock_(clock),
      store_(store),
      bootId_(std::move(bootId)),
      complain_(complain ? std::move(complain) : Complaint(ToStandardError)),
      writer_([this](const std::string& text, QString* problem) { return store_.Write(text, problem); },
              [this](const QString& problem) {
                  // Told on the window's thread, where the other complaints are.
                  QMetaObject::invokeMethod(
                      this,
                      [this, problem] {
                          // Complain() uses a flag without a lock, so the writer's thread must not
                          // call it directly.
                          Complain(QStringLiteral("the running state cannot be kept in %1").arg(store_.Folder()),
                                   problem);
                      },
                      Qt::QueuedConnection);
              }) {
    placeRest_.setSingleShot(true);
    placeRest_.setInterval(kPlaceRestMs);
    connect(&placeRest_, &QTimer::timeout, this, &RunKeeper::PlaceAtRest);
    window_.installEventFilter(this);
    // The application is told to quit by the session's end (and then closes its
    // windows itself) or after the user's close; only the application sees
    // which comes first.
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &RunKeeper::SessionSaving);
        connect(app, &QGuiApplication::saveStateRequest, this, &RunKeeper::SessionSaving);
    }
}

RunKeeper::~RunKeeper() = default;

// The clock's reading is in days: 0.5 becomes 43,200,000 ms. Rounding to the nearest keeps a
// floating-point error from costing a millisecond.
vorquel::Moment RunKeeper::Now() const {
    return {bootId_, static_cast<std::int64_t>(std::llround(clock_.Elapsed() * vorquel::kMsPerDay)),
            QDateTime::currentMSecsSinceEpoch()};
}

void RunKeeper::Complain(const QString& what, const QString& reason) {
    if (complained_) return;
    complained_ = true;
    complain_(QStringLiteral("vorquel: %1: %2").arg(what, reason));
}

std::optional<QPoint> RunKeeper::ComeBack() {
    std::optional<QPoint> at;
    QString unreadable;
    const std::optional<std::string> text = store_.Read(&unreadable);
    if (!unreadable.isEmpty())
        Complain(QStringLiteral("the kept state %1 cannot be read, starting afresh").arg(store_.FilePath()),
                 unreadable);
    if (text) {
        std::string why;
        std::optional<vorquel::Comeback> plan;
        // Either step may leave no plan. With a reason in `why` that is complained of; without one
        // the start is fresh and silent.
        if (const auto record = vorquel::ReadRecord(*text, &why)) plan = vorquel::PlanComeback(*record, Now(), &why);
        if (!why.empty())
            Complain(QStringLiteral("the kept state %1 is not used, starting afresh").arg(store_.FilePath()),
                     QString::fromStdString(why));
        if (plan) {
            window_.ComeBack(*plan);
            if (plan->place) {
                // Measured after the window's ComeBack, so that the size fitted to the screens is
                // that of the view put back.
                const QSize size = window_.frameGeometry().size();
                const vorquel::WindowPlace place = vorquel::PlaceOnScreens(*plan->place, size.width(), size.height(),
                                                                           ScreenRects(ScreenArea::Available));
                // Noted here because NotePlace() ignores a hidden window; the Save() below would
                // otherwise write a record without the place.
                place_ = place;
                at = QPoint(place.x, place.y);
            }
            // Told once the window is up, over it.
            if (plan->acrossReboot)
                QTimer::singleShot(0, &window_,
                                   [this] { ShowMessageBox(&window_, UiText(vorquel::texts::kTempoDoReloxo)); });
        }
    }
    // Connected only now, so that changes made while restoring do not write half-restored records;
    // the one Save() covers them.
    connect(&window_, &TFMain::StateChanged, this, &RunKeeper::Save);
    Save();
    return at;
}

void RunKeeper::Save() { Write(false); }

void RunKeeper::Write(bool endedByUser) {
    // Once the user's exit is written, a late state change must not replace it with a record that
    // says otherwise, or the next start would bring the run back.
    if (ended_) return;
    vorquel::RunRecord record = window_.logic().Record(Now());
    record.place = place_;
    record.endedByUser = endedByUser;
    ended_ = endedByUser;
    writer_.Put(vorquel::FormatRecord(record));
    emit Kept(record);
}

// The writer reports a failure before it counts the write as over, so the queued complaint is
// already posted when the wait ends. It is delivered here, as the event loop may not run again.
void RunKeeper::Flush() {
    writer_.Flush();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RunKeeper::StopWriting() {
    writer_.Stop();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RunKeeper::EndWithoutChoice() {
    SessionSaving();
    QCoreApplication::exit(0);
}

// The place is taken before the record is made, and the wait comes last. After the user's exit
// Save() does nothing, so that record stands.
void RunKeeper::SessionSaving() {
    PlaceNow();
    Save();
    Flush();
}

// An end that comes before a move has rested (or before the window's first
// place has) still keeps the place the window has.
void RunKeeper::PlaceNow() {
    placeRest_.stop();
    NotePlace();
}

// A minimized or maximized window keeps the last normal place noted. False means either that or an
// unchanged place, so a window dragged away and back before it rests causes no write.
bool RunKeeper::NotePlace() {
    if (!window_.isVisible() || window_.isMinimized() || window_.isMaximized()) return false;
    const QPoint at = window_.pos();
    const vorquel::WindowPlace place{at.x(), at.y()};
    if (place_ == place) return false;
    place_ = place;
    return true;
}

void RunKeeper::PlaceAtRest() {
    if (NotePlace()) Save();
}

// Each move restarts the 400 ms timer: moves at 0, 100 and 200 ms give one check at about 600 ms.
// The filter only watches, and passes events on through the base class.
bool RunKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance()) {
        if (event->type() == QEvent::Quit) quitting_ = true;
    } else if (watched == &window_) {
        // A move comes as many events while a drag lasts; the place is written
        // once they stop.
        if (event->type() == QEvent::Move) placeRest_.start();
        // A close seen before any Quit is the user's. After a Quit it writes nothing, and the last
        // record still says the run may come back.
        if (event->type() == QEvent::Close && !quitting_) {
            PlaceNow();
            Write(true);
            Flush();
        }
    }
    return QObject::eventFilter(watched, event);
}
