// CArrangeCommands: the Arrange menu and the alignment buttons of one drawing view: stacking
// order within the active layer, grouping, rotation by the dialog or back to zero, flips,
// alignment and distribution (with the pick-mode clicks that answer them). Every command records
// its undo step first and leaves locked shapes alone; the stacking commands move the selected
// shapes within the active layer, keeping their order among themselves. The edits of the whole
// selection, and the picks that ask where to align or distribute to, are the selection edits'.
// The group does not own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CSelectionEditCommands;

class CArrangeCommands : public CCmdTarget {
public:
    CArrangeCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                     CSelectionEditCommands& selectionEdits)
        : m_window(window), m_tools(tools), m_edit(edit), m_selectionEdits(selectionEdits) {}

    afx_msg void OnBringToFront();
    afx_msg void OnSendToBack();
    afx_msg void OnMoveForwardOne();
    afx_msg void OnMoveBackOne();
    afx_msg void OnGroup();
    afx_msg void OnUngroup();
    afx_msg void OnArrangeRotate();
    afx_msg void OnRotateToZero();
    afx_msg void OnRotateOptions();
    afx_msg void OnFlipHorizontal();
    afx_msg void OnFlipVertical();
    afx_msg void OnAlignAgain();
    afx_msg void OnDistributeOnLine();
    afx_msg void OnAlignTool(UINT nID);
    // Group wants an editable selection that is not one group alone; Ungroup an unlocked group
    // or a shape with an attached text. Align Again wants an earlier alignment; distributing
    // wants two shapes free to move.
    afx_msg void OnUpdateGroup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUngroup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlignAgain(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDistribute(CCmdUI* pCmdUI);

    // The clicks of the align and distribute pick modes (view pixels).
    void OnAlignPick(const POINT& press);
    void OnDistributePick(const POINT& press, const RECT& area);

private:
    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CSelectionEditCommands& m_selectionEdits;

    DECLARE_MESSAGE_MAP()
};
