/*
 * Ties menu handles to wrapper objects through a per-thread map. Attach registers a wrapper as
 * permanent, Detach removes it, and FromHandle makes a temporary one for a handle that has none.
 * The destructor goes through DestroyMenu, so any wrapper that still holds a handle destroys the
 * menu.
 */
#include "CMenu.h"

#include "CHandleMap.h"

#include <memory>
#include "CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
CHandleMap<HMENU, CMenu>& MenuMap() {
    static thread_local CHandleMap<HMENU, CMenu> map;
    return map;
}
}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) return nullptr;
    if (CMenu* p = MenuMap().LookupPermanent(hMenu)) return p;
    if (CMenu* p = MenuMap().LookupTemporary(hMenu)) return p;
    auto p = std::make_unique<CMenu>();
    // Set directly, not through Attach, which would register the wrapper as permanent.
    p->m_hMenu = hMenu;
    return MenuMap().AddTemporary(hMenu, std::move(p));
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return MenuMap().LookupPermanent(hMenu); }

void CMenu::DeleteTempMap() {
    // Clearing the handle first keeps the wrapper's destructor from destroying a menu it does not
    // own.
    MenuMap().DeleteTemp([](CMenu& menu) { menu.m_hMenu = nullptr; });
}

CMenu* CMenu::FindPermanentWithItem(UINT nID) {
    return MenuMap().FindPermanent([nID](HMENU h) {
        int count = ::GetMenuItemCount(h);
        for (int i = 0; i < count; ++i) {
            // GetMenuItemID gives (UINT)-1 for a pop-up, so pop-ups are ruled out first. Nested
            // menus are not searched.
            if (::GetSubMenu(h, i) == nullptr && ::GetMenuItemID(h, i) == nID) return true;
        }
        return false;
    });
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (hMenu == nullptr) return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h != nullptr) MenuMap().RemovePermanent(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
    if (m_hMenu == nullptr) return FALSE;
    // Detach unregisters the handle before it dies, so a later menu that reuses the value cannot
    // find this wrapper.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    char buffer[512] = {};
    // Holds 511 characters and the null; longer text is cut.
    int n = ::GetMenuStringA(m_hMenu, nIDItem, buffer, sizeof(buffer), nFlags);
    rString = buffer;
    return n;
}

namespace {
thread_local HMENU t_trackingMenu = nullptr;
}

HMENU CMenu::GetTrackingMenu() { return t_trackingMenu; }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // Tracking may nest (a menu opened from a menu command); the outer one is restored after.
    const HMENU outer = t_trackingMenu;
    t_trackingMenu = m_hMenu;
    const BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
    t_trackingMenu = outer;
    return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
