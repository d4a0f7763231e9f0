/*
 * Pins how a program's path becomes its title, for slashes and backslashes, accented capitals and
 * names that start with a full stop.
 */
#include "core/app_title.h"

#include <gtest/gtest.h>

namespace vorquel {
namespace {

TEST(ApplicationTitle, CutsAtFirstFullStopAndLowersAllButFirst) {
    // Folders go first, so the full stop in "/opt/v.1/" cuts nothing.
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"vorquel", "vorquel"},
        {"vorquel.exe", "vorquel"},
        {"VORQUEL.EXE", "Vorquel"},
        {"Vorquel 2.0.exe", "Vorquel 2"},
        {"/usr/local/bin/VORQUEL", "Vorquel"},
        {"C:\\Programas\\VORQUEL.EXE", "Vorquel"},
        {"/opt/v.1/ÁRBORE", "Árbore"},
        {".hidden", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

}  // namespace
}  // namespace vorquel
