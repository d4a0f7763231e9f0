#pragma once

#include "core/clock.h"
#include "core/run_record.h"
#include "record_writer.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

class StateStore;
class TFMain;

// Keeps the main window's run on disk and brings it back. The record is
// written whenever the state changes (never per tick), once a move of the
// window has come to rest, and at every end that is not the user's choice
// (a signal, the session's end) as well as at the user's own exit, which says
// so. Nothing more needs writing when the process is killed or loses its
// display: the record already says that the run did not end by the user's
// choice.
//
// The writes go through a RecordWriter, behind the window: a change is on disk
// a write later at most, every orderly end waits for its own write, and a lost
// display's exit() waits for the writer's last.
//
// A record that cannot be read, or cannot be written, costs one line on the
// standard error for the whole run and nothing else: the window starts as
// usual and the timer keeps running.
class RunKeeper : public QObject {
    Q_OBJECT
public:
    using Complaint = std::function<void(const QString& line)>;

    RunKeeper(TFMain& window, const vorquel::Clock& clock, StateStore& store, std::string bootId,
              Complaint complain = {});
    ~RunKeeper() override;

    // Before the window first shows: where the last run ended by anything but
    // the user's choice, puts its mode, view, on-top state and count back, and
    // gives the place to show the window at (on a screen that exists now).
    // Then writes the first record of this run.
    std::optional<QPoint> ComeBack();

    // The run ends by a signal: the record is written once more, with the
    // window's place as it is now, as not the user's choice, and the event loop
    // ends with status 0. The window is not closed, as a close would be the
    // user's exit.
    void EndWithoutChoice();

    // The session saves its state (at logout, or a checkpoint): the record is
    // written with the window's place as it is now, and a close that follows is
    // the session's, not the user's.
    void SessionSaving();

    // The record as things stand now, handed to the writer.
    void Save();

    // Returns once every record handed over is on disk, and a failure to write
    // one has been told.
    void Flush();

    // Flushes and ends the writer's thread, before the process ends without
    // unwinding (a platform's EndRun); later records are written at once.
    void StopWriting();

    // One line on the standard error (or to the complaint given), the first
    // time only: the run's one word on its keeping.
    void Complain(const QString& what, const QString& reason);

    // A move of the window has come to rest: its place is written if it changed.
    void PlaceAtRest();

    // How long a move must rest before the place is written.
    static constexpr int kPlaceRestMs = 400;

signals:
    // A record was handed to the writer: what a start would come back from,
    // once it is on disk.
    void Kept(const vorquel::RunRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vorquel::Moment Now() const;
    void Write(bool endedByUser);
    // Takes the window's place where it shows normally; whether it changed.
    bool NotePlace();
    // Takes the place at once, whether or not the window's last move has rested.
    void PlaceNow();

    TFMain& window_;
    const vorquel::Clock& clock_;
    StateStore& store_;
    std::string bootId_;
    Complaint complain_;
    bool complained_ = false;
    bool quitting_ = false;  // the application was told to quit before any close
    bool ended_ = false;     // the user's exit is written: nothing after it
    std::optional<vorquel::WindowPlace> place_;
    QTimer placeRest_;
    RecordWriter writer_;  // last: its thread ends before anything it uses goes
};
