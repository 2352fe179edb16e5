/*
 * Tests whether selected open shapes join end to end into one chain, and builds that chain.
 * CanAttach starts from the first shape and calls AttachNext until nothing more fits. Success
 * leaves the chain in this object; a shape left over empties it again.
 */
#include "view/tools/AttachContext.h"

#include "shapes/FixedGeometry.h"
#include "shapes/VxShape.h"

bool CAttachContext::CanChain(const CVxShape& shape) {
    return !shape.IsLocked() && !shape.IsClosed() && shape.GetEdgeCount() > 0 && !shape.HasAreaText();
}

bool CAttachContext::CanAttach(const CTypedPtrList<CObList, CVxShape*>& selection) {
    if (selection.GetCount() < 2) return false;
    CObList work(10);
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) work.AddTail(selection.GetNext(pos));
    auto* start = static_cast<CVxShape*>(work.RemoveHead());
    if (!CanChain(*start)) return false;
    DeleteAll();
    AddShape(*start, true, false);
    LongPoint first;
    LongPoint last;
    start->GetFirstVertex(first);
    start->GetLastVertex(last);
    bool attached = false;
    while (AttachNext(work, first, last)) attached = true;
    // A shape that cannot chain stays in work, so it refuses the whole selection.
    if (work.IsEmpty() && attached) return true;
    DeleteAll();
    return false;
}

// Joins one shape, then returns so that the next scan starts over with the new ends: after A-B, a
// list of C-D, B-C takes B-C first and C-D on the second call.
bool CAttachContext::AttachNext(CObList& work, LongPoint& first, LongPoint& last) {
    for (POSITION pos = work.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        auto* shape = static_cast<CVxShape*>(work.GetNext(pos));
        if (!CanChain(*shape)) continue;
        LongPoint f;
        LongPoint l;
        shape->GetFirstVertex(f);
        shape->GetLastVertex(l);
        if (PointsEqual(last, f)) {
            AddShape(*shape, true, false);
            last = l;
        } else if (PointsEqual(last, l)) {
            AddShape(*shape, true, true);
            last = f;
        } else if (PointsEqual(first, l)) {
            AddShape(*shape, false, false);
            first = f;
        } else if (PointsEqual(first, f)) {
            AddShape(*shape, false, true);
            first = l;
        } else {
            continue;
        }
        work.RemoveAt(here);
        return true;
    }
    return false;
}
