// Reads a Windows program's version information, icon sizes and manifest back
// the way Windows does (GetFileVersionInfo, the first icon group, the
// activation context the loader makes of the manifest) and prints them in
// UTF-8, one NAME=VALUE a line:
//   version_info_probe FILE.exe
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const wchar_t* const kStringNames[] = {L"CompanyName",    L"FileDescription",  L"FileVersion", L"InternalName",
                                       L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"};

#pragma pack(push, 2)
// Packing to 2 bytes matches the resource as stored: 6 bytes of header, then 14 for each entry.
// Default alignment would pad an entry to 16 and misread every one after the first.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The first call measures, terminator included: "abc" gives 4 and a string of 3. A size of 0 is a
// failure and 1 an empty text; both return an empty string. The second call's terminator falls on
// the string's own.
std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(size - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Each DWORD packs two numbers: 0x00010002 and 0x00030004 give 1.2.3.4.
std::string FourPart(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.' + std::to_string(HIWORD(low)) + '.' +
           std::to_string(LOWORD(low));
}

// False can also come after the fixed versions have been printed, where the translation is
// missing.
bool PrintVersionInfo(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0) return false;
    // The pointers VerQueryValueW gives lie inside this buffer, so it must outlive them.
    std::vector<BYTE> info(size);
    if (!GetFileVersionInfoW(file, 0, size, info.data())) return false;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof *fixed)
        return false;
    std::printf("fixed.FileVersion=%s\n", FourPart(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
    std::printf("fixed.ProductVersion=%s\n", FourPart(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());

    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    // Only the first language and code page are used, even where the file lists several.
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation)
        return false;
    std::printf("Translation=%04x %04x\n", translation->language, translation->codePage);
    for (const wchar_t* name : kStringNames) {
        wchar_t path[80];
        // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\FileVersion. The
        // longest name, OriginalFilename, makes 41 characters, well within the 80.
        swprintf(path, sizeof path / sizeof *path, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        wchar_t* value = nullptr;
        // A string the file lacks is passed over and does not count as a failure.
        if (VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&value), &length) && length > 0)
            std::printf("%s=%s\n", Utf8(name).c_str(), Utf8(value).c_str());
    }
    return true;
}

// Returning FALSE stops the enumeration at the first group. EnumResourceNamesW then reports
// failure, so the caller goes by whether the string was filled. A numeric name such as 1 becomes
// "#1", which FindResourceW reads as the number again.
BOOL CALLBACK TakeFirst(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    // A name given as a string lives only as long as the enumeration.
    auto* first = reinterpret_cast<std::wstring*>(found);
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
    return FALSE;
}

bool PrintIconSizes(const wchar_t* file) {
    // Mapped as data, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return false;
    std::wstring first;
    EnumResourceNamesW(module, RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
    HRSRC found = first.empty() ? nullptr : FindResourceW(module, first.c_str(), RT_GROUP_ICON);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* header = loaded ? static_cast<const GroupIconHeader*>(LockResource(loaded)) : nullptr;
    // The count comes from the file, so the size is checked before any entry is read: three icons
    // need 6 + 3 * 14 = 48 bytes.
    if (header == nullptr || SizeofResource(module, found) < sizeof *header + header->count * sizeof(GroupIconEntry)) {
        FreeLibrary(module);
        return false;
    }
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    std::printf("icons=");
    // A byte cannot hold 256, so a width of 0 stands for it.
    for (WORD i = 0; i < header->count; ++i)
        std::printf("%s%d", i ? " " : "", entries[i].width == 0 ? 256 : entries[i].width);
    std::printf("\n");
    // The header and entries lie in the mapped file, so it is let go only after printing.
    FreeLibrary(module);
    return true;
}

// The manifest's settings as the system's own reader of manifests takes them:
// a misspelt name or namespace reads as nothing. "manifest=none" where the
// file has none.
struct Setting {
    const char* name;
    const wchar_t* space;
};
const Setting kSettings[] = {
    {"dpiAware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings"},
    {"dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings"},
    {"activeCodePage", L"http://schemas.microsoft.com/SMI/2019/WindowsSettings"},
    {"longPathAware", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings"},
};

std::string Guid(const GUID& id) {
    // Braces, digits and dashes come to 38 characters, and the terminator makes 39.
    char text[40];
    std::snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

void PrintManifest(const wchar_t* file) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag the resource name set below would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = file;
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    const HANDLE context = CreateActCtxW(&request);
    // Any failure to make the context is reported this way, not only a file without a manifest.
    if (context == INVALID_HANDLE_VALUE) {
        std::printf("manifest=none\n");
        return;
    }
    for (const Setting& setting : kSettings) {
        wchar_t value[64];
        SIZE_T written = 0;
        // The names are plain ASCII, so widening them character by character is enough.
        const std::wstring name(setting.name, setting.name + std::strlen(setting.name));
        // A setting that is absent, or does not fit in 64 characters, prints no line.
        if (QueryActCtxSettingsW(0, context, setting.space, name.c_str(), value, 64, &written))
            std::printf("manifest.%s=%s\n", setting.name, Utf8(value).c_str());
    }
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, nullptr)) {
        const char* const kLevels[] = {"unspecified", "asInvoker", "highestAvailable", "requireAdministrator"};
        // The names stand in the order of the system's run levels, 0 to 3, and the range is
        // checked before indexing.
        if (level.RunLevel >= 0 && level.RunLevel < 4) std::printf("manifest.runLevel=%s\n", kLevels[level.RunLevel]);
    }
    // Newer systems give each element a 64-bit version tested too, which puts
    // the array at 8 and makes each 32 bytes; MinGW declares the older 20.
    // Which one came is what the answer's size says.
    alignas(8) BYTE compatibility[512];
    // If the query fails, `count` stays 0 and the loop below prints nothing.
    SIZE_T size = 0;
    DWORD count = 0;
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, compatibility,
                     sizeof compatibility, &size) &&
        size >= sizeof count)
        std::memcpy(&count, compatibility, sizeof count);
    // Two elements fill 8 + 2 * 32 = 72 bytes in the newer layout and 4 + 2 * 20 = 44 in the
    // older. The sizes never agree for the same count, so at most one layout is printed.
    for (const SIZE_T offset : {SIZE_T{8}, sizeof count}) {
        const SIZE_T step = offset == 8 ? 32 : sizeof(COMPATIBILITY_CONTEXT_ELEMENT);
        if (count == 0 || offset + count * step != size) continue;
        for (DWORD i = 0; i < count; ++i) {
            COMPATIBILITY_CONTEXT_ELEMENT element;
            // Both layouts begin with the id and the type, so copying the declared size is enough
            // for either.
            std::memcpy(&element, compatibility + offset + i * step, sizeof element);
            if (element.Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                std::printf("manifest.supportedOS=%s\n", Guid(element.Id).c_str());
        }
    }
    ReleaseActCtx(context);
}

}  // namespace

// Exits with 2 for wrong use and 1 where version information or icons cannot be read; a missing
// manifest is only printed and still ends in 0.
int main() {
    int argc = 0;
    // Taken from the wide command line, so a path with characters outside the ANSI code page
    // arrives whole.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 2) {
        std::fprintf(stderr, "usage: version_info_probe FILE.exe\n");
        return 2;
    }
    if (!PrintVersionInfo(argv[1])) {
        std::fprintf(stderr, "version_info_probe: no version information in %s\n", Utf8(argv[1]).c_str());
        return 1;
    }
    if (!PrintIconSizes(argv[1])) {
        std::fprintf(stderr, "version_info_probe: no icon in %s\n", Utf8(argv[1]).c_str());
        return 1;
    }
    PrintManifest(argv[1]);
    return 0;
}
