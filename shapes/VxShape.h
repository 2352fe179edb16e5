// CVxShape: the base of every drawing object.
//
// A shape owns its pen, rotation angle (16.16 degrees, kept in [0, 360)), datum (the reference
// point of move-to and rotation), cached extent (bounding rectangle of the geometry without the
// pen), five object-information strings and a lock flag. Its geometry belongs to the subclasses,
// which expose their defining points as vertices (GetVertexCount, GetVertex, SetVertex); every
// base algorithm works through those three, so each subclass gets the base transforms.
//
// The attached text is the area read-out shown for this shape (a CVxDimStr). It is a shape of
// its own in the document's layer: this shape references it and does not delete it when
// destroyed; SetDimStr and DeleteDimStr replace and delete it explicitly. While an archive load
// is under way, a text written inside this shape's record is held by it until a list takes the
// text (CShapeLoadScope): a shape destroyed before then deletes it.
//
// Every geometry change ends with UpdateExtent (Flip leaves that to its caller) and
// re-establishes the datum. Integer results that do not fit wrap as int32 arithmetic does.
#pragma once

#include "shapes/CoordRecord.h"
#include "shapes/FillModel.h"
#include "shapes/FixedGeometry.h"
#include "shapes/LinkVertex.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeInfoStrings.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/ShapeRecordTypes.h"
#include "shapes/TextModel.h"

#include <afx.h>

#include <cstddef>
#include <cstdint>

class CDrawingContext;
class CMapper;
class CEdge;
class CTrackContext;
struct RotationParams;
class CRgn;
class CObList;
class CByteArray;
class CDWordArray;
class CLinkVertexContext;
class CPackedItem;
class CShapeDocument;
class CShapeView;
class DrawingFileContext;
struct DxfOutput;

class CVxShape : public CObject {
    DECLARE_SERIAL(CVxShape)

public:
    // Datum kinds: 0 or more is a vertex index.
    static constexpr int16_t kDatumFree = -1;
    static constexpr int16_t kDatumCentroid = -2;
    static constexpr int16_t kDatumDefault = -3;  // an argument only: resolved when set

    CVxShape();
    ~CVxShape() override;

    // Shapes live in CShapePool's blocks: a drawing read back reuses the memory of the one it
    // replaces. The size given to delete is that of the object's own class (virtual destructor).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    void Serialize(CArchive& ar) override;

    virtual BOOL IsClosed() const;
    virtual int16_t GetDefaultDatum() const;
    virtual void GetDefaultDatumPoint(LongPoint& out) const;
    virtual void GetCentroid(LongPoint& out) const;
    virtual const LongPoint& GetDatum(LongPoint& out) const;
    virtual void SetDatum(const LongPoint& point);
    virtual void SetDatumIndex(int16_t kind);
    virtual void CalcExtent(LongRect& out) const;
    virtual void AdjustExtentForPen(LongRect& r) const;
    virtual void UpdateExtent();
    virtual const LongRect* GetExtent() const;
    virtual void SetExtent(const LongRect& r);

    virtual PenModel* GetPen();
    virtual void SetPen(const PenModel& pen);
    // False when end marks were asked for (0x04, 0x08) and the shape refuses them.
    virtual BOOL SetPenParts(const PenModel& pen, uint8_t mask);
    virtual void CopyPen(const PenModel& pen);

    virtual BOOL HasFill() const;
    virtual FillModel* GetFill();
    virtual void SetFill(const FillModel& fill);
    virtual BOOL GetFillRgn(CRgn& region, CDrawingContext& dc);
    virtual void SetFillParts(const FillModel& fill, uint8_t mask);
    virtual void SetFillOpacity(int32_t opacity);
    virtual BOOL GetFillOpacity(int32_t& opacity);

    virtual BOOL HasParallelAttr() const;
    virtual ParallelModel* GetParallelAttr();
    virtual void SetParallelAttr(const ParallelModel& parallel);

    virtual BOOL HasTextAttr(uint8_t mask) const;
    virtual TextModel* GetTextAttr();
    virtual void SetTextAttr(const TextModel& text);
    virtual void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc);

    virtual BOOL HasCenter() const;
    virtual void GetCenter(LongPoint& out) const;
    virtual void GetRadii(LongPoint& out) const;

    virtual int GetVertexCount() const;
    virtual void GetVertex(LongPoint& out, int index) const;
    virtual void SetVertex(int index, const LongPoint& point);
    virtual int FindVertex(const LongPoint& point) const;
    virtual void GetFirstVertex(LongPoint& out) const;
    virtual void GetLastVertex(LongPoint& out) const;
    virtual int GetHandleCount() const;
    virtual void GetHandle(LongPoint& out, int index) const;
    virtual int GetEdgeCount() const;
    // A new edge the caller deletes, or null.
    virtual CEdge* GetEdge(int index) const;

    virtual void Draw(CDrawingContext& dc);
    virtual void DrawFill(CDrawingContext& dc);
    // The selection handles: a handle mark at every handle point, showing the lock.
    virtual void DrawHandles(CDrawingContext& dc);
    virtual void DrawOutline(CDrawingContext& dc);
    virtual void DrawFillPath(CDrawingContext& dc);
    virtual BOOL HitTest(const POINT& pt, const CMapper& mapper);
    // The first edge whose one-pixel stroke holds the device point (a new edge the caller
    // deletes), or null.
    virtual CEdge* HitEdge(const POINT& pt, const CMapper& mapper);
    virtual BOOL HitOutline(const POINT& pt, const CMapper& mapper);
    virtual BOOL HitFill(const POINT& pt, const CMapper& mapper);
    // The highest-numbered handle whose 10-pixel square (x - 5 .. x + 5, right and bottom edges
    // outside) holds the device point, or -1.
    virtual int HitHandle(const POINT& pt, const CMapper& mapper);
    virtual int HitCoordHandle(const POINT& pt, const CMapper& mapper);
    // On a handle hit appends the handle index and the shape.
    virtual void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                  const CMapper& mapper);

    virtual void Offset(const LongPoint& v);
    virtual void MoveTo(const LongPoint& point);
    virtual void Scale(const ScaleRatio& ratio, double factor);
    // replacement receives a shape that must take this one's place (the base never sets it).
    virtual void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement);
    // Centre kind 0: the centre (or the extent's middle), 1: the datum, 2: *point, else (0, 0).
    virtual void Rotate(int32_t angle, int16_t centreKind, const LongPoint* point);
    virtual void Mirror(const LongPoint& a, const LongPoint& b);
    // axis holds twice the flip axis (left + right, top + bottom); null: the extent's middle.
    virtual void Flip(uint8_t vertical, const LongPoint* axis);

    virtual void UpdateLayout(const CMapper& mapper);
    virtual int FindVertexInRect(LongPoint& out, const LongRect& r, int16_t flag) const;

    virtual BOOL CanSmooth() const;
    virtual void Smooth();
    virtual BOOL CanUnsmooth() const;
    virtual void Unsmooth();
    virtual BOOL CanExplode() const;
    virtual void Explode(CObList& shapes);
    virtual BOOL CanAddHandle(CVxShape** replacement);
    virtual int AddHandle(const POINT& pt, const CMapper& mapper);
    virtual BOOL CanDeleteHandle() const;
    virtual void DeleteHandle(int index, CVxShape** replacement);
    virtual CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper);
    virtual void Track(int x, int y, CTrackContext& context);
    virtual void ShowTrackSize(CTrackContext& context);
    virtual void DrawTrack(CDrawingContext& dc, CTrackContext& context);
    virtual void EndTrack(CTrackContext& context);
    // The area read-out's value after a change of the shape.
    virtual void UpdateMeasure(CShapeView& view);

    // Vertex links. A group appends its members.
    virtual void AddToArray(CShapeArray& shapes);
    // Moves the shapes linked to this one after it moved (context: the shapes already moved).
    // A locked partner stops the whole update with the user exception.
    virtual void UpdateLinks(CLinkVertexContext& context);
    // Moves own vertex to handle `handle` of the moved shape; true when this shape belongs to the
    // active layer.
    virtual BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle);
    virtual void UpdateLinkedDim(CShapeView& view, int code, CVxShape* moved, int vertex1, int vertex2);
    virtual void RemoveLinks(CLinkVertexList& list);
    virtual void RetargetLinks(CLinkVertexList& list, CVxShape* oldShape);
    virtual BOOL FindLink(const CLinkVertexList& list, int vertex, CVxShape** partner);
    // The shape (this one) when one of its edges equals e and both of e's ends are vertices,
    // with their indexes in first and second; null otherwise.
    virtual CVxShape* FindEdgeVertices(const CEdge& e, int& first, int& second);
    // Retargets the links of every replaced shape recorded in ReplacedShapeMap, then drops the
    // links of the shapes pending deletion and deletes them.
    static void CommitReplacedShapes(CLinkVertexList& list);

    // The drag loop of a handle (handle index, the client point of the press, an optional clip
    // in client pixels): true when a release after a move changed the shape. Nothing of the drag
    // survives its end, whatever ends it (a WM_QUIT is posted again).
    BOOL TrackHandle(int handle, const POINT& pt, CShapeView& view, const RECT* clip);
    // The number of handle drags running (0 or 1: a drag does not start another).
    static int GetTrackDepth();

    virtual BOOL CanShowArea() const;
    virtual long double GetArea(const ScaleRatio& ratio) const;
    // The attached text when it is shown, else null.
    virtual CVxShape* GetDimStr() const;

    virtual double GetUnrotatedWidth(const ScaleRatio& ratio) const;
    virtual double GetUnrotatedHeight(const ScaleRatio& ratio) const;
    virtual double GetLength(const ScaleRatio& ratio) const;
    virtual double GetPerimeter(const ScaleRatio& ratio) const;
    virtual double GetWidth(const ScaleRatio& ratio) const;
    virtual double GetHeight(const ScaleRatio& ratio) const;
    virtual long double GetTotalArea(const ScaleRatio& ratio) const;
    // Codes 9 to 13: the leading number of info string 1 to 5 when it holds only digits and
    // blanks; 0 otherwise, and 0 for a number past 64 bits.
    virtual int64_t GetInfoValue(int16_t code) const;
    // Six criteria (code 1-5 selects an info string, compared ignoring case in the system code
    // page; codes 0, 6, 128 and empty values are skipped): true when every criterion matches.
    virtual BOOL MatchInfo(const int16_t codes[6], const CString values[6]) const;
    // Title string id, row count n, n pairs (label string id, row type), zeros; or null.
    virtual const int32_t* GetCoordFields() const;
    // The datum into the record's datum entries (the classes add their rows); index is the
    // vertex the coordinate bar edits, -1 after a fresh read.
    virtual void GetCoords(CoordRecord& record, int& index) const;
    // Moves the shape so that its datum lands on the record's datum.
    virtual void SetCoords(const CoordRecord& record, int& index);
    virtual int GetShapeCount() const;

    // -- Documents and files (VxShapeRecords.cpp) ---------------------------------------------
    // After loading or pasting: colours and patterns bound to the document (ShapePatterns.h).
    virtual void BindToDocument(const CShapeDocument& document, uint8_t convert);
    // Before saving: the pattern entries this shape names are flagged in used; then named
    // through the writer's index map, owned bitmaps becoming table entries.
    virtual void MarkUsedPatterns(const CShapeDocument& document, CByteArray& used);
    virtual void PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap);
    // After loading: item numbers of the file's packed items become bitmaps or document items.
    virtual void IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap);
    // The fills the four passes above treat after the pen, by index from 0; null past the last
    // (the base keeps none).
    virtual FillModel* PatternFill(int index);
    // The shape's records in a drawing form; answers how many it wrote. The base fills the
    // form's common head (40 bytes sibling, 42 native; native order, type code left alone) in the
    // context's record buffer, enters the shape with its ordinal and writes nothing.
    virtual int WriteRecord(DrawingFileContext& context, RecordForm form);
    // The blocks after a native record: those of WriteSiblingInfo, which both formats share.
    void WriteNativeExtras(DrawingFileContext& context);
    // The base writes nothing.
    virtual void WriteDXF(const DxfOutput& out, int endMarks);
    // The trailer after the shape's record: the information block when an info string is not
    // empty, the attachment block when an area text is attached or text bytes are pending.
    void WriteSiblingInfo(DrawingFileContext& context);

    // -- The area read-out (VxShapeArea.cpp) --------------------------------------------------
    // Showing makes the read-out (a text of the area text class, made by its class name) for a
    // shape without one: its value is the shape's area in the document's units at the active
    // layer's scale, it takes the shape's pen and fill and the document's text attributes, sits
    // at the middle of the shape's extent, joins the active layer and is selected. Hiding takes
    // it out of the selection and the layer and deletes it.
    void ShowArea(BOOL show, CShapeView& view);
    // Deletes the read-out as hiding does, for shapes that can show one (a group: its members').
    virtual void DeleteAreaText(CShapeView& view);

    // Hooks of the attached-text protocol, answered by the text classes: whether this text is
    // shown, the shape it belongs to, and its value and tolerance texts (measured through the
    // drawing context).
    virtual BOOL IsTextShown() const;
    virtual void SetTextOwner(CVxShape* owner);
    virtual void SetStrings(CDrawingContext& dc, const CString& value, const CString& upper, const CString& lower);

    static CVxShape* New();
    // A deep copy through the archive form (no document: every versioned field is present).
    CVxShape* Clone() const;
    void EnsureDatum();
    // Raises the archive exception when a loaded datum names a vertex the shape lacks.
    void CheckLoadedDatum() const;

    void SetDimStr(CVxShape* text);
    void DeleteDimStr();
    CVxShape* DetachDimStr();
    BOOL HasAreaText() const;

    void GetInfoStrings(CString& s1, CString& s2, CString& s3, CString& s4, CString& s5) const;
    void SetInfoStrings(const CString& s1, const CString& s2, const CString& s3, const CString& s4,
                        const CString& s5);
    void SetInfoStringArray(const CString strings[5]);
    void CopyInfoStrings(const CVxShape& other);

    int32_t GetAngle() const { return m_angle; }
    void SetAngle(int32_t angle) { m_angle = NormalizeAngle(angle); }
    int16_t GetDatumKind() const { return m_datumKind; }
    // The datum point a file stored for the shape's datum kind, kept as stored: the kind's own
    // point, worked out from turned corners, can lie a unit away, and saving that instead would
    // change an unchanged drawing.
    void KeepStoredDatumPoint(const LongPoint& point) { m_datum = point; }
    BOOL IsLocked() const { return m_locked != 0; }
    void SetLocked(BOOL locked) { m_locked = locked ? 1 : 0; }
    const CString& GetInfo(int i) const { return m_info[i]; }
    CVxShape* GetAttachedText() const { return m_pDimStr; }
    // A number no other shape made while the program runs has (a copy gets one of its own). A
    // drawing read back is all new shapes; an undo snapshot carries the numbers, so that a window
    // finds the shapes it held again among those read back. Never stored in a file.
    uint64_t GetRuntimeId() const { return m_runtimeId.value; }
    void SetRuntimeId(uint64_t id) { m_runtimeId.value = id; }

protected:
    // The common head of a record in the given form, in the context's record buffer (native
    // order, type code left alone); enters the shape with its ordinal. What the base
    // WriteRecord does.
    void PutRecordHead(DrawingFileContext& context, RecordForm form);
    // Starts a record of the given form and type code in record: the head filled, with the
    // context's record buffer on record for that time.
    void StartRecord(DrawingFileContext& context, uint8_t* record, RecordForm form, uint16_t type);
    uint16_t HeadFlags(const DrawingFileContext& context) const;
    bool HasInfo() const;
    // Whether the datum is the default vertex at (within the point tolerance of) that vertex's point,
    // as the files give one back.
    bool IsDefaultVertexDatum() const;
    // The middle of the cached extent (halves truncated toward minus infinity).
    LongPoint GetExtentCentre() const;
    // The centre of a rotation drag by its centre kind: 0 the extent's middle, 1 the datum, 2 the
    // given point, else (0, 0).
    LongPoint GetRotationCentre(const RotationParams& rotation) const;
    // AdjustExtentForPen as if the pen had the given alignment.
    void AdjustExtentForPenAligned(LongRect& r, int alignment) const;
    // A shown attached text follows the move of the extent's centre, invalidated before and
    // after.
    void FollowWithAttachedText(CShapeView& view, const LongPoint& oldCentre);
    // Deselects, invalidates, removes and deletes the attached text (nothing without a document).
    void RemoveAreaText(CShapeView& view);

    PenModel m_pen;
    int32_t m_angle = 0;
    int16_t m_datumKind = kDatumCentroid;
    LongPoint m_datum;
    LongRect m_extent;
    ShapeInfoStrings m_info;
    uint8_t m_locked = 0;

private:
    friend class CShapeLoadScope;
    // Which load claimed this shape (mutable: a claim is bookkeeping, not a change of the shape).
    mutable CShapeLoadScope::ClaimMark m_loadClaim;
    struct RuntimeId {
        RuntimeId() : value(Next()) {}
        RuntimeId(const RuntimeId&) : value(Next()) {}
        RuntimeId& operator=(const RuntimeId&) { return *this; }
        static uint64_t Next();
        uint64_t value;
    };
    RuntimeId m_runtimeId;

protected:
    CVxShape* m_pDimStr = nullptr;
};

// Corners 0-3 of a rectangle turned by angle about corner 0 are re-formed into the order
// left-top, right-top, right-bottom, left-bottom of the unrotated frame.
void NormalizeRotatedRect(LongPoint corners[4], int32_t angle);

// Whether device point b lies in the square a +- 5 (left and top edges inside, right and bottom
// edges outside, as PtInRect).
bool PtNearPoint(const POINT& a, const POINT& b);
