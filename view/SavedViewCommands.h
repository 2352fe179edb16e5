// CSavedViewCommands: the drawing's saved views on the View menu: saving the zoom and scroll
// position under a name and shortcut, going back to one (by the dialog, the Saved Views pop-up or
// its shortcut), deleting them, and the pop-up itself, rebuilt from the views as the menu opens.
// The views belong to the drawing; the group does not own its view (the view owns its groups).
#pragma once

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;

class CSavedViewCommands : public CCmdTarget {
public:
    CSavedViewCommands(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit)
        : m_window(window), m_scrolling(scrolling), m_edit(edit) {}

    // Restores saved view index: the zoom it had, then its scroll position (as far as the drawing
    // allows), and drops the redo steps. An index outside the views raises the invalid-argument
    // exception; the commands below check theirs first, so that a view that does not exist does
    // nothing.
    void GoToSavedView(int index);
    afx_msg void OnSaveView();
    afx_msg void OnSelectView();
    afx_msg void OnGoToView(UINT nID);
    afx_msg void OnViewShortcut(UINT nID);
    afx_msg void OnDeleteAllViews();
    afx_msg void OnDeleteSavedView(UINT nID);
    // "Select View..." heads the Saved Views pop-up: while the View menu opens, its update
    // rebuilds the pop-up (the first five views by name after it, one item per view in its
    // Delete pop-up) and greys the pop-up when the drawing has no saved views.
    afx_msg void OnUpdateSelectView(CCmdUI* pCmdUI);
    // A saved-view item is enabled while its view exists.
    afx_msg void OnUpdateSavedViewItem(CCmdUI* pCmdUI);
    void BuildSavedViewsMenu(CMenu& menu) const;

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;

    DECLARE_MESSAGE_MAP()
};
