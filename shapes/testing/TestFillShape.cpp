/*
 * Implements a polygon shape around m_points, which drawing, area and archiving all read.
 * Serialize lets the base class go first and then adds the points, while WriteRecord builds
 * sibling records in a local buffer and leaves the native form to the base. A live count, raised
 * by both constructors and lowered by the destructor, lets tests notice leaked shapes.
 */
#include "shapes/testing/TestFillShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/SiblingRecords.h"

IMPLEMENT_SERIAL(CTestFillShape, CVxFillShape, 1)

CTestFillShape::CTestFillShape(std::vector<LongPoint> points, const FillModel& fill) : m_points(std::move(points)) {
    ++Live();
    m_fill = fill;
    UpdateExtent();
    SetDatumIndex(kDatumDefault);
}

int& CTestFillShape::Live() {
    static int live = 0;
    return live;
}

void CTestFillShape::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_points.size());
        for (const LongPoint& p : m_points) ar << p.x << p.y;
        return;
    }
    int32_t n = 0;
    ar >> n;
    // A bad count is refused before it sizes the vector; 0 and 1000 still pass.
    if (n < 0 || n > 1000) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<LongPoint> points(static_cast<size_t>(n));
    for (LongPoint& p : points) ar >> p.x >> p.y;
    // Replaced only after every point was read, so an archive that throws midway leaves the old
    // points in place.
    m_points = std::move(points);
}

void CTestFillShape::GetVertex(LongPoint& out, int index) const {
    out = index >= 0 && index < GetVertexCount() ? m_points[static_cast<size_t>(index)] : kNullPoint;
}

void CTestFillShape::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < GetVertexCount()) m_points[static_cast<size_t>(index)] = point;
}

void CTestFillShape::DrawOutline(CDrawingContext& dc) {
    if (!m_points.empty()) dc.DrawPolyline(m_points.data(), GetVertexCount(), true);
}

long double CTestFillShape::GetArea(const ScaleRatio& ratio) const {
    long double twice = 0;
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PointToUserUnits(ratio, m_points[i], x1, y1);
        PointToUserUnits(ratio, m_points[(i + 1) % n], x2, y2);
        // Shoelace sum, with the modulus joining the last vertex to the first: the square (0,0),
        // (2,0), (2,2), (0,2) adds 0 + 4 + 4 + 0 = 8, giving area 4. The sign follows the winding
        // direction, hence the negation below.
        twice += static_cast<long double>(x1) * y2 - static_cast<long double>(x2) * y1;
    }
    return twice < 0 ? -twice / 2 : twice / 2;
}

int CTestFillShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    if (form == RecordForm::kNative) return CVxFillShape::WriteRecord(context, form);
    // Zeroed so that bytes nobody sets go out as 0; the 4 extra bytes hold two shorts after the
    // head.
    uint8_t record[kShapeHeadSize + 4] = {};
    context.m_record = record;
    record[4] = 9;
    CVxFillShape::WriteRecord(context, form);
    uint8_t* cursor = record;
    // Swapping comes last before the write, since the buffer is no longer in native byte order
    // afterwards.
    SwapShapeHeader(cursor);
    SwapShorts(cursor, 2);
    context.WriteRecord(record, sizeof record);
    WriteSiblingInfo(context);
    return 1;
}
