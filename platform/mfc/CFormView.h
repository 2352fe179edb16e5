// CFormView: a scroll view whose window is a dialog template made a child: its controls live in
// the view, its data moves through DoDataExchange, and the dialog keys (Tab, Enter) work in it.
#pragma once

#include "CScrollView.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    ~CFormView() override = default;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    LPCSTR m_lpszTemplateName;

protected:
    explicit CFormView(LPCSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
    explicit CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CCreateContext* m_pCreateContext = nullptr;

    DECLARE_MESSAGE_MAP()
};
