/*
 * Keeps a shape's points in one list that the vertex, centre and hit queries read. A drag works on
 * a separate context: CreateTrackContext copies the points into it, Track rewrites that copy, and
 * EndTrack copies it back and renews the extent. Until EndTrack the shape keeps its old points.
 */
#include "shapes/testing/TestVertexShape.h"

#include "shapes/TrackContext.h"

IMPLEMENT_SERIAL(CTestVertexShape, CVxShape, 1)
IMPLEMENT_SERIAL(CTestAttachedText, CTestVertexShape, 1)

CTestVertexShape::CTestVertexShape(std::vector<LongPoint> points, bool closed, bool centre)
    : m_points(points.begin(), points.end()), m_closed(closed), m_centre(centre) {
    UpdateExtent();
    SetDatumIndex(kDatumDefault);
}

void CTestVertexShape::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_points.size()) << static_cast<uint8_t>(m_closed) << static_cast<uint8_t>(m_centre);
        StorePoints(ar, m_points);
        return;
    }
    int32_t n = 0;
    uint8_t closed = 0, centre = 0;
    ar >> n >> closed >> centre;
    // Checked before the cast, where -1 would become a huge size_t. A count of 1000 is accepted,
    // 1001 refused.
    if (n < 0 || n > 1000) AfxThrowArchiveException(CArchiveException::badIndex);
    m_points = LoadPointRun(ar, static_cast<size_t>(n));
    m_closed = closed != 0;
    m_centre = centre != 0;
}

void CTestVertexShape::GetCenter(LongPoint& out) const {
    // Vertex 0 doubles as the centre. Without points the base class answers.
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

// An index out of range is ignored. The extent is not renewed here.
void CTestVertexShape::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < GetVertexCount()) m_points[static_cast<size_t>(index)] = point;
}

BOOL CTestVertexShape::HitOutline(const POINT& pt, const CMapper&) {
    for (const LongPoint& p : m_points) {
        // The shift drops the fraction: 2.75 matches pixel 2, and -0.5 matches pixel -1.
        if ((p.x >> 16) == pt.x && (p.y >> 16) == pt.y) return TRUE;
    }
    return FALSE;
}

IMPLEMENT_SERIAL(CTestTrackedShape, CTestVertexShape, 1)

namespace {

class CTestTrackContext : public CTrackContext {
public:
    CTestTrackContext(int handle, void* parameter, std::vector<LongPoint> points)
        : CTrackContext(handle, parameter), m_start(points), m_points(std::move(points)) {}
    // Declared before m_points, so it copies the argument before that member moves it away.
    std::vector<LongPoint> m_start;
    std::vector<LongPoint> m_points;
};

}  // namespace

CTrackContext* CTestTrackedShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    if (m_refuseDrag) return nullptr;
    if (handle != CTrackContext::kWholeShape && (handle < 0 || handle >= GetVertexCount())) return nullptr;
    return new CTestTrackContext(handle, parameter, {m_points.begin(), m_points.end()});
}

void CTestTrackedShape::Track(int x, int y, CTrackContext& context) {
    ++tracks;
    // Thrown after the call is counted but before a point changes.
    if (m_throwOnTrack) AfxThrowUserException();
    auto& c = static_cast<CTestTrackContext&>(context);
    if (c.m_handle == CTrackContext::kWholeShape) {
        // Here x and y are an offset from the start points, so calls don't accumulate: from 10,
        // offsets 3 then 5 give 15, not 18.
        for (size_t i = 0; i < c.m_points.size(); ++i) c.m_points[i] = {c.m_start[i].x + x, c.m_start[i].y + y};
        return;
    }
    // For a single vertex x and y are its new position.
    c.m_points[static_cast<size_t>(c.m_handle)] = {x, y};
}

void CTestTrackedShape::ShowTrackSize(CTrackContext&) {
    ++sizesShown;
}

void CTestTrackedShape::DrawTrack(CDrawingContext&, CTrackContext&) {
    ++drawTracks;
}

void CTestTrackedShape::EndTrack(CTrackContext& context) {
    ++endTracks;
    const std::vector<LongPoint>& points = static_cast<CTestTrackContext&>(context).m_points;
    m_points.assign(points.begin(), points.end());
    UpdateExtent();
}
