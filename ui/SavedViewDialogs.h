// The two dialogs of a drawing's saved views. Save View (template 500) asks for the new view's
// name and offers the lowest free shortcut (Ctrl+5 to Ctrl+9; none, and no check box, when all
// five are taken); OK is enabled only while the name is not empty. Select View (template 284)
// lists the views by name in the drawing's order; OK is enabled only while one is selected.
// Neither changes the drawing: the caller acts on what they give back.
#pragma once

#include "resources/saved_views_resource.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CSaveViewDlg : public CDialog {
public:
    enum { IDD = IDD_SAVE_VIEW };

    explicit CSaveViewDlg(const CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    // The shortcut number the new view takes: the proposed one when the box is checked, else 0.
    int32_t GetChosenShortcut() const { return m_useShortcut != 0 ? m_shortcut : 0; }

    CString m_name;       // edit 101
    int m_useShortcut = 0;  // check box 102
    int32_t m_shortcut = 0;  // the proposed shortcut number, 0 when none is free

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnNameChange();

private:
    const CKestraneDoc* m_pDoc;

    DECLARE_MESSAGE_MAP()
};

class CSelectViewDlg : public CDialog {
public:
    enum { IDD = IDD_SELECT_VIEW };

    explicit CSelectViewDlg(const CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    int m_selected = -1;  // list box 1155, by index

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChange();

private:
    const CKestraneDoc* m_pDoc;

    DECLARE_MESSAGE_MAP()
};
