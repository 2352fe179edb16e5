// CPrintInfo: the state of one print or print-preview run, handed to the view's printing
// overrides: the page range, the current page, the drawing rectangle of the page and whether
// printing goes on.
#pragma once

#include <afx.h>

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;           // owned
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;        // print without the print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;              // usable area of the page, in logical units after OnPrepareDC
    UINT m_nJobNumber = 0;
};
