// CVxCenterDim: the centre mark of a circle, ellipse or arc: a small cross and four arms that
// reach just past the outline along the two axes, turned by the shape's angle about the centre.
// It measures nothing (no value, no laid-out geometry, no end marks) and takes its three lengths
// from the standard's centre-mark sizes at the next UpdateLayout. Linked by its centre (link key
// -3), it follows the shape's centre, radii and, except for circles, rotation; while linked, its
// handles do not drag.
//
// Handles: 0 the centre, 1 to 4 the ends of the axes (top, right, bottom, left before turning).
//
// Archive form (versionable, schema 2): the CVxAssocDim form; centre and radii (x, y int32 each);
// the mark length, gap and extension (int32 each; not in schema 1, where they stay 0 until the next
// layout). A schema above 2 is refused with the archive exception.
#pragma once

#include "annotation/VxAssocDim.h"

#include "shapes/ShapeRecordTypes.h"
#include "shapes/TrackContext.h"

class CCenterDimTrackContext : public CTrackContext {
public:
    CCenterDimTrackContext(int32_t handle, void* parameter) : CTrackContext(handle, parameter) {}
    LongPoint center;
    LongPoint radii;
};

class CVxCenterDim : public CVxAssocDim {
    DECLARE_SERIAL(CVxCenterDim)

public:
    static constexpr uint16_t kRecordType = kCenterDimRecord;
    static constexpr int kRecordLength = 262;
    static constexpr int kNativeRecordLength = 266;
    static constexpr int kCentreLink = -3;

    CVxCenterDim(const DimStandard& standard, const DimFormat& format, const LongPoint& centre, int32_t rx,
                 int32_t ry);

    void Serialize(CArchive& ar) override;

    void GetCentroid(LongPoint& out) const override { out = m_center; }
    void CalcExtent(LongRect& out) const override;
    int GetVertexCount() const override { return 1; }
    void GetVertex(LongPoint& out, int) const override { out = m_center; }
    void SetVertex(int, const LongPoint& point) override { m_center = point; }
    int GetHandleCount() const override { return 5; }
    void GetHandle(LongPoint& out, int index) const override;

    void Draw(CDrawingContext& dc) override;
    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void Scale(const ScaleRatio& ratio, double factor) override;
    void UpdateLayout(const CMapper& mapper) override;
    void Explode(CObList& shapes) override;
    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;
    BOOL UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) override;
    // The record of either format: the common block, the centre and the two radii. The mark has
    // no value text record; the native record is followed by the label's record like every
    // dimension's.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    const LongPoint& GetRadii() const { return m_radii; }
    int32_t GetMarkLength() const { return m_markLength; }
    int32_t GetMarkGap() const { return m_markGap; }
    int32_t GetMarkExtension() const { return m_markExtension; }

protected:
    CVxCenterDim();

private:
    // The cross and arm segments in drawing order, turned by the shape's angle.
    int Segments(LongPoint out[6][2]) const;

    LongPoint m_center;
    LongPoint m_radii;
    int32_t m_markLength = 0;
    int32_t m_markGap = 0;
    int32_t m_markExtension = 0;
};
