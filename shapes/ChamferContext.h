// CChamferContext: joins two straight lines by a new line cut across the corner where their
// infinite lines meet, at given distances from that corner along each line; the two lines are
// trimmed or extended to the new line's ends.
//
// The lines are the caller's; the chamfer line is new and passes to the caller. The distances
// are kept between uses (the setup dialog writes them).
#pragma once

#include "shapes/TrimContext.h"

class CShapeView;
class CVxLineShape;

class CChamferContext : public CTrimContext {
public:
    CChamferContext() = default;

    // IntersectTwoLines, then the end of each line farther from the meeting point (the first
    // vertex at equal distances).
    bool Prepare(const CTypedPtrList<CObList, CVxShape*>& selection);
    // The chamfer from the point at the first distance along the first line to the point at the
    // second distance along the second, with the first line's pen; both lines now end at it.
    // A distance longer than its line's far end shows message 1019 through the view and makes
    // nothing (null); so does a context that was not prepared.
    CVxLineShape* MakeChamfer(CShapeView& view);

    // 16.16 distances from the meeting point.
    int32_t m_distance1 = 0x120000;
    int32_t m_distance2 = 0x120000;
    LongPoint m_far1;
    LongPoint m_far2;
};

// The point at distance d from x toward f.
LongPoint PointAlong(int32_t d, const LongPoint& x, const LongPoint& f);
