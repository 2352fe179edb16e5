/*
 * Writes the registry entries through which the shell shows, opens and prints a document type.
 * RegisterShellDocumentType builds key names and command texts around the quoted program path and
 * passes each to SetClassesRootKey. The type's own keys come first and the extension last, so an
 * extension is tied to the type only once all the entries before it were written. Nothing is
 * rolled back: entries written before a failure stay.
 */
#include "app/ShellRegistration.h"

#include <string>

bool SetClassesRootKey(LPCSTR lpszKey, LPCSTR lpszValue, LPCSTR lpszValueName) {
    if (lpszValueName == nullptr) {
        // This call makes the key itself when it is missing, so only the named-value path below
        // needs an open handle.
        return ::RegSetValueA(HKEY_CLASSES_ROOT, lpszKey, REG_SZ, lpszValue, static_cast<DWORD>(lstrlenA(lpszValue))) ==
               ERROR_SUCCESS;
    }
    HKEY hKey = nullptr;
    if (::RegCreateKeyA(HKEY_CLASSES_ROOT, lpszKey, &hKey) != ERROR_SUCCESS) return false;
    const LONG result = ::RegSetValueExA(hKey, lpszValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                         static_cast<DWORD>(lstrlenA(lpszValue) + 1));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

CString RegisteredProgramPath() {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(AfxGetInstanceHandle(), module, MAX_PATH);
    char longPath[MAX_PATH] = {};
    // A return of 0 means the long form could not be had; the path as the module reported it is
    // used then.
    if (::GetLongPathNameA(module, longPath, MAX_PATH) == 0) lstrcpynA(longPath, module, MAX_PATH);
    std::string quoted = "\"" + std::string(longPath) + "\"";
    return CString(quoted.c_str());
}

void RegisterShellDocumentType(const DocTypeStrings& strings, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp) {
    if (strings.fileTypeId.IsEmpty()) return;
    const std::string path(RegisteredProgramPath().GetString());
    std::string openCommand = path;
    std::string printCommand = path;
    std::string printToCommand = path;
    // The index follows the closing quote, as in "C:\dir\app.exe",1.
    const std::string icon = path + "," + std::to_string(nIconIndex);
    const std::string id(strings.fileTypeId.GetString());
    const std::string name(strings.fileTypeName.IsEmpty() ? id : std::string(strings.fileTypeName.GetString()));

    if (!SetClassesRootKey(id.c_str(), name.c_str())) return;
    if (!SetClassesRootKey((id + "\\DefaultIcon").c_str(), icon.c_str())) return;

    // A document string without a window title asks for the DDE form of the commands.
    auto setDde = [&](const char* verb, const char* command) {
        const std::string key = id + "\\shell\\" + verb + "\\ddeexec";
        if (!SetClassesRootKey(key.c_str(), command)) return false;
        // With a null lpszDdeApp the Application key is left out and only the command text is
        // written.
        if (lpszDdeApp != nullptr && !SetClassesRootKey((key + "\\Application").c_str(), lpszDdeApp)) return false;
        return true;
    };
    if (strings.windowTitle.IsEmpty()) {
        if ((nVerbs & kVerbOpen) && !setDde("open", "[open(\"%1\")]")) return;
        if (nVerbs & kVerbPrint) {
            if (!setDde("print", "[print(\"%1\")]")) return;
            if (!setDde("printto", "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]")) return;
        }
        // The switch goes behind the closing quote of the path. The file name is not on this
        // command line, because the ddeexec text carries it as %1.
        openCommand += " /dde";
        printCommand += " /dde";
        printToCommand += " /dde";
    }
    if ((nVerbs & kVerbOpen) && !SetClassesRootKey((id + "\\shell\\open\\command").c_str(), openCommand.c_str())) {
        return;
    }
    if (nVerbs & kVerbPrint) {
        if (!SetClassesRootKey((id + "\\shell\\print\\command").c_str(), printCommand.c_str())) return;
        if (!SetClassesRootKey((id + "\\shell\\printto\\command").c_str(), printToCommand.c_str())) return;
    }

    if (strings.filterExt.IsEmpty()) return;
    char current[520] = {};
    LONG size = sizeof(current);
    // The extension may be taken when it has no key, when its default value is empty, or when it
    // already names this type, so registering again at a later start works. size goes in as the
    // buffer's capacity and comes back as the length read.
    const bool free = ::RegQueryValueA(HKEY_CLASSES_ROOT, strings.filterExt.GetString(), current, &size) != ERROR_SUCCESS ||
                      current[0] == '\0' || id == current;
    if (free) {
        if (!SetClassesRootKey(strings.filterExt.GetString(), id.c_str())) return;
        // The new-file entry is written only along with the association, so another program's
        // extension gets none. An empty NullFile value tells the shell to create an empty file.
        if (nVerbs & kVerbNewFile) {
            SetClassesRootKey((std::string(strings.filterExt.GetString()) + "\\ShellNew").c_str(), "", "NullFile");
        }
    }
}
