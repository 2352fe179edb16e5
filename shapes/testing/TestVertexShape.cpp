#include "shapes/testing/TestVertexShape.h"

IMPLEMENT_SERIAL(CTestVertexShape, CVxShape, 1)
IMPLEMENT_SERIAL(CTestAttachedText, CTestVertexShape, 1)

CTestVertexShape::CTestVertexShape(std::vector<LongPoint> points, bool closed, bool centre)
    : m_points(std::move(points)), m_closed(closed), m_centre(centre) {
    UpdateExtent();
    SetDatumIndex(kDatumDefault);
}

void CTestVertexShape::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_points.size()) << static_cast<uint8_t>(m_closed) << static_cast<uint8_t>(m_centre);
        for (const LongPoint& p : m_points) ar << p.x << p.y;
        return;
    }
    int32_t n = 0;
    uint8_t closed = 0, centre = 0;
    ar >> n >> closed >> centre;
    if (n < 0 || n > 1000) AfxThrowArchiveException(CArchiveException::badIndex);
    m_points.resize(static_cast<size_t>(n));
    for (LongPoint& p : m_points) ar >> p.x >> p.y;
    m_closed = closed != 0;
    m_centre = centre != 0;
}

void CTestVertexShape::GetCenter(LongPoint& out) const {
    if (m_centre && !m_points.empty()) {
        out = m_points[0];
    } else {
        CVxShape::GetCenter(out);
    }
}

void CTestVertexShape::GetVertex(LongPoint& out, int index) const {
    if (index >= 0 && index < GetVertexCount()) {
        out = m_points[static_cast<size_t>(index)];
    } else {
        out = kNullPoint;
    }
}

void CTestVertexShape::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < GetVertexCount()) m_points[static_cast<size_t>(index)] = point;
}

BOOL CTestVertexShape::HitOutline(const POINT& pt, const CMapper&) {
    for (const LongPoint& p : m_points) {
        if ((p.x >> 16) == pt.x && (p.y >> 16) == pt.y) return TRUE;
    }
    return FALSE;
}
