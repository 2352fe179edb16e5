/*
 * Routes commands through a chain of message maps, from the object's most derived class towards
 * its bases, and switches the wait cursor. OnCmdMsg starts from the virtual GetMessageMap, so a
 * derived class's entries are tried before inherited ones. The wait cursor's count and saved
 * cursor are shared by the whole program, which is why CWaitCursor can work through a short-lived
 * CCmdTarget.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The entry with a null pfn is the end mark that the search loops stop at, so every map needs
    // one.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn != nullptr; ++e) {
            if (e->pRegistered != nullptr) {
                // A registered message is matched by the number its variable holds at run time;
                // the zero test keeps a variable not yet filled in from matching.
                if (*e->pRegistered == nMessage && nMessage != 0) return e;
                continue;
            }
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
        }
        if (pMap->pfnGetBaseMap == nullptr) break;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // The update code is tested whole, before any split. Otherwise MAKELONG(5, WM_NOTIFY) becomes
    // message WM_NOTIFY with code 5, while a plain code such as 5 has a zero high word and becomes
    // WM_COMMAND.
    if (static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<UINT>(nCode));
        code = LOWORD(static_cast<UINT>(nCode));
        if (nMsg == 0) nMsg = WM_COMMAND;
    }
    const AFX_MSGMAP_ENTRY* e = nullptr;
    // Several entries can share an id (an _EX handler that declines passes to the next one).
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (e = pMap->lpEntries; e->pfn != nullptr; ++e) {
            if (e->pRegistered != nullptr || e->nMessage != nMsg || e->nCode != code) continue;
            if (nID < e->nID || nID > e->nLastID) continue;
            // A caller that passes pHandlerInfo only asks who would handle the command: the first
            // match is reported and not run.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pfn = e->pfn;
                return TRUE;
            }
            AFX_MSGCALL call{nMsg, 0, 0, nID, pExtra, 0};
            if (code == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
                CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
                // Cleared before the call so that the handler can set it to decline. Either way
                // the search of this object ends here, unlike for an ordinary command, where a
                // false answer moves on to the next entry.
                pCmdUI->m_bContinueRouting = FALSE;
                e->pfn(this, call);
                return !pCmdUI->m_bContinueRouting;
            }
            if (e->pfn(this, call)) return TRUE;
        }
        if (pMap->pfnGetBaseMap == nullptr) break;
    }
    return FALSE;
}

namespace {
int g_waitCount = 0;
HCURSOR g_waitRestore = nullptr;
}  // namespace

void CCmdTarget::DoWaitCursor(int nCode) {
    g_waitCount += nCode;
    // An unmatched end at 0 gives -1 and is put back to 0, so the next begin still reaches 1 and
    // shows the hourglass.
    if (g_waitCount < 0) g_waitCount = 0;
    if (g_waitCount > 0) {
        HCURSOR prev = ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        // Only the step from 0 to 1 saves the cursor; a nested begin or a restore would save the
        // hourglass itself.
        if (nCode > 0 && g_waitCount == 1) g_waitRestore = prev;
    } else {
        ::SetCursor(g_waitRestore ? g_waitRestore : ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    }
}

CWaitCursor::CWaitCursor() {
    CCmdTarget t;
    t.BeginWaitCursor();
}
CWaitCursor::~CWaitCursor() {
    CCmdTarget t;
    t.EndWaitCursor();
}
void CWaitCursor::Restore() {
    CCmdTarget t;
    t.RestoreWaitCursor();
}
