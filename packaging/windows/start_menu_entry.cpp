// The installer's helper for the Start menu entry:
//   start-menu-entry.exe LINK.lnk TARGET.exe APP_ID
// makes LINK lead to TARGET (in TARGET's folder, with TARGET's icon) and carry
// APP_ID as its AppUserModelID, the one the program gives itself, so that
// the taskbar, pins, the jump list and notifications take the program started
// from the entry and the running one as the same. An existing LINK is changed
// in place, so that an upgrade keeps what the user set on it (a key, the
// window's state) and the pins made of it. NSIS's CreateShortcut can set no
// AppUserModelID.
#include <initguid.h>  // defines the property keys below
#include <windows.h>

#include <objbase.h>
#include <propkey.h>
#include <propsys.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

#include "com.h"

namespace {

bool Ok(HRESULT result, const char* what) {
    if (SUCCEEDED(result)) return true;
    std::fprintf(stderr, "start-menu-entry: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return false;
}

bool MakeEntry(const wchar_t* linkPath, const std::wstring& target, const wchar_t* appId) {
    com::Ptr<IShellLinkW> link;
    com::Ptr<IPersistFile> file;
    com::Ptr<IPropertyStore> properties;
    if (!Ok(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive()),
            "making a shell link") ||
        !Ok(link->QueryInterface(IID_IPersistFile, file.Receive()), "reaching the link's file"))
        return false;
    if (GetFileAttributesW(linkPath) != INVALID_FILE_ATTRIBUTES &&
        !Ok(file->Load(linkPath, STGM_READWRITE), "reading the entry"))
        return false;
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\'));
    PROPVARIANT id;
    PropVariantInit(&id);
    id.vt = VT_LPWSTR;
    id.pwszVal = const_cast<wchar_t*>(appId);  // SetValue copies it
    return Ok(link->SetPath(target.c_str()), "setting the target") &&
           Ok(link->SetWorkingDirectory(folder.c_str()), "setting the folder") &&
           Ok(link->SetIconLocation(target.c_str(), 0), "setting the icon") &&
           Ok(link->QueryInterface(IID_IPropertyStore, properties.Receive()), "reaching the link's properties") &&
           Ok(properties->SetValue(PKEY_AppUserModel_ID, id), "setting the AppUserModelID") &&
           Ok(properties->Commit(), "keeping the properties") && Ok(file->Save(linkPath, TRUE), "writing the entry");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 4) {
        std::fprintf(stderr, "usage: start-menu-entry.exe LINK.lnk TARGET.exe APP_ID\n");
        return 2;
    }
    const com::Apartment apartment;
    if (!apartment.Usable()) {
        std::fprintf(stderr, "start-menu-entry: starting COM failed\n");
        return 1;
    }
    return MakeEntry(argv[1], argv[2], argv[3]) ? 0 : 1;
}
