/*
 * Checks which tasks the jump list offers in each language, and how they are handed to the shell.
 * The first part compares the result of Tasks() with fixed lines; the second publishes to the
 * recording objects of fake_shell and compares the order of the calls, also when one is refused.
 * The last test goes to the system's own shell and expects silence.
 */
#include "windows/jump_list.h"
#include "fake_shell.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

const std::wstring kAppId = L"org.example.vorquel.Vorquel";
const std::wstring kProgram = L"C:\\Programs\\Vorquel\\vorquel.exe";

// Has the form in which DestinationList records a task, so the same expected lines serve both
// parts.
std::wstring Line(const jump_list::Task& task) { return task.arguments + L" | " + task.title; }

Lines LinesOf(const std::vector<jump_list::Task>& tasks) {
    Lines lines;
    for (const jump_list::Task& task : tasks) lines.push_back(Line(task));
    return lines;
}

// ---- The tasks: the desktop entry's actions, in the user's language ----

const Lines kGalician{L"--start-stop | Iniciar/Parar", L"--reset | Reiniciar", L"--compact | Modo Compacto"};
// Used when no language in the user's list has names of its own.
const Lines kDefault{L"--start-stop | Start/Stop", L"--reset | Reset", L"--compact | Compact View"};

struct LanguageCase {
    const char* name;
    QStringList languages;
    const Lines* expected;
};
// Without this, googletest would print a failing case as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class TasksTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TasksTest, AreTheEntrysActionsNamedAsTheDesktopNamesThem) {
    EXPECT_EQ(LinesOf(jump_list::Tasks(GetParam().languages)), *GetParam().expected);
}

// The list is searched in order for a language that has names: pt-BR has none, so gl-ES is taken.
// English has none either, so en-GB in first place does not stop the search, and the default names
// appear when nothing in the list matches.
INSTANTIATE_TEST_SUITE_P(
    Languages, TasksTest,
    ::testing::Values(LanguageCase{"Galician", {QStringLiteral("gl-ES")}, &kGalician},
                      LanguageCase{"GalicianAlone", {QStringLiteral("gl")}, &kGalician},
                      LanguageCase{"English", {QStringLiteral("en-US")}, &kDefault},
                      LanguageCase{"NoneKnown", {}, &kDefault},
                      LanguageCase{"GalicianAfterOneWithoutNames",
                                   {QStringLiteral("pt-BR"), QStringLiteral("gl-ES"), QStringLiteral("en-US")},
                                   &kGalician},
                      LanguageCase{"EnglishFirst", {QStringLiteral("en-GB"), QStringLiteral("gl-ES")}, &kGalician},
                      LanguageCase{"NotALanguage", {QStringLiteral("-")}, &kDefault}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// ---- Publishing them through ICustomDestinationList ----

struct Shell {
    // Declared first, so COM is entered before the pointers below are made and left after they are
    // released.
    com::Apartment apartment;
    com::Ptr<fake_shell::DestinationList> list = fake_shell::Make<fake_shell::DestinationList>();
    com::Ptr<fake_shell::Collection> links = fake_shell::Make<fake_shell::Collection>();

    // With no languages given the tasks carry the default names, which is why the test below
    // expects kDefault.
    bool Publish() { return jump_list::Publish(*list.get(), *links.get(), kAppId, kProgram, jump_list::Tasks({})); }
};

TEST(JumpListTest, PublishesTheTasksAsLinksToTheProgram) {
    Shell shell;
    ASSERT_TRUE(shell.apartment.Usable());
    EXPECT_TRUE(shell.Publish());
    EXPECT_EQ(shell.list->calls, (Calls{"SetAppID", "BeginList", "AddUserTasks", "CommitList"}));
    EXPECT_EQ(shell.list->appId, kAppId);
    EXPECT_EQ(shell.list->tasks, kDefault);
    EXPECT_EQ(shell.list->program, kProgram);
}

// Wine's shell refuses BeginList; a refusal at any step leaves the list the
// shell had, and nothing is said.
struct RefusalCase {
    const char* refused;
    // The calls up to and including the refused one, and AbortList where it must follow.
    Calls expected;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.refused; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, LeavesTheListAsItWas) {
    Shell shell;
    shell.list->refuse = GetParam().refused;
    testing::internal::CaptureStderr();
    // EXPECT and not ASSERT: a failure here must not skip the line below, which ends the capture.
    EXPECT_FALSE(shell.Publish());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(shell.list->calls, GetParam().expected);
}

// AbortList is expected once BeginList has succeeded. Refusing SetAppID or BeginList leaves no
// list begun, so the calls simply stop there.
INSTANTIATE_TEST_SUITE_P(
    Steps, RefusalTest,
    ::testing::Values(RefusalCase{"SetAppID", {"SetAppID"}}, RefusalCase{"BeginList", {"SetAppID", "BeginList"}},
                      RefusalCase{"AddUserTasks", {"SetAppID", "BeginList", "AddUserTasks", "AbortList"}},
                      RefusalCase{"CommitList", {"SetAppID", "BeginList", "AddUserTasks", "CommitList", "AbortList"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.refused); });

// The system's own shell, on a thread of its own: under Wine it has no jump
// lists, and the publishing ends without a word.
TEST(JumpListTest, TheSystemsShellWithoutJumpListsEndsQuietly) {
    // The Publishing lives in a block of its own, so its destructor has run before the captured
    // text is read.
    testing::internal::CaptureStderr();
    { const jump_list::Publishing publishing(kAppId, kProgram, jump_list::Tasks({})); }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
