// CCmdTarget: the base of every object that receives commands through a message map
// (windows, documents, the application). OnCmdMsg looks the command up in this object's map;
// window, frame, view and document classes override it to extend the routing.
#pragma once

#include <afx.h>

#include "AfxMsgMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Handles (or, with pHandlerInfo, reports a handler for) command nID. nCode is CN_COMMAND,
    // a control notification code, CN_UPDATE_COMMAND_UI (pExtra a CCmdUI*) or
    // MAKELONG(code, WM_NOTIFY) (pExtra an AFX_NOTIFY*).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor for lengthy work: +1 shows it, -1 restores, 0 shows it again.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }
    virtual void DoWaitCursor(int nCode);

    // Looks through a map chain for an entry; shared by the command and window-message lookups.
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Waits with the hourglass for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
