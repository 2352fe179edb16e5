// The one dialog procedure of the framework. Dialog windows are subclassed onto AfxWndProc
// when they are created, so every message reaches the dialog's message map first; what the
// map leaves goes to the system dialog procedure, which calls this one. It answers nothing:
// WM_INITDIALOG has already been handled through the map (HandleInitDialog).
#include <afxwin.h>

#include "AfxWinState.h"
#include "CDialog.h"

#include <cstring>
#include <vector>

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

LPCDLGTEMPLATEA AfxLoadDialogTemplate(LPCSTR lpszTemplateName) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (hResource == nullptr) return nullptr;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    if (hTemplate == nullptr) return nullptr;
    return static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate));
}

namespace {
// Size of a template: header, items, up to the end of the last item. Only the header's style
// is changed, so the copy needs the whole resource; its size comes from the resource itself
// when known, else from walking the items.
size_t TemplateSize(LPCDLGTEMPLATEA lpTemplate) {
    const WORD* p = reinterpret_cast<const WORD*>(lpTemplate);
    bool ex = p[0] == 1 && p[1] == 0xFFFF;
    auto skipSz = [](const WORD* q) {
        if (*q == 0xFFFF) return q + 2;
        while (*q++ != 0) {}
        return q;
    };
    auto align4 = [&](const WORD* q) {
        uintptr_t offset = reinterpret_cast<uintptr_t>(q) - reinterpret_cast<uintptr_t>(lpTemplate);
        offset = (offset + 3) & ~uintptr_t(3);
        return reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(lpTemplate) + offset);
    };
    DWORD style;
    int count;
    const WORD* q;
    if (ex) {
        style = *reinterpret_cast<const DWORD*>(p + 6);
        count = p[8];
        q = p + 13;
    } else {
        style = lpTemplate->style;
        count = lpTemplate->cdit;
        q = p + 9;
    }
    q = skipSz(q);  // menu
    q = skipSz(q);  // class
    q = skipSz(q);  // title
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        q += ex ? 3 : 1;  // point size (and weight, italic, charset)
        q = skipSz(q);
    }
    for (int i = 0; i < count; ++i) {
        q = align4(q);
        q += ex ? 12 : 9;  // item header
        q = skipSz(q);     // class
        q = skipSz(q);     // title
        WORD extra = *q++;
        q = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(q) + extra);
    }
    return static_cast<size_t>(reinterpret_cast<const BYTE*>(q) - reinterpret_cast<const BYTE*>(lpTemplate));
}
}  // namespace

HWND AfxCreateDlgWindow(CWnd* pWnd, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent, BOOL bChild) {
    std::vector<BYTE> copy;
    if (bChild) {
        // A dialog used as a child (form view, dialog bar) must have the child's style,
        // whatever its template says.
        size_t size = TemplateSize(lpTemplate);
        copy.assign(reinterpret_cast<const BYTE*>(lpTemplate), reinterpret_cast<const BYTE*>(lpTemplate) + size);
        WORD* p = reinterpret_cast<WORD*>(copy.data());
        bool ex = p[0] == 1 && p[1] == 0xFFFF;
        DWORD* pStyle = ex ? reinterpret_cast<DWORD*>(copy.data() + 12) : reinterpret_cast<DWORD*>(copy.data());
        DWORD style = *pStyle;
        style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_BORDER | WS_DLGFRAME |
                   WS_VISIBLE);
        style |= WS_CHILD | DS_CONTROL;
        std::memcpy(pStyle, &style, sizeof(style));
        lpTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(copy.data());
    }
    AfxHookWindowCreate(pWnd);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, hWndParent, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd;
}
