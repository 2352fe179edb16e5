// CVxGroupShape: any number of shapes, groups included, bound into one object that is selected,
// transformed, given attributes, archived and written as one. The group owns its members and
// deletes them with itself; MoveMembersTo hands them back (ungrouping). The head of the member
// list is the topmost member: drawing and writing visit the members from the tail to the head,
// every other forwarding operation from the head to the tail.
//
// The group's own geometry is only its cached extent (the members' extents with their pens), its
// datum and its angle. Its pen and its fill are caches recomputed on every request from the
// unlocked members (GetPen, GetFill); locked members neither contribute nor break agreement.
//
// Archive form: the CVxShape form, then the member count (the framework's count) and each member
// as a framework object, head first. Loading refuses with the archive exception (badIndex) a
// null member, a member that is a group read before it (the group itself or one enclosing it), a
// member named twice, and groups nested deeper than kMaxNesting.
#pragma once

#include "shapes/OwnedShapeList.h"
#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"
#include "shapes/VxShape.h"

#include <afxtempl.h>

// The drag state of a group: the tracked rectangle (initially the cached extent) and the last
// move offset.
class CGroupTrackContext : public CTrackContext {
public:
    CGroupTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongRect m_rect;
    LongPoint m_offset;
};

class CVxGroupShape : public CVxShape {
    DECLARE_SERIAL(CVxGroupShape)

public:
    using MemberList = COwnedShapeList;

    // The sibling-format record type.
    static constexpr uint16_t kRecordType = kGroupRecord;
    // Groups inside groups that loading accepts.
    static constexpr int kMaxNesting = 64;

    CVxGroupShape();
    // The shapes of the list (CVxShape pointers), in its order; the group then owns them.
    explicit CVxGroupShape(const CObList& shapes);
    explicit CVxGroupShape(CVxShape* shape);
    ~CVxGroupShape() override = default;

    void Serialize(CArchive& ar) override;

    int16_t GetDefaultDatum() const override { return kDatumFree; }
    // The datum of the bottom-most member that is no group; corner 0 of the extent otherwise.
    void GetDefaultDatumPoint(LongPoint& out) const override;
    void GetCentroid(LongPoint& out) const override;
    // The members' extents, each enlarged for its pen.
    void CalcExtent(LongRect& out) const override;
    void AdjustExtentForPen(LongRect& r) const override;

    PenModel* GetPen() override;
    BOOL SetPenParts(const PenModel& pen, uint8_t mask) override;
    BOOL HasFill() const override { return FALSE; }
    FillModel* GetFill() override;
    void SetFill(const FillModel& fill) override;
    void SetFillParts(const FillModel& fill, uint8_t mask) override;
    void SetFillOpacity(int32_t opacity) override;
    // True with the opacity every unlocked member answers; false (and -1) when they differ, one
    // answers none, or no member is unlocked.
    BOOL GetFillOpacity(int32_t& opacity) override;

    // Corners 0-3 of the cached extent, then the middles of its sides.
    int GetHandleCount() const override { return 8; }
    void GetHandle(LongPoint& out, int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    BOOL HitFill(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                          const CMapper& mapper) override;

    void Offset(const LongPoint& v) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    // Every member is mapped; a member that answers a replacement is replaced by it in place and
    // scheduled for deletion (CommitReplacedShapes). The group itself is never replaced.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;
    void Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) override;
    void Mirror(const LongPoint& a, const LongPoint& b) override;
    void Flip(uint8_t vertical, const LongPoint* axis) override;

    void UpdateLayout(const CMapper& mapper) override;
    int FindVertexInRect(LongPoint& out, const LongRect& r, int16_t flag) const override;

    // Handles -1 (a move), -2 (a rotation preview) and 0-7; corners keep the proportions unless
    // Alt is held.
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;
    void UpdateMeasure(CShapeView& view) override;
    void DeleteAreaText(CShapeView& view) override;

    void AddToArray(CShapeArray& shapes) override;
    void UpdateLinks(CLinkVertexContext& context) override;
    void RemoveLinks(CLinkVertexList& list) override;
    // oldShape must be a group with at least as many members: members retarget by position.
    void RetargetLinks(CLinkVertexList& list, CVxShape* oldShape) override;
    BOOL FindLink(const CLinkVertexList& list, int vertex, CVxShape** partner) override;
    CVxShape* FindEdgeVertices(const CEdge& e, int& first, int& second) override;

    long double GetTotalArea(const ScaleRatio& ratio) const override;
    // Rows: the percentage, the width, the height (of the members' extent).
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    // Moves to the record's datum, then maps the members' extent onto the size the record gives;
    // index is the anchor kind (0-3 a corner, 4-7 a side).
    void SetCoords(const CoordRecord& record, int& index) override;
    int GetShapeCount() const override;

    void BindToDocument(const CShapeDocument& document, uint8_t convert) override;
    void MarkUsedPatterns(const CShapeDocument& document, CByteArray& used) override;
    void PatternsToIndexes(CShapeDocument& document, const CDWordArray& indexMap) override;
    void IndexesToPatterns(const CPackedItem* items, int itemCount, const CDWordArray& indexMap) override;
    // The members' records (tail to head, the group as their owner), then the group's record
    // listing the identities of the members that wrote one (code 0x8033); nothing when none did.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;
    void WriteDXF(const DxfOutput& out, int endMarks) override;

    // The fill shared by the unlocked members (same kind and value), else the default fill; its
    // opacity by GetFillOpacity's rule.
    virtual void UpdateCommonFill();
    // The default pen, taking the value and opacity of the unlocked members when all share them.
    virtual void UpdateCommonPen();

    // A new topmost member.
    void AddHead(CVxShape* shape);
    // Appends every member, in order, to the list; the group is left empty.
    void MoveMembersTo(CObList& shapes);
    // With recursive, nested groups are searched instead of compared.
    BOOL Contains(const CVxShape* shape, BOOL recursive) const;
    // The topmost member hit (with recursive, inside nested groups), or null.
    CVxShape* HitMember(const POINT& pt, const CMapper& mapper, BOOL recursive) const;
    // When the shape is inside, recomputes the extent of every group on the path to it,
    // innermost first.
    BOOL UpdateIfContains(const CVxShape* shape);
    // The members' extent without their pens, leaving out associative dimensions unless the
    // group holds nothing else.
    void GetMembersExtent(LongRect& out) const;

    const MemberList& GetMembers() const { return m_members; }

private:
    // The shared opacity of the unlocked members' fills, or false.
    bool CommonOpacity(int32_t& opacity);
    void DeleteMembers();

    MemberList m_members{10};
    FillModel m_commonFill;
};
