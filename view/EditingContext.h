// CEditingContext: what the drawing view's command groups and tools edit through: the drawing,
// the selection and its changes, the undo steps, the mapper, the repaints of shapes and the
// prompts. The view builds it once, before its groups, and owns it; the context holds references
// only, owns none of them, and lives exactly as long as its view. It knows the view only as the
// window that shows the drawing (IEditingSite). A group that only reads holds it const and gets
// the drawing, the selection, the undo steps and the mapper const; whatever changes the drawing,
// the selection or the window is for a holder that edits.
#pragma once

#include "view/EditingSite.h"
#include "view/PendingRepaints.h"

#include <afxtempl.h>

#include <functional>
#include <unordered_set>

struct CurrentAttributes;
struct FillModel;
struct LongPoint;
struct LongRect;
struct PenModel;
class CKestraneDoc;
class CLinkVertexList;
class CMapper;
class CPrompts;
class CShapeView;
class CUndoSteps;
class CVxShape;

class CEditingContext {
public:
    using CSelection = CTypedPtrList<CObList, CVxShape*>;

    CEditingContext(IEditingSite& site, CSelection& selection, CUndoSteps& undo, CMapper& mapper)
        : m_site(site), m_selection(selection), m_undo(undo), m_mapper(mapper) {}
    CEditingContext(const CEditingContext&) = delete;
    CEditingContext& operator=(const CEditingContext&) = delete;

    // The drawing; null before the view has a document.
    CKestraneDoc* GetDocument() { return m_site.GetDrawing(); }
    const CKestraneDoc* GetDocument() const { return m_site.GetDrawing(); }
    // The selected shapes, in the order they were selected (not owned: they belong to the layers).
    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }
    CUndoSteps& GetUndoSteps() { return m_undo; }
    const CUndoSteps& GetUndoSteps() const { return m_undo; }
    CMapper& GetMapper() { return m_mapper; }
    const CMapper& GetMapper() const { return m_mapper; }
    // The view as the shapes see it: an edited shape's read-outs and links are updated through it.
    CShapeView& GetShapeView() { return m_site.GetShapeView(); }
    // Repaints a shape's area with its handles (wide: with the room a thick pen needs), or that of
    // every selected shape.
    void InvalidateShape(CVxShape* shape, bool wide) { m_site.InvalidateShape(shape, wide); }
    void InvalidateSelection() { m_site.InvalidateSelection(); }
    // While the returned gathering lives, the repaints are held and go to the window in a few
    // rectangles when it ends: a command that changes many shapes opens one around its loop.
    CPendingRepaints::Gathering GatherRepaints() { return CPendingRepaints::Gathering(m_site.GetPendingRepaints()); }

    // The messages, beeps and dialogs (the installed prompts); a message string id in a message box
    // with the exclamation icon.
    CPrompts& GetPrompts() const;
    void ShowMessage(UINT id) const;

    // Selection changes (EditingContextSelect.cpp). The list holds shapes of the active layer in
    // the order they were selected, each at most once; a shape's partner (its shown area read-out
    // or dimension text) follows it in and out. Every change repaints the handle areas concerned.
    // A command that selects many shapes passes the set of those selected, kept with the list, so
    // that a shape is not looked for in the whole list each time.
    using SelectedSet = std::unordered_set<const CVxShape*>;
    BOOL SelectShape(CVxShape* shape, bool add, bool noPartner = false, SelectedSet* selected = nullptr);
    BOOL DeselectShape(CVxShape* shape, bool withPartner = true);
    void DeselectAll();
    // Bit 1 drops locked shapes, bit 2 dimension texts.
    void DeselectFiltered(int flags);
    // The shape at a drawing point (after the given one, so that repeated clicks cycle).
    BOOL SelectAtPoint(const LongPoint& point, bool add, CVxShape* after);
    // The shapes inside the rectangle (or touching it); add becomes true after the first shape.
    BOOL SelectInRect(const LongRect& rect, bool touching, bool add);
    // The top-left-most datum of the unlocked selected shapes, from the zero point.
    bool GetSelectionOrigin(LongPoint& out) const;
    // The pen the line-style swatch shows: the last selected shape's when every selected shape
    // has the same width code, else (or with nothing selected) the document's current pen.
    const PenModel* GetCurrentPen() const;
    // The fill the fill swatch shows: the last selected shape's when it has one, else the
    // document's current fill.
    const FillModel* GetCurrentFill() const;

    // An edit records its undo step and marks the drawing through one CEditStep. This and the
    // step's DropRedoSteps and RecordStepUnmarked are the exceptions, each named for what it leaves
    // out; nothing without a drawing. A change that marks the drawing but records no undo step (a
    // grid step, area read-outs shown, pictures dropped on the view, undo itself).
    void MarkModifiedWithoutStep();

    // The vertex links of the active layer, to read (they change through the layer's operations);
    // the shape linked at a vertex (-1: any vertex), handed out to be edited.
    const CLinkVertexList& GetActiveLinkVertices() const;
    bool FindLinkVertex(CVxShape* shape, int vertex, CVxShape*& linked);
    bool ActiveLayerContains(const CVxShape* shape) const;

    // What an attribute change did to one selected shape: it did not apply (the shape has no
    // such attribute), it changed the shape, or it changed the shape but a part was refused.
    enum class ShapeChange { kSkipped, kChanged, kRefused };
    // An attribute change (a pen's, a fill's, a parallel fill's parts): toShape changes every
    // unlocked selected shape, each one's area repainted before and after (wide: with the room a
    // thick pen needs), and the drawing is marked modified; when no shape took it, toCurrent
    // changes the drawing's current attributes instead, which the drawing takes whole. False
    // with no drawing or when a shape refused a part.
    bool ApplyAttributes(const std::function<ShapeChange(CVxShape&)>& toShape,
                         const std::function<void(CurrentAttributes&)>& toCurrent, bool wide);

private:
    // The one place the drawing's modified mark is set, for the edit steps and the exceptions above.
    friend class CEditStep;
    void SetModifiedMark(BOOL marked);

    IEditingSite& m_site;
    CSelection& m_selection;
    CUndoSteps& m_undo;
    CMapper& m_mapper;
};
