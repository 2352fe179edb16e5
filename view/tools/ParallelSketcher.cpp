/*
 * Shows and builds double lines and double polygons from the points that the plain line and
 * polygon tools track. DrawFeedback works out the two sides of the band from m_parallel, and
 * Finish hands the same model to the new shape. In the polygon tool the slot m_pts[m_nPoints] is
 * the moving point: it takes part in the feedback but not in the built shape.
 */
#include "view/tools/ParallelSketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"
#include "view/Snapper.h"
#include "view/tools/FeedbackDrawing.h"

#include <vector>

namespace {

}  // namespace

LongPoint CParallelLineSketcher::AdjustPoint(LongPoint point) {
    // Shift turns the line before Alt fits its length, so the length is fitted on the turned line.
    if (IsKeyDown(VK_SHIFT)) ConstrainAngle45(point, m_ptStart);
    if (IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(m_ptStart, point);
    return point;
}

void CParallelLineSketcher::DrawFeedback(CDC* pDC) {
    if (m_ptStart == m_ptEnd) return;
    const ParallelBand band = ComputeParallelBand(m_ptStart, m_ptEnd, m_parallel);
    const CMapper& mapper = m_edit->GetMapper();
    DrawLine(pDC, mapper, band.s1a, band.s1b);
    DrawLine(pDC, mapper, band.s2a, band.s2b);
}

bool CParallelLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // A line without length gives a band no direction, so it is refused before an edit step is
    // opened.
    if (m_ptStart == m_ptEnd) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    AddCreatedShape(new CVxParallelLine(m_ptStart, m_ptEnd, m_parallel), m_edit->GetDocument()->GetAttributes().m_pen,
                    nullptr);
    step.Commit();
    return true;
}

void CParallelPolySketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    // The bands of the segments, their sides meeting (mitred) at the inner points.
    std::vector<ParallelBand> bands;
    for (int i = 0; i < m_nPoints; ++i) {
        // Equal neighbours give no direction either; skipping them leaves only bands that have a
        // length.
        if (m_pts[i] == m_pts[i + 1]) continue;
        bands.push_back(ComputeParallelBand(m_pts[i], m_pts[i + 1], m_parallel));
    }
    if (!bands.empty()) {
        std::vector<LongPoint> side1{bands.front().s1a};
        std::vector<LongPoint> side2{bands.front().s2a};
        for (size_t i = 1; i < bands.size(); ++i) {
            LongPoint x;
            // Parallel sides have no meeting point, so the next band's own start then serves as
            // the corner. Each side ends up with one point more than there are bands: 3 bands give
            // 4 points.
            side1.push_back(LineIntersection(bands[i - 1].s1a, bands[i - 1].s1b, bands[i].s1a, bands[i].s1b, x)
                                ? x
                                : bands[i].s1a);
            side2.push_back(LineIntersection(bands[i - 1].s2a, bands[i - 1].s2b, bands[i].s2a, bands[i].s2b, x)
                                ? x
                                : bands[i].s2a);
        }
        side1.push_back(bands.back().s1b);
        side2.push_back(bands.back().s2b);
        for (size_t i = 1; i < side1.size(); ++i) {
            DrawLine(pDC, mapper, side1[i - 1], side1[i]);
            DrawLine(pDC, mapper, side2[i - 1], side2[i]);
            // Joints cross the band at inner corners only; the two ends belong to endCaps, bit 1
            // for the first and bit 2 for the last.
            if (m_parallel.joints != 0 && i + 1 < side1.size()) DrawLine(pDC, mapper, side1[i], side2[i]);
        }
        if ((m_parallel.endCaps & 1) != 0) DrawLine(pDC, mapper, side1.front(), side2.front());
        if ((m_parallel.endCaps & 2) != 0) DrawLine(pDC, mapper, side1.back(), side2.back());
    }
    POINT last;
    // Marks the last fixed corner, not the moving one, with a 5 by 5 pixel square; inverting the
    // square again restores the screen.
    mapper.DocToDevicePoint(&last, m_pts[m_nPoints > 0 ? m_nPoints - 1 : 0]);
    pDC->PatBlt(last.x - 2, last.y - 2, 5, 5, DSTINVERT);
}

bool CParallelPolySketcher::Finish(CDC* pDC, const LongPoint* current) {
    // Goes past CPolySketcher's Finish, which would add a plain polygon as well.
    CSketcher::Finish(pDC, current);
    if (m_nPoints < 2) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* polygon = new CVxParallelPolygon(m_nPoints, m_bClosed, m_parallel);
    for (int i = 0; i < m_nPoints; ++i) polygon->SetVertex(i, m_pts[i]);
    CKestraneDoc* doc = m_edit->GetDocument();
    AddCreatedShape(polygon, doc->GetAttributes().m_pen, m_bClosed ? &doc->GetAttributes().m_fill : nullptr);
    step.Commit();
    return true;
}
