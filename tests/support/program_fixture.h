#pragma once

#include "fake_clock.h"
#include "fake_platform.h"
#include "program/program.h"

#include <QLocale>

#include <memory>

namespace vorquel::testing_support {

// What the tests of the whole window start from: the program's windows, made as
// the program makes them, on a clock and a platform under the test's hand.
// Inherited by a Qt Test class next to QObject; its init makes, its cleanup drops.
class ProgramFixture {
protected:
    void MakeProgram(const QLocale& locale = QLocale::c()) {
        DropProgram();
        clock = FakeClock{};
        platform = FakePlatform{};
        RemakeProgram(locale);
    }

    // The windows made again on the same clock and platform: the next start of
    // the program, with the time gone on.
    void RemakeProgram(const QLocale& locale = QLocale::c()) {
        DropProgram();
        program = std::make_unique<Program>(clock, platform, locale);
        w = &program->FMain;
    }

    void DropProgram() {
        program.reset();
        w = nullptr;
    }

    FakeClock clock;
    FakePlatform platform;
    std::unique_ptr<Program> program;  // after the clock and platform it uses
    TFMain* w = nullptr;
};

}  // namespace vorquel::testing_support
