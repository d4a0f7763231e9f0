#pragma once

#include "main_window_logic.h"
#include "screen_geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorquel {

// Whether `id` can be a boot's identity, as the system gives it and the record
// keeps it: letters, digits and '-', at most 64 of them.
bool IsBootId(std::string_view id);

// Where the program stands in time at one moment: on which boot of the machine,
// on that boot's elapsed clock, and on the wall clock (UTC, milliseconds since
// 1970). The elapsed clock carries a run across a restart of the program; only
// the wall clock carries it across a reboot.
struct Moment {
    std::string bootId;  // empty where the system does not say
    std::int64_t elapsedMs = 0;
    std::int64_t wallMs = 0;
    bool operator==(const Moment&) const = default;
};

// What a running program keeps on disk, rewritten at every change of state and
// never per tick, so that a run ended by anything but the user's own choice
// (a crash, a kill, the session's end, the display lost) can come back. Every
// count is whole milliseconds on the elapsed clock of the boot it was written
// on.
struct RunRecord {
    static constexpr int kVersion = 1;

    TModo mode = mdReloxo;
    bool running = false;
    std::int64_t accumulatedMs = 0;   // the stopwatch's finished runs
    std::int64_t runStartMs = 0;      // the running stopwatch's start
    std::int64_t countdownEndMs = 0;  // the running countdown's end
    // The read-out as it reads back: a countdown's only store of its length
    // between runs.
    std::string readout = "00:00:00:00";
    Moment written;
    bool complete = true;
    bool onTop = false;
    std::optional<WindowPlace> place;  // the window's outer top-left, once known
    bool endedByUser = false;

    bool operator==(const RunRecord&) const = default;
};

// The limits a record's values are held to when read back: nothing the program
// writes comes near them, and nothing beyond them can be a real run.
inline constexpr std::int64_t kRecordMaxMs = 100LL * 366 * 86'400'000;  // a century
inline constexpr std::int64_t kRecordMaxCountdownMs = 400'000'000;      // over any read-out's 99:99:99:99
inline constexpr int kRecordMaxPlace = 1'000'000;
inline constexpr std::size_t kRecordMaxBytes = 4096;
// A clock set back by this much between two boots is still taken as now.
inline constexpr std::int64_t kWallClockSlackMs = 120'000;

// The record as text: one "name value" line each, a version line first and an
// end line last, so that a record cut short anywhere is told from a whole one.
std::string FormatRecord(const RunRecord& record);

// Reads a record back. It is outside input (a file anyone could have written,
// cut short, or left from another version): every value is checked against its
// range and against the others, and anything amiss gives no record and a reason
// in `problem`.
std::optional<RunRecord> ReadRecord(std::string_view text, std::string* problem = nullptr);

// How the program comes back from a record: the timer as it stands now, with the
// time while the program was gone counted in.
struct Comeback {
    TModo mode = mdReloxo;
    bool complete = true;
    bool onTop = false;
    std::optional<WindowPlace> place;
    bool running = false;
    std::int64_t accumulatedMs = 0;   // stopwatch: the finished runs, now
    std::int64_t runStartMs = 0;      // running stopwatch: its start on today's elapsed clock
    std::int64_t countdownEndMs = 0;  // running countdown: its end on today's elapsed clock
    std::string readout;              // stopped countdown: its length as the read-out showed it
    // A running count crossed a reboot: the time it was gone came from the wall
    // clock, and the user is told so once.
    bool acrossReboot = false;
    bool operator==(const Comeback&) const = default;
};

// The decision at start-up. Nothing comes back after the user's own exit, nor
// from a record that cannot be true now (written in the future of this boot or
// of the wall clock, or a count that would now pass the limits); those give the
// normal start, the latter with a reason in `problem`. On the boot the record
// was written on, the elapsed clock counts the time gone exactly; after a
// reboot the wall clock does.
std::optional<Comeback> PlanComeback(const RunRecord& record, const Moment& now, std::string* problem = nullptr);

}  // namespace vorquel
