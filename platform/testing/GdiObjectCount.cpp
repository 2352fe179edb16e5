#include "platform/testing/GdiObjectCount.h"

#include <winternl.h>
#include <ntgdi.h>

namespace {

constexpr DWORD kGdiObjects = 0;  // GR_GDIOBJECTS, missing from Wine's headers

DWORD CountHandleTable() {
    const auto* table = static_cast<const GDI_SHARED_MEMORY*>(NtCurrentTeb()->Peb->GdiSharedHandleTable);
    if (table == nullptr) return 0;
    // Wine's table is private to the process; a zero owner means "this process".
    const USHORT self = static_cast<USHORT>(GetCurrentProcessId());
    DWORD count = 0;
    for (const GDI_HANDLE_ENTRY& entry : table->Handles) {
        if (entry.Type != 0 && (entry.Owner.ProcessId == 0 || entry.Owner.ProcessId == self)) ++count;
    }
    return count;
}

}  // namespace

DWORD ProcessGdiObjectCount() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), kGdiObjects);
    return reported != 0 ? reported : CountHandleTable();
}
