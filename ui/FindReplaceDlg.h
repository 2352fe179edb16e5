// CFindReplaceDlg: Find/Replace (template 375), modeless. Finds the shapes of the active drawing
// whose object-information strings equal the find texts of the checked fields (byte for byte),
// steps through them selecting each, and replaces their information, or the shapes by a copy of
// a template shape (the first shape whose five strings equal the five replacement texts), or
// both, under one undo step. Texts can be taken from a shape picked in the drawing.
//
// The main frame owns the object; the window is created on demand and destroyed on close. The
// dialog works on the drawing view that was active when it was last activated (asked of the
// source it was given) and holds none while inactive; the found shapes are the drawing's, not
// owned, and each is checked to be still in its layer before it is selected or replaced.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/ShapeSelectedNotify.h"

#include <afxcoll.h>
#include <afxtempl.h>
#include <afxwin.h>

#include <cstdint>
#include <functional>

class IFindReplaceView;

class CFindReplaceDlg : public CDialog, public IShapeSelectedNotify {
public:
    enum { IDD = IDD_FIND_REPLACE };
    enum Mode : int { kObjectAndData = 0, kObjectOnly = 1, kDataOnly = 2 };
    // The active drawing view, or null when the active window is not a drawing.
    using ViewSource = std::function<IFindReplaceView*()>;

    explicit CFindReplaceDlg(ViewSource activeView);

    // Data > Find/Replace: shows the window (creating it when there is none) and brings it to
    // the top.
    void ShowOrCreate(CWnd* pParent);
    // The view is going away: it is forgotten and the dialog shows nothing found.
    void ForgetView(IFindReplaceView* view);

    void OnShapeSelected(CVxShape* shape) override;

    int GetFoundCount() const { return static_cast<int>(m_found.GetSize()); }
    int GetCurrent() const { return m_current; }
    CVxShape* GetTemplate() const { return m_template; }
    IFindReplaceView* GetView() const { return m_view; }
    bool IsCollapsed() const { return m_collapsed; }

    CButton m_undoButton;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnFindNext();
    afx_msg void OnReplace();
    afx_msg void OnReplaceAll();
    afx_msg void OnUndo();
    afx_msg void OnUseMouseFind();
    afx_msg void OnUseMouseReplace();
    afx_msg void OnToggleSize();
    afx_msg void OnModeChange();
    afx_msg void OnReplacementChange(UINT nID);
    afx_msg void OnCriteriaChange(UINT nID);

private:
    void BuildFoundList();
    // Whether every checked field's find text equals the shape's string.
    bool MatchesFind(const CVxShape& shape) const;
    void FindTemplate();
    void UpdateButtons();
    // Moves to the next match still in the drawing and selects it.
    void Step();
    void ReplaceCurrent();
    // Drops the matches from the current one on that have left their layers.
    void DropStaleFromCurrent();
    bool Enabled(int id) const;
    void UseMouse(int target);
    void ShowFieldNames();

    ViewSource m_activeView;
    CObArray m_found;
    CArray<int, int> m_foundLayers;
    CVxShape* m_template = nullptr;
    IFindReplaceView* m_view = nullptr;
    int m_mouseTarget = 0;
    int m_current = -1;
    int m_mode = kObjectAndData;
    // The undo step of the last Replace (its name in the view's history), 0 when none: Undo
    // is offered again on activation while it is still the step the view would take back.
    uint64_t m_replaceStep = 0;
    bool m_collapsed = false;
    CBitmap m_collapseBitmap;
    CBitmap m_expandBitmap;

    DECLARE_MESSAGE_MAP()
};
