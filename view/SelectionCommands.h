// CSelectionCommands: the commands that make or mark the drawing view's selection as a whole:
// Select All, Select None (both serve the in-place editor while a text is edited), Select Special
// with its criteria, Lock and Unlock. The selection itself (its list and the calls that change it
// shape by shape) stays with the view; the group does not own its view (the view owns its groups).
#pragma once

#include "ui/SelectCriteria.h"

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CTextEditingSession;
class CVxShape;

class CSelectionCommands : public CCmdTarget {
public:
    CSelectionCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                       CTextEditingSession& textEditing)
        : m_window(window), m_tools(tools), m_edit(edit), m_textEditing(textEditing) {}

    afx_msg void OnSelectAll();
    afx_msg void OnSelectNone();
    // Select Special: the dialog's criteria, then SelectSpecial.
    afx_msg void OnSelectSpecial();
    // Selects the active layer's shapes that meet the criteria (recorded as id 0); beeps and
    // returns false when none does.
    bool SelectSpecial(const SelectCriteria& criteria);
    // Each under its undo step.
    afx_msg void LockSelection();
    afx_msg void UnlockSelection();
    // Lock wants an unlocked selected shape, Unlock a locked one; neither during a pick mode or
    // with the datum tool. Select All wants a shape on the active layer.
    afx_msg void OnUpdateLock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnlock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsShapes(CCmdUI* pCmdUI);

private:
    // Whether a shape passes the criteria of Select Special.
    bool MeetsCriteria(CVxShape* shape, const SelectCriteria& criteria) const;

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;

    DECLARE_MESSAGE_MAP()
};
