// CTrimContext: the geometry of two crossing straight lines for the trim, extend, chamfer and
// fillet tools: where their infinite lines meet, and the cutting of one line at a point, which
// moves one of its ends or splits it in two.
//
// The lines are the caller's (not owned); the context moves their ends. A piece split off by a
// cut is new and passes to the caller. Everything is 0 in a new context.
#pragma once

#include "shapes/LongPoint.h"

#include <afxtempl.h>

#include <cstdint>

class CVxShape;

class CTrimContext {
public:
    // Cutting modes.
    enum Mode : int32_t { kAutomaticTrim = 0, kManualTrim = 1, kLeaveLine = 2 };

    CTrimContext() = default;
    virtual ~CTrimContext() = default;
    CTrimContext(const CTrimContext&) = delete;
    CTrimContext& operator=(const CTrimContext&) = delete;

    // True only for exactly two unlocked shapes of the line class itself (not a subclass) whose
    // infinite lines meet: answers the vertices of the list's first line (a0, a1) and of its last
    // (b0, b1) and keeps the lines and the meeting point.
    bool IntersectTwoLines(const CTypedPtrList<CObList, CVxShape*>& selection, LongPoint& a0, LongPoint& a1,
                           LongPoint& b0, LongPoint& b1);
    // Cuts a line at F, the foot of the perpendicular from reference on it, measuring from point.
    // With extend, a foot beyond the line (outside its end-point rectangle grown by one raw unit)
    // moves the line's nearer end to it. Otherwise by the cutting mode: automatic trim moves one
    // end to F, chosen by the end rule (0: vertex 1 when point lies at or past F going from v0
    // toward v1, measured along the line, so that the part away from point stays; 1: vertex 1
    // when |v0 - point| >= |v1 - point|; 2: vertex 1 when |v0 - F| >= |v1 - F|, and at equal
    // distances the line is also split); manual trim splits the line at F unless F is an end;
    // kLeaveLine changes nothing. Answers the piece split off (a copy from F to the old vertex 1,
    // extent updated, default datum) or null.
    CVxShape* CutLineAt(const LongPoint& point, const LongPoint& reference, CVxShape* line, bool extend, int endRule);
    // IntersectTwoLines, and the meeting point must lie on the segments: with both, within the
    // overlap of their end-point boxes; otherwise within at least one box. A box of no width or
    // height is widened by one raw unit on each side of its thin direction.
    bool SetUpFromSelection(const CTypedPtrList<CObList, CVxShape*>& selection, bool both);
    // Cuts both lines at the meeting point by the mode (end rule 2); the pieces split off go to
    // the two results (null where none).
    void Trim();

    int32_t m_mode = kAutomaticTrim;
    CVxShape* m_line1 = nullptr;
    CVxShape* m_line2 = nullptr;
    LongPoint m_intersection;
    CVxShape* m_result1 = nullptr;
    CVxShape* m_result2 = nullptr;
};
