#include "jump_list.h"

#include "core/remote.h"
#include "core/remote_commands.h"
#include "desktop_action_names.h"
#include "system/com.h"

#include <QString>

#include <propkey.h>
#include <propsys.h>

#include <string_view>

namespace jump_list {

namespace {

// The entry's name for `action` in `language` (a key as the entry writes it:
// "gl", "pt_BR"), or nullptr.
const char* NameIn(std::string_view action, std::string_view language) {
    for (const DesktopActionName& name : kDesktopActionNames)
        if (name.action == action && name.language == language) return name.name;
    return nullptr;
}

// As a desktop picks an entry's name: for each of the user's languages, its
// language and country, then its language alone; the default name last.
QString NameFor(const char* action, const QStringList& languages) {
    for (const QString& tag : languages) {
        QString key = tag;
        key.replace(u'-', u'_');
        for (const QString& tried : {key, key.section(u'_', 0, 0)})
            if (const char* name = NameIn(action, tried.toStdString())) return QString::fromUtf8(name);
    }
    const char* name = NameIn(action, "");
    return QString::fromUtf8(name != nullptr ? name : action);
}

QString Arguments(const vorquel::remote::Command& command) {
    QString arguments = QStringLiteral("--") + QString::fromUtf8(command.option.name);
    if (command.takes == vorquel::remote::Takes::ModeName)
        arguments += u' ' + QString::fromUtf8(vorquel::remote::ModeName(command.mode));
    return arguments;
}

// A shell link that runs `program` with the task's arguments, titled as the task.
com::Ptr<IShellLinkW> Link(const std::wstring& program, const Task& task) {
    auto link = com::Create<IShellLinkW>(CLSID_ShellLink, IID_IShellLinkW);
    if (!link || FAILED(link->SetPath(program.c_str())) || FAILED(link->SetArguments(task.arguments.c_str())) ||
        FAILED(link->SetIconLocation(program.c_str(), 0)) || FAILED(link->SetDescription(task.title.c_str())))
        return {};
    // A task's title is the link's title property; the link keeps its own copy.
    const auto properties = com::As<IPropertyStore>(link.get(), IID_IPropertyStore);
    PROPVARIANT title{};
    title.vt = VT_LPWSTR;
    title.pwszVal = const_cast<wchar_t*>(task.title.c_str());
    if (!properties || FAILED(properties->SetValue(PKEY_Title, title)) || FAILED(properties->Commit())) return {};
    return link;
}

}  // namespace

std::vector<Task> Tasks(const QStringList& languages) {
    std::vector<Task> tasks;
    for (const vorquel::remote::Command& command : vorquel::remote::kCommands)
        if (command.launcher)
            tasks.push_back({Arguments(command).toStdWString(), NameFor(command.action, languages).toStdWString()});
    return tasks;
}

bool Publish(ICustomDestinationList& list, IObjectCollection& links, const std::wstring& appId,
             const std::wstring& program, const std::vector<Task>& tasks) {
    if (FAILED(list.SetAppID(appId.c_str()))) return false;
    UINT places = 0;                       // how many the menu shows: three tasks always fit
    com::Ptr<IObjectArray> removedByUser;  // the user's removals concern recent items, which the list has none of
    if (FAILED(list.BeginList(&places, IID_IObjectArray, removedByUser.Receive()))) return false;
    bool built = true;
    for (const Task& task : tasks) {
        const auto link = Link(program, task);
        built = built && link && SUCCEEDED(links.AddObject(link.get()));
    }
    const auto array = com::As<IObjectArray>(&links, IID_IObjectArray);
    if (built && array && SUCCEEDED(list.AddUserTasks(array.get())) && SUCCEEDED(list.CommitList())) return true;
    list.AbortList();
    return false;
}

Publishing::Publishing(std::wstring appId, std::wstring program, std::vector<Task> tasks)
    : thread_([appId = std::move(appId), program = std::move(program), tasks = std::move(tasks)] {
          const com::Apartment apartment;
          if (!apartment.Usable()) return;
          auto list = com::Create<ICustomDestinationList>(CLSID_DestinationList, IID_ICustomDestinationList);
          auto links = com::Create<IObjectCollection>(CLSID_EnumerableObjectCollection, IID_IObjectCollection);
          if (list && links) Publish(*list.get(), *links.get(), appId, program, tasks);
      }) {}

Publishing::~Publishing() { thread_.join(); }

}  // namespace jump_list
