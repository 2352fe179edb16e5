// CVxEllipse: the filled, optionally rotated ellipse inscribed in a rectangle's four corners. It
// is a CVxRectangle in everything that moves corners (handles, dragging, coordinate editing,
// mirroring, the archive form) and replaces the outline, the measures, the edge and the file
// records. Its handles cannot be linked, and it never turns into a polygon: stretched unevenly
// while rotated, it keeps its proportions.
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxRectangle.h"

// The drag state of an ellipse: the rectangle's tracked corners and the angle it is drawn with.
class CEllipseTrackContext : public CRectTrackContext {
public:
    CEllipseTrackContext(int32_t handle, void* parameter) : CRectTrackContext(handle, parameter) {}
    int32_t m_angle = 0;
};

// The centre (mean of the corners) and the radii (half the sides) of an ellipse's frame.
LongPoint EllipseFrameCentre(const LongPoint corners[4]);
LongPoint EllipseFrameRadii(const LongPoint corners[4]);

class CVxEllipse : public CVxRectangle {
    DECLARE_SERIAL(CVxEllipse)

public:
    static constexpr uint16_t kRecordType = kEllipseRecord;
    static constexpr int kRecordLength = 64;
    static constexpr int kNativeRecordLength = 68;

    CVxEllipse() = default;
    explicit CVxEllipse(int32_t kind) : CVxRectangle(kind) {}

    // The centre, whatever the kind.
    int16_t GetDefaultDatum() const override { return kDatumCentroid; }
    BOOL HasCenter() const override { return TRUE; }
    void GetCenter(LongPoint& out) const override;
    void GetRadii(LongPoint& out) const override;
    int GetEdgeCount() const override { return 1; }
    // The whole ellipse as one arc, starting and ending on the curve at the end of its own x axis.
    CEdge* GetEdge(int index) const override;

    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;
    void CollectHandleHit(CDWordArray&, CShapeArray&, const POINT&, const CMapper&) override {}

    BOOL CanExplode() const override { return FALSE; }
    BOOL CanAddHandle(CVxShape** replacement) override;
    BOOL CanDeleteHandle() const override { return FALSE; }

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;

    long double GetArea(const ScaleRatio& ratio) const override;
    double GetPerimeter(const ScaleRatio& ratio) const override;
    // Rows: the width, the height.
    const int32_t* GetCoordFields() const override;

    // A CIRCLE when the radii are equal, else one open POLYLINE along the curve.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Sibling form: centre, radii and angle rather than the corners.
    // Code 24: the fill, the kind byte, the centre and the two radii.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;
};
