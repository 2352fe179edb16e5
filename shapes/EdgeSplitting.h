// Cutting two outlines at their crossings and stepping round an edge list: the shared steps of
// the contexts that combine closed shapes and subtract one from another.
#pragma once

#include "shapes/Edge.h"
#include "shapes/VxMetaPolyShape.h"

enum class SplitResult { kNone, kCrossed, kTooMany };

// Splits the edges of both lists wherever an edge of one crosses an edge of the other. The pieces
// go right after the edges they came from, so that the loops visit them too and every pair of
// pieces is tested. Two outlines of n and m edges cross at most twice per pair of edges; more
// pieces than that can only come from a split that keeps finding its own crossing again
// (kTooMany: the lists are left split part way).
SplitResult SplitAtCrossings(CEdgeList& outer, CEdgeList& inner);

// The node after pos in walking order (before it when backward), wrapping round the list; null
// when pos is the only node.
POSITION Following(CEdgeList& list, POSITION pos, bool backward);
