// CFilletContext: joins two straight lines by a circular arc of a given radius tangent to both.
// Each pair of line arms (the directions from the lines' meeting point toward their vertices)
// can take a fillet; when more than one is possible, the candidates wait for the user's choice
// (the view draws them and hit-tests the click), and the chosen one is taken: the lines are cut
// at its tangent points and the arc passes to the caller.
//
// States: idle; choosing (MakeCandidates answered -1, until a candidate is taken or the
// candidates are cleared), during which CanFillet refuses; done. The context owns its candidates
// until one is taken and deletes the others. Radius and arc choice are kept between uses.
#pragma once

#include "shapes/TrimContext.h"

class CDrawingContext;
class CVxArcShape;

class CFilletContext : public CTrimContext {
public:
    static constexpr int kCandidateCount = 4;

    CFilletContext() = default;
    ~CFilletContext() override;

    // False while choosing; otherwise IntersectTwoLines.
    bool CanFillet(const CTypedPtrList<CObList, CVxShape*>& selection);
    // Builds the candidates for the arm pairs (A0, B0), (A0, B1), (A1, B0), (A1, B1) into the
    // slots of that order. Answers 0 when no fillet is possible, -1 when several wait for a
    // choice (choosing), else the number (slot + 1) of the single candidate.
    int MakeCandidates();
    void DrawCandidates(CDrawingContext& dc);
    // The slot of the first candidate on whose side of both lines the drawing point lies, or -1.
    int HitCandidate(const LongPoint& point) const;
    // The candidate of the slot, which leaves the context; the others are deleted, choosing ends
    // and both lines are cut at its tangent points, keeping their parts away from the meeting
    // point. Null for an empty slot or an index outside the slots.
    CVxArcShape* TakeCandidate(int index);
    // Deletes every candidate and ends choosing.
    void ClearCandidates();

    const CVxArcShape* GetCandidate(int index) const;
    bool IsChoosing() const { return m_choosing != 0; }

    // 16.16.
    int32_t m_radius = 0x120000;
    // 1: each candidate is the shorter arc between its tangent points; 0: the longer one.
    int32_t m_shortArc = 1;

private:
    CVxArcShape* m_candidates[kCandidateCount] = {};
    uint8_t m_choosing = 0;
};

// The centre of the circle of radius r tangent to line A on the side of its arm toward a (a' its
// other point) and to line B on the side of its arm toward b, with its feet on both lines; false
// for parallel or degenerate lines.
bool FilletCentre(int32_t r, const LongPoint& a, const LongPoint& aOther, const LongPoint& b, const LongPoint& bOther,
                  LongPoint& centre, LongPoint& tangentA, LongPoint& tangentB);
