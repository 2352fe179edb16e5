// CAddContext: the Add command's geometry. It merges closed shapes into the outline of the union
// of their areas by cutting both outlines at their crossings and walking the pieces that lie
// outside the other shape.
//
// Ownership: the shapes given are never changed, moved or deleted. The context owns the edges of
// a combination while it runs and deletes whatever is left when it ends, so that no edge outlives
// a call. The shapes of the result list are new: the caller takes them out of the list and owns
// them; the context deletes any it still holds when it goes. An intermediate merged outline of one
// AddShapes call, replaced by a later merge of the same call, is deleted then.
//
// Classification counts crossings through CEdge::Intersect and resets the edges' pending touch
// side first: user-interface thread only.
#pragma once

#include "shapes/MetaContext.h"
#include "shapes/OwnedShapeList.h"

using CShapeList = CTypedPtrList<CObList, CVxShape*>;

class CAddContext : public CMetaContext {
public:
    // Answers of Classify.
    enum Side : int { kOnOutline = 0, kInside = 1, kOutside = 2 };

    CAddContext() = default;
    ~CAddContext() override;

    // Unlocked, closed, with at least one edge and a non-zero area.
    static bool IsAddable(const CVxShape& shape);
    // The shape is addable and another addable shape of the list has an extent that overlaps its
    // own.
    static bool CanAdd(const CVxShape& shape, const CShapeList& shapes);
    // Merges the candidates into shape, repeating passes while they merge. On return the
    // candidates hold exactly those that were merged (the caller deletes them) and the results
    // the new shapes, the final merged outline last (shape itself when nothing merged). Nothing
    // happens when shape is not addable.
    void AddShapes(CVxShape* shape, CShapeList& candidates, CShapeList& results);
    // The union of a and b into the result list; true when at least one closed outline was built.
    // New shapes take a's pen, and its fill when closed. Without a crossing of the two outlines
    // nothing is built.
    bool Combine(CVxShape& a, const CVxShape& b);
    // Where p lies with respect to the shape's outline.
    static int Classify(const LongPoint& p, const CVxShape& shape);

    CShapeList& GetResults() { return m_results; }
    // The edges of the shape combined into (0) and of the other shape (1): empty between calls.
    const CEdgeList& GetEdges(int list) const { return m_edges[list]; }

private:
    // Inside (1), outside (2) or along (0) the other shape, for an edge of list k.
    int SideOf(const CEdge& edge, int list) const;
    // Deletes the edges of both lists and the path.
    void ClearEdges();

    const CVxShape* m_shapeB = nullptr;
    CVxShape* m_shapeA = nullptr;
    CEdgeList m_edges[2];
    COwnedShapeList m_results;
};
