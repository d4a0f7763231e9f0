#pragma once

#include <QStringList>

#include <shobjidl.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

// The jump list's tasks, on the taskbar button's and the Start menu entry's
// right click: the desktop entry's actions (Start/Stop, Reset, Compact View),
// each running the program with its command's option as the desktop's launchers
// run them on Linux. Nothing else of the jump list is ours: no recent items.
namespace jump_list {

struct Task {
    std::wstring arguments;  // the command's option, as the program's command line takes it
    std::wstring title;
};

// The launchers' commands (remote::kCommands), in their order, each named as the
// desktop entry names its action for the first of `languages` (BCP 47 tags, the
// user's own first: "gl-ES", "en-US") it has a name for, else by the entry's
// default name.
std::vector<Task> Tasks(const QStringList& languages);

// Makes `tasks` the user tasks of `appId`'s jump list, each running `program`
// with its arguments and showing the program's own icon. Whether the shell took
// them; a shell that refuses at any step (Wine's has no jump lists) keeps the
// list it had, and nothing is said.
bool Publish(ICustomDestinationList& list, IObjectCollection& links, const std::wstring& appId,
             const std::wstring& program, const std::vector<Task>& tasks);

// Publishes the tasks once, on a thread of its own: the shell writes the list to
// disk. Waits for that thread when it goes.
class Publishing {
public:
    Publishing(std::wstring appId, std::wstring program, std::vector<Task> tasks);
    ~Publishing();
    Publishing(const Publishing&) = delete;
    Publishing& operator=(const Publishing&) = delete;

private:
    std::thread thread_;
};

}  // namespace jump_list
