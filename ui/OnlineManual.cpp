/*
 * Opens the manual that lies beside the running program. OpenOnlineManual builds the path with
 * GetManualPath, checks that the file exists and then hands it to the shell, so a missing file and
 * a failed opening get different messages.
 */
#include "ui/OnlineManual.h"

#include "resources/about.h"

#include <shellapi.h>

CString GetManualPath(LPCSTR programFileName, LPCSTR manualName) {
    CString folder(programFileName);
    const int slash = folder.ReverseFind('\\');
    // C:\App\prog.exe and manual.pdf give C:\App\manual.pdf. Without a backslash the whole name is
    // kept as the folder.
    if (slash >= 0) folder = folder.Left(slash);
    CString path;
    path.Format("%s\\%s", static_cast<LPCSTR>(folder), manualName);
    return path;
}

ManualResult OpenOnlineManual(CString& message) {
    char program[MAX_PATH] = {0};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    CString name;
    name.LoadString(IDS_MANUAL_FILE);
    const CString path = GetManualPath(program, name);
    // Existence through the file system of the system, which understands its own paths.
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        message.Format(IDS_MANUAL_MISSING, static_cast<LPCSTR>(name));
        return ManualResult::kMissing;
    }
    const HINSTANCE result = ::ShellExecuteA(nullptr, "open", path, "", "", SW_SHOWNORMAL);
    // ShellExecute reports success as a value above 32.
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        message.Format(IDS_MANUAL_CANNOT_OPEN, static_cast<LPCSTR>(name));
        return ManualResult::kCannotOpen;
    }
    return ManualResult::kOpened;
}
