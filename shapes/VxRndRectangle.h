// CVxRndRectangle: a corner rectangle with rounded corners. It moves its corners as the
// rectangle does and adds two corner radii, a corner kind and a ninth handle (the centre of
// corner 0's arc) that sets the radii. Its outline is four sides joined by four quarter arcs.
//
// Corner kinds: 0 elliptical corners (two independent radii), 1 circular corners (the radii kept
// equal), 2 circular corners that grow and shrink with the rectangle while it is resized.
//
// The stored radii may exceed half the size (as set by the tool, by scaling or from a file); they
// are brought back within it whenever the size changes, and drawing always uses a brought-back
// copy.
//
// Archive form: the CVxRectangle form, then the corner kind (int32) and the radii x, y (int32).
#pragma once

#include "shapes/ShapeRecordTypes.h"
#include "shapes/VxRectangle.h"

// The drag state of a rounded rectangle: tracked corners, tracked radii and the drawing angle.
class CRndRectTrackContext : public CRectTrackContext {
public:
    CRndRectTrackContext(int32_t handle, void* parameter) : CRectTrackContext(handle, parameter) {}
    LongPoint m_radii;
    int32_t m_angle = 0;
};

// Keeps radii drawable within a rectangle of the given unrotated size: a radius of 0 or less
// becomes 1.0, one above half the size becomes half the size, and corners other than elliptical
// take the smaller of the two.
void ClampCornerRadii(LongPoint& radii, const LongPoint& size, int32_t cornerKind);

// The twelve points of a rounded outline: P0-P1 top side, P3-P4 right, P6-P7 bottom, P9-P10
// left, and P2, P5, P8, P11 the centres of the arcs at corners 1, 2, 3 and 0.
void RndRectOutlinePoints(LongPoint out[12], const LongPoint corners[4], const LongPoint& radii, int32_t angle);

class CVxRndRectangle : public CVxRectangle {
    DECLARE_SERIAL(CVxRndRectangle)

public:
    static constexpr int32_t kEllipticalCorners = 0;
    static constexpr int32_t kCircularCorners = 1;
    static constexpr int32_t kGrowingCorners = 2;
    static constexpr uint16_t kRecordType = kRndRectangleRecord;
    static constexpr int kRecordLength = 96;
    static constexpr int kNativeRecordLength = 100;
    static constexpr int kRadiusHandle = 8;

    CVxRndRectangle() = default;
    explicit CVxRndRectangle(int32_t cornerKind) : CVxRectangle(kCornerKind), m_cornerKind(cornerKind) {}

    // Refuses a corner kind outside 0 to 2.
    void Serialize(CArchive& ar) override;

    int GetHandleCount() const override { return 9; }
    void GetHandle(LongPoint& out, int index) const override;
    int GetEdgeCount() const override { return 8; }
    // Top side, corner 1, right side, corner 2, bottom side, corner 3, left side, corner 0.
    CEdge* GetEdge(int index) const override;

    void DrawOutline(CDrawingContext& dc) override;
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;

    void Scale(const ScaleRatio& ratio, double factor) override;
    // Each radius scales by the geometric mean of the two scalings; never a polygon.
    void MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) override;

    BOOL CanExplode() const override { return TRUE; }
    // One shape per edge, with the pen: lines for the sides, arcs for the corners.
    void Explode(CObList& shapes) override;
    BOOL CanAddHandle(CVxShape** replacement) override;
    BOOL CanDeleteHandle() const override { return FALSE; }

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    long double GetArea(const ScaleRatio& ratio) const override;
    double GetPerimeter(const ScaleRatio& ratio) const override;
    const int32_t* GetCoordFields() const override;
    void GetCoords(CoordRecord& record, int& index) const override;
    void SetCoords(const CoordRecord& record, int& index) override;

    // One closed POLYLINE, each corner written as a cubic curve.
    void WriteDXF(const DxfOutput& out, int endMarks) override;
    // Code 11: the fill, the unturned corners, the corner code and the doubled radii.
    int WriteRecord(DrawingFileContext& context, RecordForm form) override;

    int32_t GetCornerKind() const { return m_cornerKind; }
    const LongPoint& GetCornerRadii() const { return m_radii; }
    void SetCornerRadii(const LongPoint& radii) { m_radii = radii; }

private:
    // The unrotated size of the rectangle through corners 0 and 2 turned by angle.
    static LongPoint UnrotatedSize(const LongPoint corners[4], int32_t angle);

    LongPoint m_radii;
    int32_t m_cornerKind = kCircularCorners;
};
