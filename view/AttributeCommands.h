// CAttributeCommands: the attribute menus of one drawing view and what it shows of the
// attributes. The commands are the pop-ups of the attribute palette's buttons and of the bottom
// strip's fill and line-style swatches, and the items of those menus and of the Preference menu's
// pen items, which change one part of the pen, the fill or the parallel lines' fill of the
// unlocked selected shapes (of new shapes with none). The update handlers feed the palette's
// swatches, opacity fields and line buttons (sent to the controls through the registered
// messages) and the menus' check marks. The group does not own its view: the view owns its
// groups.
#pragma once

#include <afxwin.h>

#include "shapes/FillModel.h"
#include "shapes/PenModel.h"

#include <cstdint>

class CEditingContext;
class CFillWnd;
class IDrawingWindow;
class CTextEditingSession;

class CAttributeCommands : public CCmdTarget {
public:
    CAttributeCommands(IDrawingWindow& window, CEditingContext& edit, CTextEditingSession& textEditing,
                       CFillWnd& fillSwatch)
        : m_window(window), m_edit(edit), m_textEditing(textEditing), m_fillSwatch(fillSwatch) {}

    // Attribute changes of the selection (or, with no unlocked shape selected, of the document's
    // current attributes, the fill swatch showing a new current fill); each marks the document
    // modified.
    // Fill colour and pattern items; without parallel, under "Fill Change".
    void ApplyFillToSelection(const FillModel& fill, bool parallel);
    // The fill opacity, or the parallel-line fill's, under its undo step when recordUndo is set.
    void ApplyFillOpacity(int opacity, bool parallel, bool recordUndo);
    // The masked pen parts; no undo step. False when a shape refused them.
    bool ApplyPenToSelection(const PenModel& pen, uint8_t mask);
    // The pen opacity, under "Pen Change" when recordUndo is set.
    void ApplyPenOpacity(uint8_t opacity, bool recordUndo);
    afx_msg void OnFillColor(UINT nID);
    afx_msg void OnFillPattern(UINT nID);
    afx_msg void OnPenColor(UINT nID);
    afx_msg void OnPenPattern(UINT nID);
    afx_msg void OnDashStyle(UINT nID);
    afx_msg void OnLineWidthItem(UINT nID);
    afx_msg void OnParallelColor(UINT nID);
    afx_msg void OnParallelPattern(UINT nID);
    // The pens' border position (inside, centred, outside).
    afx_msg void OnBorderPosition(UINT nID);
    afx_msg void OnPenStyleBlade();
    afx_msg void OnPenStyleRound();
    afx_msg void OnFillColorMenu();
    afx_msg void OnFillPatternMenu();
    afx_msg void OnFillOpacity();
    afx_msg void OnParallelColorMenu();
    afx_msg void OnParallelPatternMenu();
    afx_msg void OnParallelOpacity();
    afx_msg void OnPenColorMenu();
    afx_msg void OnPenPatternMenu();
    afx_msg void OnPenOpacity();
    afx_msg void OnLineWidthMenu();
    afx_msg void OnDashMenu();
    afx_msg void OnEndMarks();
    afx_msg void OnLineStyleSwatch();
    // The fill swatch of the bottom strip: the colour menu, or with Ctrl the pattern menu, of the
    // fill, of the parallel lines' fill with Alt, or of the pen with Shift.
    afx_msg void OnFillSwatch();
    // The end-mark item k of the menu (mark k / 3; k % 3: first end, both, second end).
    void ApplyEndMarkItem(int item);

    // A value the selection shows: that of the last selected shape when every selected shape
    // agrees, else the document's.
    afx_msg void OnUpdateFillSwatch(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFillOpacity(CCmdUI* pCmdUI);
    afx_msg void OnUpdateParallelSwatch(CCmdUI* pCmdUI);
    afx_msg void OnUpdateParallelOpacity(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenSwatch(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenOpacity(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLineWidth(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDash(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEndMarks(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDashStyle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLineWidthItem(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenColor(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenPattern(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFillColor(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFillPattern(CCmdUI* pCmdUI);
    afx_msg void OnUpdateParallelColor(CCmdUI* pCmdUI);
    afx_msg void OnUpdateParallelPattern(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBorderPosition(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenStyleBlade(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePenStyleRound(CCmdUI* pCmdUI);
    // The reference fill (parallel: the parallel lines' fill) and pen the displays show, and the
    // opacity, -1 when the selected shapes differ or the part is off.
    FillModel GetReferenceFill(bool parallel) const;
    PenModel GetReferencePen() const;
    int GetReferenceOpacity(int part) const;
    // The pen and fill check marks compare against: the document's with nothing selected, the
    // shape's with one, none with several (false).
    bool GetCheckPen(PenModel& out) const;
    bool GetCheckFill(FillModel& out, bool parallel) const;

private:
    // The colour or pattern menu of the document under a title, at the cursor; the chosen item
    // comes back as a command of the range from base.
    void TrackColorMenu(UINT titleId, UINT base);
    void TrackPatternMenu(UINT titleId, UINT base);

    IDrawingWindow& m_window;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;
    CFillWnd& m_fillSwatch;

    DECLARE_MESSAGE_MAP()
};
