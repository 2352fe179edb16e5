// CLayer: a named layer of a drawing. It owns an ordered list of shapes (the head is drawn last,
// so it lies on top) and the vertex links between them, carries its own drawing scale and
// snap-grid step, and can be hidden or greyed. Deleting a layer deletes the links first, then
// the shapes from the head.
#pragma once

#include "shapes/LinkVertex.h"
#include "shapes/OwnedShapeList.h"
#include "shapes/VxShape.h"

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <unordered_set>
#include <vector>

class CKestraneDoc;
class CDrawingContext;
class CVxGroupShape;
class CShapeDocument;
class CShapeView;

class CLayer : public CObject {
    DECLARE_SERIAL(CLayer)

public:
    CLayer();
    ~CLayer() override;

    // The whole layer: its settings, shapes, links and the stored extra value. A loaded link to a
    // shape the layer does not hold, or to a vertex that is neither -3 nor a handle of its shape,
    // is refused with the archive exception.
    void Serialize(CArchive& ar) override;
    // Only the settings (flags, name, scale, grid step), as the layer-setup defaults keep them.
    void SerializeSettings(CArchive& ar);

    // Draws the shapes from the tail (bottom) to the head (top) through the context: nothing when
    // hidden; greyed unless showGreyedNormally; texts left out with hideText; skip (the text open
    // in the editor) left out; shapes outside the clip left out. Holding Ctrl+Break breaks the
    // drawing off between two shapes: true then, else false. The keys are read before the first
    // shape and then every few hundred shapes or 50 ms (CBreakPoll).
    bool Draw(CDrawingContext& dc, bool showGreyedNormally, bool hideText, const CVxShape* skip) const;

    // Union of the shapes' extents, each grown by its pen unless shapesOnly; an empty layer
    // gives (0, 0, -1.0, -1.0).
    void GetExtent(LongRect& out, BOOL shapesOnly) const;
    // The number of shapes; with deep, groups count their members.
    int GetShapeCount(BOOL deep) const;
    BOOL ContainsShape(const CVxShape* shape) const;
    // Puts shape right after old and deletes old with its links; false when old is not here.
    BOOL ReplaceShape(CVxShape* old, CVxShape* shape);
    // The listed shapes take old's place in list order; old is deleted.
    BOOL ReplaceShapeWithList(CVxShape* old, CObList& shapes);
    // Rescales the shapes from ratio oldRatio to newRatio (factor: the resolution change, 0 when
    // none). False, with nothing changed, when the enlarged layer would not fit the drawing.
    BOOL Rescale(int newIndex, CKestraneDoc& doc, const ScaleRatio& oldRatio, const ScaleRatio& newRatio,
                 double factor);
    BOOL SetScale(int newIndex, CKestraneDoc& doc);
    // The shape under a device point, from the top. With a start shape (the previous hit) the
    // search begins after it and wraps around, so that repeated clicks step through overlapping
    // shapes; a start shape not in the layer gives null. Texts are passed over with skipText.
    CVxShape* HitTest(const POINT& pt, const CMapper& mapper, BOOL skipText, CVxShape* start);
    // The list rebuilt in layer order (head first) with only this layer's shapes, and without the
    // locked ones when dropLocked.
    void SortInLayerOrder(CObList& list, BOOL dropLocked) const;
    // The position of the first layer shape (in layer order) that the list holds, or null.
    POSITION FindFirstOf(const CObList& list) const;
    // Every shape recomputes its read-outs for the view (after the scale or units changed).
    void RecalcShapes(CShapeView& view);
    // Deletes every link, then every shape.
    void DeleteAll();
    // Deletes every link and hands every shape, in order, to the caller, who deletes them.
    void TakeAll(std::vector<CVxShape*>& shapes);
    // Every shape but the area read-outs takes its palette colours and document patterns as
    // values of its own (before the layer is saved as stationery).
    void BindShapes(const CShapeDocument& document);

    // The settings, as the layer-setup dialog, the readers and the view use them; SetScaleIndex
    // only records the index (SetScale rescales the shapes to it).
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int32_t GetScaleIndex() const { return m_scaleIndex; }
    void SetScaleIndex(int32_t index) { m_scaleIndex = index; }
    // The snap-grid step: an index into the grid steps of the layer's scale.
    int32_t GetGridStep() const { return m_gridStep; }
    void SetGridStep(int32_t step) { m_gridStep = step; }
    bool IsHidden() const { return m_hidden != 0; }
    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }
    bool IsGreyed() const { return m_greyed != 0; }
    void SetGreyed(bool greyed) { m_greyed = greyed ? 1 : 0; }
    // The shapes, head on top, and the vertex links between them: the layer's own lists, which
    // own what they hold. They change only through the operations below.
    const COwnedShapeList& GetShapes() const { return m_shapes; }
    const CLinkVertexList& GetLinks() const { return m_links; }

    // -- Operations on the lists. After each, every link names a shape the layer holds (in its
    // list or inside one of its groups): LinksNameOwnShapes.
    // Puts the shape on top, or at the bottom; the layer owns it from then on.
    POSITION AddShape(CVxShape* shape);
    POSITION AddShapeAtBottom(CVxShape* shape);
    // Puts the listed shapes on top, the list's head topmost.
    void AddShapes(const CObList& shapes);
    // Takes the shape out with its links (a group's: those of its members) and hands it to the
    // caller; null when the list does not hold it. DeleteShape deletes it; false when not held.
    CVxShape* RemoveShape(CVxShape* shape);
    BOOL DeleteShape(CVxShape* shape);
    // Moves the listed shapes, each in turn put on top of target, with the link entries that name
    // them (or a shape inside them); link groups left short on either side are cleaned up. True
    // when a moved shape was linked with a locked shape that stays.
    bool MoveShapesTo(const std::vector<CVxShape*>& shapes, CLayer& target);
    // Takes every shape of other, in order, below this layer's; other's links go.
    void TakeShapesOf(CLayer& other);
    // Moves the shape at pos to just above (toward the head) or below the shape at anchor.
    void Restack(POSITION pos, POSITION anchor, bool above);
    // The group takes the place of the topmost of its members in the list, and the members leave
    // the list: their links stay, naming shapes inside the group.
    void GatherIntoGroup(CVxGroupShape* group);
    // Appends the entry, or deletes it when it names a shape the layer does not hold; true when
    // appended. AddLinks takes every entry of links so (links is emptied), in order.
    bool AddLink(CLinkVertex* entry);
    void AddLinks(CLinkVertexList& links);
    void RemoveAllLinks() { m_links.RemoveAll(); }
    // The layer's invariant: every link names a shape it holds.
    bool LinksNameOwnShapes() const;

    // -- Link upkeep for an edit of a shape's vertices, made through the shape: each changes only
    // the entries of the shape named.
    // The shape's vertices i and j were exchanged.
    void SwapVertexLinks(const CVxShape* shape, int i, int j);
    // The shape's vertices from `from` on moved by delta (vertices were inserted before them).
    void ShiftVertexLinks(const CVxShape* shape, int from, int delta);
    // count of the shape's vertices from vertex on were deleted: their links go, and the links of
    // the vertices above move down.
    void DeleteVertexLinks(const CVxShape* shape, int vertex, int count);
    // The shape's links go (a group's: those of its members); true when in some link group it was
    // linked with a locked shape.
    bool UnlinkShape(const CVxShape* shape);

    // -- Replacing shapes with their links.
    // The replacements recorded during one edit (ReplacedShapeMap) take effect: a replaced shape
    // of the list gives its place to its replacement and is deleted, every replaced shape's links
    // name its replacement, and the shapes waiting for deletion go with their links.
    void CommitReplacedShapes();
    // The listed shapes take old's place in list order, and old's links: a link of a vertex below
    // split names the list's head, the others its tail. Old is deleted (a group with the links of
    // its members). False, with nothing changed, when the list does not hold old.
    BOOL ReplaceShapeKeepingLinks(CVxShape* old, const CObList& shapes, int split);
    BOOL ReplaceShapeKeepingLinks(CVxShape* old, CVxShape* shape);

    // -- Loading: a reader places every shape a file lists, then drops some and gathers others
    // into the groups that hold them.
    // Deletes every listed shape the list holds, with its links.
    void DeleteShapes(const std::unordered_set<const CVxShape*>& shapes);
    // The shapes of the list that one of its groups holds leave the list; their links stay,
    // naming shapes inside the group.
    void SettleGroupMembers();
    // Deletes, with their links, the shapes the drawing files leave out (texts without
    // characters, groups and paths left with nothing in them, inside groups as well): a drawing
    // read from a form that holds them is then the drawing every form saves and gives back.
    void DropShapesFilesLeaveOut();
    // Measures each dimension's text again and lays the dimension out again (inside groups as
    // well), its defining points kept, as the native and sibling readers build a dimension: a
    // dimension read from a form that keeps its layout (the archive form) then shows what every
    // form saves and gives back, whatever layout it was stored with.
    void LayOutDimensionsAgain(const CKestraneDoc& document);
    // Takes every colour of the shapes' fills and parallel fills (inside groups and dimensions as
    // well) as the drawing files hold it for a palette of paletteSize entries (HeldColour).
    void HoldColoursAsFilesDo(int paletteSize);
    // Takes every dimension's value text (inside groups as well) as the drawing files hold it
    // (CVxAssocDim::HoldValueTextAsFilesDo).
    void HoldValueTextsAsFilesDo();

    // The stored extra value, kept for the archive form.
    int32_t GetExtraInt() const { return m_extraInt; }
    void SetExtraInt(int32_t value) { m_extraInt = value; }

private:
    void CheckLoadedLinks() const;
    // Deletes every link naming one of the shapes.
    void DeleteLinksNaming(const std::unordered_set<const CVxShape*>& shapes);

    int32_t m_gridStep = 0;
    int32_t m_scaleIndex = 0;
    uint8_t m_hidden = 0;
    uint8_t m_greyed = 0;
    CString m_name;
    COwnedShapeList m_shapes;
    CLinkVertexList m_links;
    int32_t m_extraInt = 0;
};
