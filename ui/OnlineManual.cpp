#include "ui/OnlineManual.h"

#include <shellapi.h>

namespace {

constexpr UINT kStrManualMissing = 671;
constexpr UINT kStrManualCannotOpen = 672;
constexpr UINT kStrManualFile = 673;

}  // namespace

CString GetManualPath(LPCSTR programFileName, LPCSTR manualName) {
    CString folder(programFileName);
    const int slash = folder.ReverseFind('\\');
    if (slash >= 0) folder = folder.Left(slash);
    CString path;
    path.Format("%s\\%s", static_cast<LPCSTR>(folder), manualName);
    return path;
}

ManualResult OpenOnlineManual(CString& message) {
    char program[MAX_PATH] = {0};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    CString name;
    name.LoadString(kStrManualFile);
    const CString path = GetManualPath(program, name);
    // Existence through the file system of the system, which understands its own paths.
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        message.Format(kStrManualMissing, static_cast<LPCSTR>(name));
        return ManualResult::kMissing;
    }
    const HINSTANCE result = ::ShellExecuteA(nullptr, "open", path, "", "", SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        message.Format(kStrManualCannotOpen, static_cast<LPCSTR>(name));
        return ManualResult::kCannotOpen;
    }
    return ManualResult::kOpened;
}
