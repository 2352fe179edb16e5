// CSubContext: the Subtract command's geometry. It cuts a closed shape (or, with a line, the
// half-plane on each side of it) out of other closed shapes: both outlines are split at their
// crossings, and the pieces of the target outside the cutter and of the cutter inside the
// target are walked into closed outlines.
//
// Ownership: the shapes given are never changed. The edges of a subtraction belong to the
// context only while it runs and are deleted however it ends; the shapes it builds are new and
// pass to the caller through the result list (the context deletes any it still holds).
#pragma once

#include "shapes/Edge.h"
#include "shapes/MetaContext.h"
#include "shapes/OwnedShapeList.h"
#include "shapes/VxMetaPolyShape.h"

#include <afxtempl.h>

class CVxShape;

class CSubContext : public CMetaContext {
public:
    using CShapeList = CTypedPtrList<CObList, CVxShape*>;
    enum Side : int { kOnOutline = 0, kInside = 1, kOutside = 2 };

    CSubContext() = default;
    ~CSubContext() override;

    // Unlocked, and either closed with a non-zero area and no area read-out, or a plain line.
    static bool IsEligible(const CVxShape& shape);
    // The cutter is eligible and overlaps (by extent) an eligible shape of the list.
    static bool CanSubtract(const CVxShape& cutter, const CShapeList& shapes);
    // Cuts each eligible shape of the list by the cutter; the list keeps only the shapes that
    // were cut, and every new shape goes to results.
    void SubtractFrom(CVxShape& cutter, CShapeList& shapes, CShapeList& results);
    // The pieces of one target into results; false when it was not cut.
    bool SubtractOne(CVxShape& target, CVxShape& cutter, CShapeList& results);
    // The outline subtraction into the context's own results; false when nothing was built.
    bool Subtract(const CVxShape& target, const CVxShape& cutter);
    // A closed polygon over the target's extent grown by 20 units, on side 1 or side 0 of the
    // line through a and b; null when the line misses it. The caller owns it.
    static CVxShape* HalfPlanePolygon(const CVxShape& target, const LongPoint& a, const LongPoint& b, int side);
    // Where p lies with respect to the shape's outline.
    static int InsideTest(const LongPoint& p, const CVxShape& shape);

    CShapeList& GetResults() { return m_results; }

private:
    // The side of an edge of list k against the other shape: its start, else its end, else its
    // middle.
    int Classify(const CEdge& edge, int k) const;
    // Looks in the list other than k for the edge that continues the outline at p; takes it out,
    // sets the cursor past it in its direction and makes that list current.
    CEdge* FindContinuation(const LongPoint& p, POSITION& cursor, int& k, bool& backward);
    void ClearEdges();

    const CVxShape* m_cutter = nullptr;
    const CVxShape* m_target = nullptr;
    // 0: the target's edges, 1: the cutter's.
    CEdgeList m_edges[2];
    COwnedShapeList m_results;
};
