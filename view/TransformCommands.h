// CTransformCommands: the Edit menu's numeric transforms of one drawing view's selection (linear
// and circular duplication, expand and contract, move, smooth and unsmooth) and the attribute set
// (copy, apply, options). The transforms that links or the drawing's bounds can refuse run under
// a pending snapshot and are read back, with a message, when refused. The group is the target of
// Move Object's Apply buttons. It does not own its view: the view owns its groups.
#pragma once

#include "ui/MoveTarget.h"

#include <afxcoll.h>
#include <afxwin.h>

class CAttributeSet;
class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CSelectionMover;
class CVxShape;

class CTransformCommands : public CCmdTarget, public CMoveTarget {
public:
    CTransformCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit, CSelectionMover& mover)
        : m_window(window), m_tools(tools), m_edit(edit), m_mover(mover) {}

    afx_msg void OnLinearDuplicate();
    afx_msg void OnCircularDuplicate();
    afx_msg void OnExpand();
    afx_msg void OnContract();
    afx_msg void OnMoveDialog();
    afx_msg void OnSmooth();
    afx_msg void OnUnsmooth();
    afx_msg void OnCopyAttributes();
    afx_msg void OnApplyAttributes();
    afx_msg void OnAttributeOptions();
    // Smooth and Unsmooth want an unlocked selected shape that can take them.
    afx_msg void OnUpdateSmooth(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnsmooth(CCmdUI* pCmdUI);

    // Scales the unlocked selected shapes about the middle of their extents (multiplying, or
    // dividing with contract); undone with a message when links or the drawing's bounds refuse.
    bool ScaleSelection(double x, double y, bool contract);
    // Moves the selection (or copies of it) by an offset (16.16), onto another layer when asked
    // (-1: the active one); undone with a message when links or the drawing's bounds refuse.
    bool MoveSelection(const LongPoint& offset, bool copy, int layer);
    // Move Object's Apply buttons.
    bool MoveSelectionNow(const LongPoint& offset, bool copy, int layer) override;
    bool GetMoveReference(LongPoint& out) const override;
    // The parts of the set whose flags ask for them go to the shape.
    void ApplyAttributeSet(CVxShape* shape, const CAttributeSet& set);

private:
    // The selected shapes of the active layer, in layer order (head first).
    void GetSelectionInLayerOrder(CObList& out);

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CSelectionMover& m_mover;

    DECLARE_MESSAGE_MAP()
};
