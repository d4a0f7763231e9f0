// The production clock against the kernel's own clocks: the elapsed reading must
// be the boot-time clock (it keeps counting through a suspend and never follows the
// wall clock), the wall-clock reading the real-time clock in local time.
#include "core/datetime.h"
#include "platform/system/system_clock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#ifndef CLONE_NEWTIME
#define CLONE_NEWTIME 0x00000080
#endif

namespace vorquel {
namespace {

double ReadMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Elapsed in milliseconds lies between two boot-time readings taken around it
// (it keeps whole milliseconds, so it may sit up to one below the first).
bool ElapsedIsBootTime() {
    const double before = ReadMs(CLOCK_BOOTTIME);
    const double elapsed = SystemClock().Elapsed() * kMsPerDay;
    const double after = ReadMs(CLOCK_BOOTTIME);
    return elapsed > before - 1.0 - 1e-3 && elapsed < after + 1e-3;
}

TEST(SystemClock, ElapsedIsTheBootTimeClock) { EXPECT_TRUE(ElapsedIsBootTime()); }

// A machine that has never slept has its boot-time and monotonic clocks equal, so
// the check above cannot tell them apart. In a time namespace whose boot-time clock
// runs a day ahead of the monotonic one it can.
TEST(SystemClock, ElapsedIsTheBootTimeClockWhereTheMonotonicClockDiffers) {
    constexpr int kNoNamespace = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWTIME) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWTIME) != 0) _exit(kNoNamespace);
        const int offsets = open("/proc/self/timens_offsets", O_WRONLY);
        const char dayAhead[] = "boottime 86400 0\n";
        if (offsets < 0 || write(offsets, dayAhead, std::strlen(dayAhead)) < 0) _exit(kNoNamespace);
        close(offsets);
        const pid_t inside = fork();  // only children live in the new namespace
        if (inside == 0) {
            const bool differs = ReadMs(CLOCK_BOOTTIME) - ReadMs(CLOCK_MONOTONIC) > 86'000'000;
            _exit(!differs ? 2 : ElapsedIsBootTime() ? 0 : 1);
        }
        int status = 0;
        if (inside < 0 || waitpid(inside, &status, 0) != inside || !WIFEXITED(status)) _exit(3);
        _exit(WEXITSTATUS(status));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no time namespace can be made here";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the namespace did not move the boot-time clock";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Elapsed does not read the boot-time clock";
}

// Local time is the real-time clock moved by the zone's offset; a zone of our own
// with a half-hour offset shows that the offset is applied, and applied once.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemClock, NowIsTheRealTimeClockInLocalTime) {
    constexpr double kUnixEpochDay = 25'569;  // 1970-01-01 in days since 1899-12-30
    for (const auto& [zone, offsetHours] : {std::pair{"UTC0", 0.0}, std::pair{"<+0530>-5:30", 5.5}}) {
        SCOPED_TRACE(zone);
        const LocalZone local(zone);
        const double before = ReadMs(CLOCK_REALTIME);
        const double now = SystemClock().Now();
        const double after = ReadMs(CLOCK_REALTIME);
        const auto asDays = [&](double ms) { return kUnixEpochDay + (ms + offsetHours * 3'600'000) / kMsPerDay; };
        EXPECT_GT(now, asDays(before - 1.0 - 1e-3));
        EXPECT_LT(now, asDays(after + 1e-3));
    }
}

}  // namespace
}  // namespace vorquel
