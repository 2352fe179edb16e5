#include "shapes/EdgeSplitting.h"

#include <afxcoll.h>

namespace {

// Splits allowed beyond the most that two outlines can cross (touching vertices split too).
constexpr INT_PTR kSpareSplits = 64;

// Pieces that Intersect split off, deleted unless they were moved into an edge list.
class PieceList : public CObList {
public:
    PieceList() = default;
    ~PieceList() override {
        while (!IsEmpty()) delete static_cast<CEdge*>(RemoveHead());
    }
    // Moves every piece into the list right after at, in order.
    void MoveAfter(CEdgeList& list, POSITION at) {
        while (!IsEmpty()) at = list.InsertAfter(at, static_cast<CEdge*>(RemoveHead()));
    }
};

}  // namespace

SplitResult SplitAtCrossings(CEdgeList& outer, CEdgeList& inner) {
    const INT_PTR n = outer.GetCount();
    const INT_PTR m = inner.GetCount();
    const INT_PTR pieceLimit = n + m + 4 * n * m + kSpareSplits;
    bool crossed = false;
    for (POSITION po = outer.GetHeadPosition(); po != nullptr; outer.GetNext(po)) {
        for (POSITION pi = inner.GetHeadPosition(); pi != nullptr; inner.GetNext(pi)) {
            PieceList piecesOuter;
            PieceList piecesInner;
            if (outer.GetAt(po)->Intersect(*inner.GetAt(pi), &piecesOuter, &piecesInner, false) == 0) continue;
            piecesOuter.MoveAfter(outer, po);
            piecesInner.MoveAfter(inner, pi);
            crossed = true;
            if (outer.GetCount() + inner.GetCount() > pieceLimit) return SplitResult::kTooMany;
        }
    }
    return crossed ? SplitResult::kCrossed : SplitResult::kNone;
}

POSITION Following(CEdgeList& list, POSITION pos, bool backward) {
    POSITION next = pos;
    if (backward) {
        list.GetPrev(next);
        if (next == nullptr) next = list.GetTailPosition();
    } else {
        list.GetNext(next);
        if (next == nullptr) next = list.GetHeadPosition();
    }
    return next == pos ? nullptr : next;
}
