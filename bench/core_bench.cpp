// What one tick costs: the time texts, the read-out and the three tick handlers,
// measured against a fake window whose read-out is the real one.
#include "core/datetime.h"
#include "core/errors.h"
#include "core/led_readout.h"
#include "core/main_window_logic.h"
#include "fake_controls.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorquel {
namespace {

using testing_support::FakeClock;
using testing_support::FakeControls;

constexpr std::int64_t kTickMs = 55;
constexpr TDateTime kMs = 1.0 / kMsPerDay;

// The wall clock of 2024-03-15 10:15:30.123, both clocks moved by the benchmark.
FakeClock BenchClock() {
    FakeClock clock;
    clock.wallAtStart = static_cast<TDateTime>(DaysFromCivil(2024, 3, 15)) + 36'930'123 * kMs;
    return clock;
}

// The share of ticks that changed at least one cell: every stopwatch tick should,
// about one clock tick in eighteen at a 55 ms step.
void ReportRepaints(benchmark::State& state, const FakeControls& controls) {
    state.SetItemsProcessed(state.iterations());
    if (state.iterations() > 0)
        state.counters["repaint_share"] =
            static_cast<double>(controls.readoutRepaints) / static_cast<double>(state.iterations());
}

// Texts of consecutive 55 ms stopwatch ticks from 59:58 on (the hour turns over).
std::vector<std::string> RunningTexts(std::size_t count) {
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(FormatDateTime("hh:nn:ss:zz",
                                       static_cast<double>(3'598'000 + kTickMs * static_cast<std::int64_t>(i)) * kMs));
    return texts;
}

void BM_FormatDateTime(benchmark::State& state) {
    const char* pattern = state.range(0) == 0 ? "hh:nn:ss:zz" : "hh:nn:ss";
    TDateTime value = 11'523'040.0 * kMs;  // 03:12:03.04
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(pattern, value));
        value += static_cast<double>(kTickMs) * kMs;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(pattern);
}
BENCHMARK(BM_FormatDateTime)->Arg(0)->Arg(1);

void BM_CentesimasATexto(benchmark::State& state) {
    // What the countdown dialog gives: short, long, past 100 hours, negative, the limit.
    constexpr std::array<std::int32_t, 8> kCounts{0, 500, 18'750, 540'000, 9'000'000, 36'000'000, -150, 2'147'483'647};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CentesimasATexto(kCounts[i]));
        i = (i + 1) % kCounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CentesimasATexto);

void BM_TextoAMilisegundos(benchmark::State& state) {
    // Read-out texts as they come back at the start of a countdown.
    const std::array<std::string, 5> kTexts{"00:00:00:00", "00:00:05 00", "01:30:00.00", "99:59:59.99", "00:00:00.-1"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextoAMilisegundos(kTexts[i]));
        i = (i + 1) % kTexts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextoAMilisegundos);

// A total of 100 hours reads back with a colon in its minutes field.
void BM_TextoAMilisegundosRefused(benchmark::State& state) {
    const std::string text = "100:00:00.0";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(TextoAMilisegundos(text));
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextoAMilisegundosRefused);

void BM_LedReadoutSetTextRunning(benchmark::State& state) {
    const std::vector<std::string> texts = RunningTexts(1024);
    LedReadout readout;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readout.SetText(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedReadoutSetTextRunning);

// The clock's 55 ms neighbours mostly give the text already shown.
void BM_LedReadoutSetTextUnchanged(benchmark::State& state) {
    const std::string text = "10:15:30:12";
    LedReadout readout;
    readout.SetText(text);
    for (auto _ : state) benchmark::DoNotOptimize(readout.SetText(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedReadoutSetTextUnchanged);

// A decimal comma: the full stop of a countdown text lights nothing and reads back as a blank.
void BM_LedReadoutSetTextGalician(benchmark::State& state) {
    const std::array<std::string, 2> kTexts{"01:30:00.00", "00:42:25.50"};
    LedReadout readout(RegionalSettings{":", ",", "."});
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readout.SetText(kTexts[i]));
        i ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedReadoutSetTextGalician);

void BM_LedReadoutText(benchmark::State& state) {
    LedReadout readout;
    readout.SetText("01:02:03:04");
    for (auto _ : state) benchmark::DoNotOptimize(readout.Text());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedReadoutText);

void BM_TimerUpTimer(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.ActionCronometroExecute();
    logic.ActionStartStopExecute();
    for (auto _ : state) {
        clock.elapsedMs += kTickMs;
        logic.TimerUpTimer();
    }
    ReportRepaints(state, controls);
}
BENCHMARK(BM_TimerUpTimer);

void BM_TimerDownTimer(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.ActionContaAtrasExecute();
    controls.fields = {"0", "90", "0", "0"};
    logic.ActionResetExecute();
    const std::int64_t start = clock.elapsedMs;
    logic.ActionStartStopExecute();
    // Ninety minutes never run out: the clock goes back to the start a minute before the end.
    const TDateTime rewind = logic.state().FFinConta - 60'000 * kMs;
    for (auto _ : state) {
        clock.elapsedMs += kTickMs;
        if (clock.Elapsed() >= rewind) clock.elapsedMs = start;
        logic.TimerDownTimer();
    }
    ReportRepaints(state, controls);
}
BENCHMARK(BM_TimerDownTimer);

// The clock ticks once a second; at a 55 ms step most ticks find the text already shown.
void BM_TimerClockTimer(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.FormCreate();
    logic.ActionReloxoExecute();
    for (auto _ : state) {
        clock.elapsedMs += state.range(0);
        logic.TimerClockTimer();
    }
    ReportRepaints(state, controls);
}
BENCHMARK(BM_TimerClockTimer)->Arg(55)->Arg(1000)->ArgName("step_ms");

// ---- Long runs: a million ticks of each timer leave the heap as they found it ----

constexpr std::int64_t kLongRunTicks = 1'000'000;

// Bytes in use on the heap (glibc's main arena and large blocks).
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Runs `tick` a million times after a warm-up of a thousand, and reports the heap
// in use before and after the million.
template <typename Tick>
void MeasureLongRun(benchmark::State& state, Tick tick) {
    for (auto _ : state) {
        for (std::int64_t i = 0; i < 1'000; ++i) tick(i);
        const double before = HeapInUse();
        for (std::int64_t i = 0; i < kLongRunTicks; ++i) tick(i);
        const double after = HeapInUse();
        state.counters["heap_before_B"] = before;
        state.counters["heap_after_B"] = after;
        state.counters["heap_growth_B"] = after - before;
    }
    state.counters["ticks"] = static_cast<double>(kLongRunTicks);
}

// Started and stopped every thousand ticks, reset every ten thousand.
void BM_LongRunStopwatch(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.FormCreate();
    logic.ActionCronometroExecute();
    MeasureLongRun(state, [&](std::int64_t i) {
        if (i % 1'000 == 0) logic.ActionStartStopExecute();
        if (i % 10'000 == 0) logic.ActionResetExecute();
        clock.elapsedMs += kTickMs;
        logic.TimerUpTimer();
    });
}
BENCHMARK(BM_LongRunStopwatch)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 10 s countdown run to its end by the tick or the single shot and set again
// through the dialog, over and over.
void BM_LongRunCountdown(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.FormCreate();
    logic.ActionContaAtrasExecute();
    controls.fields = {"0", "0", "10", "0"};
    MeasureLongRun(state, [&](std::int64_t i) {
        controls.ForgetRecords();
        if (!controls.running()) {
            logic.ActionResetExecute();
            logic.ActionStartStopExecute();
        }
        clock.elapsedMs += kTickMs;
        if (i % 2 == 0) logic.TimerEndTimer();
        logic.TimerDownTimer();
    });
}
BENCHMARK(BM_LongRunCountdown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongRunClock(benchmark::State& state) {
    FakeClock clock = BenchClock();
    FakeControls controls(clock);
    MainWindowLogic logic(controls, clock);
    logic.FormCreate();
    MeasureLongRun(state, [&](std::int64_t) {
        clock.elapsedMs += 1'000;
        logic.TimerClockTimer();
    });
}
BENCHMARK(BM_LongRunClock)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorquel
