#include "app/ViewTemplate.h"

#include <afxpriv.h>

CViewTemplate::~CViewTemplate() {
    if (m_hMenu != nullptr) ::DestroyMenu(m_hMenu);
}

void CViewTemplate::Load(UINT nIDResource) {
    m_nIDResource = nIDResource;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_hMenu != nullptr) ::DestroyMenu(m_hMenu);
    m_hMenu = ::LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource));
    m_hAccel = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
}

BOOL CViewTemplate::CreateFrame(CDocument* pDoc, CRuntimeClass* pViewClass, CRuntimeClass* pFrameClass,
                                BOOL bVisible, CFrameWnd** ppFrame) {
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pFrameClass == nullptr || pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        return FALSE;
    }
    auto* pFrame = static_cast<CMDIChildWnd*>(pFrameClass->CreateObject());
    if (pFrame == nullptr) return FALSE;
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    // The MDI client shows every child it makes, which restores a maximised active child: a
    // window to be seen opens maximised over a maximised one, as a new drawing does.
    DWORD dwStyle = WS_OVERLAPPEDWINDOW;
    BOOL bMaximized = FALSE;
    static_cast<CMDIFrameWnd*>(pMainWnd)->MDIGetActive(&bMaximized);
    if (bVisible && bMaximized) dwStyle |= WS_VISIBLE | WS_MAXIMIZE;
    // A frame whose loading fails has deleted itself with its last window message.
    if (!pFrame->LoadFrame(m_nIDResource, dwStyle, pMainWnd, &context)) return FALSE;
    // The MDI client shows every child it makes; a frame asked for hidden is hidden again.
    if (!bVisible) pFrame->ShowWindow(SW_HIDE);
    pFrame->SetHandles(m_hMenu, m_hAccel);
    pFrame->InitialUpdateFrame(pDoc, bVisible);
    if (!bVisible) pFrame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (ppFrame != nullptr) *ppFrame = pFrame;
    return TRUE;
}
