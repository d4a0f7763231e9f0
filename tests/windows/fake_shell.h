#pragma once

#include "system/com.h"

#include <shobjidl.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The shell's objects under the test's hand: each records what it was asked,
// as one line a call, and answers as the test says.
namespace fake_shell {

// IUnknown for one interface (and those it derives from, listed in `Ids`),
// counted; the object deletes itself at its last release.
template <class Interface>
class Unknown : public Interface {
public:
    // IUnknown need not be among the ids, since QueryInterface always knows it.
    explicit Unknown(std::vector<IID> ids) : ids_(std::move(ids)) {}
    // Virtual because Release() deletes through this class, and the strings and vectors of the
    // derived class must go too.
    virtual ~Unknown() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // One pointer serves every listed id: the interfaces derive from one another in a single
        // line, so they share the same address.
        if (id != IID_IUnknown) {
            bool known = false;
            for (const IID& ours : ids_) known = known || id == ours;
            if (!known) return E_NOINTERFACE;
        }
        // A successful query hands the caller a reference of its own, which it must release.
        AddRef();
        *out = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Copied first, because `references_` is gone once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    std::vector<IID> ids_;
    // Starts at one for whoever called `new`; that reference must be adopted, not counted again,
    // or the object would never be deleted.
    ULONG references_ = 1;
};

// Made with one reference, held by the returned pointer.
template <class Fake, class... Args>
com::Ptr<Fake> Make(Args&&... args) {
    return com::Ptr<Fake>::Adopt(new Fake(std::forward<Args>(args)...));
}

class Taskbar final : public Unknown<ITaskbarList3> {
public:
    Taskbar() : Unknown({IID_ITaskbarList, IID_ITaskbarList2, IID_ITaskbarList3}) {}

    std::vector<std::string> calls;
    HRESULT answer = S_OK;  // of the progress calls

    // Recorded before answering, so a call that is told to fail still shows. Window 7 at 30 of 100
    // gives "window 7 value 30/100".
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) override {
        calls.push_back(Window(window) + " value " + std::to_string(completed) + "/" + std::to_string(total));
        return answer;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND window, TBPFLAG state) override {
        calls.push_back(Window(window) + " state " + State(state));
        return answer;
    }

    // Succeeds without leaving a line in `calls`, so the recorded lines hold progress calls and
    // nothing else.
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    // From here to SetThumbnailClip the methods exist because the interface demands them; they
    // fail and record nothing.
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

    // The tests' windows are numbers, never real windows.
    static std::string Window(HWND window) { return "window " + std::to_string(reinterpret_cast<UINT_PTR>(window)); }

    static std::string State(TBPFLAG state) {
        switch (state) {
            case TBPF_NOPROGRESS: return "none";
            case TBPF_INDETERMINATE: return "indeterminate";
            case TBPF_NORMAL: return "normal";
            case TBPF_ERROR: return "error";
            case TBPF_PAUSED: return "paused";
        }
        // Reached by a combination of flags or a value not named above.
        return "?";
    }
};

// Holds what it is given, as the shell's own collection does.
class Collection final : public Unknown<IObjectCollection> {
public:
    Collection() : Unknown({IID_IObjectArray, IID_IObjectCollection}) {}

    // Each entry owns one reference, released by Clear() or with the collection.
    std::vector<com::Ptr<IUnknown>> objects;

    HRESULT STDMETHODCALLTYPE GetCount(UINT* count) override {
        *count = static_cast<UINT>(objects.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAt(UINT index, REFIID id, void** out) override {
        if (index >= objects.size()) return E_INVALIDARG;
        // The object itself decides whether it has the interface, and its error goes back
        // unchanged; on success the caller owns the new reference.
        return objects[index]->QueryInterface(id, out);
    }
    HRESULT STDMETHODCALLTYPE AddObject(IUnknown* object) override {
        // The caller keeps its own reference, and Adopt() takes one over without adding, so one is
        // added here for the collection.
        object->AddRef();
        objects.push_back(com::Ptr<IUnknown>::Adopt(object));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddFromArray(IObjectArray*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveObjectAt(UINT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clear() override {
        objects.clear();
        return S_OK;
    }
};

// A jump list: records each call, and the tasks it was given as
// "arguments | description" lines read back from the shell's links.
class DestinationList final : public Unknown<ICustomDestinationList> {
public:
    DestinationList() : Unknown({IID_ICustomDestinationList}) {}

    std::vector<std::string> calls;
    std::vector<std::wstring> tasks;
    std::wstring appId;
    std::wstring program;  // of the last task read
    std::string refuse;    // the call that fails, as `calls` names it

    // The id is kept even when the call is refused.
    HRESULT STDMETHODCALLTYPE SetAppID(LPCWSTR id) override {
        appId = id;
        return Answer("SetAppID");
    }
    HRESULT STDMETHODCALLTYPE BeginList(UINT* places, REFIID id, void** removed) override {
        *places = 10;
        // A request for another interface fails before it is recorded, so it leaves no line in
        // `calls`.
        if (id != IID_IObjectArray) return E_NOINTERFACE;
        const HRESULT answer = Answer("BeginList");
        // The new, empty collection starts with one reference, which passes to the caller. On a
        // refusal `removed` is not touched.
        if (SUCCEEDED(answer)) *removed = new Collection;
        return answer;
    }
    // Copies the texts out during the call, so the test can compare them after the links are gone.
    // They are kept even when the call is then refused.
    HRESULT STDMETHODCALLTYPE AddUserTasks(IObjectArray* array) override {
        UINT count = 0;
        array->GetCount(&count);
        for (UINT i = 0; i < count; ++i) {
            com::Ptr<IShellLinkW> link;
            if (FAILED(array->GetAt(i, IID_IShellLinkW, link.Receive()))) {
                // Keeps the place of an object that is not a link, so the count and order of the
                // tasks still show.
                tasks.push_back(L"(no link)");
                continue;
            }
            // Zeroed, so a getter that writes nothing leaves an empty text.
            wchar_t arguments[MAX_PATH] = {};
            wchar_t description[MAX_PATH] = {};
            wchar_t path[MAX_PATH] = {};
            link->GetArguments(arguments, MAX_PATH);
            link->GetDescription(description, MAX_PATH);
            // The raw path is the one stored in the link, with no environment variables expanded,
            // so it can be compared with the path the test gave.
            link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
            tasks.push_back(std::wstring(arguments) + L" | " + description);
            program = path;
        }
        return Answer("AddUserTasks");
    }
    HRESULT STDMETHODCALLTYPE CommitList() override { return Answer("CommitList"); }
    HRESULT STDMETHODCALLTYPE AbortList() override { return Answer("AbortList"); }
    HRESULT STDMETHODCALLTYPE AppendCategory(LPCWSTR, IObjectArray*) override { return Answer("AppendCategory"); }
    HRESULT STDMETHODCALLTYPE AppendKnownCategory(KNOWNDESTCATEGORY) override { return Answer("AppendKnownCategory"); }
    HRESULT STDMETHODCALLTYPE GetRemovedDestinations(REFIID, void**) override {
        return Answer("GetRemovedDestinations");
    }
    HRESULT STDMETHODCALLTYPE DeleteList(LPCWSTR) override { return Answer("DeleteList"); }

private:
    // Records the call before deciding, so the refused call is the last line until the caller
    // reacts to it.
    HRESULT Answer(const char* call) {
        calls.push_back(call);
        return refuse == call ? E_NOTIMPL : S_OK;  // E_NOTIMPL: as Wine's shell answers
    }
};

}  // namespace fake_shell
