// CExtrudeSketcher: from a point on a straight edge of a shape the user draws a path (one
// segment, or several clicked one after another), and the shape's outline grows a band of the
// parallel-line width along it. The first segment never runs closer to the edge than the angle
// at which both sides of the band still start inside the edge. The shape is replaced by the new
// outline: one shape, or two when an open shape gets a band without an end cap.
#pragma once

#include "shapes/ParallelModel.h"
#include "view/tools/PolySketcher.h"

#include <cstdint>
#include <vector>

class CVxShape;

class CExtrudeSketcher : public CPolySketcher {
public:
    // e2 and e1: the clicked edge's end and start; the shape is not owned.
    CExtrudeSketcher(const ParallelModel& parallel, uint8_t multiSegment, const LongPoint& e2, const LongPoint& e1,
                     CVxShape* shape);

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    // The two sides of the band along a path, each from the edge's line outwards (the first
    // side of each segment's offset lines first). False when the path has no length.
    bool BandSides(const std::vector<LongPoint>& path, std::vector<LongPoint>& first,
                   std::vector<LongPoint>& second) const;

    ParallelModel m_parallel;
    uint8_t m_bMultiSegment;
    LongPoint m_e2;
    LongPoint m_e1;
    CVxShape* m_pShape;
    int32_t m_nMinAngle = 0;

private:
    // The path the band follows: the fixed points and, for feedback, the moving one.
    std::vector<LongPoint> Path(bool withMoving) const;
};
