// CEditingContext: what the drawing view's command groups and tools edit through: the drawing,
// the selection, the undo steps, the mapper, the view as the shapes see it and the repainting of
// shapes. The view builds it once, before its groups, and owns it; the context holds references
// only, owns none of them, and lives exactly as long as its view.
#pragma once

#include <afxtempl.h>

#include <functional>

struct CurrentAttributes;
class CKestraneDoc;
class CKestraneView;
class CMapper;
class CShapeView;
class CUndoCommands;
class CVxShape;

class CEditingContext {
public:
    using CSelection = CTypedPtrList<CObList, CVxShape*>;

    CEditingContext(CKestraneView& view, CSelection& selection, CUndoCommands& undo, CMapper& mapper)
        : m_view(view), m_selection(selection), m_undo(undo), m_mapper(mapper) {}
    CEditingContext(const CEditingContext&) = delete;
    CEditingContext& operator=(const CEditingContext&) = delete;

    // The drawing; null before the view has a document.
    CKestraneDoc* GetDocument() const;
    // The selected shapes, in the order they were selected (not owned: they belong to the layers).
    CSelection& GetSelection() const { return m_selection; }
    CUndoCommands& GetUndoCommands() const { return m_undo; }
    CMapper& GetMapper() const { return m_mapper; }
    // The view as the shapes see it: an edited shape's read-outs and links are updated through it.
    CShapeView& GetShapeView() const;
    // Repaints a shape's area with its handles (wide: with the room a thick pen needs), or that of
    // every selected shape.
    void InvalidateShape(CVxShape* shape, bool wide) const;
    void InvalidateSelection() const;

    // What an attribute change did to one selected shape: it did not apply (the shape has no
    // such attribute), it changed the shape, or it changed the shape but a part was refused.
    enum class ShapeChange { kSkipped, kChanged, kRefused };
    // An attribute change (a pen's, a fill's, a parallel fill's parts): toShape changes every
    // unlocked selected shape, each one's area repainted before and after (wide: with the room a
    // thick pen needs), and the drawing is marked modified; when no shape took it, toCurrent
    // changes the drawing's current attributes instead, which the drawing takes whole. False
    // with no drawing or when a shape refused a part.
    bool ApplyAttributes(const std::function<ShapeChange(CVxShape&)>& toShape,
                         const std::function<void(CurrentAttributes&)>& toCurrent, bool wide) const;

private:
    CKestraneView& m_view;
    CSelection& m_selection;
    CUndoCommands& m_undo;
    CMapper& m_mapper;
};
