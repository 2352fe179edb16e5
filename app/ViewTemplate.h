// CViewTemplate: the menu and accelerators with which the windows of a drawing that are not
// drawing views (its report windows) are made, loaded once from one resource id. It owns the
// menu (destroyed with it); the accelerator table is the module's. CreateFrame makes a window of
// a given frame and view class on a document with them.
#pragma once

#include <afxwin.h>

class CViewTemplate {
public:
    CViewTemplate() = default;
    virtual ~CViewTemplate();
    CViewTemplate(const CViewTemplate&) = delete;
    CViewTemplate& operator=(const CViewTemplate&) = delete;

    // Keeps the id and loads the menu and the accelerator table of that id from the program.
    void Load(UINT nIDResource);
    // A frame of pFrameClass, loaded from the id under the main window, showing a view of
    // pViewClass on pDoc with the template's menu and accelerators. A frame made invisible has
    // its views' initial update all the same. False when the frame cannot be made; *ppFrame,
    // when given, receives the frame.
    BOOL CreateFrame(CDocument* pDoc, CRuntimeClass* pViewClass, CRuntimeClass* pFrameClass, BOOL bVisible,
                     CFrameWnd** ppFrame = nullptr);

    UINT m_nIDResource = 0;
    HMENU m_hMenu = nullptr;
    HACCEL m_hAccel = nullptr;
};
