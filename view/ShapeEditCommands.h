// CShapeEditCommands: the shape edits of one drawing view (Edit > Shape): combining, cutting,
// trimming, rounding and mirroring the selected shapes, the vertex-link commands, and the clicks
// of the pick modes some of them leave pending. The geometry is the edit contexts' (made on
// first use, owned by the group); each command records its undo step and undoes itself whole,
// with a message, when the result cannot stand. The group does not own its view: the view owns
// its groups.
#pragma once

#include <afxwin.h>

#include "shapes/LongPoint.h"

#include <cstdint>
#include <memory>

class CEdge;
class CEditStep;
class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CToolPrompts;
class CSelectionMover;
struct CShapeEditContexts;
class CTrimContext;
class CVxShape;

class CShapeEditCommands : public CCmdTarget {
public:
    CShapeEditCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                       CToolPrompts& prompts, CSelectionMover& mover);
    ~CShapeEditCommands() override;

    CShapeEditContexts& GetEditContexts();
    // Whether the edit contexts were made (painting and pick modes look at them only then).
    bool HasEditContexts() const { return m_editContexts != nullptr; }

    afx_msg void OnAttach();
    afx_msg void OnBreak();
    afx_msg void OnAdd();
    afx_msg void OnSubtract();
    afx_msg void OnExtend();
    afx_msg void OnTrim();
    afx_msg void OnFillet();
    afx_msg void OnChamfer();
    afx_msg void OnMirror();
    afx_msg void OnLink();
    afx_msg void OnUnlink();
    afx_msg void OnUnlinkAll();
    // The shape edits ask the edit contexts; attaching leaves the chain it found for the command.
    afx_msg void OnUpdateAttach(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBreak(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSubtract(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExtend(CCmdUI* pCmdUI);
    // Builds candidate fillet index (1-based) of the fillet context, or the prepared chamfer.
    void ApplyFillet(int index);
    void ApplyChamfer();
    // The clicks of the extend, fillet, chamfer and mirror pick modes (view pixels).
    void OnShapeEditPick(const POINT& press);
    // What those clicks end in: the selected lines extended to the edge's line, and the
    // selection mirrored in the axis a-b.
    void ExtendSelectionTo(const CEdge& edge);
    void MirrorSelection(const LongPoint& a, const LongPoint& b);
    // Whether Mirror adds mirrored copies instead of turning the shapes over (program-wide).
    static bool s_mirrorCopy;
    // Extend's target: 0 an existing line, 1 a reference line drawn for it.
    int32_t GetExtendOption() const { return m_extendOption; }

private:
    // Commits the extension's step, or gives it up (the lines read back) with the reason.
    void FinishExtend(CEditStep& step);
    // Adds the corner shape and the pieces the context split off the two lines, all selected; a
    // line that kept one piece is only repainted.
    void AddCornerResults(CTrimContext& context, CVxShape* corner);

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CSelectionMover& m_mover;
    std::unique_ptr<CShapeEditContexts> m_editContexts;
    int32_t m_extendOption = 0;

    DECLARE_MESSAGE_MAP()
};
